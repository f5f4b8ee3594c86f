// Output that cannot be made says why: the file and the system's reason, an
// image without area is in error from its start, and a failed save keeps the
// picture for a save that works.
#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

constexpr ziz::Colour kWhite = 0x00FFFFFF;
constexpr ziz::Colour kBlue = 0x00FF0000;

// A folder of the test's own, removed with everything in it.
class ScratchFolder
{
public:
	ScratchFolder()
	    : m_path(fs::temp_directory_path() / ("ziz-output-" + std::to_string(::getpid())))
	{
		fs::create_directories(m_path);
	}
	~ScratchFolder() { fs::remove_all(m_path); }
	std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
	fs::path m_path;
};

ziz::Figure Line(double x0, double y0, double x1, double y1)
{
	return {{{x0, y0}, {x1, y1}}, {{}, {}}};
}

ziz::DrawState BluePen()
{
	ziz::DrawState s;
	s.pen.colour = kBlue;
	return s;
}

// A path that cannot be a file, and the reason the system gives for it.
struct BadPath
{
	const char* pszWhat;
	std::string strPath;
	std::string strReason;
};

std::vector<BadPath> BadPaths(const ScratchFolder& scratch)
{
	return {
	    {"missing folder", scratch / "no-such-folder/out", "No such file or directory"},
	    {"a folder", scratch / "", "Is a directory"},
	};
}

TEST(OutputFailure, FailedPngSaveNamesThePathAndKeepsThePicture)
{
	const ScratchFolder scratch;
	ziz::ImageDevice image(20, 20);
	image.Polyline(Line(0, 10, 19, 10), BluePen());
	for (const BadPath& bad : BadPaths(scratch))
	{
		SCOPED_TRACE(bad.pszWhat);
		EXPECT_FALSE(image.SavePng(bad.strPath));
		EXPECT_EQ(image.Status(), bad.strPath + ": " + bad.strReason);
		EXPECT_TRUE(image.IsOk()); // the picture is sound
	}
	EXPECT_FALSE(image.SavePng("/dev/full"));
	EXPECT_EQ(image.Status(), "/dev/full: No space left on device");

	EXPECT_EQ(image.PixelAt(5, 10), kBlue);
	const std::string good = scratch / "good.png";
	EXPECT_TRUE(image.SavePng(good));
	EXPECT_EQ(image.Status(), "no error has occurred");
	EXPECT_GT(fs::file_size(good), 0u);
}

