// The C API of the platform: types, handles, code pages, GDI and USER.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "winnls.h"
#include "wingdi.h"
#include "winuser.h"
