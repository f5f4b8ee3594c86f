// CVNEdit: input restriction and notifications on top of the edit control.
#include "VNEdit.h"

#include <cctype>
#include <string>

IMPLEMENT_DYNAMIC(CVNEdit, CEdit)

CVNEdit::CVNEdit()
    : m_eEditProperty(EDITPROPERTY_TEXT)
    , m_eNotifyType(NOTIFYTYPE_NONE)
{
}

CVNEdit::~CVNEdit() = default;

void CVNEdit::SetEditProperty(EDITPROPERTY eProperty)
{
	m_eEditProperty = eProperty;
}

void CVNEdit::SetNotifyType(NOTIFYTYPE eNotifyType)
{
	m_eNotifyType = eNotifyType;
}

namespace
{

// Reads a run of digits; true when there was at least one.
bool Digits(const char*& p)
{
	const char* pStart = p;
	while (std::isdigit(static_cast<unsigned char>(*p)))
		++p;
	return p != pStart;
}

void Sign(const char*& p)
{
	if (*p == '+' || *p == '-')
		++p;
}

// A text being typed need not be complete yet: "-", "1." or "2e" can still
// become numbers, so the test is on prefixes of the grammar.
bool IsIntegerPrefix(const char* p)
{
	Sign(p);
	Digits(p);
	return *p == '\0';
}

bool IsRealPrefix(const char* p)
{
	Sign(p);
	const bool bInteger = Digits(p);
	bool bFraction = false;
	if (*p == '.')
	{
		++p;
		bFraction = Digits(p);
	}
	if (*p == 'e' || *p == 'E')
	{
		if (!bInteger && !bFraction)
			return false;
		++p;
		Sign(p);
		Digits(p);
	}
	return *p == '\0';
}

// The messages after which the text may differ.
bool MayChangeText(UINT message)
{
	return message == WM_CHAR || message == WM_KEYDOWN || message == WM_SETTEXT || message == EM_REPLACESEL;
}

} // namespace

BOOL CVNEdit::IsAcceptedText(EDITPROPERTY eProperty, const CString& strText)
{
	switch (eProperty)
	{
	case EDITPROPERTY_INTEGER:
		return IsIntegerPrefix(strText);
	case EDITPROPERTY_REAL:
		return IsRealPrefix(strText);
	case EDITPROPERTY_TEXT:
	default:
		return TRUE;
	}
}

BOOL CVNEdit::AcceptsChar(UINT nChar) const
{
	if (m_eEditProperty == EDITPROPERTY_TEXT || nChar < 0x20)
		return TRUE; // editing keys (Backspace) always work
	if (nChar >= 0x80)
		return FALSE; // no byte of a non-ASCII character belongs to a number
	CString strText;
	GetWindowText(strText);
	int nStart = 0;
	int nEnd = 0;
	GetSel(nStart, nEnd);
	const std::string strBefore(static_cast<LPCTSTR>(strText));
	const std::string strAfter = strBefore.substr(0, static_cast<std::size_t>(nStart)) + static_cast<char>(nChar) +
	                             strBefore.substr(static_cast<std::size_t>(nEnd));
	return IsAcceptedText(m_eEditProperty, CString(strAfter.c_str()));
}

void CVNEdit::NotifyParent(WORD nCode)
{
	const HWND hParent = ::GetParent(m_hWnd);
	if (hParent != nullptr)
		::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CVNEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
	const bool bEnterNotifies = m_eNotifyType == NOTIFYTYPE_ENTER;
	switch (message)
	{
	case WM_GETDLGCODE: {
		LRESULT lCode = CEdit::WindowProc(message, wParam, lParam);
		const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
		if (bEnterNotifies && pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
			lCode |= DLGC_WANTMESSAGE;
		return lCode;
	}
	case WM_KEYDOWN:
		if (bEnterNotifies && wParam == VK_RETURN)
		{
			NotifyParent(VNEN_ENTER);
			return 0;
		}
		break;
	case WM_CHAR:
		if (bEnterNotifies && wParam == '\r')
			return 0;
		if (!AcceptsChar(static_cast<UINT>(wParam)))
		{
			::MessageBeep(MB_OK);
			return 0;
		}
		break;
	default:
		break;
	}
	if (m_eNotifyType != NOTIFYTYPE_CHANGE || !MayChangeText(message))
		return CEdit::WindowProc(message, wParam, lParam);
	CString strBefore;
	GetWindowText(strBefore);
	const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
	if (::IsWindow(m_hWnd))
	{
		CString strAfter;
		GetWindowText(strAfter);
		if (strAfter != strBefore)
			NotifyParent(VNEN_CHANGE);
	}
	return lResult;
}