// A saved file replaces the one of its name whole, as a new file would, but
// keeps what the user set on the old one: its permissions, and a link to it
// stays a link. A device is written as it is.
TEST(OutputFailure, ReplacingAFileKeepsItsLinkAndPermissions)
{
	const ScratchFolder scratch;
	ziz::ImageDevice image(20, 20);
	image.Polyline(Line(0, 10, 19, 10), BluePen());
	const std::string real = scratch / "real.png", link = scratch / "link.png";
	{
		std::ofstream(real) << "old";
	}
	fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
	fs::create_symlink(real, link);

	ASSERT_TRUE(image.SavePng(link)) << image.Status();
	EXPECT_TRUE(fs::is_symlink(link));
	EXPECT_GT(fs::file_size(real), 3u);
	EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
	std::set<std::string> names;
	for (const auto& entry : fs::directory_iterator(scratch / ""))
		names.insert(entry.path().filename().string());
	EXPECT_EQ(names, (std::set<std::string>{"link.png", "real.png"}));

	EXPECT_TRUE(image.SavePng("/dev/null")) << image.Status();
	EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A document that is abandoned, or fails, leaves the earlier one as it was.
TEST(OutputFailure, UnfinishedPdfKeepsTheFileThatWasThere)
{
	const ScratchFolder scratch;
	const std::string path = scratch / "report.pdf";
	{
		std::ofstream(path) << "the report as it was";
	}
	const auto bytes = [&] {
		std::ifstream in(path);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	};
	ziz::PdfDevice aborted(path, {});
	ASSERT_TRUE(aborted.StartDoc("aborted"));
	ASSERT_TRUE(aborted.StartPage());
	aborted.Polyline(Line(0, 0, 100, 100), BluePen());
	EXPECT_EQ(bytes(), "the report as it was");
	aborted.AbortDoc();
	EXPECT_EQ(bytes(), "the report as it was");
	EXPECT_EQ(std::distance(fs::directory_iterator(scratch / ""), fs::directory_iterator()), 1);

	ziz::PdfDevice done(path, {});
	ASSERT_TRUE(done.StartDoc("done"));
	ASSERT_TRUE(done.StartPage());
	ASSERT_TRUE(done.EndPage());
	ASSERT_TRUE(done.EndDoc()) << done.Status();
	EXPECT_EQ(bytes().substr(0, 5), "%PDF-");
}

TEST(OutputFailure, PdfThatCannotBeWrittenNamesThePath)
{
	const ScratchFolder scratch;
	for (const BadPath& bad : BadPaths(scratch))
	{
		SCOPED_TRACE(bad.pszWhat);
		ziz::PdfDevice pdf(bad.strPath, {});
		EXPECT_FALSE(pdf.StartDoc("doc"));
		EXPECT_FALSE(pdf.IsOk());
		EXPECT_EQ(pdf.Status(), bad.strPath + ": " + bad.strReason);
		EXPECT_FALSE(pdf.StartPage());
		pdf.Polyline(Line(0, 0, 10, 10), BluePen()); // a device in error ignores it
		EXPECT_FALSE(pdf.EndDoc());
	}

	// Opening works, writing does not: the document fails at its end.
	ziz::PdfDevice full("/dev/full", {});
	ASSERT_TRUE(full.StartDoc("doc"));
	ASSERT_TRUE(full.StartPage());
	full.Polyline(Line(0, 0, 100, 100), BluePen());
	full.EndPage();
	EXPECT_FALSE(full.EndDoc());
	EXPECT_FALSE(full.IsOk());
	EXPECT_EQ(full.Status(), "/dev/full: No space left on device");

	// The same device writes a complete file where it can.
	const std::string good = scratch / "good.pdf";
	ziz::PdfDevice pdf(good, {});
	ASSERT_TRUE(pdf.StartDoc("doc"));
	ASSERT_TRUE(pdf.StartPage());
	ASSERT_TRUE(pdf.EndPage());
	EXPECT_TRUE(pdf.EndDoc()) << pdf.Status();
	EXPECT_TRUE(pdf.IsOk());
	EXPECT_GT(fs::file_size(good), 0u);
}

TEST(OutputFailure, ImageWithoutAreaIsInErrorFromTheStart)
{
	const ScratchFolder scratch;
	const struct
	{
		int cx, cy;
		const char* pszStatus;
	} cases[] = {
	    {-5, 0, "an image of -5 x 0 pixels has no area"},
	    {0, 0, "an image of 0 x 0 pixels has no area"},
	    {10, 0, "an image of 10 x 0 pixels has no area"},
	    {0, 10, "an image of 0 x 10 pixels has no area"},
	    {-1, 10, "an image of -1 x 10 pixels has no area"},
	    {INT_MIN, INT_MIN, "an image of -2147483648 x -2147483648 pixels has no area"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszStatus);
		ziz::ImageDevice image(c.cx, c.cy);
		EXPECT_FALSE(image.IsOk());
		EXPECT_EQ(image.Status(), c.pszStatus);
		EXPECT_EQ(image.Width(), std::max(0, c.cx));
		EXPECT_EQ(image.Height(), std::max(0, c.cy));
		image.Clear(kBlue);
		image.Polyline(Line(0, 0, 10, 10), BluePen());
		EXPECT_EQ(image.PixelAt(0, 0), kWhite);
		const std::string path = scratch / "empty.png";
		EXPECT_FALSE(image.SavePng(path));
		EXPECT_FALSE(fs::exists(path));
		EXPECT_EQ(image.Status(), c.pszStatus); // the cause stays
	}
	ziz::ImageDevice one(1, 1);
	EXPECT_TRUE(one.IsOk()) << one.Status();
}

} // namespace
