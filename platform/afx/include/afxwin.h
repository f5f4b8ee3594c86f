// The class library's window, drawing and dialog classes.
#pragma once

#include "afx.h"
#include "afxgdi.h"
#include "afxwnd.h"
#include "afxdialog.h"
