// The sample host on the screen: the 2D and the 3D view of the bridge in two
// windows of the display. The arrow keys turn the 3D model, the wheel zooms
// about the cursor, a middle-button drag pans, the read-out follows the
// mouse, F2 renames a view's title, Ctrl+P prints both views through the
// print dialog, and closing the last window asks whether to save the
// pictures first. The value probe is on: a tip beside the pointer and the
// read-out show the member, support or load under it with its values; a
// click selects it (Ctrl+click adds, Escape clears) and puts its values in
// the window's title.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <afxdlgs.h>
#include <afxprint.h>

#include <ziz/cairo_device.h>
#include <ziz/dc.h>
#include <ziz/desktop.h>
#include <ziz/display.h>

#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeText.h"
#include "BridgeView.h"
#include "InputStringDlg.h"
#include "VNMessageBox.h"

namespace
{

// The sheet's labels are sized in pixels and its geometry follows the
// window: below about 1100 pixels across the labels run into each other, so
// the sheet gets the larger window and the model the room beside it.
constexpr SIZE kSheetWindow = {1120, 720};
constexpr SIZE kModelWindow = {760, 520};

// The answers of the four-button box.
enum
{
	kAnswerAll = 0,
	kAnswerYes = 1,
	kAnswerNo = 2,
	kAnswerCancel = 3
};

class CShowView;
std::vector<CShowView*>& Views()
{
	static std::vector<CShowView*> views;
	return views;
}
std::filesystem::path& OutputFolder()
{
	static std::filesystem::path folder;
	return folder;
}

class CShowView : public CBridgeView
{
public:
	CShowView(const char* pszFileName)
	    : m_strFileName(pszFileName)
	{
		Views().push_back(this);
	}

	BOOL CreateOnDisplay(LPCTSTR lpszTitle, int x, int y, SIZE size)
	{
		if (!CreateEx(0, NULL, lpszTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(CPoint(x, y), size), NULL, 0))
			return FALSE;
		SetTitle(lpszTitle);
		SetFocus();
		return TRUE;
	}

	// The view as a PNG picture of its client size, painted apart from the
	// screen.
	bool SavePicture()
	{
		CRect rc;
		GetClientRect(&rc);
		auto picture = std::make_shared<ziz::ImageDevice>(rc.Width(), rc.Height());
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(picture));
		OnPrepareDC(&dc);
		OnDraw(&dc);
		::DeleteDC(dc.Detach());
		const std::string path = (OutputFolder() / (m_strFileName + ".png")).string();
		const bool bSaved = picture->SavePng(path);
		std::printf(bSaved ? "wrote %s\n" : "cannot write %s\n", path.c_str());
		std::fflush(stdout);
		return bSaved;
	}

protected:
	// The clicked unit's values follow the view's title in the title bar;
	// with nothing clicked the title stands alone.
	void OnSelectionChanged(const CArray<INT_PTR, INT_PTR>& /*arrSelected*/, const VIEWHITINFO* pClicked) override
	{
		CString strValues = pClicked != NULL ? FormatHitValues(*pClicked) : CString();
		strValues.Replace("\n", ", ");
		SetWindowText(strValues.IsEmpty() ? m_strTitle : m_strTitle + " | " + strValues);
	}

	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
	{
		if (nChar == VK_F2)
			Rename();
		else if (nChar == 'P' && ::GetKeyState(VK_CONTROL) < 0)
			PrintBoth();
		else
			CBridgeView::OnKeyDown(nChar, nRepCnt, nFlags);
	}

	afx_msg void OnMButtonDown(UINT /*nFlags*/, CPoint point) { m_ptDrag = point; }

