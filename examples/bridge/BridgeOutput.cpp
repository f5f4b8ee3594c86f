/*
 * Renders views to picture files and a print job, and runs two modal dialogs on injected keys. The
 * view exports hand the view to a ziz call, a device or a print job, and report failure as false
 * with a text in strError. The dialog runs first create a DialogDriver, whose idle handler types,
 * takes the picture and answers while the modal call blocks. The idle handler and the default
 * printer are installed for one run and removed after it.
 */
#include "BridgeOutput.h"

#include <afxwin.h>
#include <afxdialog.h>
#include <afxprint.h>

#include <functional>
#include <memory>
#include <utility>

#include <ziz/cairo_device.h>
#include <ziz/codepage.h>
#include <ziz/dc.h>
#include <ziz/desktop.h>
#include <ziz/input.h>
#include <ziz/printer.h>

#include "BridgeText.h"
#include "BridgeView.h"
#include "InputStringDlg.h"
#include "VNMessageBox.h"

namespace bridge
{

namespace
{

// The dialog's idle steps: type what a user types, then, once the dialog
// has taken it in, save its picture with the window's frame and answer it.
class DialogDriver
{
public:
	DialogDriver(std::string strPath, std::function<void(HWND)> type, std::function<void(HWND)> answer)
	    : m_strPath(std::move(strPath))
	    , m_type(std::move(type))
	    , m_answer(std::move(answer))
	{
		ziz::SetDialogIdleHandler([this](HWND hDlg) -> BOOL {
			// The counter moves on with each idle call, so the picture is taken one call after the
			// typing.
			switch (m_nStep++)
			{
			case 0:
				// The message box passes an empty function here, and calling that would throw.
				if (m_type)
					m_type(hDlg);
				return TRUE;
			case 1:
				m_bSaved = ziz::SaveFramedWindowPicture(hDlg, m_strPath.c_str()) != FALSE;
				if (!m_bSaved)
					m_strError = ziz::GetLastErrorReason();
				// Answered even when the picture failed; otherwise the modal call would go on
				// waiting.
				m_answer(hDlg);
				return TRUE;
			default:
				return FALSE;
			}
		});
	}
	// The handler captures this, so it must be gone before the object is.
	~DialogDriver() { ziz::SetDialogIdleHandler({}); }
	DialogDriver(const DialogDriver&) = delete;
	DialogDriver& operator=(const DialogDriver&) = delete;

	bool Saved() const { return m_bSaved; }
	// Why the picture was not saved; empty when it was or the dialog did not run.
	const std::string& Error() const { return m_strError; }

private:
	std::string m_strPath;
	std::function<void(HWND)> m_type;
	std::function<void(HWND)> m_answer;
	int m_nStep = 0;
	bool m_bSaved = false;
	std::string m_strError;
};

// Alt and a button's mnemonic letter, as a user picks a button by keyboard.
void PressMnemonic(UINT vk)
{
	ziz::InjectKeyDown(VK_MENU);
	ziz::InjectKeyPress(vk);
	ziz::InjectKeyUp(VK_MENU);
}

} // namespace

bool SaveViewPng(CBridgeView& view, const std::string& strPath, std::string& strError)
{
	if (ziz::SaveWindowPicture(view.GetSafeHwnd(), strPath.c_str()))
		return true;
	strError = ziz::GetLastErrorReason(); // "<path>: <reason>"
	return false;
}

bool SaveViewSvg(CBridgeView& view, const std::string& strPath, int cx, int cy, std::string& strError)
{
	auto pSvg = std::make_shared<ziz::SvgDevice>(strPath, cx, cy);
	{
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(pSvg));
		// OnDraw is called directly here, so the mapping that a paint or print would prepare first
		// has to be set up by hand.
		view.OnPrepareDC(&dc);
		view.OnDraw(&dc);
		::DeleteDC(dc.Detach());
	}
	// Finished only after the block above has deleted the DC, when no more drawing can reach the
	// device.
	if (pSvg->Finish() && pSvg->IsOk())
		return true;
	strError = "cannot write " + strPath + ": " + pSvg->Status();
	return false;
}

