// Window rectangles at the ends of the int range: sizes and positions
// saturate at INT_MIN / INT_MAX instead of overflowing, so the window gets
// the size that fits and every later query has a defined answer.
#include "../ChildProcess.h"
#include "WndTestSupport.h"

#include <climits>

namespace
{

using test_support::SurvivesInChild;
using WndIntRange = WndTest;

// Both rectangles of a window: client starts at (0, 0), window is in screen coordinates.
struct Geometry
{
	RECT client;
	RECT window;
};

Geometry GeometryOf(HWND hwnd)
{
	// Zeroed, so the values are defined even if a query fails and writes nothing.
	Geometry g{};
	::GetClientRect(hwnd, &g.client);
	::GetWindowRect(hwnd, &g.window);
	return g;
}

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom)
{
	EXPECT_EQ(r.left, left);
	EXPECT_EQ(r.top, top);
	EXPECT_EQ(r.right, right);
	EXPECT_EQ(r.bottom, bottom);
}

TEST_F(WndIntRange, CreateExWithAHugeRectangleGetsSaturatedSizes)
{
	const struct
	{
		const char* pszWhat;
		CRect rect;
		// The expected screen rectangle. From INT_MIN + 1 to INT_MAX the width exceeds an int and
		// saturates at INT_MAX, so the right edge is INT_MIN + 1 + INT_MAX = 0. The inside-out
		// rectangle has a negative size, which becomes an empty window.
		RECT window;
	} cases[] = {
	    // A left edge of INT_MIN is CW_USEDEFAULT: the default place, then as
	    // wide as the range allows.
	    {"the whole int range", CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {40, 40, INT_MAX, INT_MAX}},
	    {"all but its first value",
	     CRect(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX),
	     {INT_MIN + 1, INT_MIN + 1, 0, 0}},
	    {"ending at INT_MAX",
	     CRect(INT_MAX - 5, INT_MAX - 10, INT_MAX, INT_MAX),
	     {INT_MAX - 5, INT_MAX - 10, INT_MAX, INT_MAX}},
	    {"inside out", CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
	    {"an ordinary one", CRect(10, 20, 110, 70), {10, 20, 110, 70}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		// Does everything from creation to destruction and returns plain values, because it runs
		// twice: in the child process, then here for the checks.
		const auto create = [&c] {
			CWnd wnd;
			const BOOL bCreated = wnd.CreateEx(0, RecorderClass(), "huge", WS_POPUP, c.rect, nullptr, 0);
			const Geometry g = GeometryOf(wnd.GetSafeHwnd());
			wnd.DestroyWindow();
			return std::make_pair(bCreated, g);
		};
		// A case that does not survive there is not repeated in this process, and the remaining
		// cases still run.
		if (!SurvivesInChild(create))
			continue;
		const auto [bCreated, g] = create();
		EXPECT_TRUE(bCreated);
		const RECT& w = c.window;
		ExpectRect(g.window, w.left, w.top, w.right, w.bottom);
		// The client size is what the saturated edges leave, such as 5 x 10 for the rectangle
		// ending at INT_MAX.
		ExpectRect(g.client, 0, 0, w.right - w.left, w.bottom - w.top);
	}
}

TEST_F(WndIntRange, MovingAndSizingNearIntMaxEndAtTheEdge)
{
	const struct
	{
		const char* pszWhat;
		// Zeros stand where uFlags makes the call ignore the position or the size.
		int x, y, cx, cy;
		UINT uFlags;
		RECT window; // from a 100 × 50 window at (0, 0)
	} cases[] = {
	    {"moved to INT_MAX - 10",
	     INT_MAX - 10,
	     INT_MAX - 20,
	     0,
	     0,
	     SWP_NOSIZE,
	     {INT_MAX - 10, INT_MAX - 20, INT_MAX, INT_MAX}},
	    {"moved to INT_MAX", INT_MAX, INT_MAX, 0, 0, SWP_NOSIZE, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
	    {"moved and sized", INT_MAX - 1, 5, INT_MAX, INT_MAX, 0, {INT_MAX - 1, 5, INT_MAX, INT_MAX}},
	    {"moved to INT_MIN", INT_MIN, INT_MIN, 0, 0, SWP_NOSIZE, {INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 50}},
	    {"sized to INT_MAX", 0, 0, INT_MAX, INT_MAX, SWP_NOMOVE, {0, 0, INT_MAX, INT_MAX}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		const auto place = [this, &c] {
			HWND hwnd = MakeRecorder(0, 0, 100, 50);
			::SetWindowPos(hwnd, nullptr, c.x, c.y, c.cx, c.cy, c.uFlags | SWP_NOZORDER);
			const Geometry g = GeometryOf(hwnd);
			::DestroyWindow(hwnd);
			return g;
		};
		if (!SurvivesInChild(place))
			continue;
		const Geometry g = place();
		// Moved to INT_MAX - 10, the 100 wide window keeps only 10 columns. INT_MIN is an ordinary
		// position for a move, not the default place it means at creation.
		ExpectRect(g.window, c.window.left, c.window.top, c.window.right, c.window.bottom);
		ExpectRect(g.client, 0, 0, c.window.right - c.window.left, c.window.bottom - c.window.top);
	}
}

TEST_F(WndIntRange, AChildBeyondTheRangeOfItsParentStaysAtTheEdge)
{
	const auto place = [this] {
		// Both offsets fit an int, but their sum does not.
		HWND parent = MakeRecorder(INT_MAX - 100, 0, 100, 100);
		HWND child = MakeRecorder(INT_MAX - 10, 10, 50, 20, parent, 1);
		POINT pt{5, 5};
		::ClientToScreen(child, &pt);
		const Geometry g = GeometryOf(child);
		::DestroyWindow(parent);
		// Destroying the parent took the child with it, so both results were read before.
		return std::make_pair(g, pt);
	};
	ASSERT_TRUE(SurvivesInChild(place));
	const auto [g, pt] = place();
	// Within the parent the child starts at INT_MAX - 10, which leaves 10 of its 50 columns. The
	// height of 20 is untouched.
	ExpectRect(g.client, 0, 0, 10, 20);
	// On the screen the left edge saturates as well, so the rectangle has no width there although
	// the client area is 10 wide.
	ExpectRect(g.window, INT_MAX, 10, INT_MAX, 30);
	EXPECT_EQ(pt.x, INT_MAX);
	// Only x saturates: y is the child's 10 plus the point's 5.
	EXPECT_EQ(pt.y, 15);
}

} // namespace
