// What reaches an attached display from a window's life: a top-level window
// of the display hands its changes to the display; a window made before the
// display was attached, and the children of either, hand nothing of their own.
#include <windows.h>
#include <ziz/desktop.h>
#include <ziz/display_port.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A display that only writes down what it is told, each call with the
// window it names.
class RecordingPort final : public ziz::DisplayPort
{
public:
	struct Call
	{
		std::string what;
		HWND hWnd;
	};
	std::vector<Call> calls;

	int Scale() const override { return 1; }
	SIZE ScreenSize() const override { return {1024, 768}; }
	void CreateWindow(HWND h, const ziz::DisplayWindowInfo&) override { calls.push_back({"CreateWindow", h}); }
	void DestroyWindow(HWND h) override { calls.push_back({"DestroyWindow", h}); }
	void ShowWindow(HWND h, bool) override { calls.push_back({"ShowWindow", h}); }
	void PlaceWindow(HWND h, const RECT&) override { calls.push_back({"PlaceWindow", h}); }
	void SetTitle(HWND h, const std::string&) override { calls.push_back({"SetTitle", h}); }
	void EnableWindow(HWND h, bool) override { calls.push_back({"EnableWindow", h}); }
	void ActivateWindow(HWND h) override { calls.push_back({"ActivateWindow", h}); }
	std::shared_ptr<ziz::Device> Surface(HWND h, const RECT&, const RECT&, const std::vector<RECT>&) override
	{
		calls.push_back({"Surface", h});
		return nullptr;
	}
	void Present(HWND h, const RECT&) override { calls.push_back({"Present", h}); }
	void Wait(int) override {}
	void Beep() override {}
	void SetCursor(int) override {}
	void SetCapture(HWND h) override { calls.push_back({"SetCapture", h}); }
	bool RunPrintDialog(HWND, ziz::PrinterSetup&) override { return false; }
	void SetClipboardText(const std::string&) override {}
	bool GetClipboardText(std::string&) override { return false; }
	void ShowError(HWND, const std::string&, const std::string&) override {}
};

class UserDisplayPort : public ::testing::Test
{
protected:
	void SetUp() override
	{
		WNDCLASSEX wc{};
		wc.cbSize = sizeof wc;
		wc.lpfnWndProc = DefWindowProc;
		wc.lpszClassName = "PortProbe";
		ASSERT_NE(RegisterClassEx(&wc), 0);
	}
	void TearDown() override
	{
		ziz::AttachDisplay(nullptr);
		ziz::ResetDesktop();
	}

	static HWND Top()
	{
		return CreateWindow("PortProbe", "top", WS_OVERLAPPED, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
	}
	static HWND Child(HWND parent)
	{
		return CreateWindow("PortProbe", "child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 30, parent, nullptr, nullptr,
		                    nullptr);
	}

	// Every per-window change a host makes, ending with the window's
	// destruction.
	static void Live(HWND h)
	{
		ShowWindow(h, SW_SHOW);
		SetWindowPos(h, nullptr, 20, 30, 150, 80, SWP_NOZORDER | SWP_NOACTIVATE);
		SetWindowText(h, "renamed");
		EnableWindow(h, FALSE);
		EnableWindow(h, TRUE);
		SetFocus(h);
		InvalidateRect(h, nullptr, TRUE);
		UpdateWindow(h);
		ShowWindow(h, SW_HIDE);
		DestroyWindow(h);
	}

	static std::vector<std::string> CallsNaming(const RecordingPort& port, HWND h)
	{
		std::vector<std::string> out;
		for (const auto& c : port.calls)
			if (c.hWnd == h)
				out.push_back(c.what);
		return out;
	}
};

TEST_F(UserDisplayPort, OnlyTheDisplaysTopLevelWindowsReachIt)
{
	HWND headless = Top();
	HWND headlessChild = Child(headless);
	ASSERT_TRUE(headless && headlessChild);

	RecordingPort port;
	ziz::AttachDisplay(&port);
	HWND shown = Top();
	HWND shownChild = Child(shown);
	ASSERT_TRUE(shown && shownChild);
	EXPECT_FALSE(ziz::IsDisplayWindow(headless));
	EXPECT_TRUE(ziz::IsDisplayWindow(shown));
	EXPECT_FALSE(ziz::IsDisplayWindow(shownChild));

	// A headless window and its child, through their whole life: nothing.
	ShowWindow(headless, SW_SHOW); // so that the child paints
	port.calls.clear();
	Live(headlessChild);
	Live(headless);
	EXPECT_TRUE(port.calls.empty()) << port.calls.front().what;

	// A child of a display window reaches the display only through its
	// top-level window: its focus activates the top, its paint draws into
	// the top's back buffer.
	ShowWindow(shown, SW_SHOW);
	port.calls.clear();
	Live(shownChild);
	EXPECT_TRUE(CallsNaming(port, shownChild).empty());
	const std::vector<std::string> viaTop = CallsNaming(port, shown);
	for (const char* expected : {"ActivateWindow", "Surface"})
		EXPECT_NE(std::find(viaTop.begin(), viaTop.end(), expected), viaTop.end()) << expected;

	// The display's own window: every change, in order.
	ShowWindow(shown, SW_HIDE);
	port.calls.clear();
	Live(shown);
	EXPECT_EQ(CallsNaming(port, shown),
	          (std::vector<std::string>{"ShowWindow", "PlaceWindow", "SetTitle", "EnableWindow", "EnableWindow",
	                                    "ActivateWindow", "Surface", "ShowWindow", "DestroyWindow"}));
}

} // namespace
