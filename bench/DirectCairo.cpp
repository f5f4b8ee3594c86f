/*
 * Draws the units' lines and labels with plain cairo calls, in two ways. DrawDirect2D and
 * DrawDirect3D read the units themselves, round to whole logical units, convert through a Mapping
 * and write labels with a CDirectFont. CCairoReplay runs a scene's drawing once through a
 * recording DC, keeps its polylines and texts in device pixels and repeats them on request. A
 * Mapping is a copy of the view's fitted window, so it must be taken after the fit and again after
 * any later one. Both ways change the font and colour of the caller's context.
 */
#include "DirectCairo.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <ziz/dc.h>
#include <ziz/numeric.h>
#include <ziz/record_device.h>

#include "DrawTargets.h"

namespace bench
{
namespace
{
void SetColour(cairo_t* cr, COLORREF clr)
{
	cairo_set_source_rgb(cr, GetRValue(clr) / 255.0, GetGValue(clr) / 255.0, GetBValue(clr) / 255.0);
}

struct DevicePoint
{
	double x, y;
};

// Takes whole logical units, so callers round before the mapping; the device result keeps its
// fraction.
DevicePoint ToDevice(const Mapping& map, int x, int y)
{
	return DevicePoint{map.DeviceX(x), map.DeviceY(y)};
}

// A one-pixel stroke through pixel centres, as the device draws a pen of
// width 0.
void Stroke(cairo_t* cr, const DevicePoint* pPoints, int nPoints, COLORREF clr)
{
	cairo_new_path(cr);
	// With no current point cairo_line_to acts as a move, so the first point needs no special
	// case. The half pixel puts a one-pixel stroke at x = 10 over exactly 10 to 11. The width is
	// whatever the context already has.
	for (int i = 0; i < nPoints; ++i)
		cairo_line_to(cr, pPoints[i].x + 0.5, pPoints[i].y + 0.5);
	SetColour(cr, clr);
	cairo_stroke(cr);
}

void Label(cairo_t* cr, const CDirectFont& font, const DevicePoint& at, COLORREF clr, const char* psz)
{
	SetColour(cr, clr);
	font.Show(cr, at.x, at.y, psz);
}

// Passing the array by reference keeps its size known to sizeof. Longer output is cut to 63
// characters and a terminator, which fits the glyph buffer of Show.
void FormatValue(char (&sz)[64], double d)
{
	std::snprintf(sz, sizeof sz, "%.3f", d);
}
void FormatNumber(char (&sz)[64], DWORD dw)
{
	// The cast prints the number as signed, so 0xFFFFFFFF appears as -1.
	std::snprintf(sz, sizeof sz, "%d", static_cast<int>(dw));
}

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);
} // namespace

Mapping MappingOf(CBenchView& view, int cx, int cy)
{
	Mapping map;
	// The cast avoids integer division: 1920 pixels over an extent of 3840 give 0.5, so a point
	// 100 units right of the origin lands at pixel 50. An extent of opposite sign gives a negative
	// scale and turns the axis round, as y up needs. Neither extent may be 0.
	map.dScaleX = static_cast<double>(cx) / view.m_sizeWindowExt.cx;
	map.dScaleY = static_cast<double>(cy) / view.m_sizeWindowExt.cy;
	map.dOriginX = view.m_ptWindowOrg.x;
	map.dOriginY = view.m_ptWindowOrg.y;
	return map;
}

