// A two-span continuous beam, 2 x 6 m in millimetres, under 10 kN/m on both
// spans, with its bending moment (on the tension side) and shear force and a
// Chinese title: written to beam.png, beam.svg, beam.dxf and printed to
// beam.pdf. Written from the headers' comments alone.
#include "ZIZevovo.h"
#include <afxprint.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>
#include <ziz/dxf_device.h>
#include <ziz/printer.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int kWidth = 900;
constexpr int kHeight = 400;
constexpr double kSpan = 6000;                              // mm
constexpr double kLoad = 10;                                // kN/m, downward
constexpr int kStations = 8;                                // segments per span: the moment is a parabola
constexpr double kReactionA = 3 * kLoad * kSpan / 1000 / 8; // kN, outer supports

// Moment (kN m, sagging positive) and shear (kN) at x mm from the left end;
// the beam is symmetric about the middle support.
double Moment(double dX)
{
	const double x = (dX <= kSpan ? dX : 2 * kSpan - dX) / 1000;
	return kReactionA * x - kLoad * x * x / 2;
}

double Shear(double dX)
{
	const double x = (dX <= kSpan ? dX : 2 * kSpan - dX) / 1000;
	const double v = kReactionA - kLoad * x;
	return dX <= kSpan ? v : -v;
}

} // namespace

class CBeamView : public CComponent2DGraphView
{
public:
	using CComponent2DGraphView::OnPrint;
	virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL)
	{
		CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
		ApplyDocumentMapping(pDC); // unit coordinates follow the kit's zoom and pan
	}
	virtual void OnDraw(CDC* pDC)
	{
		const BOOL bPaper = pDC->IsPrinting();
		if (!bPaper)
		{
			CRect rc;
			GetClientRect(&rc);
			pDC->DPtoLP(&rc);
			pDC->FillSolidRect(&rc, RGB(255, 255, 255)); // the view paints no paper
		}
		CGraphWnd::OnDraw(pDC); // the kit's objects: the title
		pDC->SetBkMode(TRANSPARENT);
		pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
		CFont font;
		font.CreatePointFont(90, "Arial", pDC);
		CFont* pOldFont = pDC->SelectObject(&font);
		CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
		CPen penMoment(PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(200, 0, 0));
		CPen penShear(bPaper ? PS_DASH : PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(0, 140, 0));
		for (auto& pUnit : m_moment)
			pUnit->Draw(pDC, &penAxis, &penMoment, 1, this);
		for (auto& pUnit : m_shear)
			pUnit->Draw(pDC, &penAxis, &penShear, 1, this);
		for (auto& pUnit : m_others)
			pUnit->Draw(pDC, &penAxis, NULL, 0, this);
		pDC->SelectObject(pOldFont);
	}

	// One member per station interval and diagram, so that each diagram
	// writes its own values where they matter.
	void AddMember(std::vector<std::unique_ptr<CDB2dUnit>>& units, double dX1, double dX2, double dValue1,
	               double dValue2, int nCode, BOOL bStartValue, BOOL bEndValue)
	{
		CArray<double, double> arrL, arrR;
		CArray<int, int> arrType;
		arrL.Add(dValue1), arrR.Add(dValue2), arrType.Add(nCode);
		auto pUnit = std::make_unique<CDB2dUnit>();
		pUnit->SetUnitType(UNIT2D_MEMBER);
		pUnit->SetUnitCoord(dX1, 0, dX2, 0);
		pUnit->SetUnitEffect(arrL, arrR, arrType);
		pUnit->SetKDrawFlag(0), pUnit->SetHLDrawFlag(0), pUnit->SetHRDrawFlag(0); // yellow: not on white
		pUnit->SetELDrawFlag(bStartValue), pUnit->SetERDrawFlag(bEndValue);
		Add2DObject(pUnit.get());
		units.push_back(std::move(pUnit));
	}
	CDB2dUnit& AddOther(UNIT2DTYPE nType)
	{
		m_others.push_back(std::make_unique<CDB2dUnit>());
		m_others.back()->SetUnitType(nType);
		return *m_others.back();
	}

	std::vector<std::unique_ptr<CDB2dUnit>> m_moment, m_shear, m_others;
	CDB2dUnit m_title;
};

