// CVNEdit in a dialog of the test's own: which keys each property takes,
// which notifications each kind sends, and the plain edit behaviour under it.
#include "ModalScript.h"

#include <VNEdit.h>
#include <ziz/codepage.h>
#include <ziz/desktop.h>
#include <ziz/resource.h>

#include <gtest/gtest.h>

#include <iterator>

namespace
{

enum
{
	IDD_EDIT = 910,
	IDC_FIELD = 200
};

// The field comes first, and the OK and Cancel buttons give Return and Escape something to press,
// with IDOK and IDCANCEL as the results of DoModal.
const ziz::DialogControl kControls[] = {
    {IDC_FIELD, "edit", "", 0x50810080, 0, 5, 5, 100, 14},
    {IDOK, "button", "OK", 0x50010001, 0, 5, 25, 50, 14},
    {IDCANCEL, "button", "Cancel", 0x50010000, 0, 60, 25, 50, 14},
};
const ziz::DialogResource kEditDialog = {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
                                         0x80C800C0,
                                         0,
                                         0,
                                         0,
                                         120,
                                         45,
                                         "Edit",
                                         "MS Shell Dlg",
                                         8,
                                         400,
                                         FALSE,
                                         kControls,
                                         std::size(kControls)};
// Registers the template under the number that CEditDlg hands to CDialog, so no resource script is
// needed.
ZIZ_DIALOG_RESOURCE(IDD_EDIT, kEditDialog);

// A dialog whose field is a CVNEdit; it counts the field's notifications.
class CEditDlg : public CDialog
{
public:
	// The kind and property are only stored here. They reach the field in OnInitDialog, because
	// its window does not exist before DoModal.
	CEditDlg(EDITPROPERTY eProperty, NOTIFYTYPE eNotify)
	    : CDialog(IDD_EDIT)
	    , m_eProperty(eProperty)
	    , m_eNotify(eNotify)
	{
	}

	CVNEdit m_edit;
	EDITPROPERTY m_eProperty;
	NOTIFYTYPE m_eNotify;
	int m_nChanges = 0;
	int m_nEnters = 0;
	// The field's text at the moment of the Enter notification, read while the dialog is still
	// open.
	std::string m_strAtEnter;

protected:
	BOOL OnInitDialog() override
	{
		CDialog::OnInitDialog();
		// Attaches m_edit to the edit control that the template has already created; from here on
		// its messages pass through CVNEdit. This has to come before any key is typed.
		m_edit.SubclassDlgItem(IDC_FIELD, this);
		m_edit.SetEditProperty(m_eProperty);
		m_edit.SetNotifyType(m_eNotify);
		// TRUE leaves the focus to the dialog manager, which gives it to the first control that
		// can take it, here the field.
		return TRUE;
	}
	BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
	{
		// WM_COMMAND carries the control's id in the low word and the notification code in the
		// high word. Each message is counted and then still handed to the base class.
		if (LOWORD(wParam) == IDC_FIELD && HIWORD(wParam) == VNEN_CHANGE)
			++m_nChanges;
		if (LOWORD(wParam) == IDC_FIELD && HIWORD(wParam) == VNEN_ENTER)
		{
			++m_nEnters;
			m_strAtEnter = WindowTextOf(m_edit.m_hWnd);
		}
		return CDialog::OnCommand(wParam, lParam);
	}
};

struct Typed
{
	std::string strText;
	// Counts the beeps during the typing only, not those that the closing keys may cause.
	int nBeeps = 0;
	INT_PTR nResult = 0;
};

// Types strInput into the field, then sends the keys of pfnThen (Escape by
// default) and reports the field's text as it was before them.
Typed TypeInto(
    CEditDlg& dlg, const std::string& strInput, const ModalScript::Step& then = [](HWND) { PressKey(VK_ESCAPE); })
{
	Typed typed;
	int nBeepsBefore = 0;
	// The steps run while DoModal is busy, so they may refer to the locals of this function.
	// Typing and reading are separate steps so that the field has handled the text before it is
	// read.
	ModalScript script({[&](HWND) {
		                    // The beep count keeps running from test to test, so only the
		                    // difference belongs to this input.
		                    nBeepsBefore = ziz::GetBeepCount();
		                    ziz::InjectText(strInput.c_str());
	                    },
	                    [&](HWND hDlg) {
		                    // Read before the final keys are sent, since they may close the dialog
		                    // and destroy the field.
		                    typed.strText = ItemTextOf(hDlg, IDC_FIELD);
		                    typed.nBeeps = ziz::GetBeepCount() - nBeepsBefore;
		                    then(hDlg);
	                    }});
	// Returns once the keys of the last step have ended the dialog, so a caller's own step has to
	// include one that does.
	typed.nResult = dlg.DoModal();
	return typed;
}

} // namespace

