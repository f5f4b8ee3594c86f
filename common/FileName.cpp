// Splitting a path into folder, name and extension.
#include "ZIZevovoUtil.h"

int ParseFileName(const CString& strPath, CString& strFolder, CString& strName, CString& strExt)
{
	// Emptied before strPath is read: an output that is strPath itself
	// empties the path too.
	strExt.Empty();
	strName.Empty();
	strFolder.Empty();
	if (strPath.IsEmpty())
		return 1;

	CString strFile = strPath;
	// The last '/' ends the folder; a backslash counts only in a path
	// without any '/'.
	int nSeparator = strPath.ReverseFind('/');
	if (nSeparator < 0)
		nSeparator = strPath.ReverseFind('\\');
	if (nSeparator >= 0)
	{
		strFolder = strPath.Left(nSeparator + 1);
		strFile = strPath.Right(strPath.GetLength() - strFolder.GetLength());
	}

	strName = strFile;
	const int nDot = strFile.ReverseFind('.');
	if (nDot >= 0)
	{
		strName = strFile.Left(nDot);
		strExt = strFile.Right(strFile.GetLength() - strName.GetLength() - 1);
	}
	return 1;
}
