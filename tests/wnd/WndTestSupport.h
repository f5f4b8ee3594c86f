// Shared pieces of the window tests: a clean desktop per test and a window
// procedure that records what reaches it.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <ziz/desktop.h>

#include <vector>

struct RecordedMsg
{
	HWND hwnd;
	UINT message;
	WPARAM wParam;
	LPARAM lParam;
};

// Every message a window of class "WndTestRecorder" receives, in order.
inline std::vector<RecordedMsg>& RecordedMessages()
{
	static std::vector<RecordedMsg> log;
	return log;
}

inline LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	RecordedMessages().push_back({hwnd, msg, wp, lp});
	return ::DefWindowProc(hwnd, msg, wp, lp);
}

inline const char* RecorderClass()
{
	static bool registered = [] {
		WNDCLASS wc{};
		wc.style = CS_DBLCLKS;
		wc.lpfnWndProc = RecorderProc;
		wc.lpszClassName = "WndTestRecorder";
		return ::RegisterClass(&wc) != 0;
	}();
	(void)registered;
	return "WndTestRecorder";
}

// The recorded messages of one kind, in order.
inline std::vector<RecordedMsg> Recorded(UINT message)
{
	std::vector<RecordedMsg> out;
	for (const RecordedMsg& m : RecordedMessages())
		if (m.message == message)
			out.push_back(m);
	return out;
}

class WndTest : public ::testing::Test
{
protected:
	void SetUp() override { RecordedMessages().clear(); }
	void TearDown() override
	{
		ziz::ResetDesktop();
		CWnd::DeleteTempMap();
		RecordedMessages().clear();
	}

	// A visible top-level recorder window at (x, y).
	HWND MakeRecorder(int x = 100, int y = 50, int cx = 200, int cy = 100, HWND parent = nullptr, int id = 0)
	{
		DWORD style = WS_VISIBLE | (parent ? WS_CHILD : WS_POPUP);
		return ::CreateWindowEx(0, RecorderClass(), "rec", style, x, y, cx, cy, parent,
		                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
	}
};
