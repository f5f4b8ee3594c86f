// The sample host on the display, as a user runs it: turn the 3D model,
// rename a view with F2, close both windows and answer the four-button box
// with "All", which saves both pictures before the program ends.
#include "DisplayTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace disptest
{
namespace
{

using DisplayShow = DisplayTest;

// A window of the other program with this title, 0 when none shows up.
unsigned long WaitForWindow(const std::string& title)
{
	const std::string out = RunCommand("for i in $(seq 200); do xdotool search --onlyvisible --name '" + title +
	                                   "' && break; sleep 0.05; done 2>/dev/null");
	return out.empty() ? 0 : std::stoul(out);
}

TEST_F(DisplayShow, TheSampleTurnsRenamesAndSavesThePicturesOnClosing)
{
	const std::filesystem::path out = std::filesystem::temp_directory_path() / ("ziz-show-" + std::to_string(getpid()));
	std::filesystem::remove_all(out);
	const std::string log = (out.string() + ".log");
	RunCommand("('" ZIZ_BRIDGE_SHOW "' '" + out.string() + "' > '" + log + "' 2>&1; echo $? > '" + log +
	           ".rc') >/dev/null 2>&1 &");

	const unsigned long view3D = WaitForWindow("3D model$");
	const unsigned long view2D = WaitForWindow("Internal forces$");
	ASSERT_NE(view3D, 0u);
	ASSERT_NE(view2D, 0u);
	XDo("windowfocus --sync " + std::to_string(view3D) + " key --delay 50 Left Left F2");
	const unsigned long input = WaitForWindow("^Tessivar$");
	ASSERT_NE(input, 0u);
	XDo("windowfocus --sync " + std::to_string(input) + " type --delay 20 'Turned'");
	XDo("key Return");
	EXPECT_NE(WaitForWindow("^Turned$"), 0u);

	SendCloseRequest(view2D);
	SendCloseRequest(view3D);
	const unsigned long box = WaitForWindow("Bridge$");
	ASSERT_NE(box, 0u);
	XDo("windowfocus --sync " + std::to_string(box) + " key alt+a");

	// The program ends by itself, successfully, having saved both views.
	const std::string rc =
	    RunCommand("for i in $(seq 200); do [ -s '" + log + ".rc' ] && break; sleep 0.05; done; cat '" + log + ".rc'");
	EXPECT_EQ(rc, "0\n") << "the sample did not end, or failed";
	EXPECT_TRUE(std::filesystem::exists(out / "bridge-2d.png"));
	EXPECT_TRUE(std::filesystem::exists(out / "bridge-3d.png"));
	std::ifstream in(log);
	const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_NE(printed.find("bridge-3d.png"), std::string::npos) << printed;
	std::filesystem::remove_all(out);
	std::filesystem::remove(log);
	std::filesystem::remove(log + ".rc");
}

// The X server goes away under the sample: it saves both pictures, as the
// session's end asks, and ends with one line that says what happened.
TEST_F(DisplayShow, ALostDisplayEndsTheSampleWithOneLineAfterSaving)
{
	const std::string out =
	    (std::filesystem::temp_directory_path() / ("ziz-lost-" + std::to_string(getpid()))).string();
	std::filesystem::remove_all(out);
	// A server of the sample's own, so that this test's stays.
	const std::string script =
	    "Xvfb -displayfd 5 -screen 0 1920x1200x24 -nolisten tcp 5>'" + out +
	    ".display' >/dev/null 2>&1 & server=$!; "
	    "for i in $(seq 200); do [ -s '" +
	    out +
	    ".display' ] && break; sleep 0.05; done; "
	    "export DISPLAY=:$(cat '" +
	    out +
	    ".display'); "
	    "('" ZIZ_BRIDGE_SHOW "' '" +
	    out + "' > '" + out + ".log' 2>&1; echo $? > '" + out +
	    ".rc') & "
	    "for i in $(seq 400); do xdotool search --onlyvisible --name '3D model$' >/dev/null 2>&1 "
	    "&& break; sleep 0.05; done; sleep 0.5; kill $server; "
	    "for i in $(seq 400); do [ -s '" +
	    out +
	    ".rc' ] && break; sleep 0.05; done; "
	    "cat '" +
	    out + ".rc'";
	EXPECT_EQ(RunCommand(script), "1\n");
	std::ifstream in(out + ".log");
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		if (line.rfind("wrote ", 0) == 0 || line.rfind("display", 0) == 0)
			lines.push_back(line);
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[0], "wrote " + out + "/bridge-2d.png");
	EXPECT_EQ(lines[1], "wrote " + out + "/bridge-3d.png");
	EXPECT_EQ(lines[2].rfind("display connection lost: ", 0), 0u) << lines[2];
	EXPECT_TRUE(std::filesystem::exists(out + "/bridge-2d.png"));
	std::filesystem::remove_all(out);
	for (const char* suffix : {".display", ".log", ".rc"})
		std::filesystem::remove(out + suffix);
}

} // namespace
} // namespace disptest
