// Command targets, windows, message maps and the application object.
#pragma once
#include "afxgdi.h"
