// Common dialog data: printer settings (PRINTDLG, DEVMODE, DEVNAMES).
#pragma once
#include "windef.h"
