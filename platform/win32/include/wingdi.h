// GDI: device contexts, pens, brushes, fonts, drawing and text.
#pragma once
#include "windef.h"