TEST(EditProperty, KeysThatDoNotFitAreRefusedWithABeep)
{
	struct Case
	{
		EDITPROPERTY eProperty;
		const char* pszTyped;
		const char* pszKept;
		int nBeeps;
	} const cases[] = {
	    {EDITPROPERTY_TEXT, "Pier 3, span 2", "Pier 3, span 2", 0},
	    {EDITPROPERTY_INTEGER, "-120", "-120", 0},
	    {EDITPROPERTY_INTEGER, "12a3", "123", 1},
	    {EDITPROPERTY_INTEGER, "1-2+3", "123", 2},
	    {EDITPROPERTY_INTEGER, "4.5", "45", 1},
	    {EDITPROPERTY_REAL, "-1.5e-3", "-1.5e-3", 0},
	    {EDITPROPERTY_REAL, ".5", ".5", 0},
	    {EDITPROPERTY_REAL, "1.2.3", "1.23", 1},
	    {EDITPROPERTY_REAL, "e5", "5", 1},
	    {EDITPROPERTY_REAL, "2ee1", "2e1", 1},
	};
	// Each key is judged against the text kept so far, and a refused one does not stop the rest.
	// For "1.2.3" the second point would make "1.2.", so it beeps and is dropped, and the 3 then
	// gives "1.23".
	for (const Case& c : cases)
	{
		CEditDlg dlg(c.eProperty, NOTIFYTYPE_NONE);
		const Typed typed = TypeInto(dlg, c.pszTyped);
		EXPECT_EQ(typed.strText, c.pszKept) << c.pszTyped;
		EXPECT_EQ(typed.nBeeps, c.nBeeps) << c.pszTyped;
	}
}

TEST(EditProperty, NumbersRefuseChineseCharactersTextTakesThem)
{
	// The field works in the ANSI code page, so both the input and the expected text are converted
	// from UTF-8 first.
	const std::string strChinese = ziz::Utf8ToAnsi("跨径");
	CEditDlg number(EDITPROPERTY_REAL, NOTIFYTYPE_NONE);
	EXPECT_EQ(TypeInto(number, "3" + strChinese).strText, "3");
	CEditDlg text(EDITPROPERTY_TEXT, NOTIFYTYPE_NONE);
	EXPECT_EQ(TypeInto(text, "3" + strChinese).strText, "3" + strChinese);
}

TEST(EditProperty, AcceptedTextsAreThePrefixesOfNumbers)
{
	// A text is accepted if more keys could still make it a number: "-." can become "-.5" and
	// "1e+" can become "1e+5", but nothing added to ".e1" supplies the missing digit. The empty
	// text must pass too, or a field could not be cleared.
	struct Case
	{
		EDITPROPERTY eProperty;
		const char* pszText;
		BOOL bAccepted;
	} const cases[] = {
	    {EDITPROPERTY_INTEGER, "", TRUE},    {EDITPROPERTY_INTEGER, "+", TRUE},   {EDITPROPERTY_INTEGER, "+-1", FALSE},
	    {EDITPROPERTY_INTEGER, "1 ", FALSE}, {EDITPROPERTY_REAL, "-.", TRUE},     {EDITPROPERTY_REAL, "1e+", TRUE},
	    {EDITPROPERTY_REAL, ".e1", FALSE},   {EDITPROPERTY_REAL, "1e1.5", FALSE}, {EDITPROPERTY_TEXT, "1e1.5", TRUE},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CVNEdit::IsAcceptedText(c.eProperty, c.pszText), c.bAccepted) << c.pszText;
}

