// 3D units of any kind with any values through their setters and public
// members, extents and projection, then listed in a view on a desktop window:
// fitting (Prepare3DData), the reference point and angles (SetReference, the
// default and current orientation), arrow keys, wheel, the coordinate
// read-out and painting (on the record device, a cairo image or a printed
// PDF page), and the axis indicator projected with the view's rotation.
//
// Input: the number of units, then per unit a program of opcodes ending with
// 0xFF, then a program of view operations. The view is destroyed with the
// units still listed; the target deletes the units afterwards.
#include "FuzzArrays.h"
#include "FuzzDCState.h"
#include "FuzzUnitTargets.h"

#include <memory>
#include <vector>

#include <ziz/input.h>

#include "3dAxis.h"
#include "DB3dUnit.h"

ZIZ_FUZZ_VIEW_MESSAGE_MAP()

namespace
{
void FillUnit(CFuzzInput& in, CDB3dUnit& unit)
{
	for (int nStep = 0; nStep < 64 && !in.IsEmpty(); ++nStep)
	{
		const std::uint8_t nOp = in.Byte();
		if (nOp == 0xFF)
			return;
		switch (nOp % 14)
		{
		case 0:
			unit.m_nUnitType = static_cast<UNIT3DTYPE>(in.Byte() < 0xF0 ? in.Choice(9) : in.Int());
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
		case 3: {
			double d[3];
			ReadDoubles(in, d, 3);
			unit.SetUnitCoord(d[0], d[1], d[2]);
			break;
		}
		case 4: {
			CArray<double, double> arrX, arrY, arrZ;
			FillDoubles(in, arrX, ArrayLength(in));
			FillDoubles(in, arrY, ArrayLength(in));
			FillDoubles(in, arrZ, ArrayLength(in));
			AllowInvalidArg([&] { unit.SetUnitCoord(arrX, arrY, arrZ); });
			break;
		}
		case 5: {
			const DWORD dwUnit = in.Raw32(), dwLeft = in.Raw32();
			unit.SetUnitNumber(dwUnit, dwLeft, in.Raw32());
			unit.m_bDrawK = in.Int();
			unit.m_bDrawHL = in.Int();
			unit.m_bDrawHR = in.Int();
			break;
		}
		case 6: {
			CArray<double, double> arrL, arrR;
			CArray<int, int> arrType;
			FillDoubles(in, arrL, ArrayLength(in));
			FillDoubles(in, arrR, ArrayLength(in));
			FillInts(in, arrType, ArrayLength(in));
			const BOOL bClear = in.Byte() & 1;
			AllowInvalidArg([&] { unit.SetUnitEffect(arrL, arrR, arrType, bClear); });
			break;
		}
		case 7: {
			const int nLoadType = in.Int();
			double d[13];
			ReadDoubles(in, d, 13);
			unit.SetUnitLoad(nLoadType, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11],
			                 d[12]);
			break;
		}
		case 8: {
			const COLORREF clr = in.Raw32();
			unit.AddEffectColor(clr, in.Byte() & 1);
			break;
		}
		case 9: {
			const std::string strLine = in.Bytes(64), strUnit = in.Bytes(64);
			unit.m_strLineText = CString(strLine.data(), static_cast<int>(strLine.size()));
			unit.m_strUnitText = CString(strUnit.data(), static_cast<int>(strUnit.size()));
			unit.m_bDrawLineText = in.Int();
			unit.m_bDrawUnitText = in.Int();
			break;
		}
		case 10:
			unit.m_dBarBaseY = in.Double();
			unit.m_dValueFactor = in.Double();
			unit.m_bDrawEL = in.Int();
			unit.m_bDrawER = in.Int();
			break;
		case 11: {
			CMatrix mat;
			for (int r = 0; r < 4; ++r)
				for (int c = 0; c < 4; ++c)
					if (in.Byte() & 1)
						mat.m_dMatrix[r][c] = in.Double();
			unit.SetMatrix(mat);
			break;
		}
		case 12: {
			double d[4];
			ReadDoubles(in, d, 4);
			// Uneven polyline arrays raise from the element access.
			AllowInvalidArg([&] { unit.NormalizeCoord(d[0], d[1], d[2], d[3]); });
			break;
		}
		default:
			unit.m_dEffectScale = in.Double();
			unit.m_clrText = in.Raw32();
			unit.m_clrLine = in.Raw32();
			break;
		}
	}
}

