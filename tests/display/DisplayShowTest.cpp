// The sample host on the display, as a user runs it: turn the 3D model,
// rename a view with F2, close both windows and answer the four-button box
// with "All", which saves both pictures before the program ends; point at a
// member and read its values in the tip, click it and read them in the
// title bar.
#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeView.h"
#include "DB2dUnit.h"
#include "DisplayTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The sample started on this test's display, ended when the test ends.
class CShowProgram
{
public:
	CShowProgram()
	    : m_out(std::filesystem::temp_directory_path() / ("ziz-probe-" + std::to_string(getpid())))
	{
		std::filesystem::remove_all(m_out);
		RunCommand("'" ZIZ_BRIDGE_SHOW "' '" + m_out.string() + "' > /dev/null 2>&1 & echo $! > '" + m_out.string() +
		           ".pid'");
	}
	~CShowProgram()
	{
		RunCommand("kill $(cat '" + m_out.string() + ".pid') 2>/dev/null");
		std::filesystem::remove(m_out.string() + ".pid");
		std::filesystem::remove_all(m_out);
	}

private:
	std::filesystem::path m_out;
};

struct CWindowGeometry
{
	int x = 0, y = 0, cx = 0, cy = 0;
};

CWindowGeometry GeometryOf(unsigned long xid)
{
	std::istringstream in(XDo("getwindowgeometry --shell " + std::to_string(xid)));
	CWindowGeometry g;
	for (std::string line; std::getline(in, line);)
	{
		const size_t eq = line.find('=');
		if (eq == std::string::npos)
			continue;
		const std::string key = line.substr(0, eq);
		const int value = std::stoi(line.substr(eq + 1));
		if (key == "X")
			g.x = value;
		else if (key == "Y")
			g.y = value;
		else if (key == "WIDTH")
			g.cx = value;
		else if (key == "HEIGHT")
			g.cy = value;
	}
	return g;
}

TEST_F(DisplayShow, TheProbeShowsAMembersValuesBesideThePointerAndAClickInTheTitle)
{
	CShowProgram program;
	const unsigned long view2D = WaitForWindow("Internal forces$");
	ASSERT_NE(view2D, 0u);
	const CWindowGeometry g = GeometryOf(view2D);

	// Where the sample shows the member of the largest moment, and what its
	// probe says there: the same sheet in a view of this process of the
	// same client size, never shown.
	const bridge::BridgeModel model{};
	const bridge::BeamResult girder = bridge::SolveGirder(model);
	bridge::Scene2D scene(model, girder);
	const CDB2dUnit* pMember = nullptr;
	for (const auto& pUnit : scene.GetUnits())
		if (pUnit->m_nUnitType == UNIT2D_MEMBER && pUnit->m_dY1 == bridge::Scene2D::kMomentGirderY &&
		    (pMember == nullptr || std::fabs(pUnit->m_arrEffectL[0] + pUnit->m_arrEffectR[0]) >
		                               std::fabs(pMember->m_arrEffectL[0] + pMember->m_arrEffectR[0])))
			pMember = pUnit.get();
	ASSERT_NE(pMember, nullptr);
	CBridgeView layout;
	ASSERT_TRUE(layout.CreateEx(0, NULL, "layout", WS_POPUP, CRect(0, 0, g.cx, g.cy), NULL, 0));
	layout.Show2D(&scene);
	CPoint ptMember(static_cast<int>((pMember->m_dX1 + pMember->m_dX2) / 2), static_cast<int>(pMember->m_dY1));
	layout.DocToClient(ptMember);
	VIEWHITINFO hit;
	ASSERT_TRUE(layout.HitTest(ptMember, &hit));
	ASSERT_EQ(hit.nKind, VIEWHIT_MEMBER);
	ASSERT_EQ(hit.dwUnitNo, pMember->m_dwUnitNo);
	// Midspan: halfway between the moments at the ends, as the diagram is
	// drawn straight between them.
	CString strValue;
	strValue.Format("M = %.3f",
	                pMember->m_arrEffectL[0] + (pMember->m_arrEffectR[0] - pMember->m_arrEffectL[0]) * hit.dStation);
	CString strExpected = layout.FormatHitValues(hit);
	ASSERT_NE(strExpected.Find(strValue), -1) << strExpected.GetString();
	layout.DestroyWindow();

	XDo("mousemove --window " + std::to_string(view2D) + " " + std::to_string(ptMember.x) + " " +
	    std::to_string(ptMember.y));
	// The tip: a box of its pale paper right of and below the pointer.
	const RECT rcTip = {g.x + ptMember.x + 16, g.y + ptMember.y + 16, g.x + ptMember.x + 120, g.y + ptMember.y + 40};
	int nPaper = 0;
	for (int nTry = 0; nTry < 100 && nPaper < 1000; ++nTry)
	{
		PumpFor(50);
		const Screenshot shot = TakeScreenshot();
		nPaper = 0;
		for (int y = rcTip.top; y < rcTip.bottom; ++y)
			for (int x = rcTip.left; x < rcTip.right; ++x)
				nPaper += shot.At(x, y) == RGB(255, 255, 225) ? 1 : 0;
	}
	EXPECT_GE(nPaper, 1000) << "no tip beside the pointer";

	// A click puts the same values in the title bar, after the title.
	XDo("click 1");
	strExpected.Replace("\n", ", ");
	const std::string expected = "内力图 Internal forces | " + std::string(strExpected.GetString());
	std::string title;
	for (int nTry = 0; nTry < 100 && title != expected; ++nTry)
	{
		PumpFor(50);
		title = XDo("getwindowname " + std::to_string(view2D));
		if (!title.empty() && title.back() == '\n')
			title.pop_back();
	}
	EXPECT_EQ(title, expected);
	EXPECT_NE(title.find("Member "), std::string::npos);

	// Escape clears the selection, and the title is the view's again.
	XDo("windowfocus --sync " + std::to_string(view2D) + " key Escape");
	for (int nTry = 0; nTry < 100 && title != "内力图 Internal forces"; ++nTry)
	{
		PumpFor(50);
		title = XDo("getwindowname " + std::to_string(view2D));
		if (!title.empty() && title.back() == '\n')
			title.pop_back();
	}
	EXPECT_EQ(title, "内力图 Internal forces");
}

} // namespace
} // namespace disptest
