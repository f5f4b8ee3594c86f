// Hosts' painting mistakes through a window's WM_PAINT: 2D and 3D units of
// any kind (non-finite coordinates, uneven arrays) painted by the view's
// OnDraw with NULL or short pen arrays, a NULL view or a NULL DC, chosen per
// call, and the axis indicator projected and drawn with a NULL DC or view. Every call that gets
// a DC must leave it as it found it; an exception a unit raises (the
// documented one for uneven arrays) is reported by the window-procedure
// dispatch, which validates the window, and the next paint goes on.
//
// Input: the number of 2D and 3D units, a program per unit ending with 0xFF,
// the paint program OnDraw reads its choices from, then view operations.
#include "FuzzArrays.h"
#include "FuzzDCState.h"
#include "FuzzView.h"

#include <memory>
#include <string>
#include <vector>

#include "3dAxis.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"

ZIZ_FUZZ_VIEW_MESSAGE_MAP()

namespace
{

// The application's handler: the dispatch may hand it only what the library
// documents (CInvalidArgException from uneven arrays); it reports and
// validates as the default does.
class CFuzzApp : public CWinApp
{
public:
	LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override
	{
		FUZZ_CHECK(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
		return CWinApp::ProcessWndProcException(e, pMsg);
	}
};
CFuzzApp g_app;

void FillUnit2D(CFuzzInput& in, CDB2dUnit& unit)
{
	for (int nStep = 0; nStep < 32 && !in.IsEmpty(); ++nStep)
	{
		const std::uint8_t nOp = in.Byte();
		if (nOp == 0xFF)
			return;
		switch (nOp % 8)
		{
		case 0:
			unit.SetUnitType(static_cast<UNIT2DTYPE>(in.Choice(10)));
			break;
		case 1: {
			const double dX1 = in.Double(), dY1 = in.Double(), dX2 = in.Double();
			unit.SetUnitCoord(dX1, dY1, dX2, in.Double());
			break;
		}
		case 2: {
			double dQuad[8];
			ReadDoubles(in, dQuad, 8);
			unit.SetUnitCoord(dQuad);
			unit.EnableFilled(in.Byte() & 1);
			break;
		}
		case 3:
			// Written directly, so the lengths may differ.
			FillDoubles(in, unit.m_arrPolyX, ArrayLength(in));
			FillDoubles(in, unit.m_arrPolyY, ArrayLength(in));
			break;
		case 4:
			FillDoubles(in, unit.m_arrEffectL, ArrayLength(in));
			FillDoubles(in, unit.m_arrEffectR, ArrayLength(in));
			FillInts(in, unit.m_arrEffectType, ArrayLength(in));
			break;
		case 5: {
			const int nLoadType = in.Choice(4);
			double d[8];
			ReadDoubles(in, d, 8);
			unit.SetUnitLoad(nLoadType, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
			break;
		}
		case 6: {
			const double dX = in.Double(), dY = in.Double();
			unit.SetTextAttr(dX, dY, CString("t"), in.Raw32(), in.Choice(32));
			unit.SetUnitNumber(in.Raw32(), in.Raw32(), in.Raw32(), 0, 0, in.Byte() & 1);
			break;
		}
		default:
			unit.SetUnitLabelFlag(in.Byte() & 1);
			unit.SetKDrawFlag(in.Byte() & 1);
			unit.SetELDrawFlag(in.Byte() & 1);
			unit.SetERDrawFlag(in.Byte() & 1);
			break;
		}
	}
}

void FillUnit3D(CFuzzInput& in, CDB3dUnit& unit)
{
	for (int nStep = 0; nStep < 32 && !in.IsEmpty(); ++nStep)
	{
		const std::uint8_t nOp = in.Byte();
		if (nOp == 0xFF)
			return;
		switch (nOp % 7)
		{
		case 0:
			unit.m_nUnitType = static_cast<UNIT3DTYPE>(in.Choice(9));
			break;
		case 1: {
			double d[6];
			ReadDoubles(in, d, 6);
			unit.SetUnitCoord(d[0], d[1], d[2], d[3], d[4], d[5]);
			break;
		}
		case 2: {
			double dCorner[4][3];
			ReadDoubles(in, &dCorner[0][0], 12);
			unit.SetUnitCoord(dCorner);
			break;
		}
		case 3:
			FillDoubles(in, unit.m_arrPolyX, ArrayLength(in));
			FillDoubles(in, unit.m_arrPolyY, ArrayLength(in));
			FillDoubles(in, unit.m_arrPolyZ, ArrayLength(in));
			break;
		case 4:
			FillDoubles(in, unit.m_arrEffectL, ArrayLength(in));
			FillDoubles(in, unit.m_arrEffectR, ArrayLength(in));
			FillInts(in, unit.m_arrEffectType, ArrayLength(in));
			unit.AddEffectColor(in.Raw32(), in.Byte() & 1);
			break;
		case 5:
			unit.m_nLoadType = in.Choice(3);
			unit.m_dLoad1 = in.Double();
			unit.m_dLoad2 = in.Double();
			unit.m_dLoadAngle = in.Double();
			unit.m_dBarBaseY = in.Double();
			break;
		default:
			unit.m_bDrawEL = in.Byte() & 1;
			unit.m_bDrawER = in.Byte() & 1;
			unit.m_bDrawK = in.Byte() & 1;
			unit.m_bDrawUnitText = in.Byte() & 1;
			unit.m_strUnitText = "u";
			break;
		}
	}
}

// A host's view whose painting takes every choice from a program of bytes,
// read round and round.
class CPaintView : public CFuzzView
{
public:
	std::vector<std::unique_ptr<CDB2dUnit>>* m_pUnits2D = nullptr;
	std::vector<std::unique_ptr<CDB3dUnit>>* m_pUnits3D = nullptr;
	std::string m_strProgram;
	C3dAxis m_axis;
	int m_nPaints = 0;

	void OnDraw(CDC* pDC) override
	{
		++m_nPaints;
		m_nNext = 0;
		CFuzzView::OnDraw(pDC);
		CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
		CPen pens[3];
		pens[0].CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
		pens[1].CreatePen(PS_DASH, 0, RGB(0, 0, 255));
		pens[2].CreatePen(PS_SOLID, 2, RGB(0, 128, 0));
		for (auto& pUnit : *m_pUnits2D)
		{
			const std::uint8_t n = Next();
			CDC* pTarget = (n & 1) ? NULL : pDC;
			CPen* pPen = (n & 2) ? NULL : &penAxis;
			CPen* pEffectPens = (n & 4) ? NULL : pens;
			CComponent2DGraphView* pView = (n & 8) ? NULL : this;
			Checked(pTarget, [&] {
				if (n & 16)
					pUnit->Draw(pTarget, pPen, pEffectPens, pView);
				else
					pUnit->Draw(pTarget, pPen, pEffectPens, (n >> 5) % 4, pView);
			});
			Checked(pTarget, [&] { pUnit->DrawLoad(pTarget); });
			Checked(pTarget, [&] { pUnit->DrawSupport(pTarget); });
		}
		for (auto& pUnit : *m_pUnits3D)
		{
			const std::uint8_t n = Next();
			CDC* pTarget = (n & 1) ? NULL : pDC;
			CPen* pPen = (n & 2) ? NULL : &penAxis;
			CComponent2DGraphView* pView = (n & 8) ? NULL : this;
			Checked(pTarget, [&] { pUnit->Draw(pTarget, pPen, NULL, NULL, pView); });
			Checked(pTarget, [&] { pUnit->DrawLoad(pTarget); });
			Checked(pTarget, [&] { pUnit->DrawSupport(pTarget); });
		}
		const std::uint8_t n = Next();
		if (n & 1)
		{
			m_axis.Project(m_matRotation, (n & 8) ? NULL : pDC);
			CDC* pTarget = (n & 2) ? NULL : pDC;
			Checked(pTarget, [&] { m_axis.Draw(pTarget, (n & 4) ? NULL : this); });
		}
	}

private:
	std::size_t m_nNext = 0;

	std::uint8_t Next()
	{
		if (m_strProgram.empty())
			return 0;
		return static_cast<std::uint8_t>(m_strProgram[m_nNext++ % m_strProgram.size()]);
	}

	// Runs one drawing call; on a DC it must leave the DC as it was, also
	// when the call raises (which then goes on to the dispatch).
	template <class Fn>
	static void Checked(CDC* pDC, Fn fn)
	{
		if (pDC == NULL)
		{
			fn();
			return;
		}
		const CFuzzDCState before(pDC);
		try
		{
			fn();
		}
		catch (CException*)
		{
			FUZZ_CHECK(CFuzzDCState(pDC) == before);
			throw;
		}
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
	}
};

bool HasUpdateRegion(HWND hWnd)
{
	RECT rc;
	return ::GetUpdateRect(hWnd, &rc, FALSE) != FALSE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	std::vector<std::unique_ptr<CDB2dUnit>> units2D(in.Choice(5));
	std::vector<std::unique_ptr<CDB3dUnit>> units3D(in.Choice(5));
	for (auto& pUnit : units2D)
	{
		pUnit = std::make_unique<CDB2dUnit>();
		FillUnit2D(in, *pUnit);
	}
	for (auto& pUnit : units3D)
	{
		pUnit = std::make_unique<CDB3dUnit>();
		FillUnit3D(in, *pUnit);
	}

	CPaintView* pView = new CPaintView;
	pView->m_pUnits2D = &units2D;
	pView->m_pUnits3D = &units3D;
	pView->m_strProgram = in.Bytes(64);
	if (!pView->CreateOnDesktop(1 + in.Choice(800), 1 + in.Choice(600)))
	{
		delete pView;
		return 0;
	}
	for (int nStep = 0; nStep < 16 && !in.IsEmpty(); ++nStep)
	{
		AllowInvalidArg([&] {
			switch (in.Choice(4))
			{
			case 0:
				for (auto& pUnit : units2D)
					pView->Add2DObject(pUnit.get());
				pView->Prepare2DData(1);
				break;
			case 1:
				pView->Set3DFlag(in.Byte() & 1);
				for (auto& pUnit : units3D)
					pView->Add3DObject(pUnit.get());
				pView->Prepare3DData(1);
				pView->Set3DUnitsPosition();
				break;
			case 2:
				pView->Clear();
				break;
			default:
				pView->EnableLabel(in.Byte() & 1);
				break;
			}
		});
		// Painting goes through WM_PAINT: nothing leaves UpdateWindow, and
		// the window is validated whether the paint raised or not.
		const int nPaints = pView->m_nPaints;
		pView->Invalidate(in.Byte() & 1);
		pView->UpdateWindow();
		FUZZ_CHECK(pView->m_nPaints == nPaints + 1);
		FUZZ_CHECK(!HasUpdateRegion(pView->m_hWnd));
	}
	pView->Clear();
	DestroyFuzzView(pView);
	return 0;
}
