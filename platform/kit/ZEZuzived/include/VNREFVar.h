// CVNREFVar: a named reference variable that drawing objects can be grouped
// by (CGraphWndObject::GetGroupID receives the host's list of them).
#pragma once

#include <afxwin.h>

class ZIZ_API CVNREFVar : public CObject
{
	DECLARE_DYNAMIC(CVNREFVar)

public:
	CVNREFVar();
	CVNREFVar(const CString& strName, double dValue);

	CString m_strName;
	double m_dValue;
};
