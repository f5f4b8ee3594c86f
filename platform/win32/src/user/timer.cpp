// Timers on the desktop's own clock, which only ziz::AdvanceTimers moves.
#include "desktop_state.h"

#include <ziz/desktop.h>

#include <algorithm>

using namespace ziz::user;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
	Desktop& d = Desktop::Get();
	if (hWnd && !IsWindow(hWnd))
		return 0;
	if (!hWnd)
	{
		// Window-less timers get an ID of their own.
		static UINT_PTR nextId = 0x7FFF0000;
		// The caller's ID is replaced, so such a timer can only be killed with a null window and
		// the ID returned here.
		nIDEvent = nextId++;
	}
	uElapse = std::max(uElapse, 10u);
	// Setting a timer again for the same window and ID replaces it and restarts its period.
	auto it = std::find_if(d.timers.begin(), d.timers.end(),
	                       [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; });
	Timer t{hWnd, nIDEvent, uElapse, lpTimerFunc, d.now + uElapse};
	if (it != d.timers.end())
		*it = t;
	else
		d.timers.push_back(t);
	return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
	auto& timers = Desktop::Get().timers;
	auto n = std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
	return n ? TRUE : FALSE;
}

namespace ziz
{

void AdvanceTimers(DWORD milliseconds)
{
	user::Desktop& d = user::Desktop::Get();
	d.now += milliseconds;
	for (user::Timer& t : d.timers)
	{
		if (t.due > d.now)
			continue;
		// The next period counts from now, so a call posts at most one message per timer. A 10 ms
		// timer due at 10, advanced from 0 to 35, fires once and is next due at 45.
		t.due = d.now + t.elapse;
		user::QueuedMessage q;
		// The callback travels in lParam, and DispatchMessage calls it directly when it is not
		// null. Nothing runs during this loop, so no callback can change the timer list under it.
		q.msg = {t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), d.now, d.cursorPos};
		d.posted.push_back(q);
	}
}

} // namespace ziz
