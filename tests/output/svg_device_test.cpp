// The SVG device writes texts as <text> elements a reader can search and
// edit, glyph outlines only for faces a reader elsewhere lacks, a document an
// XML parser reads whatever the text holds, and its file safely: the old
// file stays when the new one cannot be written, and no temporary is left.
#include "align_flags.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

using namespace ziz_test; // the alignment flags

// A folder of the test's own, removed with everything in it.
class ScratchFolder
{
public:
	ScratchFolder()
	    : m_path(fs::temp_directory_path() / ("ziz-svg-" + std::to_string(::getpid())))
	{
		fs::create_directories(m_path);
	}
	~ScratchFolder() { fs::remove_all(m_path); }
	std::string operator/(const std::string& name) const { return (m_path / name).string(); }
	// The names of everything in the folder.
	std::vector<std::string> Names() const
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator(m_path))
			names.push_back(entry.path().filename().string());
		return names;
	}

private:
	fs::path m_path;
};

std::string ReadAll(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), {}};
}

// True when an XML parser reads the whole document.
bool IsWellFormed(const std::string& path)
{
	const std::string command =
	    "/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" + path + "' 2>&1";
	return std::system(command.c_str()) == 0;
}

// The document of one text run.
std::string SvgOfText(const ScratchFolder& scratch, const ziz::TextRun& run, const ziz::DrawState& state)
{
	const std::string path = scratch / "text.svg";
	{
		ziz::SvgDevice svg(path, 400, 300);
		svg.Text(run, state);
		EXPECT_TRUE(svg.Finish()) << svg.Status();
	}
	EXPECT_TRUE(IsWellFormed(path)) << ReadAll(path);
	return ReadAll(path);
}

// The one <text> element of a document, from its start to its end tag.
std::string TextElement(const std::string& svg)
{
	const std::size_t start = svg.find("<text");
	const std::size_t end = svg.find("</text>");
	return start == std::string::npos || end == std::string::npos ? std::string() : svg.substr(start, end - start);
}

