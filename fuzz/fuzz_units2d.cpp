// 2D units of any kind, filled by their setters in any order with any
// values (NaN, infinities, +-1e308, long arrays), through extents,
// transforms, the conversion to kit objects, the kit's painting of those on
// a record device, and fitting in a view on a desktop window with the
// interaction a user can cause (the coordinate read-out and middle-button
// drags included), its paints going to the record device, a cairo image or
// a printed PDF page.
//
// Input: the number of units, then per unit a program of setter opcodes
// ending with 0xFF, then a program of view operations. The view is destroyed
// with the units still listed: it must delete none of them (the target
// deletes them afterwards, so a unit deleted twice is an ASan report) and
// leak nothing (LeakSanitizer).
#include "FuzzArrays.h"
#include "FuzzDCState.h"
#include "FuzzUnitTargets.h"

#include <memory>
#include <vector>

#include <GraphWndObject.h>
#include <ziz/input.h>

#include "DB2dUnit.h"

ZIZ_FUZZ_VIEW_MESSAGE_MAP()

namespace
{
void ReadPoint(CFuzzInput& in, double& dX, double& dY)
{
	dX = in.Double();
	dY = in.Double();
}

void FillUnit(CFuzzInput& in, CDB2dUnit& unit)
{
	for (int nStep = 0; nStep < 64 && !in.IsEmpty(); ++nStep)
	{
		const std::uint8_t nOp = in.Byte();
		if (nOp == 0xFF)
			return;
		switch (nOp % 17)
		{
		case 0:
			unit.SetUnitType(static_cast<UNIT2DTYPE>(in.Byte() < 0xF0 ? in.Choice(10) : in.Int()));
			break;
		case 1: {
			double d[4];
			ReadPoint(in, d[0], d[1]);
			ReadPoint(in, d[2], d[3]);
			unit.SetUnitCoord(d[0], d[1], d[2], d[3]);
			break;
		}
		case 2: {
			double dQuad[8];
			ReadDoubles(in, dQuad, 8);
			unit.SetUnitCoord(dQuad);
			break;
		}
		case 3: {
			double dX, dY;
			ReadPoint(in, dX, dY);
			unit.SetUnitCoord(dX, dY);
			break;
		}
		case 4: {
			CArray<double, double> arrX, arrY;
			FillDoubles(in, arrX, ArrayLength(in));
			FillDoubles(in, arrY, ArrayLength(in));
			AllowInvalidArg([&] { unit.SetUnitCoord(arrX, arrY); });
			break;
		}
		case 5: {
			const DWORD dwUnit = in.Raw32(), dwLeft = in.Raw32(), dwRight = in.Raw32();
			const int nFlag1 = in.Int(), nFlag2 = in.Int();
			unit.SetUnitNumber(dwUnit, dwLeft, dwRight, nFlag1, nFlag2, in.Int());
			break;
		}
		case 6: {
			CArray<double, double> arrL, arrR;
			CArray<int, int> arrType;
			FillDoubles(in, arrL, ArrayLength(in));
			FillDoubles(in, arrR, ArrayLength(in));
			FillInts(in, arrType, ArrayLength(in));
			AllowInvalidArg([&] { unit.SetUnitEffect(arrL, arrR, arrType); });
			break;
		}
		case 7: {
			const int nLoadType = in.Int();
			double d[8];
			ReadDoubles(in, d, 8);
			unit.SetUnitLoad(nLoadType, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
			break;
		}
		case 8: {
			const int nStyle = in.Int(), nWidth = in.Int();
			unit.SetLineAttr(nStyle, nWidth, in.Raw32());
			break;
		}
		case 9: {
			double dX, dY;
			ReadPoint(in, dX, dY);
			const std::string strText = in.Bytes(64);
			const DWORD clr = in.Raw32();
			unit.SetTextAttr(dX, dY, CString(strText.data(), static_cast<int>(strText.size())), clr, in.Raw32());
			break;
		}
		case 10: {
			const int nEscapement = in.Int(), nOrientation = in.Int();
			unit.SetFontAttr(nEscapement, nOrientation, in.Int());
			break;
		}
		case 11:
			unit.EnableFilled(in.Int());
			break;
		case 12:
			unit.SetUnitDrawFlag(in.Int());
			unit.SetUnitLabelFlag(in.Int());
			break;
		case 13:
			unit.SetKDrawFlag(in.Int());
			unit.SetHLDrawFlag(in.Int());
			unit.SetHRDrawFlag(in.Int());
			break;
		case 14:
			unit.SetELDrawFlag(in.Int());
			unit.SetERDrawFlag(in.Int());
			break;
		case 15: {
			const double dCenterX = in.Double(), dCenterY = in.Double(), dAngle = in.Double();
			switch (in.Choice(4))
			{
			case 0:
				unit.Translate(dCenterX, dCenterY);
				break;
			case 1:
				unit.LogicalScale(dCenterX, dCenterY);
				break;
			case 2:
				unit.Rotate(dCenterX, dCenterY, dAngle);
				break;
			default: {
				const double dX = in.Double();
				unit.Transform(dCenterX, dCenterY, dAngle, dX, in.Double());
			}
			}
			break;
		}
		default: {
			const double dScale = in.Double(), dCenterX = in.Double();
			unit.SetUnitScale(dScale, dCenterX, in.Double());
			break;
		}
		}
	}
}

bool InExtentRange(double d)
{
	return !(d > 1e9) && !(d < -1e9);
}

// What a unit answers about itself, and the kit objects it converts into,
// painted on a record device.
void QueryUnit(CFuzzInput& in, CDB2dUnit& unit)
{
	// Arrays left uneven by a setter that raised make every later element
	// access raise too: documented, so expected, wherever it happens.
	AllowInvalidArg([&] {
		FUZZ_CHECK(InExtentRange(unit.GetMaxX()) && InExtentRange(unit.GetMinX()));
		FUZZ_CHECK(InExtentRange(unit.GetMaxY()) && InExtentRange(unit.GetMinY()));
	});
	AllowInvalidArg([&] { unit.GetMaxEffect(); });
	AllowInvalidArg([&] { unit.GetMinEffect(); });

	const double dEffect = in.Double();
	const int nType = in.Int();
	double dScale = in.Double();
	if (dScale == 0.0) // a precondition of the caller
		dScale = 1.0;
	AllowInvalidArg([&] {
		unit.GetPoint(dEffect, nType, 1, dScale);
		unit.GetPoint(dEffect, nType, 0, dScale);
	});
	unit.DoubleToString(dEffect);
	const DWORD dw = in.Raw32();
	CString strExpected;
	strExpected.Format("%d", static_cast<int>(dw));
	FUZZ_CHECK(unit.DWordToString(dw) == strExpected);

	double dX1, dY1, dX2, dY2;
	FUZZ_CHECK(unit.GetUnitCoord(dX1, dY1, dX2, dY2) == 1);
	CArray<double, double> arrX, arrY;
	if (unit.GetUnitCoord(arrX, arrY))
		FUZZ_CHECK(arrX.GetSize() == arrY.GetSize());

	CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
	// Objects appended before an element access raised are the caller's too.
	AllowInvalidArg([&] { unit.CreateGraphWndObject(arrObjects); });
	CRecordDC dc(400, 300);
	const double dOriginX = in.Double();
	const XxPageDeviceTransform xf(dScale, dOriginX, in.Double());
	for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
	{
		arrObjects[i]->GetBoundingBox();
		arrObjects[i]->Draw(&dc, xf);
		delete arrObjects[i];
	}
}

// The host's painting: every unit draws itself with the view's effect
// scale, one pen per effect diagram, and its load and support whatever its
// kind. Each call, also one that an uneven array makes raise, leaves the DC
// as it found it.
void PaintUnits(CDC* pDC, std::vector<std::unique_ptr<CDB2dUnit>>& units, CComponent2DGraphView* pView)
{
	static const int s_aStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_NULL};
	static const COLORREF s_aColors[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0), RGB(255, 255, 255)};
	CPen penMember(PS_SOLID, 0, RGB(0, 0, 0));
	for (auto& pUnit : units)
	{
		const INT_PTR nDiagrams = pUnit->m_arrEffectL.GetSize();
		std::unique_ptr<CPen[]> pEffectPens(nDiagrams > 0 ? new CPen[nDiagrams] : nullptr);
		for (INT_PTR i = 0; i < nDiagrams; ++i)
			pEffectPens[i].CreatePen(s_aStyles[i % 5], static_cast<int>(i % 3), s_aColors[i % 4]);
		const CFuzzDCState before(pDC);
		AllowInvalidArg([&] { pUnit->Draw(pDC, &penMember, pEffectPens.get(), pView); });
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
		pUnit->DrawLoad(pDC);
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
		pUnit->DrawSupport(pDC);
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
	}
}