TEST(EditNotify, ChangeKindReportsEveryChangeOthersNone)
{
	struct Case
	{
		NOTIFYTYPE eNotify;
		int nChanges;
	} const cases[] = {{NOTIFYTYPE_NONE, 0}, {NOTIFYTYPE_CHANGE, 3}, {NOTIFYTYPE_ENTER, 0}};
	for (const Case& c : cases)
	{
		CEditDlg dlg(EDITPROPERTY_INTEGER, c.eNotify);
		// Three of the four keys are accepted, which gives the three changes expected of the
		// change kind.
		TypeInto(dlg, "1x23"); // the refused x changes nothing
		EXPECT_EQ(dlg.m_nChanges, c.nChanges) << c.eNotify;
	}
}

TEST(EditNotify, EnterKindReportsEnterInsteadOfPressingTheDefaultButton)
{
	CEditDlg enter(EDITPROPERTY_TEXT, NOTIFYTYPE_ENTER);
	// Both keys are sent because Return is not expected to close the dialog. Had it pressed the
	// default button, the result would be IDOK and not IDCANCEL.
	const Typed typed = TypeInto(enter, "abc", [](HWND) {
		PressKey(VK_RETURN);
		PressKey(VK_ESCAPE);
	});
	EXPECT_EQ(typed.nResult, IDCANCEL);
	EXPECT_EQ(enter.m_nEnters, 1);
	EXPECT_EQ(enter.m_strAtEnter, "abc");

	CEditDlg none(EDITPROPERTY_TEXT, NOTIFYTYPE_NONE);
	// With no notification asked for, Return reaches the OK button and ends the dialog by itself.
	EXPECT_EQ(TypeInto(none, "abc", [](HWND) { PressKey(VK_RETURN); }).nResult, IDOK);
	EXPECT_EQ(none.m_nEnters, 0);
}

TEST(EditField, EditingKeysWorkByCharactersOfTheCodePage)
{
	// 桥 has two bytes in GBK and GB18030, 𠀀 (U+20000) four in GB18030.
	const struct
	{
		UINT nCodePage;
		const char* pszUtf8;
	} cases[] = {{65001, "桥"}, {936, "桥"}, {54936, "桥"}, {54936, "\xF0\xA0\x80\x80"}};
	for (const auto& [nCodePage, pszUtf8] : cases)
	{
		ASSERT_TRUE(ziz::SetAnsiCodePage(nCodePage));
		const std::string strBridge = ziz::Utf8ToAnsi(pszUtf8);
		// Makes sure that the page can hold the character; a replacement such as "?" would make
		// the editing checks below meaningless.
		ASSERT_EQ(ziz::AnsiToUtf8(strBridge), pszUtf8) << nCodePage;
		CEditDlg dlg(EDITPROPERTY_TEXT, NOTIFYTYPE_NONE);
		std::string strAfterBack;
		std::string strAfterEdit;
		// Each step reads what the keys of the step before have done, so a result is never read in
		// the step that sends its keys.
		ModalScript script({[&](HWND) { ziz::InjectText((strBridge + "a" + strBridge).c_str()); },
		                    [&](HWND hDlg) {
			                    PressKey(VK_BACK); // the whole last character
			                    (void)hDlg;
		                    },
		                    [&](HWND hDlg) {
			                    strAfterBack = ItemTextOf(hDlg, IDC_FIELD);
			                    // Right has to pass all the bytes of the first character. A caret
			                    // that moved by one byte would stop inside it, and Delete would
			                    // then damage it instead of removing the a.
			                    PressKey(VK_HOME);
			                    PressKey(VK_RIGHT);  // past the first character
			                    PressKey(VK_DELETE); // the a
			                    ziz::InjectText("b");
		                    },
		                    [&](HWND hDlg) {
			                    strAfterEdit = ItemTextOf(hDlg, IDC_FIELD);
			                    PressKey(VK_ESCAPE);
		                    }});
		dlg.DoModal();
		EXPECT_EQ(strAfterBack, strBridge + "a") << nCodePage;
		EXPECT_EQ(strAfterEdit, strBridge + "b") << nCodePage;
	}
	// The page belongs to the whole process, so UTF-8 is set again for the tests that follow.
	ziz::SetAnsiCodePage(65001);
}