CDirectFont::CDirectFont(const char* pszFamily, double dEmPixels)
{
	cairo_font_face_t* pFace = cairo_toy_font_face_create(pszFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
	cairo_matrix_t matFont, matCtm;
	// With an identity device matrix the em size is directly in pixels, and the advances measured
	// below are pixels too.
	cairo_matrix_init_scale(&matFont, dEmPixels, dEmPixels);
	cairo_matrix_init_identity(&matCtm);
	cairo_font_options_t* pOptions = cairo_font_options_create();
	cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
	// Unhinted metrics leave the advances fractional instead of rounding each one to a whole
	// pixel.
	cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
	cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
	m_pFont = cairo_scaled_font_create(pFace, &matFont, &matCtm, pOptions);
	cairo_font_options_destroy(pOptions);
	// The scaled font holds its own reference to the face, so this one can go.
	cairo_font_face_destroy(pFace);

	cairo_font_extents_t extents;
	cairo_scaled_font_extents(m_pFont, &extents);
	m_dAscent = extents.ascent;
	// kLast is 0x7E, so c stops at 0x7F and the loop ends even where char is signed.
	for (char c = kFirst; c <= kLast; ++c)
	{
		cairo_glyph_t* pGlyphs = nullptr;
		int nGlyphs = 0;
		const char sz[2] = {c, 0};
		// Given a null array, cairo allocates the glyphs itself, which is why each round frees
		// them.
		cairo_scaled_font_text_to_glyphs(m_pFont, 0, 0, sz, 1, &pGlyphs, &nGlyphs, nullptr, nullptr, nullptr);
		cairo_text_extents_t ext;
		cairo_scaled_font_glyph_extents(m_pFont, pGlyphs, nGlyphs, &ext);
		// The tables start at the space: '0' (0x30) is entry 16.
		m_glyph[c - kFirst] = nGlyphs > 0 ? pGlyphs[0].index : 0;
		m_dAdvance[c - kFirst] = ext.x_advance;
		cairo_glyph_free(pGlyphs);
	}
}

CDirectFont::~CDirectFont()
{
	cairo_scaled_font_destroy(m_pFont);
}

// Adds up stored advances, so no text is shaped or measured while drawing. Characters must lie
// between kFirst and kLast, since they index the tables directly; output stops after 64 glyphs.
// The font must already be selected in the context, as the glyph indices belong to it.
void CDirectFont::Show(cairo_t* cr, double x, double y, const char* pszText) const
{
	cairo_glyph_t glyphs[64];
	int n = 0;
	// cairo places glyphs on the baseline, so the top edge moves down by the ascent.
	const double dBaseline = y + m_dAscent;
	for (const char* p = pszText; *p != 0 && n < 64; ++p, ++n)
	{
		glyphs[n].index = m_glyph[*p - kFirst];
		glyphs[n].x = x;
		glyphs[n].y = dBaseline;
		x += m_dAdvance[*p - kFirst];
	}
	cairo_show_glyphs(cr, glyphs, n);
}

void DrawDirect2D(cairo_t* cr, const CDirectFont& font, const Mapping& map, const Units2D& units, double dEffectScale)
{
	font.Select(cr);
	char sz[64];
	for (const auto& pUnit : units)
	{
		const CDB2dUnit& u = *pUnit;
		const int px = ziz::DoubleToInt(u.m_dX1), py = ziz::DoubleToInt(u.m_dY1);
		const int qx = ziz::DoubleToInt(u.m_dX2), qy = ziz::DoubleToInt(u.m_dY2);
		const DevicePoint P = ToDevice(map, px, py), Q = ToDevice(map, qx, qy);
		const DevicePoint axis[2] = {P, Q};
		Stroke(cr, axis, 2, kAxisColour);

		// Each diagram: the corners on the perpendiculars through both ends.
		const double dAngle = std::atan2(u.m_dY2 - u.m_dY1, u.m_dX2 - u.m_dX1);
		// (-sin, cos) is the unit normal of the member. For a horizontal one it is (0, 1), so a
		// value only moves the corner in y.
		const double dSin = std::sin(dAngle), dCos = std::cos(dAngle);
		for (INT_PTR i = 0; i < u.m_arrEffectL.GetSize(); ++i)
		{
			// At an effect scale of 20, a value of 60 puts the corner 3 units along the normal for
			// other types and 3 units against it for type 3.
			const double dScale = u.m_arrEffectType[i] == 3 ? -dEffectScale : dEffectScale;
			const double dL = u.m_arrEffectL[i] / dScale, dR = u.m_arrEffectR[i] / dScale;
			const DevicePoint A =
			    ToDevice(map, ziz::DoubleToInt(u.m_dX1 - dSin * dL), ziz::DoubleToInt(u.m_dY1 + dCos * dL));
			const DevicePoint B =
			    ToDevice(map, ziz::DoubleToInt(u.m_dX2 - dSin * dR), ziz::DoubleToInt(u.m_dY2 + dCos * dR));
			const DevicePoint outline[4] = {P, A, B, Q};
			const COLORREF clr = kDiagramColour[i % 2];
			Stroke(cr, outline, 4, clr);
			FormatValue(sz, u.m_arrEffectL[i]);
			Label(cr, font, A, clr, sz);
			FormatValue(sz, u.m_arrEffectR[i]);
			Label(cr, font, B, clr, sz);
		}
		FormatNumber(sz, u.m_dwUnitNo);
		// Halving before adding cannot overflow, but each half drops its remainder: 3 and 5 give 1
		// + 2 = 3, not 4.
		Label(cr, font, ToDevice(map, px / 2 + qx / 2, py / 2 + qy / 2), kRed, sz);
		FormatNumber(sz, u.m_dwLeftNo);
		Label(cr, font, P, kYellow, sz);
		FormatNumber(sz, u.m_dwRightNo);
		Label(cr, font, Q, kYellow, sz);
	}
}

void DrawDirect3D(cairo_t* cr, const CDirectFont& font, const Mapping& map, const Units3D& units, double dEffectScale,
                  bool bEffectBound)
{
	font.Select(cr);
	char sz[64];
	for (const auto& pUnit : units)
	{
		const CDB3dUnit& u = *pUnit;
		const double(&m)[4][4] = u.m_matTransform.m_dMatrix;
		// Multiplies a row vector by the matrix, so the translation sits in row 3. Depth is not
		// computed, as only x and y reach the picture.
		const auto project = [&m](double x, double y, double z, int& nx, int& ny) {
			nx = ziz::DoubleToInt(x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]);
			ny = ziz::DoubleToInt(x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]);
		};
		int p1x, p1y, p2x, p2y;
		project(u.m_dX1, u.m_dY1, u.m_dZ1, p1x, p1y);
		project(u.m_dX2, u.m_dY2, u.m_dZ2, p2x, p2y);
		const DevicePoint P1 = ToDevice(map, p1x, p1y), P2 = ToDevice(map, p2x, p2y);
		const DevicePoint axis[2] = {P1, P2};
		Stroke(cr, axis, 2, kAxisColour);

		for (INT_PTR i = 0; i < u.m_arrEffectType.GetSize(); ++i)
		{
			// Each component is a vector of three numbers: component 1 reads elements 3 to 5.
			const double* pL = &u.m_arrEffectL[3 * i];
			const double* pR = &u.m_arrEffectR[3 * i];
			int sx, sy, ex, ey;
			// The force vector is added in model space before projecting, so the diagram turns
			// with the member.
			project(u.m_dX1 + pL[0] / dEffectScale, u.m_dY1 + pL[1] / dEffectScale, u.m_dZ1 + pL[2] / dEffectScale, sx,
			        sy);
			project(u.m_dX2 + pR[0] / dEffectScale, u.m_dY2 + pR[1] / dEffectScale, u.m_dZ2 + pR[2] / dEffectScale, ex,
			        ey);
			const DevicePoint S = ToDevice(map, sx, sy), E = ToDevice(map, ex, ey);
			const COLORREF clr = u.m_arrColor[i];
			const DevicePoint diagram[2] = {S, E};
			Stroke(cr, diagram, 2, clr);
			// Joins the ends of the diagram line to the member's ends, which closes the outline.
			if (bEffectBound)
			{
				const DevicePoint start[2] = {P1, S}, end[2] = {P2, E};
				Stroke(cr, start, 2, clr);
				Stroke(cr, end, 2, clr);
			}
			// The type picks the vector element to print: type 2 prints the third, where
			// Make3DMember puts the moment. The value factor changes the label, not the drawn
			// offset.
			const int k = u.m_arrEffectType[i];
			FormatValue(sz, pL[k] * u.m_dValueFactor);
			Label(cr, font, S, clr, sz);
			FormatValue(sz, pR[k] * u.m_dValueFactor);
			Label(cr, font, E, clr, sz);
		}
		FormatNumber(sz, u.m_dwUnitNo);
		Label(cr, font, ToDevice(map, p1x / 2 + p2x / 2, p1y / 2 + p2y / 2), kRed, sz);
		FormatNumber(sz, u.m_dwLeftNo);
		Label(cr, font, P1, kYellow, sz);
		FormatNumber(sz, u.m_dwRightNo);
		Label(cr, font, P2, kYellow, sz);
	}
}

