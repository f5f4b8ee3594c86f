// What the tests of drawing with bad input share: calls run in a child
// process, the DC's state a drawing call must keep, what a record DC
// received, and the units the cases draw.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"

namespace badinput
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Runs fnCall in a child process: success when the child ends normally.
inline ::testing::AssertionResult SurvivesInChild(const std::function<void()>& fnCall)
{
	std::fflush(nullptr);
	const pid_t pid = ::fork();
	if (pid == 0)
	{
		try
		{
			fnCall();
		}
		catch (...)
		{
			_exit(2);
		}
		_exit(0);
	}
	int nStatus = 0;
	::waitpid(pid, &nStatus, 0);
	if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
		return ::testing::AssertionSuccess();
	if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 2)
		return ::testing::AssertionFailure() << "the call raised an exception";
	return ::testing::AssertionFailure() << "the child ended with status " << nStatus;
}

// Runs fnDraw on a record DC of its own in a child process.
inline ::testing::AssertionResult DrawingSurvivesInChild(const std::function<void(CRecordDC&)>& fnDraw)
{
	return SurvivesInChild([&fnDraw] {
		CRecordDC dc;
		fnDraw(dc);
	});
}

// A view whose effect scale the host's fit would have set.
class CScaledView : public CComponent2DGraphView
{
public:
	explicit CScaledView(double dScale = 1.0) { m_dEffectScale = dScale; }
};

// Everything of the DC that a drawing call must leave as it was.
struct DcState
{
	HGDIOBJ hPen, hBrush, hFont;
	COLORREF clrText;
	UINT nTextAlign;
	int nGraphicsMode;
	CSize sizeWindowExt;
	bool operator==(const DcState&) const = default;
	static DcState Of(CDC& dc)
	{
		return {dc.GetCurrentPen()->GetSafeHandle(),
		        dc.GetCurrentBrush()->GetSafeHandle(),
		        dc.GetCurrentFont()->GetSafeHandle(),
		        dc.GetTextColor(),
		        dc.GetTextAlign(),
		        dc.GetGraphicsMode(),
		        dc.GetWindowExt()};
	}
};

inline int CountOf(const CRecordDC& dc, ziz::PrimitiveKind kind)
{
	int n = 0;
	for (const ziz::Record& r : dc.GetRecords())
		n += r.kind == kind ? 1 : 0;
	return n;
}

inline std::vector<std::string> TextsOf(const CRecordDC& dc)
{
	std::vector<std::string> out;
	for (const ziz::Record& r : dc.GetRecords())
		if (r.kind == ziz::PrimitiveKind::Text)
			out.push_back(r.text);
	return out;
}

// Whether some primitive reached the origin: none of the cases draws there,
// so a non-finite point turned into 0 shows up here.
inline bool AnyRecordAtOrigin(const CRecordDC& dc)
{
	for (const ziz::Record& r : dc.GetRecords())
		for (const ziz::LogicalPoint& p : r.points.logical)
			if (p.x == 0 && p.y == 0)
				return true;
	return false;
}

// A member from (100, 100) to (300, 100) with nDiagrams diagrams, their
// values at both ends and the unit number (not the end numbers) shown.
inline void MakeMember(CDB2dUnit& unit, int nDiagrams, double dEffect = 20.0)
{
	unit.SetUnitType(UNIT2D_MEMBER);
	unit.SetUnitCoord(100.0, 100.0, 300.0, 100.0);
	unit.SetUnitNumber(7, 1, 2, 0, 0, 0);
	unit.SetKDrawFlag(1);
	unit.SetHLDrawFlag(0);
	unit.SetHRDrawFlag(0);
	unit.SetELDrawFlag(1);
	unit.SetERDrawFlag(1);
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	for (int i = 0; i < nDiagrams; ++i)
	{
		arrL.Add(dEffect * (i + 1));
		arrR.Add(-dEffect * (i + 1));
		arrType.Add(0);
	}
	unit.SetUnitEffect(arrL, arrR, arrType);
}

// A polyline through (10, 10), (20, 20) ... (50, 50) whose third point is
// (dThirdX, dThirdY) instead.
inline void MakeDiagonalPolyline(CDB2dUnit& unit, double dThirdX, double dThirdY)
{
	CArray<double, double> arrX, arrY;
	for (double d : {10.0, 20.0, 30.0, 40.0, 50.0})
	{
		arrX.Add(d);
		arrY.Add(d);
	}
	arrX[2] = dThirdX;
	arrY[2] = dThirdY;
	unit.SetUnitType(UNIT2D_POLYLINE);
	unit.SetUnitCoord(arrX, arrY);
}

} // namespace badinput
