// Dialog data exchange between controls and members.
#include "DataExchangeFailure.h"

#include <afxwin.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>

// Moves values between a dialog's controls and variables, one direction per CDataExchange object:
// with m_bSaveAndValidate set the controls are read, otherwise they are filled. Each DDX_Text
// starts with PrepareEditCtrl, which finds the control and remembers it, so that Fail can put the
// focus back there. Fail always throws, which ends the whole exchange; variables stored earlier in
// the same run keep their new values.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
	const HWND hCtl = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC) : nullptr;
	if (hCtl == nullptr)
		throw ziz::afx::DataExchangeFailure{};
	m_hWndLastControl = hCtl;
	m_bEditLastControl = FALSE;
	return hCtl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
	const HWND hCtl = PrepareCtrl(nIDC);
	// Set after PrepareCtrl, which clears the flag for every control.
	m_bEditLastControl = TRUE;
	return hCtl;
}

void CDataExchange::Fail()
{
	// The user gets to correct the field that did not validate.
	if (m_bSaveAndValidate && m_hWndLastControl != nullptr)
	{
		::SetFocus(m_hWndLastControl);
		if (m_bEditLastControl)
			::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
	}
	throw ziz::afx::DataExchangeFailure{};
}

namespace
{

// Numbers read from a field must use all of its text (blanks around allowed).
bool OnlyBlanks(const char* p)
{
	while (*p == ' ' || *p == '\t')
		++p;
	return *p == '\0';
}

} // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
	const HWND hCtl = pDX->PrepareEditCtrl(nIDC);
	if (pDX->m_bSaveAndValidate)
		pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
	else
		::SetWindowText(hCtl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
	const HWND hCtl = pDX->PrepareEditCtrl(nIDC);
	if (pDX->m_bSaveAndValidate)
	{
		CString strText;
		pDX->m_pDlgWnd->GetDlgItemText(nIDC, strText);
		char* pEnd = nullptr;
		// strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
		// number.
		errno = 0;
		const long lValue = std::strtol(strText, &pEnd, 10);
		// "12 " passes, "12a" stops at the letter, and empty text leaves pEnd at the start. The
		// INT_MIN and INT_MAX tests matter where long is wider than int.
		if (pEnd == static_cast<LPCTSTR>(strText) || !OnlyBlanks(pEnd) || errno == ERANGE || lValue < INT_MIN ||
		    lValue > INT_MAX)
		{
			MessageBeep(MB_ICONEXCLAMATION);
			pDX->Fail();
		}
		// Reached only with a valid number, since Fail throws; a rejected text leaves value as it
		// was.
		value = static_cast<int>(lValue);
	}
	else
	{
		char szText[32];
		std::snprintf(szText, sizeof szText, "%d", value);
		::SetWindowText(hCtl, szText);
	}
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
	const HWND hCtl = pDX->PrepareEditCtrl(nIDC);
	if (pDX->m_bSaveAndValidate)
	{
		CString strText;
		pDX->m_pDlgWnd->GetDlgItemText(nIDC, strText);
		char* pEnd = nullptr;
		const double dValue = std::strtod(strText, &pEnd);
		if (pEnd == static_cast<LPCTSTR>(strText) || !OnlyBlanks(pEnd))
		{
			MessageBeep(MB_ICONEXCLAMATION);
			pDX->Fail();
		}
		value = dValue;
	}
	else
	{
		char szText[64];
		// DBL_DIG is 15 significant digits, so 0.1 shows as 0.1 and not as 0.10000000000000001.
		std::snprintf(szText, sizeof szText, "%.*g", DBL_DIG, value);
		::SetWindowText(hCtl, szText);
	}
}
