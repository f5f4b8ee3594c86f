// Device-context and GDI-object classes.
#pragma once
#include "afx.h"
