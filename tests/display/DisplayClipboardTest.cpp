// The edit control's Ctrl+C and Ctrl+V through the display's clipboard,
// which holds UTF-8 whatever the program's ANSI code page.
#include "DisplayTestSupport.h"

#include "../WindowText.h"

#include <ziz/codepage.h>
#include <ziz/dialog.h>

namespace disptest
{
namespace
{

using DisplayClipboard = DisplayTest;

using test_support::TextOf;

TEST_F(DisplayClipboard, CopyAndPasteBetweenEditFieldsGoThroughTheDisplaysClipboard)
{
	ASSERT_TRUE(ziz::SetAnsiCodePage(936));
	ziz::RegisterDialogClasses();
	const std::string girder = ziz::ConvertCodePage("主梁 G2", 65001, 936);
	HWND frame = MakeFrame("clipboard", 0, 0, 300, 100);
	HWND from = ::CreateWindowEx(0, "edit", girder.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 150, 20, frame, nullptr,
	                             nullptr, nullptr);
	HWND to = ::CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 40, 150, 20, frame, nullptr, nullptr, nullptr);
	const unsigned long xid = WaitShown(frame, "clipboard");
	XDo("windowfocus --sync " + std::to_string(xid));
	PumpFor(100);

	::SetFocus(from);
	::SendMessage(from, EM_SETSEL, 0, -1);
	XDo("key --delay 20 ctrl+c");
	PumpFor(200);
	::SetFocus(to);
	XDo("key --delay 20 ctrl+v");
	EXPECT_TRUE(PumpUntil([&] { return TextOf(to) == girder; })) << TextOf(to);

	// What other programs read is UTF-8; this program reads its own page.
	ASSERT_TRUE(::OpenClipboard(frame));
	HGLOBAL block = ::GetClipboardData(CF_TEXT);
	ASSERT_NE(block, nullptr);
	EXPECT_EQ(std::string(static_cast<const char*>(::GlobalLock(block))), girder);
	::GlobalUnlock(block);
	::CloseClipboard();
	std::string utf8;
	ASSERT_TRUE(ziz::GetAttachedDisplay()->GetClipboardText(utf8));
	EXPECT_EQ(utf8, "主梁 G2");
	ziz::SetAnsiCodePage(65001);
}

} // namespace
} // namespace disptest