void QueryUnit(CFuzzInput& in, CDB3dUnit& unit)
{
	// Polyline or effect arrays shorter than the kind needs make the element
	// access raise: documented, so expected, wherever it happens.
	for (BOOL bProjected : {FALSE, TRUE})
	{
		AllowInvalidArg([&] { unit.GetMaxX(bProjected); });
		AllowInvalidArg([&] { unit.GetMinX(bProjected); });
		AllowInvalidArg([&] { unit.GetMaxY(bProjected); });
		AllowInvalidArg([&] { unit.GetMinY(bProjected); });
	}
	AllowInvalidArg([&] { unit.GetMaxZ(); });
	AllowInvalidArg([&] { unit.GetMinZ(); });
	AllowInvalidArg([&] { unit.GetMaxEffect(); });
	AllowInvalidArg([&] { unit.GetMinEffect(); });
	unit.GetUnitType();
	unit.IsDrawEL();
	unit.IsDrawER();

	double d[4];
	ReadDoubles(in, d, 4);
	double dScale = in.Double();
	if (dScale == 0.0) // a precondition of the caller
		dScale = 1.0;
	unit.GetPoint(d[0], d[1], d[2]);
	const int nType = in.Int();
	AllowInvalidArg([&] {
		unit.GetPoint(d[3], nType, TRUE, dScale);
		unit.GetPoint(d[3], nType, FALSE, dScale);
	});
	unit.GetPoint(d[0], d[1], d[2], TRUE, dScale);
	unit.GetPoint(d[0], d[1], d[2], FALSE, dScale);
	unit.DoubleToString(d[3]);
	const DWORD dw = in.Raw32();
	CString strExpected;
	strExpected.Format("%d", static_cast<int>(dw));
	FUZZ_CHECK(unit.DWordToString(dw) == strExpected);
}

// The host's painting: every unit draws itself with the view's transform
// and effect scale, its load and support whatever its kind. Each call, also
// one that an uneven array makes raise, leaves the DC as it found it.
void PaintUnits(CDC* pDC, std::vector<std::unique_ptr<CDB3dUnit>>& units, CComponent2DGraphView* pView)
{
	CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
	for (auto& pUnit : units)
	{
		const CFuzzDCState before(pDC);
		AllowInvalidArg([&] { pUnit->Draw(pDC, &penAxis, NULL, NULL, pView); });
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
		AllowInvalidArg([&] { pUnit->DrawLoad(pDC); });
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
		pUnit->DrawSupport(pDC);
		FUZZ_CHECK(CFuzzDCState(pDC) == before);
	}
}

// The host projects the indicator with the view's current angles, then
// draws it.
void PaintAxis(CDC* pDC, CComponent2DGraphView* pView)
{
	C3dAxis axis;
	double dRefX, dRefY, dRefZ, dAngleX, dAngleY, dAngleZ;
	pView->GetReference(dRefX, dRefY, dRefZ, dAngleX, dAngleY, dAngleZ);
	CMatrix mat;
	mat.SetTransform(0, 0, 0, 1, 1, 1, dAngleX, dAngleY, dAngleZ);
	axis.Project(mat, pDC);
	const CFuzzDCState before(pDC);
	axis.Draw(pDC, pView);
	FUZZ_CHECK(CFuzzDCState(pDC) == before);
}

void RunView(CFuzzInput& in, std::vector<std::unique_ptr<CDB3dUnit>>& units)
{
	int cx = 0, cy = 0;
	CFuzzView* pView = MakeFuzzView(in, cx, cy);
	if (!pView)
		return;
	pView->Set3DFlag(1);
	pView->SetAxisFlag(in.Int());
	for (auto& pUnit : units)
		pView->Add3DObject(pUnit.get());

	for (int nStep = 0; nStep < 64 && !in.IsEmpty(); ++nStep)
	{
		// Units whose arrays are shorter than their kind needs raise from
		// the element access wherever the view or a handler reads them.
		AllowInvalidArg([&] {
			switch (in.Choice(11))
			{
			case 0: {
				const DWORD dwDivisor = in.Raw32();
				pView->Prepare3DData(dwDivisor == 0 ? 1 : dwDivisor); // nonzero by contract
				break;
			}
			case 1: {
				double d[6];
				ReadDoubles(in, d, 6);
				pView->SetReference(d[0], d[1], d[2], d[3], d[4], d[5]);
				double e[6];
				pView->GetReference(e[0], e[1], e[2], e[3], e[4], e[5]);
				break;
			}
			case 2:
				pView->Draw3DBridgeDefault();
				break;
			case 3:
				pView->Draw3DBridge();
				break;
			case 4: {
				// Arrow keys step the angles, by message and by a host's own call.
				static const UINT s_aKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
				const UINT nKey = in.Byte() < 0xF0 ? s_aKeys[in.Choice(8)] : in.Byte();
				if (in.Byte() & 1)
				{
					ziz::InjectKeyPress(nKey);
				}
				else
				{
					const UINT nRepeat = in.Raw32();
					pView->OnKeyDown(nKey, nRepeat, 0);
				}
				break;
			}
			case 5: {
				PaintAsHost(in.Byte(), pView, cx, cy, [&](CDC* pDC) {
					PaintUnits(pDC, units, pView);
					PaintAxis(pDC, pView);
				});
				break;
			}
			case 6: {
				CRecordDC dc(cx, cy);
				pView->OnPrepareDC(&dc);
				PaintAxis(&dc, pView);
				break;
			}
			case 7: {
				const int x = in.Int(), y = in.Int();
				pView->OnMouseWheel(0, static_cast<short>(in.Int()), CPoint(x, y));
				break;
			}
			case 8:
				MoveFuzzMouse(in);
				break;
			case 9:
				ResizeFuzzView(in, pView);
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
	RunUnitTarget<CDB3dUnit>(in, FillUnit, QueryUnit, RunView);
	return 0;
}
