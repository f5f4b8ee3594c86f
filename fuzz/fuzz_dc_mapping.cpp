// The mapping arithmetic of a device context with arbitrary modes, extents
// and origins, and drawing through it onto a record device.
//
// Input: the device's size and resolution, then a program of one-byte
// opcodes with their operands: mapping setters (zero and extreme extents,
// zero denominators, unknown modes), conversions of points, rectangles and
// sizes both ways, saved states, pens and fonts of any size, and every
// primitive at any coordinates. Properties checked on every input: the
// extents never become zero (a zero extent would divide by zero in the next
// conversion), sizes converted to logical units keep their sign, and a
// restored state is the one saved.
#include "FuzzInput.h"

#include <cstdlib>

#include <afxwin.h>

namespace
{
const int s_aMapModes[] = {MM_TEXT,      MM_LOMETRIC, MM_HIMETRIC,  MM_LOENGLISH,
                           MM_HIENGLISH, MM_TWIPS,    MM_ISOTROPIC, MM_ANISOTROPIC};

int Sign(long n)
{
	return (n > 0) - (n < 0);
}

int MapMode(CFuzzInput& in)
{
	const std::uint8_t n = in.Byte();
	return n < 0xF0 ? s_aMapModes[n % 8] : static_cast<int>(in.Raw32());
}

struct CMapping
{
	int nMode;
	CSize sizeWindow, sizeViewport;
	CPoint ptWindow, ptViewport;

