// The sample host: solves the bridge and writes its pictures, the printed
// views and the dialogs into the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <ziz/desktop.h>
#include <ziz/input.h>

#include "BridgeDxf.h"
#include "BridgeModel.h"
#include "BridgeOutput.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeText.h"
#include "BridgeView.h"

namespace
{

// Runs one straight pass from a single solved girder: its result feeds a 2D and a 3D scene, each
// scene is shown in a view, and the views are then exported in several formats. Views keep their
// state between exports, so the order of the steps decides what later pictures show. The first
// step that fails ends the run through Fail; files already written stay in the folder, but their
// closing list is not printed.
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1000;
constexpr int kSmallWidth = 800;
constexpr int kSmallHeight = 500;
constexpr int kTurnFrames = 3;
constexpr int kKeysPerFrame = 4; // 10 degrees a frame

// Returns the exit code 1 so that a caller can report and leave in one statement; wrong usage
// exits with 2 instead.
int Fail(const std::string& strMessage)
{
	std::fprintf(stderr, "bridge: %s\n", strMessage.c_str());
	return 1;
}

// Reads the size back from disk, so call it only after the file is written. An unreadable size is
// shown as 0 bytes rather than throwing.
std::string Describe(const std::filesystem::path& path, const char* pszWhat)
{
	std::error_code ec;
	const auto nBytes = std::filesystem::file_size(path, ec);
	return path.string() + "  (" + pszWhat + ", " + std::to_string(ec ? 0 : nBytes) + " bytes)";
}

// Takes client pixels and converts them, because the mouse is injected in screen coordinates.
// Pumping before returning lets the view handle the move, so a picture saved next shows the new
// read-out.
void MoveMouse(CBridgeView& view, int x, int y)
{
	CPoint pt(x, y);
	view.ClientToScreen(&pt);
	ziz::InjectMouseMove(pt.x, pt.y);
	ziz::PumpMessages();
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
		return 2;
	}
	const std::filesystem::path out = argv[1];
	std::error_code ec;
	std::filesystem::create_directories(out, ec);
	// The error code is tested, not the return value, which is also false when the folder already
	// exists.
	if (ec)
		return Fail("cannot create " + out.string() + ": " + ec.message());

	const bridge::BridgeModel model;
	const bridge::BeamResult girder = bridge::SolveGirder(model);
	std::printf("One girder, self-weight + lane load + vehicle:\n");
	for (size_t i = 0; i < girder.supports.size(); ++i)
		std::printf("  support at %5.1f m: M = %10.1f kN m, R = %8.1f kN\n", girder.supports[i],
		            girder.MomentAt(girder.supports[i]), girder.reactions[i]);
	std::printf("  largest sagging moment %.1f kN m, largest hogging moment %.1f kN m\n", girder.MaxMoment(),
	            girder.MinMoment());

	std::vector<std::string> written;
	std::string strError;
	const std::string size = std::to_string(kPictureWidth) + " x " + std::to_string(kPictureHeight) + " px";

	// 2D: the force diagrams, with the read-out of a point over the middle span.
	bridge::Scene2D scene2D(model, girder);
	// Declared after its scene and therefore destroyed before it, as Show2D requires.
	CBridgeView view2D;
	if (!view2D.CreateHeadless("bridge-2d", kPictureWidth, kPictureHeight))
		return Fail("cannot create the 2D view window");
	view2D.SetTitle(bridge::AnsiText("内力图 Internal forces  M (kN·m), V (kN)"));
	view2D.SetCoordFlag(1);
	view2D.Show2D(&scene2D);
	// Points at client pixel (800, 333). It follows Show2D so that the read-out uses the fitted
	// mapping.
	MoveMouse(view2D, kPictureWidth / 2, kPictureHeight / 3);
	if (!bridge::SaveViewPng(view2D, (out / "bridge-2d.png").string(), strError))
		return Fail(strError);
	written.push_back(Describe(out / "bridge-2d.png", size.c_str()));
	if (!bridge::SaveViewSvg(view2D, (out / "bridge-2d.svg").string(), kPictureWidth, kPictureHeight, strError))
		return Fail(strError);
	written.push_back(Describe(out / "bridge-2d.svg", size.c_str()));
	// Subtracting two mapped points cancels any offset and leaves the model length of one scene
	// unit: a mapping of 0.01x + 5 would give 0.01.
	if (!bridge::SaveViewDxf(view2D, (out / "bridge-2d.dxf").string(), kPictureWidth, kPictureHeight,
	                         bridge::MetresOptions(scene2D.ToModelX(1) - scene2D.ToModelX(0)), strError))
		return Fail(strError);
	written.push_back(Describe(out / "bridge-2d.dxf", "DXF for CAD, metres"));

