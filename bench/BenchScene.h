// The scenes the benchmarks fit and draw: N members laid out as a grid of
// continuous beams, each member with two internal-force diagrams and all its
// labels, as a host fills them for a large bridge model.
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"

namespace bench
{
// The picture size of the repaint benchmarks.
constexpr int kImageWidth = 1920;
constexpr int kImageHeight = 1080;

// A view as a host derives it: a window of the picture size, and the fitted
// mapping (logical window and origin) that the host applies to its DCs.
class CBenchView : public CComponent2DGraphView
{
public:
	CBenchView() {}

	// The fitted mapping over the client area, as a host's OnPrepareDC sets
	// it, so that the view's own conversions and hit tests see what the
	// benchmarks' DCs show.
	void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;

	using CComponent2DGraphView::m_arr2DUnits;
	using CComponent2DGraphView::m_arr3DUnits;
	using CComponent2DGraphView::m_ptWindowOrg;
	using CComponent2DGraphView::m_sizeWindowExt;
	using CComponent2DGraphView::Set3DFlag;
	using CComponent2DGraphView::Set3DUnitsPosition;
};

// Owns a view with its window; destroys both at the end of its life.
class CViewHolder
{
public:
	CViewHolder(int cx = kImageWidth, int cy = kImageHeight);
	~CViewHolder();
	CViewHolder(const CViewHolder&) = delete;
	CViewHolder& operator=(const CViewHolder&) = delete;

	CBenchView& View() { return *m_pView; }

	// The view's fitted mapping on pDC (anisotropic, y up), the way a host's
	// OnPrepareDC sets it for its client area of cx x cy pixels.
	void PrepareDC(CDC* pDC, int cx = kImageWidth, int cy = kImageHeight);

private:
	CBenchView* m_pView;
};

// Where member i of n lies in the grid: column and row, and the grid's
// number of columns (wider than tall, like the picture).
struct GridCell
{
	int nColumn;
	int nRow;
};
int GridColumns(int nMembers);
GridCell CellOf(int nMember, int nColumns);

// The internal-force values of member i: diagram d at the start or end.
double EffectValue(int nMember, int nDiagram, bool bStart);

// A 2D member with two diagrams and its seven labels (number, both end
// numbers, a value at each end of each diagram).
std::unique_ptr<CDB2dUnit> Make2DMember(int nMember, int nColumns);

// A 3D member with two components, given as vectors, and the same labels.
std::unique_ptr<CDB3dUnit> Make3DMember(int nMember, int nColumns);

using Units2D = std::vector<std::unique_ptr<CDB2dUnit>>;
using Units3D = std::vector<std::unique_ptr<CDB3dUnit>>;

Units2D Make2DMembers(int nMembers);
Units3D Make3DMembers(int nMembers);

// The labels a host adds by name: member i's name, in Chinese ("第12跨主梁")
// or in ASCII of about the same width ("Span 12 girder").
enum class Script
{
	Ascii,
	Chinese
};
CString MemberName(int nMember, Script script);
// Adds to a 2D scene of nMembers members a numbered circle with the name of
// each member above its middle.
void Add2DNames(Units2D& units, int nMembers, Script script);
// Gives every 3D member its name as its caption.
void Set3DCaptions(Units3D& units, Script script);

// Lists the units in the view and fits them (Prepare2DData); the view is
// left in its 2D state.
void Fit2D(CBenchView& view, Units2D& units);
// Lists, fits (Prepare3DData) and orients the model at the default angles.
void Fit3D(CBenchView& view, Units3D& units);

// The colours of the two diagrams and the pens a host draws them with.
constexpr COLORREF kDiagramColour[2] = {RGB(200, 0, 0), RGB(0, 0, 200)};
constexpr COLORREF kAxisColour = RGB(0, 0, 0);
} // namespace bench