void CCairoReplay::Record(const std::function<void(CDC&)>& draw, CViewHolder& holder)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = kImageWidth;
	caps.heightPixels = kImageHeight;
	// Shared with the DC, so the records outlive the DC, which ends with the block below.
	auto pDevice = std::make_shared<ziz::RecordDevice>(caps);
	{
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(pDevice));
		PrepareHostDC(dc, holder);
		draw(dc);
	}
	const auto rgb = [](ziz::Colour c, double& r, double& g, double& b) {
		// A colour keeps red in the lowest byte, then green, then blue.
		r = (c & 0xFF) / 255.0, g = (c >> 8 & 0xFF) / 255.0, b = (c >> 16 & 0xFF) / 255.0;
	};
	for (const ziz::Record& rec : pDevice->Records())
	{
		if (rec.kind == ziz::PrimitiveKind::Polyline && !rec.state.pen.IsNull())
		{
			// Taken before the points are added, and counted in points rather than doubles: after
			// one line of two points m_points holds 4 doubles, so the next line starts at 2.
			// Polylines with a null pen leave no visible line and are skipped.
			Line line{m_points.size() / 2, rec.points.device.size(), 0, 0, 0};
			rgb(rec.state.pen.colour, line.r, line.g, line.b);
			for (const ziz::DevicePoint& p : rec.points.device)
				m_points.insert(m_points.end(), {p.x + 0.5, p.y + 0.5});
			m_lines.push_back(line);
		}
		else if (rec.kind == ziz::PrimitiveKind::Text && !rec.points.device.empty())
		{
			// Keeps the reference point and alignment flags as recorded; Replay turns them into a
			// baseline start once it has the font's measures.
			Text text{rec.points.device[0].x,
			          rec.points.device[0].y,
			          ziz::TextAlignFlags(rec.state.textAlign),
			          0,
			          0,
			          0,
			          rec.text};
			rgb(rec.state.textColour, text.r, text.g, text.b);
			m_texts.push_back(std::move(text));
			m_face = rec.state.font.face;
			m_dEmPixels = rec.state.font.heightPixels;
		}
	}
}

