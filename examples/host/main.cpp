// A portal frame in millimetres with its bending moment and shear diagrams
// and a load: painted to frame.png, checked on a record device, printed.
#include "ZIZevovo.h"
#include <afxprint.h>
#include <ziz/printer.h>

class CFrameView : public CComponent2DGraphView
{
public:
	using CComponent2DGraphView::OnPrint; // the view's printing step
	virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL)
	{
		CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
		ApplyDocumentMapping(pDC); // units in mm follow the kit's zoom and pan
	}
	virtual void OnDraw(CDC* pDC)
	{
		const BOOL bPaper = pDC->IsPrinting();
		CRect rc;
		GetClientRect(&rc);
		pDC->DPtoLP(&rc);
		if (!bPaper)
			pDC->FillSolidRect(&rc, RGB(255, 255, 255)); // the view erases nothing
		CGraphWnd::OnDraw(pDC);                          // the kit's objects: the title
		pDC->SetBkMode(TRANSPARENT);                     // labels without boxes
		CFont font;
		font.CreatePointFont(90, "Arial", pDC); // 9 pt labels, on screen and paper
		CFont* pOldFont = pDC->SelectObject(&font);
		CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
		CPen pens[2]; // one per diagram: moment, shear; on paper by line style
		pens[0].CreatePen(PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(200, 0, 0));
		pens[1].CreatePen(bPaper ? PS_DASH : PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(0, 140, 0));
		// Each unit's Draw with the pens and their count; on all cores in a
		// window's paint (a long list), one after another elsewhere.
		DrawUnits(pDC, m_units, 5, &penAxis, pens, 2);
		pDC->SelectObject(pOldFont);
	}
	CDB2dUnit m_units[5]; // two columns, the beam in two halves, the load
	CDB2dUnit m_title;
};

int main()
{
	CFrameView view;
	if (!view.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), NULL, 0))
		return 1;
	const double xy[4][4] = {{0, 0, 0, 4000}, {0, 4000, 3000, 4000}, {3000, 4000, 6000, 4000}, {6000, 4000, 6000, 0}};
	const double m[4][2] = {{0, -40}, {-40, 50}, {50, -40}, {-40, 0}}; // kN m
	const double v[4][2] = {{-10, -10}, {30, 0}, {0, -30}, {10, 10}};  // kN
	for (int i = 0; i < 4; i++)
	{
		CArray<double, double> arrL, arrR;
		CArray<int, int> arrType;
		arrL.Add(m[i][0]), arrR.Add(m[i][1]), arrType.Add(3); // 0: moment, tension side
		arrL.Add(v[i][0]), arrR.Add(v[i][1]), arrType.Add(0); // 1: shear
		CDB2dUnit& member = view.m_units[i];
		member.SetUnitType(UNIT2D_MEMBER);
		member.SetUnitCoord(xy[i][0], xy[i][1], xy[i][2], xy[i][3]);
		member.SetUnitEffect(arrL, arrR, arrType);
		member.SetKDrawFlag(0), member.SetHLDrawFlag(0), member.SetHRDrawFlag(0); // no numbers
		member.SetELDrawFlag(i == 1), member.SetERDrawFlag(i == 1 || i == 2);     // values on the beam
	}
	view.m_units[4].SetUnitType(UNIT2D_LOAD); // 10 kN/m down on the beam
	view.m_units[4].SetUnitLoad(1, 0, 4000, 6000, 4000, 0, -10, 0, 0);
	view.m_title.SetUnitType(UNIT2D_TEXT);
	view.m_title.SetTextAttr(0, -400, "Portal frame: M (kN m), V (kN)", RGB(0, 0, 0), TA_LEFT | TA_TOP);
	for (CDB2dUnit& unit : view.m_units)
		view.Add2DObject(&unit); // the host keeps owning its units
	view.Add2DObject(&view.m_title);
	if (!view.FitAllUnits(60) || !view.SetDiagramHeight(45)) // pixels
		return 2;
	// Labels that would cover each other or a line move or are left out; the
	// extreme values stay, with a leader line when they must stand off.
	view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLACED | CComponent2DGraphView::LABELS_EXTREMES_REQUIRED);
	if (!ziz::SaveWindowPicture(view.GetSafeHwnd(), "frame.png"))
		return 3;

	CRecordDC dcRecord(800, 600); // what painting draws, checked on a record device
	view.OnPrepareDC(&dcRecord);
	view.OnDraw(&dcRecord);
	for (const ziz::Record& r : dcRecord.GetRecords())
		for (const ziz::DevicePoint& pt : r.points.device)
			if (pt.x < 0 || pt.y < 0 || pt.x > 800 || pt.y > 600)
				return 4;

	ziz::PrinterSetup setup; // A4 portrait, 600 dpi, to a PDF
	setup.pdfPath = "frame.pdf";
	ziz::InstallDefaultPrinter(setup);
	CDC dcPrinter;
	dcPrinter.Attach(AfxCreateDC(ziz::GetDefaultPrinterDevNames(), ziz::GetDefaultPrinterDevMode()));
	CPrintInfo info;
	info.SetMaxPage(1);
	const BOOL bPrinted = ziz::RunPrintJob(
	    &dcPrinter, &info, "frame", [&](CDC* pDC, CPrintInfo* pInfo) { view.OnPrepareDC(pDC, pInfo); },
	    [&](CDC* pDC, CPrintInfo* pInfo) { view.OnPrint(pDC, pInfo); });
	::DeleteDC(dcPrinter.Detach());
	return bPrinted ? 0 : 5;
}
