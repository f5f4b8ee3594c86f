// CDialog and the dialog manager on a dialog of the test's own: modal loop,
// owner, focus, default button, mnemonics, data exchange, dialog units.
#include "FormTemplate.h"
#include "ModalScript.h"

#include <ziz/resource.h>

#include <gtest/gtest.h>

#include <iterator>

namespace
{

// Template numbers of the same form in two font sizes; CFormDlg takes one of them as nID.
enum
{
	IDD_FORM = 900,
	IDD_FORM_LARGE = 901
};

// Only the point size differs, 8 against 16, so a difference in pixel size between the two dialogs
// comes from the font.
const ziz::DialogResource kForm = FormResource(8);
const ziz::DialogResource kFormLarge = FormResource(16);
ZIZ_DIALOG_RESOURCE(IDD_FORM, kForm);
ZIZ_DIALOG_RESOURCE(IDD_FORM_LARGE, kFormLarge);

// A form with one integer exchanged with the edit field.
class CFormDlg : public CDialog
{
public:
	explicit CFormDlg(CWnd* pParent = NULL, UINT nID = IDD_FORM)
	    : CDialog(nID, pParent)
	{
	}

	// Shown in the field when the dialog opens and written back on OK. Cancel or a refused number
	// leaves it as it was.
	int m_nSpan = 40;
	BOOL m_bFocusOther = FALSE; // OnInitDialog sets the focus itself
	// Counts the clicks on Other, by mouse or mnemonic; the button does not close the dialog.
	int m_nOtherClicks = 0;

protected:
	BOOL OnInitDialog() override
	{
		// The base class comes first: it runs the data exchange that fills the field from m_nSpan.
		CDialog::OnInitDialog();
		if (m_bFocusOther)
		{
			GetDlgItem(IDC_OTHER)->SetFocus();
			// FALSE tells the dialog manager that the focus is already set; with TRUE it would
			// move it to the first tab stop.
			return FALSE;
		}
		return TRUE;
	}
	void DoDataExchange(CDataExchange* pDX) override
	{
		CDialog::DoDataExchange(pDX);
		// Works in both directions: number to text on opening, text to number on OK. Text that is
		// no integer stops the exchange, and with it the closing of the dialog.
		DDX_Text(pDX, IDC_VALUE, m_nSpan);
	}
	afx_msg void OnOther() { ++m_nOtherClicks; }

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFormDlg, CDialog)
ON_BN_CLICKED(IDC_OTHER, OnOther)
END_MESSAGE_MAP()

HWND Item(HWND hDlg, int nID)
{
	return GetDlgItem(hDlg, nID);
}

} // namespace

TEST(DialogsPlatform, FocusGoesToTheFirstTabStopAndTabCyclesBothWays)
{
	CFormDlg dlg;
	std::vector<int> focus; // control IDs
	// Called at the start of a step, when the keys of the step before have been handled, so it
	// records where those keys led.
	const auto Note = [&] {
		focus.push_back(GetDlgCtrlID(GetFocus()));
	};
	// The focus starts on the value field; one Tab goes to Other; three more go over OK and Cancel
	// back to the field; Shift+Tab from there goes to Cancel. That makes the four IDs expected
	// below.
	ModalScript script({[&](HWND) {
		                    Note();
		                    PressKey(VK_TAB);
	                    },
	                    [&](HWND) {
		                    Note();
		                    for (int i = 0; i < 3; ++i)
			                    PressKey(VK_TAB);
	                    },
	                    [&](HWND) {
		                    Note();
		                    ziz::InjectKeyDown(VK_SHIFT);
		                    PressKey(VK_TAB);
		                    ziz::InjectKeyUp(VK_SHIFT);
	                    },
	                    [&](HWND) {
		                    Note();
		                    PressKey(VK_ESCAPE);
	                    }});
	ASSERT_EQ(dlg.DoModal(), IDCANCEL);
	// The label is no tab stop; the order wraps round both ways.
	EXPECT_EQ(focus, (std::vector<int>{IDC_VALUE, IDC_OTHER, IDC_VALUE, IDCANCEL}));
}