// The view over all units: listing, fitting, mapping, painting and input.
void RunView(CFuzzInput& in, std::vector<std::unique_ptr<CDB2dUnit>>& units)
{
	int cx = 0, cy = 0;
	CFuzzView* pView = MakeFuzzView(in, cx, cy);
	if (!pView)
		return;
	// Listing converts at once, so a unit with uneven arrays raises here;
	// the kit objects made before must still be owned by someone.
	for (auto& pUnit : units)
		AllowInvalidArg([&] { pView->Add2DObject(pUnit.get()); });

	for (int nStep = 0; nStep < 64 && !in.IsEmpty(); ++nStep)
	{
		// Units whose arrays are shorter than their kind needs raise from
		// the element access wherever the view or a handler reads them.
		AllowInvalidArg([&] {
			switch (in.Choice(12))
			{
			case 0: {
				const DWORD dwDivisor = in.Raw32();
				pView->Prepare2DData(dwDivisor == 0 ? 1 : dwDivisor); // nonzero by contract
				break;
			}
			case 1:
				pView->SetUnitRect();
				break;
			case 2: {
				CPoint pt(in.Int(), 0);
				pt.y = in.Int();
				pView->ClientToDoc(pt);
				pView->DocToClient(pt);
				// Corners as given: a width added to pt could overflow here.
				CRect rc(pt, CPoint(in.Int(), pt.y));
				pView->ClientToDoc(rc);
				pView->DocToClient(rc);
				break;
			}
			case 3: {
				PaintAsHost(in.Byte(), pView, cx, cy, [&](CDC* pDC) { PaintUnits(pDC, units, pView); });
				break;
			}
			case 4: {
				const double dScaleX = in.Double();
				pView->SetScale(dScaleX, in.Double());
				break;
			}
			case 5:
				pView->EnableLabel(in.Int());
				pView->SetTitle("fuzz");
				break;
			case 6:
				MoveFuzzMouse(in);
				break;
			case 7: {
				const int x = in.Int(), y = in.Int();
				switch (in.Choice(3))
				{
				case 0:
					ziz::InjectWheel(in.Int(), x, y);
					break;
				case 1:
					pView->OnLButtonDblClk(MK_LBUTTON, CPoint(x, y));
					break;
				default:
					ziz::InjectButtonDown(ziz::MouseButton::Middle, x, y);
					const int xTo = in.Int();
					ziz::InjectMouseMove(xTo, in.Int());
					ziz::InjectButtonUp(ziz::MouseButton::Middle, x, y);
				}
				break;
			}
			case 8:
				ziz::InjectKeyPress(in.Byte());
				break;
			case 9:
				ResizeFuzzView(in, pView);
				break;
			case 10:
				pView->SendMessage(in.Byte() & 1 ? WM_HSCROLL : WM_VSCROLL, in.Choice(9));
				break;
			default:
				pView->RestoreLast();
				break;
			}
			SettleFuzzView(pView);
		});
	}
	EndFuzzView(in, pView);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	RunUnitTarget<CDB2dUnit>(in, FillUnit, QueryUnit, RunView);
	return 0;
}
