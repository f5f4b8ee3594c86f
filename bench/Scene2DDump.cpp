// Writes the 2D benchmark scene as JSON for the plotting-library baseline:
// the logical window of the fitted view, and every line and label a member's
// Draw produces (axis, two diagram outlines, seven labels), in the view's
// logical coordinates. Usage: bench_scene2d <members> <file.json>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ziz/numeric.h>

#include "BenchScene.h"

namespace
{
// Takes the channels out one by one, because a COLORREF keeps red in its low byte while the output
// needs red first: RGB(255, 255, 0) becomes "#ffff00", quotes included.
void WriteColour(std::FILE* f, COLORREF clr)
{
	std::fprintf(f, "\"#%02x%02x%02x\"", GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// The comma goes before an entry and not after it, so the last one leaves no trailing comma, which
// JSON forbids; bFirst is cleared here for the next call. The string is written unescaped, so it
// must hold no quotes or backslashes.
void WriteText(std::FILE* f, bool& bFirst, const CPoint& pt, const CString& str, COLORREF clr)
{
	std::fprintf(f, "%s\n  [%d, %d, \"%s\", ", bFirst ? "" : ",", pt.x, pt.y, static_cast<LPCTSTR>(str));
	WriteColour(f, clr);
	std::fputc(']', f);
	bFirst = false;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: %s <members> <file.json>\n", argv[0]);
		return 2;
	}
	// atoi answers 0 for text that is not a number, so the n <= 0 test below rejects that as well.
	const int n = std::atoi(argv[1]);
	std::FILE* f = std::fopen(argv[2], "w");
	if (n <= 0 || f == nullptr)
	{
		std::fprintf(stderr, "%s: bad member count or cannot write %s\n", argv[0], argv[2]);
		return 1;
	}

	bench::CViewHolder holder;
	bench::CBenchView& view = holder.View();
	bench::Units2D units = bench::Make2DMembers(n);
	bench::Fit2D(view, units);
	const double dEffectScale = view.GetEffectScale();
	const CPoint org = view.m_ptWindowOrg;
	const CSize ext = view.m_sizeWindowExt;

	std::fprintf(f, "{\"width\": %d, \"height\": %d,\n", bench::kImageWidth, bench::kImageHeight);
	// The y limits are written with the far edge of the window first: an origin of 0 and an extent
	// of 1000 give [1000, 0], so a plot using them has y growing downwards.
	std::fprintf(f, " \"xlim\": [%d, %d], \"ylim\": [%d, %d],\n", org.x, org.x + ext.cx, org.y + ext.cy, org.y);
	std::fprintf(f, " \"lines\": [");
	bool bFirst = true;
	for (auto& pUnit : units)
	{
		CDB2dUnit& u = *pUnit;
		const CPoint P(ziz::DoubleToInt(u.m_dX1), ziz::DoubleToInt(u.m_dY1));
		const CPoint Q(ziz::DoubleToInt(u.m_dX2), ziz::DoubleToInt(u.m_dY2));
		std::fprintf(f, "%s\n  [[[%d, %d], [%d, %d]], ", bFirst ? "" : ",", P.x, P.y, Q.x, Q.y);
		WriteColour(f, bench::kAxisColour);
		std::fputc(']', f);
		bFirst = false;
		for (INT_PTR i = 0; i < u.m_arrEffectL.GetSize(); ++i)
		{
			// The flag is 1 with the left value and 0 with the right one; the label loop below
			// must pass the same pairs, or the numbers leave the corners of their outline.
			const CPoint A = u.GetPoint(u.m_arrEffectL[i], u.m_arrEffectType[i], 1, dEffectScale);
			const CPoint B = u.GetPoint(u.m_arrEffectR[i], u.m_arrEffectType[i], 0, dEffectScale);
			// An outline runs from one end of the axis over both offset points to the other end.
			// Its comma needs no test, since the member's axis line has already been written.
			std::fprintf(f, ",\n  [[[%d, %d], [%d, %d], [%d, %d], [%d, %d]], ", P.x, P.y, A.x, A.y, B.x, B.y, Q.x, Q.y);
			WriteColour(f, bench::kDiagramColour[i % 2]);
			std::fputc(']', f);
		}
	}
	std::fprintf(f, "],\n \"texts\": [");
	bFirst = true;
	for (auto& pUnit : units)
	{
		CDB2dUnit& u = *pUnit;
		const CPoint P(ziz::DoubleToInt(u.m_dX1), ziz::DoubleToInt(u.m_dY1));
		const CPoint Q(ziz::DoubleToInt(u.m_dX2), ziz::DoubleToInt(u.m_dY2));
		for (INT_PTR i = 0; i < u.m_arrEffectL.GetSize(); ++i)
		{
			const COLORREF clr = bench::kDiagramColour[i % 2];
			WriteText(f, bFirst, u.GetPoint(u.m_arrEffectL[i], u.m_arrEffectType[i], 1, dEffectScale),
			          u.DoubleToString(u.m_arrEffectL[i]), clr);
			WriteText(f, bFirst, u.GetPoint(u.m_arrEffectR[i], u.m_arrEffectType[i], 0, dEffectScale),
			          u.DoubleToString(u.m_arrEffectR[i]), clr);
		}
		// Each coordinate is halved before adding, so the sum cannot overflow an int; each half
		// drops its own fraction, so 3 and 5 give 1 + 2 = 3.
		WriteText(f, bFirst, CPoint(P.x / 2 + Q.x / 2, P.y / 2 + Q.y / 2), u.DWordToString(u.m_dwUnitNo),
		          RGB(255, 0, 0));
		WriteText(f, bFirst, P, u.DWordToString(u.m_dwLeftNo), RGB(255, 255, 0));
		WriteText(f, bFirst, Q, u.DWordToString(u.m_dwRightNo), RGB(255, 255, 0));
	}
	std::fprintf(f, "]}\n");
	// fclose writes out what is still buffered, so a failure at that point also ends in exit code
	// 1.
	return std::fclose(f) == 0 ? 0 : 1;
}
