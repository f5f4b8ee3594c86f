// Extensions of the class library: printing support (CPrintInfo) and the
// extension-module machinery.
#pragma once

#include "afxwin.h"
#include "afxprint.h"
#include "afxdll_.h"
