// The dialog template the dialog-manager tests share: a labelled edit field
// and three push buttons, OK the default.
#pragma once

#include <windows.h>
#include <ziz/resource.h>

#include <iterator>

enum
{
	IDC_LABEL = 100,
	IDC_VALUE = 101,
	IDC_OTHER = 102
};

inline constexpr ziz::DialogControl kFormControls[] = {
    {IDC_LABEL, "static", "&Span:", 0x50020000, 0, 7, 7, 40, 10},
    {IDC_VALUE, "edit", "", 0x50810080, 0, 50, 5, 60, 14},
    {IDC_OTHER, "button", "&Other", 0x50010000, 0, 7, 25, 50, 14},
    {IDOK, "button", "OK", 0x50010001, 0, 60, 25, 50, 14},
    {IDCANCEL, "button", "Cancel", 0x50010000, 0, 113, 25, 50, 14},
};

// The form, a modal popup with a caption, in "MS Shell Dlg" at nPointSize.
constexpr ziz::DialogResource FormResource(WORD nPointSize)
{
	return {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
	        0x80C800C0,
	        0,
	        0,
	        0,
	        170,
	        45,
	        "Form",
	        "MS Shell Dlg",
	        nPointSize,
	        400,
	        FALSE,
	        kFormControls,
	        std::size(kFormControls)};
}
