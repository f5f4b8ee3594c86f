// The library's two dialogs on the display, answered by a user at the
// keyboard and at the window manager's close button.
#include "DisplayTestSupport.h"
#include "InputStringDlg.h"
#include "VNMessageBox.h"

#include <ziz/codepage.h>

namespace disptest
{
namespace
{

using DisplayDialog = DisplayTest;

// What the user does once the dialog is up: run from a timer inside the
// dialog's own modal loop, so the loop has shown it.
std::function<void()>& UserScript()
{
	static std::function<void()> script;
	return script;
}

void WhenShown(std::function<void()> script)
{
	UserScript() = std::move(script);
	::SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR id, DWORD) {
		::KillTimer(nullptr, id);
		const auto user = std::move(UserScript());
		user();
		// A user who could not answer leaves the dialog: its loop ends.
		if (::testing::Test::HasFailure())
			::PostQuitMessage(0);
	});
}

// The X window of the visible window with this title, without running the
// program's loop (the dialog's loop is the one running).
unsigned long XWindowNamed(const std::string& title)
{
	const std::string out = RunCommand("for i in $(seq 50); do xdotool search --onlyvisible --name '^" + title +
	                                   "$' && break; sleep 0.05; done 2>/dev/null");
	if (out.empty())
		ADD_FAILURE() << "no window " << title << " among:\n"
		              << RunCommand("for w in $(xdotool search --name '.*'); do xdotool getwindowname $w; done");
	return out.empty() ? 0 : std::stoul(out);
}

TEST_F(DisplayDialog, TheInputDialogReturnsWhatWasTypedInTheAnsiCodePage)
{
	BindKeysFor("主梁 G2");
	for (const UINT codePage : {65001u, 936u})
	{
		ASSERT_TRUE(ziz::SetAnsiCodePage(codePage));
		CInputStringDlg dlg;
		WhenShown([] {
			const unsigned long xid = XWindowNamed("Tessivar");
			ASSERT_NE(xid, 0u);
			XDo("windowfocus --sync " + std::to_string(xid));
			XDo("type --delay 30 '主梁 G2'");
			XDo("key --delay 30 Return");
		});
		EXPECT_EQ(dlg.DoModal(), IDOK) << codePage;
		EXPECT_EQ(std::string(dlg.GetString().GetString()), ziz::ConvertCodePage("主梁 G2", 65001, codePage))
		    << codePage;
	}
	ziz::SetAnsiCodePage(65001);
}

TEST_F(DisplayDialog, TheMessageBoxAnswersTheCloseButtonWithCancelAndEnterOnYesWithOne)
{
	WhenShown([] {
		const unsigned long xid = XWindowNamed("asked");
		ASSERT_NE(xid, 0u);
		SendCloseRequest(xid);
	});
	EXPECT_EQ(VNAfxMessageBox("Save the pictures?", "asked"), IDCANCEL);

	WhenShown([] {
		const unsigned long xid = XWindowNamed("asked again");
		ASSERT_NE(xid, 0u);
		XDo("windowfocus --sync " + std::to_string(xid));
		XDo("key --delay 30 Tab Return"); // from All to Yes, then Enter
	});
	EXPECT_EQ(VNAfxMessageBox("Save the pictures?", "asked again"), 1);
}

} // namespace
} // namespace disptest
