// CBridgeView: the sample's view, derived from the library's graph view.
//
// It routes the messages it wants handled (keys, double click, wheel and
// erasing to the library's handlers; mouse moves to its own read-out),
// applies a mapping in OnPrepareDC (the kit's document mapping in 2D, the
// fitted logical window in 3D) and paints in OnDraw: the paper, the kit's
// objects, the units the kit does not show, the axis indicator in 3D, its
// title and coordinate read-out, and on screen the selection and the value
// probe's tip over it all; into a DXF drawing each part goes on
// its layer (BridgeDxf.h).
#pragma once

#include <afxwin.h>

#include <vector>

#include "Component2DGraphView.h"

namespace bridge
{
class Scene2D;
class Scene3D;
} // namespace bridge

class CBridgeView : public CComponent2DGraphView
{
public:
	CBridgeView();
	virtual ~CBridgeView();

	// A visible top-level window of cx x cy client pixels with the focus.
	BOOL CreateHeadless(LPCTSTR lpszName, int cx, int cy);

	// Lists the scene's units and fits them; the scene must outlive the view.
	void Show2D(const bridge::Scene2D* pScene);
	// Lists, fits and turns the 3D units about the middle of the model.
	void Show3D(const bridge::Scene3D* pScene);

	// One printed page: the view's own printing step.
	void PrintPage(CDC* pDC, CPrintInfo* pInfo) { OnPrint(pDC, pInfo); }

	const CString& GetCoordText() const { return m_strCoord; }
	double GetAngleY() const { return m_dAngleY; }

	void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
	void OnDraw(CDC* pDC) override;
	// The probe's names: M and V by the band (2D) or the kind (3D) of the
	// member, R for a support's reaction, q or P for a distributed or
	// concentrated load.
	void GetProbeValueText(const VIEWHITINFO& hit, int nValue, CString& strName, CString& strUnit) override;

protected:
	// The scene's own painting of the 3D units, which the fit measures.
	void Draw3DUnits(CDC* pDC) override;
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);

private:
	int LabelPixels(CDC* pDC);
	void PaintAxisOnPaper(CDC* pDC);
	void PaintLegendOnPaper(CDC* pDC);
	void PaintPaper(CDC* pDC);
	void PaintKitObjects(CDC* pDC);
	void PaintKitObjectsOnLayers(CDC* pDC);
	void PaintHeading(CDC* pDC);
	void ApplyFittedWindow(CDC* pDC);

	const bridge::Scene2D* m_pScene2D;
	const bridge::Scene3D* m_pScene3D;
	// The DXF layer of each kit object, in the kit's order.
	std::vector<const char*> m_kitLayers;

	DECLARE_MESSAGE_MAP()
};
