// The clipboard and the edit control's Ctrl+C, Ctrl+X and Ctrl+V, headless.
#include "WndTestSupport.h"

#include "../WindowText.h"

#include <ziz/dialog.h>
#include <ziz/input.h>

#include <cstring>
#include <string>

namespace
{

using WndClipboard = WndTest;

using test_support::TextOf;

// The three keys are queued first and handled only in PumpMessages, in that order, so Control
// still counts as down when the edit control gets vk. They go to the window with the focus, so
// callers set it first.
void PressWithControl(UINT vk)
{
	ziz::InjectKeyDown(VK_CONTROL);
	ziz::InjectKeyPress(vk);
	ziz::InjectKeyUp(VK_CONTROL);
	ziz::PumpMessages();
}

void PutText(const char* text)
{
	ASSERT_TRUE(::OpenClipboard(nullptr));
	::EmptyClipboard();
	// One byte more than strlen, for the terminating zero that strcpy writes.
	HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
	std::strcpy(static_cast<char*>(::GlobalLock(block)), text);
	::GlobalUnlock(block);
	// Once this succeeds the system owns the block, so it is not freed here.
	EXPECT_EQ(::SetClipboardData(CF_TEXT, block), block);
	::CloseClipboard();
}

// Placeholder strings stand for a clipboard that won't open and for one without text, so a failed
// comparison shows which it was.
std::string ClipboardText()
{
	if (!::OpenClipboard(nullptr))
		return "<not open>";
	HGLOBAL block = ::GetClipboardData(CF_TEXT);
	// Copied into the string while the block is still locked.
	std::string text = block ? static_cast<const char*>(::GlobalLock(block)) : "<none>";
	::GlobalUnlock(block);
	::CloseClipboard();
	return text;
}

TEST_F(WndClipboard, OpenOnlyOnceAndDataOnlyWhileOpen)
{
	PutText("first");
	EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
	EXPECT_EQ(::GetClipboardData(CF_TEXT), nullptr); // closed
	ASSERT_TRUE(::OpenClipboard(nullptr));
	EXPECT_FALSE(::OpenClipboard(nullptr));
	EXPECT_EQ(::GetClipboardData(2), nullptr); // only text
	::EmptyClipboard();
	EXPECT_EQ(::GetClipboardData(CF_TEXT), nullptr);
	EXPECT_TRUE(::CloseClipboard());
	EXPECT_FALSE(::CloseClipboard());
	EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(WndClipboard, TheEditControlCopiesCutsAndPastesWithTheControlKeys)
{
	ziz::RegisterDialogClasses(); // the edit control's class
	HWND frame = MakeRecorder(0, 0, 300, 100);
	HWND from = ::CreateWindowEx(0, "edit", "girder G2", WS_CHILD | WS_VISIBLE, 0, 0, 150, 20, frame, nullptr, nullptr,
	                             nullptr);
	HWND to = ::CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 30, 150, 20, frame, nullptr, nullptr, nullptr);
	::SetFocus(from);
	::SendMessage(from, EM_SETSEL, 7, 9);
	// Characters 7 and 8 are selected, the end 9 being exclusive: "G2".
	PressWithControl('C');
	EXPECT_EQ(ClipboardText(), "G2");
	EXPECT_EQ(TextOf(from), "girder G2");

	::SetFocus(to);
	PressWithControl('V');
	// The first paste leaves the caret behind its text, so the second one appends.
	PressWithControl('V');
	EXPECT_EQ(TextOf(to), "G2G2");

	::SetFocus(from);
	::SendMessage(from, EM_SETSEL, 0, 7);
	// The selection 0 to 7 includes the space, which therefore goes to the clipboard too.
	PressWithControl('X');
	EXPECT_EQ(TextOf(from), "G2");
	EXPECT_EQ(ClipboardText(), "girder ");

	// Nothing selected: copying and cutting leave the clipboard alone.
	::SendMessage(from, EM_SETSEL, 1, 1);
	PressWithControl('X');
	EXPECT_EQ(TextOf(from), "G2");
	EXPECT_EQ(ClipboardText(), "girder ");

	// A single line takes the clipboard's first line only.
	PutText("pier P1\r\nsecond line");
	::SetFocus(to);
	::SendMessage(to, EM_SETSEL, 0, -1);
	// The selection 0 to -1 is the whole text, so the paste replaces "G2G2" instead of adding to
	// it.
	PressWithControl('V');
	EXPECT_EQ(TextOf(to), "pier P1");
}

} // namespace
