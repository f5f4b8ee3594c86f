// What the picking and probe tests share: a host's view over a 400 x 300
// client with a mapping ten logical units a pixel, y up, the units it shows,
// and clicks injected into it.
#pragma once

#include "ViewTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

#include <ziz/desktop.h>
#include <ziz/input.h>

namespace pick_test
{
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A logical window ten units a pixel, y up, over the 400 x 300 client:
// logical (x, y) lies at pixel (x / 10, 300 - y / 10).
inline double LogicalX(double xPixel)
{
	return xPixel * 10;
}
inline double LogicalY(double yPixel)
{
	return (kHeight - yPixel) * 10;
}

// A host's view: the mapping above, clicks and keys routed to the view, its
// units and the overlay painted, and every selection notice recorded.
class CPickView : public CTestView
{
public:
	struct CNotice
	{
		std::vector<INT_PTR> arrSelected;
		bool bClicked;
		INT_PTR nClicked;
	};

	void OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/) override
	{
		pDC->SetMapMode(MM_ANISOTROPIC);
		pDC->SetWindowExt(4000, -3000);
		pDC->SetViewportExt(kWidth, kHeight);
		pDC->SetWindowOrg(0, 3000);
	}

	void OnDraw(CDC* pDC) override
	{
		for (INT_PTR i = 0; i < m_arr2DUnits.GetSize(); ++i)
			m_arr2DUnits.GetAt(i)->Draw(pDC, NULL, NULL, this);
		DrawOverlay(pDC);
	}

	std::vector<CNotice> m_notices;

protected:
	void OnSelectionChanged(const CArray<INT_PTR, INT_PTR>& arrSelected, const VIEWHITINFO* pClicked) override
	{
		CNotice notice{{}, pClicked != NULL, pClicked != NULL ? pClicked->nIndex : -1};
		for (INT_PTR i = 0; i < arrSelected.GetSize(); ++i)
			notice.arrSelected.push_back(arrSelected.GetAt(i));
		m_notices.push_back(notice);
	}

	DECLARE_MESSAGE_MAP()
};

struct CViewDeleter
{
	void operator()(CWnd* pWnd) const { DestroyTestWindow(pWnd); }
};
using ViewPtr = std::unique_ptr<CPickView, CViewDeleter>;

inline ViewPtr NewPickView()
{
	ViewPtr pView(new CPickView);
	CreateTestWindow(pView.get(), kWidth, kHeight);
	return pView;
}

// A 2D member between two client pixels, with its number.
inline std::unique_ptr<CDB2dUnit> Member(double x1, double y1, double x2, double y2, DWORD dwNo)
{
	auto pUnit = std::make_unique<CDB2dUnit>();
	pUnit->SetUnitType(UNIT2D_MEMBER);
	pUnit->SetUnitCoord(LogicalX(x1), LogicalY(y1), LogicalX(x2), LogicalY(y2));
	pUnit->SetUnitNumber(dwNo, 0, 0, 0, 0, 0);
	return pUnit;
}

inline std::unique_ptr<CDB2dUnit> Support(double x, double y, DWORD dwNo)
{
	auto pUnit = std::make_unique<CDB2dUnit>();
	pUnit->SetUnitType(UNIT2D_SUPPORT);
	pUnit->SetUnitCoord(LogicalX(x), LogicalY(y));
	pUnit->SetUnitNumber(dwNo, 0, 0, 0, 0, 0);
	return pUnit;
}

inline void SetEffects(CDB2dUnit& unit, std::vector<double> arrLeft, std::vector<double> arrRight)
{
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	for (size_t i = 0; i < arrLeft.size(); ++i)
	{
		arrL.Add(arrLeft[i]);
		arrR.Add(arrRight[i]);
		arrType.Add(1);
	}
	unit.SetUnitEffect(arrL, arrR, arrType);
}

inline void Click(CWnd& view, CPoint ptClient, bool bControl = false)
{
	CPoint ptScreen = ptClient;
	view.ClientToScreen(&ptScreen);
	if (bControl)
		ziz::InjectKeyDown(VK_CONTROL);
	ziz::InjectClick(ziz::MouseButton::Left, ptScreen.x, ptScreen.y);
	if (bControl)
		ziz::InjectKeyUp(VK_CONTROL);
	ziz::PumpMessages();
}

// Two members 10 pixels apart, a support on the end of the first, one on
// its own, a concentrated load, a text and a numbered circle.
struct CScene2D
{
	CScene2D()
	{
		units.push_back(Member(100, 100, 300, 100, 11));
		units.push_back(Member(100, 110, 300, 110, 12));
		units.push_back(Support(300, 100, 21));
		units.push_back(Support(50, 200, 22));
		auto pLoad = std::make_unique<CDB2dUnit>();
		pLoad->SetUnitType(UNIT2D_LOAD);
		pLoad->SetUnitLoad(0, LogicalX(200), LogicalY(50), 0, 0, 0, -25.0, 0, 0);
		pLoad->SetUnitNumber(31, 0, 0, 0, 0, 0);
		units.push_back(std::move(pLoad));
		auto pText = std::make_unique<CDB2dUnit>();
		pText->SetUnitType(UNIT2D_TEXT);
		pText->SetTextAttr(LogicalX(350), LogicalY(250), CString("span 1"), RGB(0, 0, 0), 0);
		units.push_back(std::move(pText));
		auto pCircle = std::make_unique<CDB2dUnit>();
		pCircle->SetUnitType(UNIT2D_CIRCLETEXT);
		pCircle->SetTextAttr(LogicalX(350), LogicalY(150), CString("P1"), RGB(0, 0, 0), 0);
		pCircle->SetUnitNumber(0, 0, 0, 0, 0, 1);
		units.push_back(std::move(pCircle));
		// Members without a place on the screen: beyond any float, and not
		// a number. They are never hit and move nothing else.
		units.push_back(Member(100, 100, 1e300, 1e300, 41));
		units.push_back(Member(std::nan(""), 100, 300, 100, 42));
	}

	void ShowIn(CComponent2DGraphView& view)
	{
		for (auto& pUnit : units)
			view.Add2DObject(pUnit.get());
	}

	std::vector<std::unique_ptr<CDB2dUnit>> units;
};

} // namespace pick_test
