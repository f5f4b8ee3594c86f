// CInputStringDlg: what it shows, what OK and Cancel leave in it, and typing
// in both Chinese code pages.
#include "InputStringDlg.h"
#include "ModalScript.h"

#include <ziz/codepage.h>

#include <gtest/gtest.h>

namespace
{

// Control IDs inside the dialog. RunOnce reads the prompt and the field through them and expects
// the edit field to have the focus when the dialog opens.
constexpr int kPrompt = 1066;
constexpr int kEdit = 1015;

// Converts to the ANSI code page in force at the moment of the call, so it must run after
// SetAnsiCodePage; a string made earlier keeps the bytes of the earlier page.
std::string Ansi(const char* pszUtf8)
{
	return ziz::Utf8ToAnsi(pszUtf8);
}

// Texts copied while the dialog is up, because its windows can no longer be asked once DoModal has
// returned.
struct Shown
{
	std::string strCaption;
	std::string strPrompt;
	std::string strField;
};

// Runs the dialog once: records what it shows, types strTyped (ANSI) over the
// selected field, then presses the given button.
INT_PTR RunOnce(CInputStringDlg& dlg, const std::string& strTyped, int nButton, Shown* pShown = nullptr)
{
	// Typing and clicking are separate steps: a step runs when the dialog's queue is empty, so the
	// field has taken the typed text before the button is pressed.
	ModalScript script({[&](HWND hDlg) {
		                    // Read before the text is injected, so strField is what the dialog put
		                    // in the field, not what the test types.
		                    if (pShown != nullptr)
			                    *pShown = {WindowTextOf(hDlg), ItemTextOf(hDlg, kPrompt), ItemTextOf(hDlg, kEdit)};
		                    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, kEdit));
		                    ziz::InjectText(strTyped.c_str());
	                    },
	                    [&](HWND hDlg) {
		                    ClickItem(hDlg, nButton);
	                    }});
	return dlg.DoModal();
}

class DialogsInputString : public ::testing::Test
{
protected:
	// The code page outlives a test, so it is put back to UTF-8 here, which also happens when an
	// ASSERT has ended the test early.
	void TearDown() override { ziz::SetAnsiCodePage(65001); }
};

} // namespace

TEST_F(DialogsInputString, ShowsInitialTextPromptAndTessivar)
{
	CInputStringDlg dlg("abc", CString(Ansi("构件名称：").c_str()), EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
	Shown shown;
	EXPECT_EQ(RunOnce(dlg, "", IDCANCEL, &shown), IDCANCEL);
	EXPECT_EQ(shown.strField, "abc");
	EXPECT_EQ(shown.strPrompt, Ansi("构件名称："));
	EXPECT_EQ(shown.strCaption, "Tessivar");
}

TEST_F(DialogsInputString, OkTakesTheTypedTextCancelKeepsTheInitialOne)
{
	// The button to press, what DoModal then returns, and what GetString gives afterwards: "xyz"
	// is typed in both cases, but after Cancel the string is still "abc".
	struct Case
	{
		int nButton;
		INT_PTR nResult;
		const char* pszAfter;
	} const cases[] = {{IDOK, IDOK, "xyz"}, {IDCANCEL, IDCANCEL, "abc"}};
	for (const Case& c : cases)
	{
		// A new dialog for each case, since text accepted by OK would otherwise be the initial
		// text of the Cancel case.
		CInputStringDlg dlg("abc", "Name:", EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
		EXPECT_EQ(RunOnce(dlg, "xyz", c.nButton), c.nResult);
		EXPECT_EQ(std::string(dlg.GetString()), c.pszAfter);
	}
}

TEST_F(DialogsInputString, EnterIsOkAndEscapeIsCancel)
{
	CInputStringDlg dlg("abc", "Name:", EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
	{
		// The block ends this script before the next is built. There is one idle handler, and a
		// script's destructor clears it whichever script set it.
		ModalScript script({[](HWND) {
			ziz::InjectText("pier");
			PressKey(VK_RETURN);
		}});
		EXPECT_EQ(dlg.DoModal(), IDOK);
	}
	EXPECT_EQ(std::string(dlg.GetString()), "pier");
	{
		ModalScript script({[](HWND) {
			ziz::InjectText("deck");
			// Escape drops "deck". The text left is "pier" from the first run, not the
			// constructor's "abc", so Cancel goes back to the last accepted text.
			PressKey(VK_ESCAPE);
		}});
		EXPECT_EQ(dlg.DoModal(), IDCANCEL);
	}
	EXPECT_EQ(std::string(dlg.GetString()), "pier");
}

TEST_F(DialogsInputString, OneArgumentConstructorShowsAnEmptyPrompt)
{
	CInputStringDlg dlg;
	Shown shown;
	EXPECT_EQ(RunOnce(dlg, "free text", IDOK, &shown), IDOK);
	EXPECT_EQ(shown.strPrompt, "");
	EXPECT_EQ(shown.strField, "");
	EXPECT_EQ(shown.strCaption, "Tessivar");
	EXPECT_EQ(std::string(dlg.GetString()), "free text");
}

TEST_F(DialogsInputString, SecondRunShowsTheTextTheFirstAccepted)
{
	CInputStringDlg dlg("abc", "Name:", EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
	// An ASSERT, because the second run says nothing unless "first" was accepted here.
	ASSERT_EQ(RunOnce(dlg, "first", IDOK), IDOK);
	Shown shown;
	EXPECT_EQ(RunOnce(dlg, "", IDCANCEL, &shown), IDCANCEL);
	EXPECT_EQ(shown.strField, "first");
	EXPECT_EQ(std::string(dlg.GetString()), "first");
}

TEST_F(DialogsInputString, ChineseTypingWorksInBothChinesePages)
{
	for (UINT nCodePage : {65001u, 936u})
	{
		ASSERT_TRUE(ziz::SetAnsiCodePage(nCodePage));
		// Made after the page switch, so the bytes differ by round: three Chinese characters and
		// "A-1" take 12 bytes in UTF-8 and 9 in page 936. The dialog must give back exactly these
		// bytes.
		const std::string strTyped = Ansi("桥墩A-1号");
		CInputStringDlg dlg("", CString(Ansi("请输入：").c_str()), EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
		Shown shown;
		EXPECT_EQ(RunOnce(dlg, strTyped, IDOK, &shown), IDOK) << nCodePage;
		EXPECT_EQ(std::string(dlg.GetString()), strTyped) << nCodePage;
		EXPECT_EQ(shown.strPrompt, Ansi("请输入：")) << nCodePage;
	}
}

TEST_F(DialogsInputString, IntegerFieldRefusesLetters)
{
	CInputStringDlg dlg("", "Count:", EDITPROPERTY_INTEGER, NOTIFYTYPE_NONE, NULL);
	// The letters are dropped one by one and the digits after them still go in, so "12ab3" leaves
	// "123" rather than "12" or an empty field.
	EXPECT_EQ(RunOnce(dlg, "12ab3", IDOK), IDOK);
	EXPECT_EQ(std::string(dlg.GetString()), "123");
}