	// The sheet at 800 x 500, its labels placed as the sample shows them and
	// plain, each where its unit writes it.
	{
		CBridgeView viewSmall;
		if (!viewSmall.CreateHeadless("bridge-2d-small", kSmallWidth, kSmallHeight))
			return Fail("cannot create the small 2D view window");
		viewSmall.SetTitle(bridge::AnsiText("内力图 Internal forces  M (kN·m), V (kN)"));
		viewSmall.Show2D(&scene2D);
		const std::string sizeSmall = std::to_string(kSmallWidth) + " x " + std::to_string(kSmallHeight) + " px";
		// Read before the loop changes it, so the placed pass uses the view's own setting.
		const UINT nPlaced = viewSmall.GetLabelPlacement();
		for (const bool bPlaced : {true, false})
		{
			viewSmall.SetLabelPlacement(bPlaced ? nPlaced : UINT(CComponent2DGraphView::LABELS_PLAIN));
			const std::string name = std::string("bridge-2d-800x500-") + (bPlaced ? "placed" : "plain") + ".png";
			if (!bridge::SaveViewPng(viewSmall, (out / name).string(), strError))
				return Fail(strError);
			// The joined text is a temporary that lives until the statement ends, long enough for
			// Describe to copy it.
			written.push_back(Describe(out / name, (sizeSmall + (bPlaced ? ", labels placed" : ", plain")).c_str()));
		}
	}

	// 3D: the same bridge turned, then turned further by the arrow keys.
	bridge::Scene3D scene3D(model, girder);
	CBridgeView view3D;
	if (!view3D.CreateHeadless("bridge-3d", kPictureWidth, kPictureHeight))
		return Fail("cannot create the 3D view window");
	view3D.SetTitle(bridge::AnsiText("三维模型 3D model  M (kN·m), V (kN), R (kN)"));
	view3D.SetCoordFlag(1);
	view3D.Show3D(&scene3D);
	MoveMouse(view3D, kPictureWidth / 3, kPictureHeight / 2);
	if (!bridge::SaveViewPng(view3D, (out / "bridge-3d.png").string(), strError))
		return Fail(strError);
	written.push_back(Describe(out / "bridge-3d.png", size.c_str()));
	if (!bridge::SaveViewDxf(view3D, (out / "bridge-3d.dxf").string(), kPictureWidth, kPictureHeight,
	                         ziz::DxfOptions{1.0, ziz::DxfUnits::Unitless}, strError))
		return Fail(strError);
	written.push_back(Describe(out / "bridge-3d.dxf", "DXF for CAD, projected, fitted units"));
	// The view is not reset between frames, so the turns add up to 12 key presses. The pointer
	// moves too, to x = 613, 693 and 773.
	for (int nFrame = 1; nFrame <= kTurnFrames; ++nFrame)
	{
		// Key presses go to the window with the focus, so the view takes it before they are
		// injected.
		view3D.SetFocus();
		for (int i = 0; i < kKeysPerFrame; ++i)
			ziz::InjectKeyPress(VK_LEFT);
		MoveMouse(view3D, kPictureWidth / 3 + 80 * nFrame, kPictureHeight / 2);
		const std::string name = "bridge-3d-turn-" + std::to_string(nFrame) + ".png";
		if (!bridge::SaveViewPng(view3D, (out / name).string(), strError))
			return Fail(strError);
		written.push_back(Describe(out / name, size.c_str()));
	}

	// Receives the 3D view as the last frame left it, not as bridge-3d.png shows it.
	if (!bridge::PrintViews(view2D, view3D, (out / "bridge.pdf").string(), strError))
		return Fail(strError);
	written.push_back(Describe(out / "bridge.pdf", "2 pages, A4 landscape, 600 dpi"));

	std::string strAnswer;
	if (!bridge::RunMessageBox((out / "messagebox.png").string(), strAnswer, strError))
		return Fail(strError);
	// Records the answer now, because the input dialog reuses strAnswer.
	written.push_back(Describe(out / "messagebox.png", ("answered " + strAnswer).c_str()));
	if (!bridge::RunInputDialog((out / "input.png").string(), strAnswer, strError))
		return Fail(strError);
	written.push_back(Describe(out / "input.png", ("entered \"" + strAnswer + "\"").c_str()));

	std::printf("Wrote:\n");
	for (const std::string& line : written)
		std::printf("  %s\n", line.c_str());
	return 0;
}
