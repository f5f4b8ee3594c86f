// Message maps: routing along the chain of base maps, handler arguments,
// commands, re-entrant sending and the window object's life cycle.
#include "WndTestSupport.h"

#include <string>

namespace
{

std::vector<std::string>& Log()
{
	static std::vector<std::string> log;
	return log;
}

// Routes WM_KEYDOWN and WM_LBUTTONDOWN to its own handlers. It also has an
// OnMouseMove that its map does not name.
class CBaseWnd : public CWnd
{
public:
	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
	{
		Log().push_back("base key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
		                std::to_string(nFlags));
	}
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
	{
		Log().push_back("base lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
		                std::to_string(point.y));
	}
	afx_msg void OnMouseMove(UINT, CPoint) { Log().push_back("base move"); }

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// An empty map between: it only chains.
class CMiddleWnd : public CBaseWnd
{
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMiddleWnd, CBaseWnd)
END_MESSAGE_MAP()

// Routes WM_LBUTTONDOWN (ending with the base handler) and WM_MOUSEMOVE. Its
// OnKeyDown and OnChar are named by no map.
class CDerivedWnd : public CMiddleWnd
{
public:
	afx_msg void OnKeyDown(UINT, UINT, UINT) { Log().push_back("derived key"); }
	afx_msg void OnChar(UINT, UINT, UINT) { Log().push_back("derived char"); }
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
	{
		Log().push_back("derived lbutton");
		CBaseWnd::OnLButtonDown(nFlags, point);
	}
	afx_msg void OnMouseMove(UINT, CPoint) { Log().push_back("derived move"); }

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CMiddleWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class WndMessageMap : public WndTest
{
protected:
	void SetUp() override
	{
		WndTest::SetUp();
		Log().clear();
	}
	void TearDown() override
	{
		m_base.DestroyWindow();
		m_derived.DestroyWindow();
		WndTest::TearDown();
	}
	static void Create(CWnd& wnd)
	{
		ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
	}
	CBaseWnd m_base;
	CDerivedWnd m_derived;
};

TEST_F(WndMessageMap, HandlersRunOnlyWhereAMapInTheChainRoutesThem)
{
	Create(m_base);
	Create(m_derived);
	struct Case
	{
		CWnd* wnd;
		UINT message;
		WPARAM wParam;
		LPARAM lParam;
		std::vector<std::string> expected;
	} cases[] = {
	    // The derived map does not name WM_KEYDOWN: the base map's handler
	    // runs, not the derived class's function of the same name.
	    {&m_derived,
	     WM_KEYDOWN,
	     VK_LEFT,
	     MAKELPARAM(3, KF_EXTENDED | KF_REPEAT),
	     {"base key 37 3 " + std::to_string(KF_EXTENDED | KF_REPEAT)}},
	    {&m_base, WM_KEYDOWN, 'A', MAKELPARAM(1, 0), {"base key 65 1 0"}},
	    // The derived map routes it and its handler chains to the base's.
	    {&m_derived, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 7), {"derived lbutton", "base lbutton 1 12,7"}},
	    {&m_derived, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), {"derived move"}},
	    // No map routes these: nothing of ours runs.
	    {&m_base, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), {}},
	    {&m_derived, WM_CHAR, 'a', 1, {}},
	};
	for (const Case& c : cases)
	{
		Log().clear();
		c.wnd->SendMessage(c.message, c.wParam, c.lParam);
		EXPECT_EQ(Log(), c.expected) << "message 0x" << std::hex << c.message;
	}
}

TEST_F(WndMessageMap, NegativeCoordinatesArriveSigned)
{
	Create(m_derived);
	Log().clear();
	m_derived.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(-4), static_cast<WORD>(-9)));
	EXPECT_EQ(Log(), (std::vector<std::string>{"derived lbutton", "base lbutton 0 -4,-9"}));
}

// A parent with command handlers for a button and a range of IDs, and a
// message handler whose result goes back to the sender.
class CCommandWnd : public CWnd
{
public:
	afx_msg void OnOk() { Log().push_back("ok"); }
	afx_msg void OnRange(UINT nID) { Log().push_back("range " + std::to_string(nID)); }
	afx_msg LRESULT OnAsk(WPARAM wParam, LPARAM lParam)
	{
		return static_cast<LRESULT>(wParam * 10 + static_cast<WPARAM>(lParam));
	}
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
ON_BN_CLICKED(IDOK, OnOk)
ON_COMMAND_RANGE(200, 210, OnRange)
ON_MESSAGE(WM_APP + 5, OnAsk)
END_MESSAGE_MAP()

TEST_F(WndMessageMap, CommandsAndNotificationsReachTheirHandlers)
{
	CCommandWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, nullptr, "cmd", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
	HWND button = ::CreateWindowEx(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, wnd.m_hWnd,
	                               reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
	ASSERT_NE(button, nullptr);

	Log().clear();
	::SendMessage(button, BM_CLICK, 0, 0);
	wnd.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0); // a menu command in the range
	wnd.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0); // outside it
	EXPECT_EQ(Log(), (std::vector<std::string>{"ok", "range 205"}));
	EXPECT_EQ(wnd.SendMessage(WM_APP + 5, 4, 2), 42);
	wnd.DestroyWindow();
}

