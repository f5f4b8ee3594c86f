// The class library's window and drawing classes.
#pragma once

#include "afx.h"
#include "afxgdi.h"
#include "afxwnd.h"
