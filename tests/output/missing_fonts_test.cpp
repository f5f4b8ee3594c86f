// Text on a machine without the library's fonts: fontconfig here sees only
// the DejaVu fonts (a configuration of the test's own with the system's
// rules, set before the first text), so every face is drawn with another
// family, and the user is told once per face.
#include <ziz/cairo_device.h>
#include <ziz/fonts.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kHint = "; install fonts-liberation / fonts-wqy-microhei";

// Points fontconfig at a configuration with the DejaVu fonts only.
class OnlyDejaVu : public ::testing::Environment
{
public:
	void SetUp() override
	{
		m_folder = fs::temp_directory_path() / ("ziz-fonts-" + std::to_string(::getpid()));
		fs::create_directories(m_folder);
		const fs::path conf = m_folder / "fonts.conf";
		std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
		                       "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
		                       "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
		                       "  <cachedir>"
		                    << (m_folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
		setenv("FONTCONFIG_FILE", conf.c_str(), 1);
	}
	void TearDown() override
	{
		std::error_code ec;
		fs::remove_all(m_folder, ec);
	}

private:
	fs::path m_folder;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new OnlyDejaVu);

ziz::DrawState InFace(const std::string& face)
{
	ziz::DrawState state;
	state.font.face = face;
	state.font.height = -20;
	return state;
}

std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

TEST(MissingFonts, EachSubstitutedFaceIsReportedOnce)
{
	ASSERT_TRUE(fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
	EXPECT_EQ(ziz::CheckFonts(),
	          (std::vector<std::string>{
	              std::string("font 'Liberation Sans' not installed: drawn with 'DejaVu Sans'") + kHint,
	              std::string("font 'Liberation Serif' not installed: drawn with 'DejaVu Serif'") + kHint,
	              std::string("font 'Liberation Mono' not installed: drawn with 'DejaVu Sans Mono'") + kHint,
	              std::string("font 'WenQuanYi Micro Hei' not installed: drawn with 'DejaVu Sans'") + kHint,
	          }));

	ziz::ImageDevice image(400, 200);
	ziz::TextRun label;
	label.utf8 = "Pier 2  \xE6\xA1\xA5"; // 桥
	label.origin = {10, 40};
	::testing::internal::CaptureStderr();
	for (int i = 0; i < 3; ++i)
		for (const char* face : {"Arial", "\xE5\xAE\x8B\xE4\xBD\x93", "Verdana", "DejaVu Sans"}) // 宋体
		{
			label.origin.y = 40.0 + 30 * i;
			image.Text(label, InFace(face));
		}
	EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
	          (std::vector<std::string>{
	              std::string("font 'Arial' not installed: drawn with 'DejaVu Sans'") + kHint,
	              std::string("font '\xE5\xAE\x8B\xE4\xBD\x93' not installed: drawn with 'DejaVu Sans'") + kHint,
	              std::string("font 'Verdana' not installed: drawn with 'DejaVu Sans'") + kHint,
	          }));
}

} // namespace