// Its WM_APP handler sends WM_APP + 1 to its own window (which the map does
// not route) and then hands WM_APP to the default processing.
class CReentrantWnd : public CWnd
{
public:
	afx_msg LRESULT OnApp(WPARAM, LPARAM)
	{
		LRESULT inner = SendMessage(WM_APP + 1, 2, 20);
		Log().push_back("inner " + std::to_string(inner));
		return Default();
	}
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReentrantWnd, CWnd)
ON_MESSAGE(WM_APP, OnApp)
END_MESSAGE_MAP()

TEST_F(WndMessageMap, DefaultAfterANestedSendProcessesTheOuterMessage)
{
	CReentrantWnd wnd;
	// A window of the recorder class: whatever reaches its own procedure is
	// what Default() passed on.
	ASSERT_TRUE(wnd.CreateEx(0, RecorderClass(), "re", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
	RecordedMessages().clear();

	wnd.SendMessage(WM_APP, 1, 10);

	auto inner = Recorded(WM_APP + 1);
	auto outer = Recorded(WM_APP);
	ASSERT_EQ(inner.size(), 1u);
	ASSERT_EQ(outer.size(), 1u);
	EXPECT_EQ(inner[0].wParam, 2u);
	EXPECT_EQ(outer[0].wParam, 1u); // not the nested message's parameters
	EXPECT_EQ(outer[0].lParam, 10);
	EXPECT_EQ(Log(), (std::vector<std::string>{"inner 0"}));
	wnd.DestroyWindow();
}

// Logs its life cycle; OnCreate can refuse the window.
class CLifeWnd : public CWnd
{
public:
	explicit CLifeWnd(int nCreateResult = 0)
	    : m_nCreateResult(nCreateResult)
	{
	}
	afx_msg int OnCreate(LPCREATESTRUCT lpcs)
	{
		Log().push_back(std::string("create ") + (m_hWnd ? "attached " : "unattached ") + lpcs->lpszName);
		return m_nCreateResult;
	}
	afx_msg void OnDestroy() { Log().push_back("destroy"); }
	void PostNcDestroy() override { Log().push_back(m_hWnd ? "post attached" : "post detached"); }
	int m_nCreateResult;
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(WndMessageMap, ObjectSeesCreationAndIsDetachedAfterTheLastMessage)
{
	CLifeWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, nullptr, "life", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
	HWND hwnd = wnd.m_hWnd;
	EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
	EXPECT_TRUE(wnd.DestroyWindow());
	EXPECT_EQ(Log(), (std::vector<std::string>{"create attached life", "destroy", "post detached"}));
	EXPECT_EQ(wnd.m_hWnd, nullptr);
	EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
	EXPECT_FALSE(wnd.DestroyWindow());

	Log().clear();
	CLifeWnd refused(-1);
	EXPECT_FALSE(refused.CreateEx(0, nullptr, "no", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
	EXPECT_EQ(refused.m_hWnd, nullptr);
	EXPECT_EQ(Log(), (std::vector<std::string>{"create attached no", "destroy", "post detached"}));
}

TEST_F(WndMessageMap, CreateMakesChildrenOrTopLevelWindows)
{
	CWnd parent, child;
	ASSERT_TRUE(parent.Create(nullptr, "top", WS_VISIBLE, CRect(10, 10, 110, 110), nullptr, 0));
	ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(5, 5, 25, 15), &parent, 42));
	EXPECT_FALSE(parent.GetStyle() & WS_CHILD);
	EXPECT_TRUE(child.GetStyle() & WS_CHILD);
	EXPECT_EQ(child.GetParent(), &parent);
	EXPECT_EQ(parent.GetDlgItem(42), &child);
	EXPECT_EQ(child.GetDlgCtrlID(), 42);
	parent.SetDlgItemText(42, "renamed");
	CString text;
	child.GetWindowText(text);
	EXPECT_STREQ(text, "renamed");
	EXPECT_EQ(parent.GetScrollBarCtrl(SB_HORZ), nullptr);

	// A window no object owns gets a temporary object.
	HWND plain = ::CreateWindowEx(0, "STATIC", "s", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, reinterpret_cast<HMENU>(7),
	                              nullptr, nullptr);
	CWnd* temp = parent.GetDlgItem(7);
	ASSERT_NE(temp, nullptr);
	EXPECT_EQ(temp->m_hWnd, plain);
	EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);

	parent.DestroyWindow(); // takes the child along and detaches its object
	EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(WndMessageMap, CallsOnAnObjectWhoseWindowIsGoneDoNothing)
{
	CDerivedWnd wnd;
	Create(wnd);
	HWND hwnd = wnd.m_hWnd;
	::DestroyWindow(hwnd);
	Log().clear();
	EXPECT_EQ(::SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0), 0);
	EXPECT_EQ(wnd.SendMessage(WM_LBUTTONDOWN), 0);
	wnd.Invalidate();
	wnd.UpdateWindow();
	CRect r(1, 1, 1, 1);
	wnd.GetClientRect(&r);
	EXPECT_TRUE(Log().empty());
	EXPECT_FALSE(wnd.DestroyWindow());
}

} // namespace

namespace
{

// A window object with static storage whose window is still open when the
// program ends: its destructor runs while statics are torn down.
CWnd g_staticWnd;

TEST(WndStatic, WindowOfAStaticObjectMayOutliveTheTest)
{
	ASSERT_TRUE(g_staticWnd.CreateEx(0, nullptr, "static", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
	CWnd::FromHandle(::GetDesktopWindow()); // leaves a temporary object behind as well
}

} // namespace
