// USER: windows, messages, input, cursors.
#pragma once
#include "windef.h"
