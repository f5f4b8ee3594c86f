// Dialogs and their controls: CDialog, CButton, CStatic, CEdit, data exchange.
#pragma once
#include "afxwnd.h"