// Draws all lines first and then all texts, so labels lie over every line whatever their recorded
// order. Stroke settings and font are set once, since cairo keeps them between calls.
void CCairoReplay::Replay(cairo_t* cr) const
{
	cairo_set_line_width(cr, 1.0);
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
	for (const Line& line : m_lines)
	{
		cairo_new_path(cr);
		for (std::size_t i = 0; i < line.count; ++i)
			cairo_line_to(cr, m_points[2 * (line.first + i)], m_points[2 * (line.first + i) + 1]);
		cairo_set_source_rgb(cr, line.r, line.g, line.b);
		cairo_stroke(cr);
	}
	cairo_select_font_face(cr, kLabelFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size(cr, kLabelEmPixels);
	cairo_font_options_t* pOptions = cairo_font_options_create();
	cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
	cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
	cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
	cairo_set_font_options(cr, pOptions);
	cairo_font_options_destroy(pOptions);
	cairo_font_extents_t font;
	// Read only after face, size and options are set, as the extents depend on all three.
	cairo_font_extents(cr, &font);
	for (const Text& text : m_texts)
	{
		double x = text.x, y = text.y + font.ascent; // TA_TOP
		// TA_BASELINE (24) contains the bit of TA_BOTTOM (8), so it must be tested first and as a
		// whole.
		if ((text.align & TA_BASELINE) == TA_BASELINE)
			y = text.y;
		else if (text.align & TA_BOTTOM)
			y = text.y - font.descent;
		if (text.align & (TA_CENTER | TA_RIGHT))
		{
			cairo_text_extents_t e;
			cairo_text_extents(cr, text.utf8.c_str(), &e);
			// TA_CENTER (6) likewise contains TA_RIGHT (2), so the full mask is compared: a text
			// 40 pixels wide moves left by 20 when centred and by 40 when right-aligned.
			x -= (text.align & TA_CENTER) == TA_CENTER ? e.x_advance / 2 : e.x_advance;
		}
		cairo_set_source_rgb(cr, text.r, text.g, text.b);
		cairo_move_to(cr, x, y);
		cairo_show_text(cr, text.utf8.c_str());
	}
}
} // namespace bench
