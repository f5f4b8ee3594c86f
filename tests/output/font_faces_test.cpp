// Face names map to installed families with the CJK fallback.
#include <ziz/cairo_device.h>
#include <ziz/fonts.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// A font of the face whose character (em) height is nPixels device pixels.
ziz::FontState EmFont(const char* pszFace, int nPixels)
{
	ziz::FontState font;
	font.face = pszFace;
	font.height = -nPixels;
	font.heightPixels = nPixels;
	return font;
}

struct FaceCase
{
	const char* face;
	const char* families;
};

TEST(OutputFontFaces, MapsWindowsFacesToInstalledEquivalents)
{
	const FaceCase cases[] = {
	    {"Arial", "Liberation Sans,WenQuanYi Micro Hei"},
	    {"  arial ", "Liberation Sans,WenQuanYi Micro Hei"},
	    {"MS Shell Dlg", "Liberation Sans,WenQuanYi Micro Hei"},
	    {"MS Shell Dlg 2", "Liberation Sans,WenQuanYi Micro Hei"},
	    {"Microsoft Sans Serif", "Liberation Sans,WenQuanYi Micro Hei"},
	    {"Times New Roman", "Liberation Serif,WenQuanYi Micro Hei"},
	    {"Courier New", "Liberation Mono,WenQuanYi Micro Hei"},
	    {"\xE5\xAE\x8B\xE4\xBD\x93", "WenQuanYi Micro Hei,Liberation Sans"}, // 宋体
	    {"SimSun", "WenQuanYi Micro Hei,Liberation Sans"},
	    {"", "Liberation Sans,WenQuanYi Micro Hei"},
	    {"DejaVu Sans", "DejaVu Sans,Liberation Sans,WenQuanYi Micro Hei"},
	    {"Odd,Name", "Odd Name,Liberation Sans,WenQuanYi Micro Hei"},
	};
	for (const FaceCase& c : cases)
		EXPECT_EQ(ziz::FontFamiliesForFace(c.face), c.families) << "face '" << c.face << "'";
}

// Liberation Sans is metric-compatible with Arial: a 100-pixel em gives a
// cell of 111.7 pixels (ascent 90.5, descent 21.2), as Arial does. A match
// on some other installed face would show in these numbers.
// With the library's fonts installed nothing is reported: not for the faces
// the table maps, nor for a face it does not know, which the sans fallback
// stands in for.
TEST(OutputFontFaces, InstalledFontsAreNotReported)
{
	EXPECT_EQ(ziz::CheckFonts(), std::vector<std::string>{});
	ziz::ImageDevice image(200, 100);
	ziz::TextRun label;
	label.utf8 = "Pier \xE6\xA1\xA5"; // 桥
	label.origin = {10, 40};
	::testing::internal::CaptureStderr();
	for (const char* face : {"Arial", "Times New Roman", "\xE5\xAE\x8B\xE4\xBD\x93", "Verdana", ""})
	{
		ziz::DrawState state;
		state.font = EmFont(face, 16);
		image.Text(label, state);
	}
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(OutputFontFaces, ArialResolvesToArialMetrics)
{
	ziz::ImageDevice image(10, 10);
	const ziz::FontState font = EmFont("Arial", 100);
	const ziz::FontMetrics m = image.GetFontMetrics(font);
	EXPECT_NEAR(m.ascent, 90.5, 0.6);
	EXPECT_NEAR(m.descent, 21.2, 0.6);
	EXPECT_NEAR(m.internalLeading, 11.7, 0.8);
	// "Arial" and "MS Shell Dlg" render the same face.
	ziz::FontState dialog = font;
	dialog.face = "MS Shell Dlg";
	EXPECT_NEAR(image.MeasureText("Bridge 12.5", dialog).cx, image.MeasureText("Bridge 12.5", font).cx, 0.01);
}

// Height sign: negative is the em (character) height, positive the cell.
TEST(OutputFontFaces, HeightSignSelectsCharacterOrCellHeight)
{
	ziz::ImageDevice image(10, 10);
	ziz::FontState font;
	font.face = "Arial";
	font.heightPixels = 40;
	font.height = 40; // cell
	const ziz::FontMetrics cell = image.GetFontMetrics(font);
	EXPECT_NEAR(cell.height, 40, 0.5);
	EXPECT_NEAR(image.MeasureText("Ex", font).cy, 40, 0.5);
	font.height = -40; // character
	const ziz::FontMetrics character = image.GetFontMetrics(font);
	EXPECT_NEAR(character.height - character.internalLeading, 40, 0.5);
	EXPECT_GT(character.height, 44);
}

// Plain ASCII is measured from a glyph table, other texts through a full
// layout; neither kerns ("AV") nor joins ligatures ("fi"), as GDI's TextOut,
// so both ways agree.
TEST(OutputFontFaces, AsciiAndFullLayoutsMeasureAlike)
{
	ziz::ImageDevice image(10, 10);
	const ziz::FontState font = EmFont("Times New Roman", 37);
	const std::string latin = "AVA fi To 12.5";
	const std::string accent = "\xC3\xA9"; // é
	const double apart = image.MeasureText(latin, font).cx + image.MeasureText(accent, font).cx;
	EXPECT_NEAR(image.MeasureText(latin + accent, font).cx, apart, 0.01);
}

TEST(OutputFontFaces, ChineseTextIsMeasuredWithFullWidthGlyphs)
{
	ziz::ImageDevice image(10, 10);
	const ziz::FontState font = EmFont("\xE5\xAE\x8B\xE4\xBD\x93", 30); // 宋体
	// 中文: two CJK characters, each one em wide.
	EXPECT_NEAR(image.MeasureText("\xE4\xB8\xAD\xE6\x96\x87", font).cx, 60, 1.5);
}

} // namespace
