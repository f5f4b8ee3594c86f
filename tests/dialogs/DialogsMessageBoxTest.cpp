// VNAfxMessageBox: caption, answers by mouse and keyboard, and the resource
// handle around the call. This executable holds a dialog 103 of its own,
// as a host may, which the library's box must not pick up.
#include "ModalScript.h"
#include "VNMessageBox.h"
#include "ZIZevovoModule.h"

#include <ziz/codepage.h>
#include <ziz/resource.h>

#include <gtest/gtest.h>

#include <iterator>

namespace
{

// The button's number 1001 is also that of the first button in the library's box, so a mix-up of
// templates would show in the caption rather than as a missing control.
const ziz::DialogControl kHostControls[] = {{1001, "button", "Host button", 0x50010000, 0, 5, 5, 60, 14}};
const ziz::DialogResource kHostBox = {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
                                      0x80C800C0,
                                      0,
                                      0,
                                      0,
                                      100,
                                      40,
                                      "Host box",
                                      "MS Shell Dlg",
                                      8,
                                      400,
                                      FALSE,
                                      kHostControls,
                                      std::size(kHostControls)};
ZIZ_DIALOG_RESOURCE(103, kHostBox);

// Uses the ANSI code page current at the call; expected and shown texts are both compared in that
// page.
std::string Ansi(const char* pszUtf8)
{
	return ziz::Utf8ToAnsi(pszUtf8);
}

// Filled from inside the modal loop, as the box and the resource handle it runs under cannot be
// observed after the call returns. The handle stays null if no step ran.
struct Shown
{
	std::string strCaption;
	std::string strMessage;
	HINSTANCE hResourceInside = nullptr;
};

// Shows the box, records what it shows, then gives it one input.
int Ask(const CString& strMessage, const CString& strCaption, const ModalScript::Step& answer, Shown* pShown = nullptr)
{
	// A single step both reads the box and answers it. Reading comes first, so the recorded state
	// is that of the untouched box.
	ModalScript script({[&](HWND hDlg) {
		if (pShown != nullptr)
		{
			pShown->strCaption = WindowTextOf(hDlg);
			pShown->strMessage = ItemTextOf(hDlg, 1000);
			// Taken during the call, to be compared with the library's own handle; the callers
			// check separately that the old handle is back afterwards.
			pShown->hResourceInside = AfxGetResourceHandle();
		}
		answer(hDlg);
	}});
	return VNAfxMessageBox(strMessage, strCaption);
}

} // namespace

TEST(DialogsMessageBox, EmptyCaptionKeepsTessivarOtherwiseTheGivenOne)
{
	// An empty caption leaves "Tessivar" in the title; a caption that is not empty replaces it, in
	// Chinese as in English.
	struct Case
	{
		const char* pszCaption;
		const char* pszShown;
	} const cases[] = {{"", "Tessivar"}, {"删除构件", "删除构件"}, {"Confirm", "Confirm"}};
	for (const Case& c : cases)
	{
		Shown shown;
		Ask(
		    CString(Ansi("是否全部删除？").c_str()), CString(Ansi(c.pszCaption).c_str()),
		    [](HWND) { PressKey(VK_ESCAPE); }, &shown);
		EXPECT_EQ(shown.strCaption, Ansi(c.pszShown)) << c.pszCaption;
		EXPECT_EQ(shown.strMessage, Ansi("是否全部删除？"));
	}
}

TEST(DialogsMessageBox, EachButtonAndEachMnemonicGivesItsNumber)
{
	// The button's ID, its mnemonic letter and the answer, which is the ID less 1001: button 1003,
	// letter N, gives 2.
	struct Case
	{
		int nButton;
		UINT vkMnemonic;
		int nAnswer;
	} const cases[] = {{1001, 'A', 0}, {1002, 'Y', 1}, {1003, 'N', 2}, {1004, 'C', 3}};
	// Kept to check that the call restores the caller's resource handle, whichever way the box was
	// answered.
	const HINSTANCE hBefore = AfxGetResourceHandle();
	for (const Case& c : cases)
	{
		Shown shown;
		EXPECT_EQ(Ask(
		              "m", "", [&](HWND hDlg) { ClickItem(hDlg, c.nButton); }, &shown),
		          c.nAnswer)
		    << "click " << c.nButton;
		EXPECT_EQ(shown.hResourceInside, GetZIZevovoHandle());
		EXPECT_EQ(AfxGetResourceHandle(), hBefore);
		// The bare letter is enough because the focus is on a button; in an edit field it would be
		// typed as text. Alt with the letter is tried next and must give the same answer.
		EXPECT_EQ(Ask("m", "", [&](HWND) { PressKey(c.vkMnemonic); }), c.nAnswer)
		    << "key " << static_cast<char>(c.vkMnemonic);
		EXPECT_EQ(Ask("m", "", [&](HWND) { PressAlt(c.vkMnemonic); }), c.nAnswer)
		    << "Alt+" << static_cast<char>(c.vkMnemonic);
		EXPECT_EQ(AfxGetResourceHandle(), hBefore);
	}
}

