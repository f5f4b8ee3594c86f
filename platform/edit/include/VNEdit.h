// DEZevozuz: an edit field that restricts what may be typed and tells its
// parent about changes.
//
// The property decides which texts the field accepts from the keyboard; a
// key that would make the text unfit is refused with a beep (MessageBeep)
// and the text stays as it was. Texts set by the program (SetWindowText,
// data exchange) are taken as they are. The notification kind decides which
// WM_COMMAND the parent receives besides the plain edit's EN_* codes:
// MAKEWPARAM(control ID, VNEN_CHANGE) after each change of the text, or
// MAKEWPARAM(control ID, VNEN_ENTER) when Enter is pressed in the field (the
// field then keeps Enter from the dialog's default button); lParam is the
// field's window.
#pragma once

#include <afxwin.h>

enum EDITPROPERTY
{
	EDITPROPERTY_TEXT = 0,    // any text
	EDITPROPERTY_INTEGER = 1, // an optional sign and decimal digits
	EDITPROPERTY_REAL = 2,    // a decimal number: sign, digits, point, exponent
};

enum NOTIFYTYPE
{
	NOTIFYTYPE_NONE = 0,
	NOTIFYTYPE_CHANGE = 1,
	NOTIFYTYPE_ENTER = 2,
};

#define VNEN_CHANGE 0x0A01
#define VNEN_ENTER 0x0A02

class ZIZ_API CVNEdit : public CEdit
{
	DECLARE_DYNAMIC(CVNEdit)
public:
	CVNEdit();
	~CVNEdit() override;

	void SetEditProperty(EDITPROPERTY eProperty);
	EDITPROPERTY GetEditProperty() const { return m_eEditProperty; }
	void SetNotifyType(NOTIFYTYPE eNotifyType);
	NOTIFYTYPE GetNotifyType() const { return m_eNotifyType; }

	// Whether a whole text, or a text still being typed, fits a property.
	static BOOL IsAcceptedText(EDITPROPERTY eProperty, const CString& strText);

	LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
	EDITPROPERTY m_eEditProperty;
	NOTIFYTYPE m_eNotifyType;

private:
	BOOL AcceptsChar(UINT nChar) const;
	void NotifyParent(WORD nCode);
};
