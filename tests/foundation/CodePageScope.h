// Sets the process's ANSI code page for the length of a test.
#pragma once

#include <ziz/codepage.h>

class CCodePageScope
{
public:
	explicit CCodePageScope(UINT nCodePage)
	    : m_nSaved(GetACP())
	{
		ziz::SetAnsiCodePage(nCodePage);
	}
	~CCodePageScope() { ziz::SetAnsiCodePage(m_nSaved); }
	CCodePageScope(const CCodePageScope&) = delete;
	CCodePageScope& operator=(const CCodePageScope&) = delete;

private:
	UINT m_nSaved;
};
