/// \file
/// Small utilities of the library.
#pragma once

#include <afx.h>

/// Splits strPath into the folder (with its trailing separator), the file name
/// without its extension, and the extension without its dot. Purely textual;
/// always returns 1. The last '/' ends the folder; only when the path has no
/// '/' does the last '\\' end it. Searches go by characters of the ANSI code
/// page. The outputs are emptied first, so passing strPath itself as an
/// output gives three empty results.
AFX_EXT_API int ParseFileName(const CString& strPath, CString& strFolder, CString& strName, CString& strExt);
