// The dialog manager as a C program uses it: a dialog made from a resource,
// a dialog procedure of its own that ends the dialog with the button pressed,
// and the modal loop fed by injected keys.
#include <windows.h>
#include <ziz/desktop.h>
#include <ziz/dialog.h>
#include <ziz/input.h>

#include <gtest/gtest.h>

#include "../dialogs/FormTemplate.h"

#include <functional>
#include <vector>

namespace
{

const ziz::DialogResource kForm = FormResource(8);

// The dialog procedure of a C program: every button ends the dialog with its
// ID; everything else is the dialog manager's.
LRESULT CALLBACK FormProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
	if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
	{
		EndDialog(hDlg, LOWORD(wParam));
		return 0;
	}
	if (message == WM_INITDIALOG)
		return TRUE; // focus the first tab stop
	return DefDlgProc(hDlg, message, wParam, lParam);
}

void PressAlt(UINT vk)
{
	ziz::InjectKeyDown(VK_MENU);
	ziz::InjectKeyPress(vk);
	ziz::InjectKeyUp(VK_MENU);
}

void PressShiftTab()
{
	ziz::InjectKeyDown(VK_SHIFT);
	ziz::InjectKeyPress(VK_TAB);
	ziz::InjectKeyUp(VK_SHIFT);
}

class UserDialog : public ::testing::Test
{
protected:
	void TearDown() override
	{
		ziz::SetDialogIdleHandler({});
		ziz::ResetDesktop();
	}

	// Makes the form with its own procedure and initialises it.
	HWND Create()
	{
		const HWND hDlg = ziz::CreateDialogFromResource(kForm, nullptr);
		EXPECT_NE(hDlg, nullptr);
		SetWindowLongPtr(hDlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormProc));
		ziz::InitDialog(hDlg);
		return hDlg;
	}

	// Runs the form modally; `input` is injected once, when the queue first
	// runs dry.
	INT_PTR Run(const std::function<void()>& input, const std::function<BOOL(MSG*)>& preTranslate = {})
	{
		const HWND hDlg = Create();
		bool bGiven = false;
		ziz::SetDialogIdleHandler([&](HWND) -> BOOL {
			if (bGiven || !input)
				return FALSE;
			bGiven = true;
			input();
			return TRUE;
		});
		const INT_PTR nResult = ziz::RunModalDialogLoop(hDlg, preTranslate);
		DestroyWindow(hDlg);
		return nResult;
	}
};

TEST_F(UserDialog, InitialisingFocusesTheFirstTabStop)
{
	const HWND hDlg = Create();
	const HWND hValue = GetDlgItem(hDlg, IDC_VALUE);
	EXPECT_EQ(GetFocus(), hValue);
	EXPECT_EQ(GetNextDlgTabItem(hDlg, hValue, FALSE), GetDlgItem(hDlg, IDC_OTHER));
	EXPECT_EQ(GetNextDlgTabItem(hDlg, hValue, TRUE), GetDlgItem(hDlg, IDCANCEL));
	DestroyWindow(hDlg);
}

TEST_F(UserDialog, KeysEndTheModalLoopWithTheButtonTheyPress)
{
	const struct
	{
		const char* pszKeys;
		std::function<void()> input;
		INT_PTR nExpected;
	} cases[] = {
	    {"none", nullptr, -1},
	    {"Enter in the edit field", [] { ziz::InjectKeyPress(VK_RETURN); }, IDOK},
	    {"Escape", [] { ziz::InjectKeyPress(VK_ESCAPE); }, IDCANCEL},
	    {"Alt+O", [] { PressAlt('O'); }, IDC_OTHER},
	    {"Tab, Enter",
	     [] {
		     ziz::InjectKeyPress(VK_TAB);
		     ziz::InjectKeyPress(VK_RETURN);
	     },
	     IDC_OTHER},
	    {"Shift+Tab, Enter",
	     [] {
		     PressShiftTab();
		     ziz::InjectKeyPress(VK_RETURN);
	     },
	     IDCANCEL},
	    {"Alt+S, Tab, Enter",
	     [] {
		     PressAlt('S'); // the label's mnemonic focuses the edit field after it
		     ziz::InjectKeyPress(VK_TAB);
		     ziz::InjectKeyPress(VK_RETURN);
	     },
	     IDC_OTHER},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Run(c.input), c.nExpected) << c.pszKeys;
		ziz::ResetDesktop();
	}
}

TEST_F(UserDialog, PreTranslationSeesEachMessageBeforeTheDialogManager)
{
	std::vector<UINT> keys;
	const auto swallowEscape = [&](MSG* pMsg) -> BOOL {
		if (pMsg->message == WM_KEYDOWN)
			keys.push_back(static_cast<UINT>(pMsg->wParam));
		if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
			return TRUE;
		return IsDialogMessage(GetActiveWindow(), pMsg);
	};
	const INT_PTR nResult = Run(
	    [] {
		    ziz::InjectKeyPress(VK_ESCAPE);
		    ziz::InjectKeyPress(VK_RETURN);
	    },
	    swallowEscape);
	EXPECT_EQ(nResult, IDOK);
	EXPECT_EQ(keys, (std::vector<UINT>{VK_ESCAPE, VK_RETURN}));
}

TEST_F(UserDialog, EndDialogBeforeTheLoopSkipsItAndNeverShowsTheDialog)
{
	const HWND hDlg = Create();
	EXPECT_TRUE(EndDialog(hDlg, 7));
	EXPECT_EQ(ziz::RunModalDialogLoop(hDlg, {}), 7);
	EXPECT_FALSE(IsWindowVisible(hDlg));
	DestroyWindow(hDlg);
	// A destroyed dialog has nothing left to end.
	EXPECT_FALSE(EndDialog(hDlg, 1));
}

} // namespace