TEST(DialogsPlatform, OnInitDialogReturningFalseKeepsItsOwnFocus)
{
	CFormDlg dlg;
	// Set before DoModal, since OnInitDialog reads it while the dialog opens.
	dlg.m_bFocusOther = TRUE;
	HWND hFocus = nullptr;
	HWND hOther = nullptr;
	ModalScript script({[&](HWND hDlg) {
		hFocus = GetFocus();
		hOther = Item(hDlg, IDC_OTHER);
		PressKey(VK_ESCAPE);
	}});
	dlg.DoModal();
	EXPECT_EQ(hFocus, hOther);
}

TEST(DialogsPlatform, EnterInTheFieldPressesTheDefaultButtonAndExchangesData)
{
	CFormDlg dlg;
	std::string strShown;
	ModalScript script({[&](HWND hDlg) {
		strShown = ItemTextOf(hDlg, IDC_VALUE);
		// The field's text is selected when the dialog gives it the focus, so the typing replaces
		// "40" and the result is 125, not 40125.
		ziz::InjectText("125");
		// The edit field does not use Enter itself; the dialog manager turns it into a press of
		// the default button, OK, which exchanges the data and closes.
		PressKey(VK_RETURN);
	}});
	EXPECT_EQ(dlg.DoModal(), IDOK);
	EXPECT_EQ(strShown, "40");
	EXPECT_EQ(dlg.m_nSpan, 125);
}

TEST(DialogsPlatform, InvalidNumberKeepsTheDialogOpenWithTheFieldFocused)
{
	CFormDlg dlg;
	HWND hFocusAfterOk = nullptr;
	HWND hField = nullptr;
	// OK is refused for "12x", so the dialog stays open and the second step gets its turn; had the
	// dialog closed, that step would not run.
	ModalScript script({[&](HWND) {
		                    ziz::InjectText("12x");
		                    PressKey(VK_RETURN);
	                    },
	                    [&](HWND hDlg) {
		                    hField = Item(hDlg, IDC_VALUE);
		                    hFocusAfterOk = GetFocus();
		                    PressKey(VK_ESCAPE);
	                    }});
	EXPECT_EQ(dlg.DoModal(), IDCANCEL);
	// True only if both steps ran, which means that the dialog outlived the first Enter.
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(hFocusAfterOk, hField);
	// Not 12: a number with something after it is refused as a whole.
	EXPECT_EQ(dlg.m_nSpan, 40);
}

TEST(DialogsPlatform, MnemonicsPressButtonsAndLabelsFocusTheirField)
{
	CFormDlg dlg;
	dlg.m_bFocusOther = TRUE; // start outside the field, which takes letters
	HWND hFocus = nullptr;
	HWND hField = nullptr;
	// A bare O clicks Other, since the focus is on a button. Alt+S belongs to the label, which
	// cannot hold the focus and passes it on to the edit field after it.
	ModalScript script({[&](HWND) { PressKey('O'); }, [&](HWND) { PressAlt('S'); },
	                    [&](HWND hDlg) {
		                    hFocus = GetFocus();
		                    hField = Item(hDlg, IDC_VALUE);
		                    ziz::InjectText("o"); // in the field: text, not a mnemonic
		                    PressKey(VK_ESCAPE);
	                    }});
	dlg.DoModal();
	// Still one: the "o" typed in the field must not count as a second click.
	EXPECT_EQ(dlg.m_nOtherClicks, 1);
	EXPECT_EQ(hFocus, hField);
}