TEST(DialogsMessageBox, EscapeAndCloseBoxAnswerTwo)
{
	// IDCANCEL is 2, the same number that the N button gives, so the result alone does not tell
	// Escape from that button. The Cancel button gives 3.
	EXPECT_EQ(Ask("m", "", [](HWND) { PressKey(VK_ESCAPE); }), IDCANCEL);
	// The first message is what a caption's close box sends; the second, below, asks the window to
	// close directly. Both must end in the same answer as Escape.
	EXPECT_EQ(Ask("m", "", [](HWND hDlg) { PostMessage(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); }), 2);
	EXPECT_EQ(Ask("m", "", [](HWND hDlg) { PostMessage(hDlg, WM_CLOSE, 0, 0); }), 2);
}

TEST(DialogsMessageBox, FocusStartsOnAllAndTabMovesAlongTheButtons)
{
	HWND hFocus = nullptr;
	EXPECT_EQ(Ask("m", "",
	              [&](HWND hDlg) {
		              hFocus = GetFocus();
		              EXPECT_EQ(hFocus, GetDlgItem(hDlg, 1001));
		              // Enter presses the button that has the focus, here 1001, hence the answer
		              // 0.
		              PressKey(VK_RETURN);
	              }),
	          0);
	EXPECT_EQ(Ask("m", "",
	              [](HWND) {
		              // Two tabs lead from 1001 over 1002 to 1003, and Enter there answers 2.
		              PressKey(VK_TAB);
		              PressKey(VK_TAB);
		              PressKey(VK_RETURN);
	              }),
	          2);
	// Shift+Tab wraps back to Cancel; Space, injected once the focus is
	// there, clicks it.
	{
		ModalScript script({[](HWND) {
			                    // Shift has to be down before Tab and up again before the step
			                    // ends, so that Tab goes backwards and the later Space arrives
			                    // without a modifier.
			                    ziz::InjectKeyDown(VK_SHIFT);
			                    PressKey(VK_TAB);
			                    ziz::InjectKeyUp(VK_SHIFT);
		                    },
		                    [](HWND) {
			                    PressKey(VK_SPACE);
		                    }});
		EXPECT_EQ(VNAfxMessageBox("m"), 3);
	}
}

TEST(DialogsMessageBox, LongMessageLeavesTheBoxSize)
{
	// Measured inside the steps, while each box still has a window.
	RECT rcShort{};
	RECT rcLong{};
	Ask("short", "", [&](HWND hDlg) {
		GetWindowRect(hDlg, &rcShort);
		PressKey(VK_ESCAPE);
	});
	Ask(CString(std::string(400, 'x').c_str()), "", [&](HWND hDlg) {
		GetWindowRect(hDlg, &rcLong);
		PressKey(VK_ESCAPE);
	});
	// EqualRect compares position as well as size, so both boxes must also open at the same place.
	// Two empty rectangles would be equal too; the width check below rules that out.
	EXPECT_TRUE(EqualRect(&rcShort, &rcLong));
	EXPECT_GT(rcShort.right - rcShort.left, 330); // dialog units became pixels
}

TEST(DialogsMessageBox, WithoutAnyInputTheBoxGivesMinusOne)
{
	const HINSTANCE hBefore = AfxGetResourceHandle();
	// With no ModalScript alive there is no idle handler, so the box gives up with -1 instead of
	// waiting. The resource handle must be restored on this path as well.
	EXPECT_EQ(VNAfxMessageBox("nobody answers"), -1);
	EXPECT_EQ(AfxGetResourceHandle(), hBefore);
}

TEST(DialogsMessageBox, HostTemplateWithTheSameNumberStaysTheHosts)
{
	// The host's own dialog 103 is what the host gets without the guard...
	CDialog hostDialog(103);
	std::string strHostCaption;
	{
		// The block lets this script go before Ask installs its own handler; the caption is copied
		// because the window is gone after DoModal.
		ModalScript script({[&](HWND hDlg) {
			strHostCaption = WindowTextOf(hDlg);
			PressKey(VK_ESCAPE);
		}});
		EXPECT_EQ(hostDialog.DoModal(), IDCANCEL);
	}
	EXPECT_EQ(strHostCaption, "Host box");
	// ...while the library's box is the library's.
	Shown shown;
	// Same template number, but looked up under the library's handle: the caption must be
	// "Tessivar" although "Host box" was found a moment ago.
	Ask(
	    "m", "", [](HWND) { PressKey(VK_ESCAPE); }, &shown);
	EXPECT_EQ(shown.strCaption, "Tessivar");
}
