/*
 * Turns what a CRecordDC recorded into values that tests compare with ==, and prepares the units
 * they draw. Segments and Labels each filter the same record list by kind, so the order between
 * lines and texts is lost. Records of earlier draws are read too unless the test clears them
 * first.
 */
#include "Draw3dTestSupport.h"

void PrintTo(const Segment& s, std::ostream* os)
{
	*os << "(" << s.ptFrom.x << ", " << s.ptFrom.y << ")-(" << s.ptTo.x << ", " << s.ptTo.y << ") pen 0x" << std::hex
	    << s.clrPen << std::dec;
}

void PrintTo(const Label& l, std::ostream* os)
{
	*os << "\"" << l.text << "\" at (" << l.pt.x << ", " << l.pt.y << ") colour 0x" << std::hex << l.clrText
	    << std::dec;
}

std::vector<Segment> Segments(const CRecordDC& dc)
{
	std::vector<Segment> segments;
	for (const ziz::Record& r : dc.GetRecords())
	{
		if (r.kind != ziz::PrimitiveKind::Polyline)
			continue;
		// A polyline of another length fails the test but does not stop it; the skip below keeps
		// the indexing in range.
		EXPECT_EQ(r.points.logical.size(), 2u);
		if (r.points.logical.size() != 2)
			continue;
		const ziz::LogicalPoint& a = r.points.logical[0];
		const ziz::LogicalPoint& b = r.points.logical[1];
		segments.push_back({CPoint(a.x, a.y), CPoint(b.x, b.y), r.state.pen.colour});
	}
	return segments;
}

std::vector<Label> Labels(const CRecordDC& dc)
{
	std::vector<Label> labels;
	for (const ziz::Record& r : dc.GetRecords())
		if (r.kind == ziz::PrimitiveKind::Text)
		{
			const ziz::LogicalPoint& p = r.points.logical.at(0);
			labels.push_back({r.text, CPoint(p.x, p.y), r.state.textColour});
		}
	return labels;
}

DCSnapshot Snapshot(CDC& dc)
{
	// The pen is compared by handle, so an identical-looking pen left selected still counts as a
	// change.
	return {dc.GetCurrentPen()->GetSafeHandle(), dc.GetTextColor(), dc.GetBkMode(), dc.GetTextAlign()};
}

void SetUnit(CDB3dUnit& unit, UNIT3DTYPE nType, double x1, double y1, double z1, double x2, double y2, double z2)
{
	unit.m_nUnitType = nType;
	unit.SetUnitCoord(x1, y1, z1, x2, y2, z2);
}

void AddComponent(CDB3dUnit& unit, std::vector<double> left, std::vector<double> right, int nType)
{
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	for (double d : left)
		arrL.Add(d);
	for (double d : right)
		arrR.Add(d);
	arrType.Add(nType);
	unit.SetUnitEffect(arrL, arrR, arrType, FALSE);
}

void ViewFromFront(CDB3dUnit& unit)
{
	CMatrix m;
	// Window y drops model y and takes model z instead: (0, 0, -50) lands on (0, -50).
	m.SetAt(1, 1, 0);
	m.SetAt(2, 1, 1);
	unit.SetMatrix(m);
}