TEST(OutputSvg, TextsAreTextElementsWithTheirFaceSizeColourTurnAndAnchor)
{
	const ScratchFolder scratch;
	ziz::DrawState bold = Font("Times New Roman", -30, TA_RIGHT | TA_BASELINE);
	bold.font.weight = 700;
	bold.font.italic = true;
	bold.font.underline = true;
	ziz::DrawState turned = Font("Arial", -20, TA_CENTER | TA_BASELINE, 0x000000FF);
	turned.font.escapement = 900;
	const struct
	{
		const char* what;
		std::string text;
		ziz::DrawState state;
		std::vector<std::string> expected; // pieces of the <text> element
	} cases[] = {
	    {"plain label",
	     "Span 1",
	     Font("Arial", -24, TA_BASELINE, 0x00FF0000),
	     {"font-family=\"'Arial','Liberation Sans','WenQuanYi Micro Hei',sans-serif\"", "font-size=\"24\"",
	      "fill=\"#0000ff\"", " x=\"100\" textLength=\"", "lengthAdjust=\"spacing\" y=\"80\">Span 1"}},
	    {"centred and turned a quarter",
	     "M = 12.5",
	     turned,
	     {"text-anchor=\"middle\"", "fill=\"#ff0000\"", ">M = 12.5"}},
	    {"serif, bold, italic, underlined, right-aligned",
	     "Pier",
	     bold,
	     {"'Times New Roman','Liberation Serif'", ",serif\"", "font-weight=\"700\"", "font-style=\"italic\"",
	      "text-decoration=\"underline\"", "text-anchor=\"end\""}},
	    {"Chinese in a Chinese face",
	     "\xE5\x86\x85\xE5\x8A\x9B\xE5\x9B\xBE",             // 内力图
	     Font("\xE5\xAE\x8B\xE4\xBD\x93", -24, TA_BASELINE), // 宋体
	     {"'\xE5\xAE\x8B\xE4\xBD\x93','WenQuanYi Micro Hei'", ">\xE5\x86\x85\xE5\x8A\x9B\xE5\x9B\xBE"}},
	    {"markup characters",
	     "a<b & \"c\" > d",
	     Font("Arial", -12, TA_BASELINE),
	     {">a&lt;b &amp; &quot;c&quot; &gt; d"}},
	    {"bytes XML cannot hold",
	     std::string("bad \xFF utf-8 \x01 bell"),
	     Font("Arial", -12, TA_BASELINE),
	     {">bad \xEF\xBF\xBD utf-8 \xEF\xBF\xBD bell"}},
	    {"a face installed nowhere",
	     "Deck",
	     Font("No Such Face Pro", -12, TA_BASELINE),
	     {"font-family=\"'No Such Face Pro','Liberation Sans','WenQuanYi Micro Hei',sans-serif\""}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string element = TextElement(SvgOfText(scratch, TextAt(c.text, 100, 80), c.state));
		ASSERT_FALSE(element.empty());
		for (const std::string& piece : c.expected)
			EXPECT_NE(element.find(piece), std::string::npos) << piece << "\n in " << element;
	}
	// The escapement turns the run about its reference point.
	const std::string svg = SvgOfText(scratch, TextAt("M = 12.5", 100, 80), turned);
	EXPECT_NE(svg.find("<g transform=\"translate(100 80) rotate(-90)\"><text"), std::string::npos) << svg;
}

// ExtTextOut's advances place each character where the host put it.
TEST(OutputSvg, AdvancesBecomeOnePositionPerCharacter)
{
	const ScratchFolder scratch;
	ziz::TextRun run = TextAt("A\xE4\xB8\xAD"
	                          "B",
	                          50, 60); // A中B
	run.dx = {10, 21, 10};             // one per character, as the DC sums the host's bytes
	const std::string element = TextElement(SvgOfText(scratch, run, Font("Arial", -16, TA_BASELINE)));
	EXPECT_NE(element.find(" x=\"50 60 81\""), std::string::npos) << element;
}

// A face installed here that is none of the standard faces: a reader
// elsewhere lacks it, so its glyphs are written as outlines in its colour.
TEST(OutputSvg, FacesReadersLackAreGlyphOutlines)
{
	const ScratchFolder scratch;
	for (const char* face : {"Liberation Sans", "WenQuanYi Micro Hei"})
	{
		SCOPED_TRACE(face);
		const std::string svg =
		    SvgOfText(scratch, TextAt("M \xE4\xB8\xAD", 20, 50), Font(face, -24, TA_BASELINE, 0x0000FF00));
		EXPECT_EQ(svg.find("<text"), std::string::npos);
		const std::size_t path = svg.find("<path d=\"M");
		ASSERT_NE(path, std::string::npos) << svg;
		EXPECT_NE(svg.find("fill=\"#00ff00\"", path), std::string::npos);
	}
}

// A failed write keeps the old file and leaves no temporary beside it; the
// reason names the file and the system's cause.
TEST(OutputSvg, FailedWriteKeepsTheOldFileAndSaysWhy)
{
	const ScratchFolder scratch;
	const std::string path = scratch / "drawing.svg";
	std::ofstream(path) << "old drawing";

	// Files may grow to 4 KiB: the drawing below is larger.
	struct rlimit previous;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
	struct rlimit small = previous;
	small.rlim_cur = 4096;
	const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
	bool finished = true;
	std::string status;
	{
		ziz::SvgDevice svg(path, 400, 300);
		for (int i = 0; i < 400; ++i)
			svg.Text(TextAt("label " + std::to_string(i), i, i), Font("Arial", -12, TA_BASELINE));
		finished = svg.Finish();
		status = svg.Status();
		EXPECT_FALSE(svg.IsOk());
		EXPECT_FALSE(svg.Finish()); // the first answer stays
	}
	setrlimit(RLIMIT_FSIZE, &previous);
	std::signal(SIGXFSZ, oldSignal);
	EXPECT_FALSE(finished);
	EXPECT_EQ(status, path + ": File too large");
	EXPECT_EQ(ReadAll(path), "old drawing");
	EXPECT_EQ(scratch.Names(), std::vector<std::string>{"drawing.svg"});

	// A folder that does not exist, and a folder, fail from the start.
	for (const std::string& bad : {scratch / "no-such-folder/x.svg", scratch / ""})
	{
		ziz::SvgDevice svg(bad, 10, 10);
		EXPECT_FALSE(svg.IsOk());
		EXPECT_FALSE(svg.Finish());
		EXPECT_EQ(svg.Status().rfind(bad + ": ", 0), 0u) << svg.Status();
	}
	EXPECT_EQ(scratch.Names(), std::vector<std::string>{"drawing.svg"});

	// Written through a symbolic link, the file it points to is replaced and
	// the link stays; the same device writes a complete file where it can.
	const std::string link = scratch / "link.svg";
	fs::create_symlink(path, link);
	{
		ziz::SvgDevice svg(link, 10, 10);
		EXPECT_TRUE(svg.Finish()) << svg.Status();
	}
	EXPECT_TRUE(fs::is_symlink(link));
	EXPECT_NE(ReadAll(path).find("</svg>"), std::string::npos);
	EXPECT_TRUE(IsWellFormed(path));
}

// A device that is no regular file is written in place, never replaced.
TEST(OutputSvg, DeviceFilesAreWrittenInPlace)
{
	ziz::SvgDevice full("/dev/full", 10, 10);
	full.Text(TextAt("x", 1, 1), Font("Arial", -12, TA_BASELINE));
	EXPECT_FALSE(full.Finish());
	EXPECT_EQ(full.Status(), "/dev/full: No space left on device");
	EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

} // namespace
