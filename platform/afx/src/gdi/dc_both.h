// What the CDC members share: a setter reaches the output DC and the
// attribute DC.
#pragma once

#include <afxgdi.h>

namespace ziz::afx
{

// Calls `f` on the output DC and, when it is another one, on the attribute
// DC; answers the attribute DC's result as the original does.
template <typename F>
auto OnBoth(const CDC& dc, F f)
{
	if (dc.m_hDC != dc.m_hAttribDC && dc.m_hDC != NULL)
		f(dc.m_hDC);
	return f(dc.m_hAttribDC);
}

} // namespace ziz::afx
