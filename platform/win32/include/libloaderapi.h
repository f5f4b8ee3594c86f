// Modules: loading shared objects, entry points, resources.
#pragma once
#include "windef.h"
