/// \file
/// Everything the library offers a host, with the platform types it uses.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxdlgs.h>

#include "ZIZevovoUtil.h"
#include "ZIZevovoModule.h"

#include "DB2dUnit.h"
#include "Component2DGraphView.h"

// Shared with hosts by definition: compiled into the host from the package's
// static library rather than exported.
#include "Vector.h"
#include "Matrix.h"
#include "3dAxis.h"
#include "DB3dUnit.h"

#include "VNMessageBox.h"
#include "InputStringDlg.h"