TEST(DialogsPlatform, OwnerIsDisabledWhileTheDialogRuns)
{
	CWnd owner;
	// The owner needs a real window, as it is the window's enabled state that the dialog changes.
	ASSERT_TRUE(owner.CreateEx(0, NULL, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
	CFormDlg dlg(&owner);
	BOOL bEnabledInside = TRUE;
	ModalScript script({[&](HWND) {
		// Read inside the loop; once DoModal has returned, the owner is enabled again.
		bEnabledInside = owner.IsWindowEnabled();
		PressKey(VK_ESCAPE);
	}});
	EXPECT_EQ(dlg.DoModal(), IDCANCEL);
	EXPECT_FALSE(bEnabledInside);
	EXPECT_TRUE(owner.IsWindowEnabled());
	owner.DestroyWindow();
}

TEST(DialogsPlatform, NoInputMissingTemplateOrAQuitGiveMinusOne)
{
	CFormDlg dlg;
	EXPECT_EQ(dlg.DoModal(), -1); // no input, no idle handler
	// The object is detached from its window even after a failed run, which lets the same dlg run
	// again further down.
	EXPECT_EQ(dlg.m_hWnd, nullptr);

	// No template is registered under this number, so there is no window and no loop, only the -1.
	CDialog missing(4242);
	EXPECT_EQ(missing.DoModal(), -1);

	ModalScript script({[](HWND) {
		// The quit ends the dialog's loop, but its exit code 3 is not the dialog's result; DoModal
		// reports -1.
		PostQuitMessage(3);
	}});
	EXPECT_EQ(dlg.DoModal(), -1);
	MSG msg;
	// Taking the message out also keeps it from ending the loop of a later test.
	EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)); // left for the outer loop
}

TEST(DialogsPlatform, DialogUnitsFollowTheDialogFont)
{
	RECT rcSmall{};
	RECT rcLarge{};
	// MapDialogRect scales x by the horizontal base unit over 4 and y by the vertical one over 8,
	// so mapping 4 and 8 gives the base units themselves.
	RECT rcUnits{0, 0, 4, 8};
	for (auto [nID, pRect] : {std::pair{IDD_FORM, &rcSmall}, std::pair{IDD_FORM_LARGE, &rcLarge}})
	{
		CFormDlg dlg(NULL, static_cast<UINT>(nID));
		// The pointer is copied by name because a lambda could not capture a structured binding
		// before C++20.
		ModalScript script({[&, pRect = pRect](HWND hDlg) {
			GetClientRect(hDlg, pRect);
			// The mapping needs the live dialog and depends on its font, so it is done once, in
			// the small form whose size is computed below.
			if (pRect == &rcSmall)
				dlg.MapDialogRect(&rcUnits);
			PressKey(VK_ESCAPE);
		}});
		dlg.DoModal();
	}
	// 170 x 45 dialog units at the small font's base units...
	EXPECT_EQ(rcSmall.right, MulDiv(170, rcUnits.right, 4));
	// With base units of 6 by 13, for example, the client area would be 255 by 73 pixels; MulDiv
	// rounds 73.125 to the nearest whole number.
	EXPECT_EQ(rcSmall.bottom, MulDiv(45, rcUnits.bottom, 8));
	// ...and about twice that at twice the point size.
	EXPECT_GT(rcLarge.right, rcSmall.right * 3 / 2);
	// One and a half times is enough, as glyph sizes are rounded to pixels and need not double
	// exactly.
	EXPECT_GT(rcLarge.bottom, rcSmall.bottom * 3 / 2);
}

TEST(DialogsPlatform, EndDialogFromOnInitDialogNeedsNoInput)
{
	struct CAtOnce : CFormDlg
	{
		BOOL OnInitDialog() override
		{
			CFormDlg::OnInitDialog();
			// No script is installed, so a loop that waited for input would end with -1; the 7
			// shows that the dialog closed before it needed any.
			EndDialog(7);
			return TRUE;
		}
	} dlg;
	EXPECT_EQ(dlg.DoModal(), 7);
	EXPECT_EQ(dlg.m_hWnd, nullptr);
}
