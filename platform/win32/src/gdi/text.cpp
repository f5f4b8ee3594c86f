// Text output and measurement. The device measures in pixels; the DC answers
// in logical units of its mapping.
#include "draw_state.h"
#include "mapping.h"

#include "base/Transcode.h"

#include <ziz/codepage.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace ziz::gdi;

namespace
{

// A device length as a logical magnitude along one axis.
LONG ToLogicalLength(double pixels, double scale)
{
	return RoundToInt(pixels / std::fabs(scale));
}

bool ValidText(LPCSTR text, long long count)
{
	return count >= 0 && count <= 0x7FFFFFFF && (text || count == 0);
}

bool IsAscii(std::string_view text)
{
	return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The host's bytes in the process's ANSI page as UTF-8, character by
// character (see DecodeCharacters), and where each code point's bytes start.
// Every supported page agrees with UTF-8 on ASCII: labels of digits and Latin
// letters need no conversion.
void Decode(std::string_view host, std::string& utf8, std::vector<std::size_t>* starts)
{
	utf8.clear();
	if (starts)
		starts->clear();
	if (IsAscii(host))
	{
		utf8.assign(host);
		if (starts)
			for (std::size_t i = 0; i < host.size(); ++i)
				starts->push_back(i);
		return;
	}
	std::u32string codePoints;
	ziz::DecodeCharacters(ziz::GetAnsiCodePage(), host, codePoints, starts);
	for (char32_t c : codePoints)
		ziz::AppendUtf8(utf8, c);
}

// ExtTextOut's advances, given per byte of the host's text, as one per code
// point in device pixels: a character of several bytes advances by the sum
// of its bytes' entries.
void CodePointAdvances(const std::vector<std::size_t>& starts, const INT* dx, std::size_t count, double scale,
                       std::vector<double>& out)
{
	out.clear();
	for (std::size_t i = 0; i < starts.size(); ++i)
	{
		const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : count;
		double sum = 0;
		for (std::size_t b = starts[i]; b < end; ++b)
			sum += dx[b];
		out.push_back(sum * scale);
	}
}

// Draws one run and, with TA_UPDATECP, moves the current position past it in
// the direction the alignment writes.
BOOL Output(Dc& dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int count, const INT* dx)
{
	DcState& s = dc.state;
	const bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
	const POINT reference = updateCp ? s.position : POINT{x, y};
	const ziz::DrawState& state = StateFor(dc);
	// The DC's run, made as new but for its strings' storage.
	ziz::TextRun& run = dc.text;
	run.dx.clear();
	run.opaqueBox = run.clipped = false;
	run.box[0] = run.box[1] = ziz::DevicePoint{};
	run.ansi.assign(text ? text : "", static_cast<std::size_t>(count));
	Decode(run.ansi, run.utf8, dx ? &dc.textStarts : nullptr);
	const POINT device = ToDevice(s, reference);
	run.origin = {double(device.x), double(device.y)};
	run.logicalOrigin = {reference.x, reference.y};
	if (dx)
		CodePointAdvances(dc.textStarts, dx, static_cast<std::size_t>(count), std::fabs(ScaleX(s)), run.dx);
	if (rect)
	{
		const ziz::Figure box = FigureOf(s, reinterpret_cast<const POINT*>(rect), 2);
		run.box[0] = box.device[0];
		run.box[1] = box.device[1];
		run.opaqueBox = (options & ETO_OPAQUE) != 0;
		run.clipped = (options & ETO_CLIPPED) != 0;
	}
	if (count > 0 || run.opaqueBox)
		Output(dc).Text(run, state);
	if (updateCp)
	{
		double width = 0;
		if (dx)
			for (int i = 0; i < count; ++i)
				width += dx[i];
		else
			width = dc.device->MeasureText(run.utf8, state.font).cx / std::fabs(ScaleX(s));
		const UINT horizontal = s.textAlign & TA_CENTER;
		const double sign = horizontal == TA_RIGHT ? -1 : horizontal == TA_LEFT ? 1 : 0;
		const double step = sign * width * (ScaleX(s) < 0 ? -1 : 1);
		SetPosition(dc, {RoundToInt(s.position.x + step), s.position.y});
	}
	return TRUE;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !ValidText(lpString, c))
		return FALSE;
	return Output(*dc, x, y, 0, nullptr, lpString, c, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !ValidText(lpString, c))
		return FALSE;
	return Output(*dc, x, y, options, lprect, lpString, static_cast<int>(c), lpDx);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !psizl || !ValidText(lpString, c))
		return FALSE;
	std::string utf8;
	Decode(std::string_view(lpString ? lpString : "", static_cast<std::size_t>(c)), utf8, nullptr);
	const ziz::FontState font = FontFor(dc->state);
	const ziz::TextExtent e = dc->device->MeasureText(utf8, font);
	const double height = c == 0 ? dc->device->GetFontMetrics(font).height : e.cy;
	psizl->cx = ToLogicalLength(e.cx, ScaleX(dc->state));
	psizl->cy = ToLogicalLength(height, ScaleY(dc->state));
	return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRICA lptm)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !lptm)
		return FALSE;
	const DcState& s = dc->state;
	const ziz::FontState font = FontFor(s);
	const ziz::FontMetrics m = dc->device->GetFontMetrics(font);
	const double sx = ScaleX(s), sy = ScaleY(s);
	TEXTMETRICA tm{};
	tm.tmHeight = ToLogicalLength(m.height, sy);
	tm.tmAscent = ToLogicalLength(m.ascent, sy);
	tm.tmDescent = tm.tmHeight - tm.tmAscent;
	tm.tmInternalLeading = ToLogicalLength(m.internalLeading, sy);
	tm.tmExternalLeading = ToLogicalLength(m.externalLeading, sy);
	tm.tmAveCharWidth = ToLogicalLength(m.aveCharWidth, sx);
	tm.tmMaxCharWidth = ToLogicalLength(m.maxCharWidth, sx);
	tm.tmWeight = font.weight;
	tm.tmDigitizedAspectX = dc->device->Caps().logPixelsX;
	tm.tmDigitizedAspectY = dc->device->Caps().logPixelsY;
	tm.tmFirstChar = 0x20;
	tm.tmLastChar = 0xFF;
	tm.tmDefaultChar = 0x1F;
	tm.tmBreakChar = 0x20;
	tm.tmItalic = font.italic;
	tm.tmUnderlined = font.underline;
	tm.tmStruckOut = font.strikeOut;
	const bool fixed = (font.pitchAndFamily & 0x03) == FIXED_PITCH;
	tm.tmPitchAndFamily =
	    static_cast<BYTE>((font.pitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH));
	tm.tmCharSet = static_cast<BYTE>(font.charSet);
	*lptm = tm;
	return TRUE;
}

// Copies the face name (cut to fit, always terminated); without a buffer it
// answers the length the name needs with its terminator.
int GetTextFace(HDC hdc, int c, LPSTR lpName)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return 0;
	const char* face = dc->state.fontObj->font.lfFaceName;
	const int length = static_cast<int>(std::strlen(face));
	if (!lpName)
		return length + 1;
	if (c <= 0)
		return 0;
	const int n = std::min(length, c - 1);
	std::memcpy(lpName, face, static_cast<std::size_t>(n));
	lpName[n] = '\0';
	return n;
}
