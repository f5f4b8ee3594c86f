// The C API of the platform: types, handles, code pages, modules, GDI, USER
// and the common-dialog data.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "winnls.h"
#include "libloaderapi.h"
#include "wingdi.h"
#include "winuser.h"
#include "commdlg.h"
