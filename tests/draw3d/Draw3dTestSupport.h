// Shared pieces of the 3D drawing tests: a view whose effect state a test
// sets, and readers that turn a record DC's primitives into line segments
// and labels with the colours they were drawn in.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <afxwin.h>

#include "Component2DGraphView.h"
#include "DB3dUnit.h"

#include <ostream>
#include <string>
#include <vector>

// The tests are a host that sets what the view's fitting would set.
class CDrawTestView : public CComponent2DGraphView
{
public:
	CDrawTestView() {}
	void SetEffect(double dScale, int bBound)
	{
		m_dEffectScale = dScale;
		m_bEffectBound = bBound;
	}

	// Document coordinates are client pixels plus m_ptDocOrg.
	void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override
	{
		CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
		pDC->SetWindowOrg(m_ptDocOrg);
	}

	CPoint m_ptDocOrg = CPoint(0, 0);
};

// One LineTo: its logical end points and the pen colour in force.
struct Segment
{
	CPoint ptFrom;
	CPoint ptTo;
	COLORREF clrPen;
	bool operator==(const Segment&) const = default;
};
void PrintTo(const Segment& s, std::ostream* os);

// One TextOut: text, logical anchor and text colour.
struct Label
{
	std::string text;
	CPoint pt;
	COLORREF clrText;
	bool operator==(const Label&) const = default;
};
void PrintTo(const Label& l, std::ostream* os);

// Every two-point polyline of the DC, in drawing order.
std::vector<Segment> Segments(const CRecordDC& dc);
// Every text of the DC, in drawing order.
std::vector<Label> Labels(const CRecordDC& dc);

// The DC state a drawing call must leave as it found it.
struct DCSnapshot
{
	HGDIOBJ hPen;
	COLORREF clrText;
	int nBkMode;
	UINT nTextAlign;
	bool operator==(const DCSnapshot&) const = default;
};
DCSnapshot Snapshot(CDC& dc);

// A unit of kind nType between two points.
void SetUnit(CDB3dUnit& unit, UNIT3DTYPE nType, double x1, double y1, double z1, double x2, double y2, double z2);
// Appends one effect component with its start and end values.
void AddComponent(CDB3dUnit& unit, std::vector<double> left, std::vector<double> right, int nType);

// Shows the x-z plane: window x = model x, window y = model z.
void ViewFromFront(CDB3dUnit& unit);
