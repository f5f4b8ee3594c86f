// Extensions of the class library: the printing support (CPrintInfo).
#pragma once

#include "afxwin.h"
#include "afxprint.h"
