// Shared pieces of the 2D drawing tests: a view whose effect scale a test
// sets, a snapshot of the DC state a drawing call must leave alone, and
// filters over the primitives a record DC kept.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"

#include <ostream>
#include <string>
#include <vector>

class CDraw2dTestView : public CComponent2DGraphView
{
public:
	CDraw2dTestView() {}
	void SetEffectScale(double dScale) { m_dEffectScale = dScale; }
};

// Everything a drawing call changes for its own use and must put back.
struct DcState
{
	HGDIOBJ hPen, hBrush, hFont;
	COLORREF clrText, clrBk;
	int nBkMode;
	UINT nTextAlign;
	int nGraphicsMode;
	CSize sizeWindowExt, sizeViewportExt;
	CPoint ptWindowOrg;

	static DcState Of(CDC& dc)
	{
		return DcState{dc.GetCurrentPen()->GetSafeHandle(),
		               dc.GetCurrentBrush()->GetSafeHandle(),
		               dc.GetCurrentFont()->GetSafeHandle(),
		               dc.GetTextColor(),
		               dc.GetBkColor(),
		               dc.GetBkMode(),
		               dc.GetTextAlign(),
		               dc.GetGraphicsMode(),
		               dc.GetWindowExt(),
		               dc.GetViewportExt(),
		               dc.GetWindowOrg()};
	}
	bool operator==(const DcState& o) const
	{
		return hPen == o.hPen && hBrush == o.hBrush && hFont == o.hFont && clrText == o.clrText && clrBk == o.clrBk &&
		       nBkMode == o.nBkMode && nTextAlign == o.nTextAlign && nGraphicsMode == o.nGraphicsMode &&
		       sizeWindowExt == o.sizeWindowExt && sizeViewportExt == o.sizeViewportExt && ptWindowOrg == o.ptWindowOrg;
	}
};

// Logical points as (x, y) pairs, easy to compare and to print.
using Points = std::vector<std::pair<int, int>>;

inline Points LogicalPoints(const ziz::Record& r)
{
	Points pts;
	for (const ziz::LogicalPoint& p : r.points.logical)
		pts.emplace_back(p.x, p.y);
	return pts;
}

inline std::vector<ziz::Record> RecordsOfKind(const CRecordDC& dc, ziz::PrimitiveKind kind)
{
	std::vector<ziz::Record> out;
	for (const ziz::Record& r : dc.GetRecords())
		if (r.kind == kind)
			out.push_back(r);
	return out;
}

// The segments drawn, in order, each as its two logical end points.
inline std::vector<Points> Segments(const CRecordDC& dc)
{
	std::vector<Points> out;
	for (const ziz::Record& r : RecordsOfKind(dc, ziz::PrimitiveKind::Polyline))
		out.push_back(LogicalPoints(r));
	return out;
}

inline Points Seg(int x1, int y1, int x2, int y2)
{
	return Points{{x1, y1}, {x2, y2}};
}

// The texts drawn, in order: text, logical origin, colour.
struct DrawnText
{
	std::string strText;
	int x, y;
	COLORREF clr;
	bool operator==(const DrawnText&) const = default;
};

inline void PrintTo(const DrawnText& t, std::ostream* os)
{
	*os << "\"" << t.strText << "\" at (" << t.x << ", " << t.y << ") colour 0x" << std::hex << t.clr << std::dec;
}

inline std::vector<DrawnText> Texts(const CRecordDC& dc)
{
	std::vector<DrawnText> out;
	for (const ziz::Record& r : RecordsOfKind(dc, ziz::PrimitiveKind::Text))
		out.push_back(DrawnText{r.text, r.points.logical.at(0).x, r.points.logical.at(0).y, r.state.textColour});
	return out;
}

// A y-up mapping as the view sets it: nPixelsPerUnit device pixels per
// logical unit (given as window and viewport extents), the logical origin at
// the middle of the device.
inline void SetYUpMapping(CDC& dc, int nWindowExt, int nViewportExt)
{
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(nWindowExt, nWindowExt);
	dc.SetViewportExt(nViewportExt, -nViewportExt);
	dc.SetViewportOrg(400, 300);
}