	explicit CMapping(const CDC& dc)
	    : nMode(dc.GetMapMode())
	    , sizeWindow(dc.GetWindowExt())
	    , sizeViewport(dc.GetViewportExt())
	    , ptWindow(dc.GetWindowOrg())
	    , ptViewport(dc.GetViewportOrg())
	{
	}
	bool operator==(const CMapping& o) const
	{
		return nMode == o.nMode && sizeWindow == o.sizeWindow && sizeViewport == o.sizeViewport &&
		       ptWindow == o.ptWindow && ptViewport == o.ptViewport;
	}
};

void CheckMapping(const CDC& dc)
{
	const CMapping map(dc);
	FUZZ_CHECK(map.nMode >= MM_TEXT && map.nMode <= MM_ANISOTROPIC);
	FUZZ_CHECK(map.sizeWindow.cx != 0 && map.sizeWindow.cy != 0);
	FUZZ_CHECK(map.sizeViewport.cx != 0 && map.sizeViewport.cy != 0);
}

// nResult is nIn * |nWindow| / |nViewport| as MulDiv computes it.
void CheckSizeToLogical(int nIn, int nResult, int nWindow, int nViewport)
{
	const long long nExact = static_cast<long long>(nIn) * std::llabs(nWindow) / std::llabs(nViewport);
	if (nExact > INT_MAX || nExact < INT_MIN)
		FUZZ_CHECK(nResult == -1);
	else
		FUZZ_CHECK(nResult == 0 || Sign(nResult) == Sign(nIn));
}

void Points(CFuzzInput& in, POINT* pPoints, int nCount)
{
	for (int i = 0; i < nCount; ++i)
	{
		pPoints[i].x = in.Int();
		pPoints[i].y = in.Int();
	}
}

void Step(CFuzzInput& in, CRecordDC& dc, CPen& pen, CFont& font, int nDepth = 0)
{
	switch (in.Choice(20))
	{
	case 0:
		dc.SetMapMode(MapMode(in));
		break;
	case 1: {
		const int cx = in.Int();
		dc.SetWindowExt(cx, in.Int());
		break;
	}
	case 2: {
		const int cx = in.Int();
		dc.SetViewportExt(cx, in.Int());
		break;
	}
	case 3: {
		const int x = in.Int();
		dc.SetWindowOrg(x, in.Int());
		break;
	}
	case 4: {
		const int x = in.Int();
		dc.SetViewportOrg(x, in.Int());
		break;
	}
	case 5: {
		const int x = in.Int();
		dc.OffsetWindowOrg(x, in.Int());
		break;
	}
	case 6: {
		const int x = in.Int();
		dc.OffsetViewportOrg(x, in.Int());
		break;
	}
	case 7: {
		POINT a[2];
		Points(in, a, 2);
		if (in.Byte() & 1)
			dc.ScaleWindowExt(a[0].x, a[0].y, a[1].x, a[1].y);
		else
			dc.ScaleViewportExt(a[0].x, a[0].y, a[1].x, a[1].y);
		break;
	}
	case 8: {
		POINT aPoints[8];
		const int nCount = 1 + in.Choice(8);
		Points(in, aPoints, nCount);
		dc.LPtoDP(aPoints, nCount);
		dc.DPtoLP(aPoints, nCount);
		break;
	}
	case 9: {
		POINT a[2];
		Points(in, a, 2);
		CRect rect(a[0], a[1]);
		if (in.Byte() & 1)
			dc.LPtoDP(&rect);
		else
			dc.DPtoLP(&rect);
		break;
	}
	case 10: {
		POINT pt;
		Points(in, &pt, 1);
		const CSize sizeIn(pt.x, pt.y);
		const CSize sizeWindow = dc.GetWindowExt(), sizeViewport = dc.GetViewportExt();
		CSize size = sizeIn;
		dc.DPtoLP(&size);
		// By the magnitudes of the extents, so a size keeps its sign; a
		// result beyond the int range is MulDiv's -1.
		CheckSizeToLogical(sizeIn.cx, size.cx, sizeWindow.cx, sizeViewport.cx);
		CheckSizeToLogical(sizeIn.cy, size.cy, sizeWindow.cy, sizeViewport.cy);
		size = sizeIn;
		dc.LPtoDP(&size);
		break;
	}
	case 11:
		dc.SetGraphicsMode(in.Byte() < 0xF0 ? 1 + in.Choice(2) : in.Int());
		break;
	case 12: {
		const CMapping before(dc);
		const int nSaved = dc.SaveDC();
		// Any step between save and restore; a nested save pops only its own
		// level, so that this one is still there to restore.
		if (nDepth < 16)
			Step(in, dc, pen, font, nDepth + 1);
		if (nSaved > 0 && (in.Byte() & 1))
		{
			FUZZ_CHECK(dc.RestoreDC(nSaved));
			FUZZ_CHECK(CMapping(dc) == before);
		}
		else if (nDepth > 0)
		{
			if (nSaved > 0)
				dc.RestoreDC(-1);
		}
		else
		{
			dc.RestoreDC(in.Int());
		}
		break;
	}
	case 13: {
		const int x = in.Int();
		dc.MoveTo(x, in.Int());
		const int x2 = in.Int();
		dc.LineTo(x2, in.Int());
		break;
	}
	case 14: {
		POINT aPoints[16];
		const int nCount = in.Choice(17);
		Points(in, aPoints, nCount);
		if (in.Byte() & 1)
			dc.Polyline(aPoints, nCount);
		else
			dc.Polygon(aPoints, nCount);
		break;
	}
	case 15: {
		POINT a[4];
		Points(in, a, 4);
		switch (in.Choice(4))
		{
		case 0:
			dc.Rectangle(a[0].x, a[0].y, a[1].x, a[1].y);
			break;
		case 1:
			dc.Ellipse(a[0].x, a[0].y, a[1].x, a[1].y);
			break;
		case 2:
			dc.Arc(a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, a[3].x, a[3].y);
			break;
		default:
			dc.FillSolidRect(CRect(a[0], a[1]), in.Raw32());
			break;
		}
		break;
	}
	case 16: {
		POINT pt;
		Points(in, &pt, 1);
		const int x = pt.x, y = pt.y;
		const std::string strText = in.Bytes(64);
		dc.TextOut(x, y, strText.data(), static_cast<int>(strText.size()));
		dc.GetTextExtent(strText.data(), static_cast<int>(strText.size()));
		TEXTMETRIC tm;
		dc.GetTextMetrics(&tm);
		break;
	}
	case 17: {
		// A pen of any style and width; selected into the DC until the next.
		dc.SelectStockObject(BLACK_PEN);
		pen.DeleteObject();
		const int nStyle = in.Int();
		const int nWidth = in.Int();
		const COLORREF clr = in.Raw32();
		if (pen.CreatePen(nStyle, nWidth, clr))
			dc.SelectObject(&pen);
		break;
	}
	case 18: {
		dc.SelectStockObject(SYSTEM_FONT);
		font.DeleteObject();
		int aValues[4];
		for (int& n : aValues)
			n = in.Int();
		std::uint8_t aFlags[5];
		for (std::uint8_t& b : aFlags)
			b = in.Byte();
		if (font.CreateFont(aValues[0], aValues[1], aValues[2], aValues[2], aValues[3], aFlags[0], aFlags[1], aFlags[2],
		                    aFlags[3], 0, 0, 0, 0, aFlags[4] & 1 ? "Arial" : "SimSun"))
			dc.SelectObject(&font);
		break;
	}
	default:
		dc.SetTextAlign(in.Raw32());
		dc.SetBkMode(in.Int());
		dc.SetArcDirection(in.Int());
		POINT pt;
		Points(in, &pt, 1);
		dc.SetPixel(pt.x, pt.y, in.Raw32());
		break;
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	const int cx = in.Int();
	const int cy = in.Int();
	const int nLogPixels = in.Int();
	CRecordDC dc(cx, cy, nLogPixels, in.Byte() & 1);
	CPen pen;
	CFont font;
	while (!in.IsEmpty())
	{
		Step(in, dc, pen, font);
		CheckMapping(dc);
	}
	// The DC must let go of the objects before they are deleted.
	dc.SelectStockObject(BLACK_PEN);
	dc.SelectStockObject(SYSTEM_FONT);
	return 0;
}
