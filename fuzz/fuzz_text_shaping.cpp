// Labels of any bytes through an image's DC: the ANSI page (65001, 936 or
// 1252) that turns them into characters, fonts of any face, height (tiny to
// huge, cell or character height), width, escapement and weight, drawn by
// TextOut and ExtTextOut (with advances, an opaque or clipping box) and
// measured by GetTextExtentPoint32 and GetTextMetrics. No input may crash
// or reach undefined behaviour, and what is measured is a size: never
// negative.
//
// Input: the page, then labels until the input ends, each a font, a call
// and the label's bytes.
#include "FuzzInput.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/codepage.h>
#include <ziz/dc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kMaxLabels = 12;

// Heights in logical units: tiny, usual, huge, and both signs.
int FontHeight(CFuzzInput& in)
{
	static const int s_aHeights[] = {0, -1, 1, -12, 16, -33, 120, -400, 3000, -65536, 1 << 20, -(1 << 24)};
	const std::uint8_t nSel = in.Byte();
	return nSel & 1 ? in.Int() : s_aHeights[(nSel >> 1) % (sizeof s_aHeights / sizeof s_aHeights[0])];
}

HFONT MakeFont(CFuzzInput& in)
{
	static const char* const s_aFaces[] = {"",       "Sans",  "Serif",       "Monospace", "Noto Sans CJK SC",
	                                       "SimSun", "Arial", "No Such Face"};
	static const int s_aCharSets[] = {DEFAULT_CHARSET, ANSI_CHARSET, GB2312_CHARSET, 255};
	LOGFONTA lf{};
	lf.lfHeight = FontHeight(in);
	lf.lfWidth = in.Byte() & 1 ? in.Int() : static_cast<int>(in.Choice(40));
	lf.lfEscapement = in.Byte() & 1 ? in.Int() : 450 * static_cast<int>(in.Choice(8));
	lf.lfOrientation = lf.lfEscapement;
	lf.lfWeight = in.Byte() & 1 ? in.Int() : 100 * static_cast<int>(in.Choice(10));
	lf.lfItalic = in.Byte() & 1;
	lf.lfUnderline = in.Byte() & 1;
	lf.lfStrikeOut = in.Byte() & 1;
	lf.lfCharSet = static_cast<BYTE>(s_aCharSets[in.Choice(4)]);
	const std::string strFace = in.Byte() & 1 ? in.Bytes(LF_FACESIZE - 1) : s_aFaces[in.Choice(8)];
	strFace.copy(lf.lfFaceName, LF_FACESIZE - 1);
	return ::CreateFontIndirect(&lf);
}

void DrawLabel(CFuzzInput& in, HDC hdc)
{
	HFONT hFont = MakeFont(in);
	HGDIOBJ hOld = hFont ? ::SelectObject(hdc, hFont) : nullptr;
	const std::uint8_t nCall = in.Byte();
	::SetTextAlign(hdc, in.Choice(32));
	::SetBkMode(hdc, in.Byte() & 1 ? OPAQUE : TRANSPARENT);
	const int x = in.Int() % 4096, y = in.Int() % 4096;
	const std::string strText = in.Bytes(300);
	const int nLength = static_cast<int>(strText.size());
	switch (nCall % 3)
	{
	case 0:
		::TextOut(hdc, x, y, strText.data(), nLength);
		break;
	case 1: {
		std::vector<INT> dx(strText.size());
		for (INT& n : dx)
			n = static_cast<std::int8_t>(in.Byte());
		RECT rc{in.Int(), in.Int(), in.Int(), in.Int()};
		::ExtTextOut(hdc, x, y, (nCall >> 2) & (ETO_OPAQUE | ETO_CLIPPED), &rc, strText.data(),
		             static_cast<UINT>(nLength), nCall & 0x40 ? dx.data() : nullptr);
		break;
	}
	default:
		break;
	}
	SIZE size{-1, -1};
	if (::GetTextExtentPoint32(hdc, strText.data(), nLength, &size))
		FUZZ_CHECK(size.cx >= 0 && size.cy >= 0);
	TEXTMETRICA tm{};
	if (::GetTextMetrics(hdc, &tm))
		FUZZ_CHECK(tm.tmHeight >= 0 && tm.tmAscent >= 0 && tm.tmDescent >= 0 && tm.tmAveCharWidth >= 0);
	if (hOld)
		::SelectObject(hdc, hOld);
	if (hFont)
		::DeleteObject(hFont);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	static const UINT s_aPages[] = {CP_UTF8, 936, 1252};
	const UINT nPage = s_aPages[in.Choice(3)];
	FUZZ_CHECK(ziz::SetAnsiCodePage(nPage));

	auto pImage = std::make_shared<ziz::ImageDevice>(320, 200);
	HDC hdc = ziz::CreateDeviceDC(pImage);
	FUZZ_CHECK(hdc != nullptr);
	for (int i = 0; i < kMaxLabels && !in.IsEmpty(); ++i)
		DrawLabel(in, hdc);
	::DeleteDC(hdc);
	ziz::SetAnsiCodePage(CP_UTF8);
	return 0;
}