namespace
{

void Build(CBeamView& view)
{
	const double dStep = kSpan / kStations;
	for (int i = 0; i < 2 * kStations; i++)
	{
		const double x1 = i * dStep, x2 = (i + 1) * dStep;
		// Moment on the tension side (code 3: sagging below); values at the
		// supports and at the largest sagging moment, 3/8 of a span from an
		// outer support (the end of interval 2 and the start of interval 13).
		view.AddMember(view.m_moment, x1, x2, Moment(x1), Moment(x2), 3, i == 13, i == 2 || i == 7);
		// Shear (code 0: positive above); the shear jumps at the middle
		// support, so the second span starts from its own value.
		const double v1 = i == kStations ? -Shear(kSpan) : Shear(x1);
		view.AddMember(view.m_shear, x1, x2, v1, Shear(x2), 0, i == 0 || i == kStations,
		               i == kStations - 1 || i == 2 * kStations - 1);
	}
	for (int i = 0; i < 2; i++) // 10 kN/m down on each span
		view.AddOther(UNIT2D_LOAD).SetUnitLoad(1, i * kSpan, 0, (i + 1) * kSpan, 0, 0, -kLoad, 0, 0);
	const char* pszNames[] = {"A", "B", "C"};
	for (int i = 0; i < 3; i++)
	{
		// The supports have no symbol: a host draws its own, here a triangle
		// under each one and its name in a circle.
		CArray<double, double> arrX, arrY;
		const double x = i * kSpan;
		arrX.Add(x), arrY.Add(0), arrX.Add(x - 250), arrY.Add(-400), arrX.Add(x + 250), arrY.Add(-400);
		arrX.Add(x), arrY.Add(0);
		CDB2dUnit& support = view.AddOther(UNIT2D_POLYLINE);
		support.SetUnitCoord(arrX, arrY);
		support.SetLineAttr(PS_SOLID, 0, RGB(0, 0, 0));
		view.AddOther(UNIT2D_CIRCLETEXT).SetTextAttr(x, -1000, pszNames[i], RGB(0, 0, 0), TA_CENTER);
	}
	view.m_title.SetUnitType(UNIT2D_TEXT);
	view.m_title.SetTextAttr(0, 1800, "两跨连续梁：弯矩 M (kN·m)，剪力 V (kN)，q = 10 kN/m", RGB(0, 0, 0),
	                         TA_LEFT | TA_BASELINE);
	view.Add2DObject(&view.m_title);
}

// Paints the view on a DC over `device` as it paints its window.
bool PaintOn(CBeamView& view, const std::shared_ptr<ziz::Device>& device)
{
	CDC dc;
	if (!dc.Attach(ziz::CreateDeviceDC(device)))
		return false;
	view.OnPrepareDC(&dc);
	if (auto pDxf = std::dynamic_pointer_cast<ziz::DxfDevice>(device))
	{
		// Objects drawn in pixels (arrows, circles) back to millimetres.
		ziz::PageTransform page;
		if (!ziz::GetPageTransform(dc.GetSafeHdc(), &page))
			return false;
		pDxf->SetDrawingMapping(page);
	}
	view.OnDraw(&dc);
	::DeleteDC(dc.Detach());
	return true;
}

} // namespace

int main()
{
	CBeamView view;
	if (!view.CreateEx(0, NULL, "beam", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), NULL, 0))
		return 1;
	Build(view);
	if (!view.FitAllUnits(70) || !view.SetDiagramHeight(60))
		return 2;

	auto png = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	if (!PaintOn(view, png) || !png->SavePng("beam.png"))
		return std::fprintf(stderr, "beam.png: %s\n", png->Status().c_str()), 3;
	auto svg = std::make_shared<ziz::SvgDevice>("beam.svg", kWidth, kHeight);
	if (!PaintOn(view, svg) || !svg->Finish())
		return std::fprintf(stderr, "beam.svg: %s\n", svg->Status().c_str()), 4;
	auto dxf = std::make_shared<ziz::DxfDevice>("beam.dxf", kWidth, kHeight); // mm, as the units
	if (!PaintOn(view, dxf) || !dxf->Finish())
		return std::fprintf(stderr, "beam.dxf: %s\n", dxf->Status().c_str()), 5;

	ziz::PrinterSetup setup; // A4 portrait, 600 dpi, to a PDF
	setup.pdfPath = "beam.pdf";
	ziz::InstallDefaultPrinter(setup);
	CDC dcPrinter;
	dcPrinter.Attach(AfxCreateDC(ziz::GetDefaultPrinterDevNames(), ziz::GetDefaultPrinterDevMode()));
	CPrintInfo info;
	info.SetMaxPage(1);
	const BOOL bPrinted = ziz::RunPrintJob(
	    &dcPrinter, &info, "beam", [&](CDC* pDC, CPrintInfo* pInfo) { view.OnPrepareDC(pDC, pInfo); },
	    [&](CDC* pDC, CPrintInfo* pInfo) { view.OnPrint(pDC, pInfo); });
	::DeleteDC(dcPrinter.Detach());
	return bPrinted ? 0 : 6;
}