bool PrintViews(CBridgeView& first, CBridgeView& second, const std::string& strPath, std::string& strError)
{
	ziz::PrinterSetup setup;
	setup.name = "Bridge PDF";
	setup.paper = ziz::PaperFormat{297, 210, 600}; // A4 landscape
	setup.pdfPath = strPath;
	ziz::InstallDefaultPrinter(setup);

	CBridgeView* views[] = {&first, &second};
	CDC dc;
	dc.Attach(AfxCreateDC(ziz::GetDefaultPrinterDevNames(), ziz::GetDefaultPrinterDevMode()));
	BOOL bDone = FALSE;
	// Without a DC the job is skipped and bDone stays FALSE, which leads to the error return
	// below.
	if (dc.GetSafeHdc() != NULL)
	{
		CPrintInfo info;
		info.SetMinPage(1);
		info.SetMaxPage(2);
		// Page 1 is the first view and page 2 the second, matching the page range set above.
		auto viewOf = [&](CPrintInfo* pInfo) {
			return views[pInfo->m_nCurPage == 1 ? 0 : 1];
		};
		bDone = ziz::RunPrintJob(
		    &dc, &info, "Bridge", [&](CDC* pDC, CPrintInfo* pInfo) { viewOf(pInfo)->OnPrepareDC(pDC, pInfo); },
		    [&](CDC* pDC, CPrintInfo* pInfo) { viewOf(pInfo)->PrintPage(pDC, pInfo); });
		::DeleteDC(dc.Detach());
	}
	// The reason before anything else can change it.
	const std::string strReason = ziz::GetLastErrorReason();
	ziz::RemoveDefaultPrinter();
	if (bDone)
		return true;
	strError = "cannot print: " + strReason;
	return false;
}

bool RunMessageBox(const std::string& strPngPath, std::string& strAnswer, std::string& strError)
{
	// "是(&Y)" is the Yes button.
	DialogDriver driver(strPngPath, {}, [](HWND) { PressMnemonic('Y'); });
	// Blocks until the driver, which must already exist, has pressed Alt+Y.
	const int nResult = VNAfxMessageBox(AnsiText("是否保存对桥梁模型的修改？  Save the changes to the bridge model?"),
	                                    AnsiText("桥梁 Bridge"));
	// Indexed by the box's result: 1 reads "Yes", and a value outside 0 to 3 becomes "no answer".
	static const char* const kButtons[] = {"All", "Yes", "No", "Cancel"};
	strAnswer = nResult >= 0 && nResult < 4 ? kButtons[nResult] : "no answer";
	if (driver.Saved() && nResult >= 0)
		return true;
	strError = driver.Error().empty() ? "the message box did not run" : driver.Error();
	return false;
}

bool RunInputDialog(const std::string& strPngPath, std::string& strAnswer, std::string& strError)
{
	CInputStringDlg dlg(AnsiText("主梁 1"), AnsiText("请输入构件名称 (member name):"), EDITPROPERTY_TEXT,
	                    NOTIFYTYPE_NONE, NULL);
	DialogDriver driver(
	    strPngPath,
	    [](HWND) {
		    // Replace the selected text.
		    ziz::InjectText(ziz::Utf8ToAnsi("Girder G2").c_str());
	    },
	    [](HWND) { ziz::InjectKeyPress(VK_RETURN); });
	// Returns once the driver's Enter has closed the dialog; the typed name is read from dlg
	// afterwards.
	const INT_PTR nResult = dlg.DoModal();
	strAnswer = nResult == IDOK ? ziz::AnsiToUtf8(static_cast<const char*>(dlg.GetString())) : "cancelled";
	if (driver.Saved() && nResult == IDOK)
		return true;
	strError = driver.Error().empty() ? "the input dialog did not run" : driver.Error();
	return false;
}

} // namespace bridge