	// A middle-button drag pans by the kit's line steps, one for every few
	// pixels the mouse went, as the library's own drag does.
	afx_msg void OnMouseMove(UINT nFlags, CPoint point)
	{
		if ((nFlags & MK_MBUTTON) != 0)
		{
			const CSize moved = point - m_ptDrag;
			if (moved.cx >= kDragStep || moved.cx <= -kDragStep)
			{
				SendMessage(WM_HSCROLL, moved.cx > 0 ? SB_LINELEFT : SB_LINERIGHT, 0);
				m_ptDrag = point;
			}
			if (moved.cy >= kDragStep || moved.cy <= -kDragStep)
			{
				SendMessage(WM_VSCROLL, moved.cy > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
				m_ptDrag = point;
			}
		}
		CBridgeView::OnMouseMove(nFlags, point);
	}

	afx_msg void OnClose()
	{
		int nShown = 0;
		for (CShowView* pView : Views())
			nShown += pView->GetSafeHwnd() != NULL && pView->IsWindowVisible() ? 1 : 0;
		if (nShown > 1)
		{
			// The others stay; this one goes out of sight, ready to be saved.
			ShowWindow(SW_HIDE);
			return;
		}
		const int nAnswer = VNAfxMessageBox(bridge::AnsiText("关闭前保存图片吗？  Save the pictures before closing?"),
		                                    bridge::AnsiText("桥梁 Bridge"));
		if (nAnswer == kAnswerCancel || nAnswer < 0)
			return;
		if (nAnswer == kAnswerAll)
			for (CShowView* pView : Views())
				pView->SavePicture();
		else if (nAnswer == kAnswerYes)
			SavePicture();
		::PostQuitMessage(0);
	}

private:
	void Rename()
	{
		CInputStringDlg dlg(m_strTitle, bridge::AnsiText("请输入视图标题 (view title):"), EDITPROPERTY_TEXT,
		                    NOTIFYTYPE_NONE, this);
		if (dlg.DoModal() != IDOK)
			return;
		SetTitle(dlg.GetString());
		SetWindowText(dlg.GetString());
		Invalidate(FALSE);
	}

	// Both views, one page each, on the printer the print dialog chose.
	void PrintBoth()
	{
		CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION, this);
		if (dlg.DoModal() != IDOK)
			return;
		CDC dc;
		dc.Attach(dlg.GetPrinterDC());
		if (dc.GetSafeHdc() == NULL)
			return;
		CPrintInfo info;
		info.SetMinPage(1);
		info.SetMaxPage(2);
		auto viewOf = [](CPrintInfo* pInfo) {
			return Views()[pInfo->m_nCurPage == 1 ? 0 : 1];
		};
		const BOOL bDone = ziz::RunPrintJob(
		    &dc, &info, "Bridge", [&](CDC* pDC, CPrintInfo* pInfo) { viewOf(pInfo)->OnPrepareDC(pDC, pInfo); },
		    [&](CDC* pDC, CPrintInfo* pInfo) { viewOf(pInfo)->PrintPage(pDC, pInfo); });
		::DeleteDC(dc.Detach());
		std::printf(bDone ? "printed both views\n" : "printing failed\n");
	}

	static constexpr int kDragStep = 4;

	std::string m_strFileName;
	CPoint m_ptDrag;

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShowView, CBridgeView)
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MBUTTONDOWN()
ON_WM_CLOSE()
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv)
{
	OutputFolder() = argc > 1 ? argv[1] : "out";
	const std::string strError = ziz::OpenDisplay();
	if (!strError.empty())
	{
		std::fprintf(stderr, "bridge-show: %s\n", strError.c_str());
		return 1;
	}
	std::error_code ec;
	std::filesystem::create_directories(OutputFolder(), ec);

	const bridge::BridgeModel model;
	const bridge::BeamResult girder = bridge::SolveGirder(model);
	bridge::Scene2D scene2D(model, girder);
	bridge::Scene3D scene3D(model, girder);

	CShowView view2D("bridge-2d"), view3D("bridge-3d");
	if (!view2D.CreateOnDisplay(bridge::AnsiText("内力图 Internal forces"), 20, 40, kSheetWindow) ||
	    !view3D.CreateOnDisplay(bridge::AnsiText("三维模型 3D model"), 40 + kSheetWindow.cx, 40, kModelWindow))
	{
		std::fprintf(stderr, "bridge-show: cannot create the windows\n");
		return 1;
	}
	view2D.SetCoordFlag(1);
	view2D.SetProbe(TRUE);
	view2D.Show2D(&scene2D);
	view3D.SetCoordFlag(1);
	view3D.SetProbe(TRUE);
	view3D.Show3D(&scene3D);
	return AfxGetApp()->Run();
}
