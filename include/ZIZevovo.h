// Everything the library offers a host, with the platform types it uses.
#pragma once

#include <afxwin.h>

#include "ZIZevovoUtil.h"
