// CDB2dUnit: construction, setters and getters, number texts.
#include "DB2dUnit.h"

#include "draw/NumberText.h"

// A new unit is a drawable line of zero length with every label switched on. Colours are laid out
// as 0x00bbggrr, so the line default is white and the text default, 0x0000FFFF, is yellow.
CDB2dUnit::CDB2dUnit()
    : m_nUnitType(UNIT2D_LINE)
    , m_bDrawUnit(1)
    , m_dX1(0.0)
    , m_dY1(0.0)
    , m_dX2(0.0)
    , m_dY2(0.0)
    , m_dwUnitNo(0)
    , m_nNumberFlag2(0)
    , m_nNumberFlag1(1)
    , m_dwLeftNo(0)
    , m_dwRightNo(0)
    , m_bDrawK(1)
    , m_bDrawHL(1)
    , m_bDrawHR(1)
    , m_bDrawEL(1)
    , m_bDrawER(1)
    , m_dEffectScale(1.0)
    , m_dQuadX{0.0, 0.0, 0.0, 0.0}
    , m_dQuadY{0.0, 0.0, 0.0, 0.0}
    , m_dSupportX(0.0)
    , m_dSupportY(0.0)
    , m_bDrawShape(1)
    , m_nLoadType(-1)
    , m_dLoad1(0.0)
    , m_dLoad2(0.0)
    , m_dLoad3(0.0)
    , m_dLoad4(0.0)
    , m_nLineStyle(0)
    , m_nLineWidth(0)
    , m_clrLine(0x00FFFFFF)
    , m_dTextX(0.0)
    , m_dTextY(0.0)
    , m_clrText(0x0000FFFF)
    , m_nTextAlign(0)
    , m_nEscapement(0)
    , m_nOrientation(0)
    , m_bUnderline(0)
    , m_bFilled(0)
    , m_bLabelUnit(0)
{
}

CDB2dUnit::~CDB2dUnit() = default;

// The type picks the branch Draw takes and nothing else: coordinates and attributes set earlier
// for another type stay stored.
void CDB2dUnit::SetUnitType(UNIT2DTYPE nUnitType)
{
	m_nUnitType = nUnitType;
}
UNIT2DTYPE CDB2dUnit::GetUnitType()
{
	return m_nUnitType;
}
// With 0 here Draw returns before it touches the device context.
void CDB2dUnit::SetUnitDrawFlag(int bDrawUnit)
{
	m_bDrawUnit = bDrawUnit;
}
int CDB2dUnit::IsDrawUnit()
{
	return m_bDrawUnit;
}
// A label unit is drawn only when Draw gets a view whose labels are enabled.
void CDB2dUnit::SetUnitLabelFlag(int bLabelUnit)
{
	m_bLabelUnit = bLabelUnit;
}
int CDB2dUnit::IsLabelUnit() const
{
	return m_bLabelUnit;
}

void CDB2dUnit::SetUnitCoord(double dX1, double dY1, double dX2, double dY2)
{
	m_dX1 = dX1;
	m_dY1 = dY1;
	m_dX2 = dX2;
	m_dY2 = dY2;
}

// Takes eight doubles as x, y pairs, corner by corner: corner 2 comes from pQuad[4] and pQuad[5].
// The pointer must not be null.
void CDB2dUnit::SetUnitCoord(double* pQuad)
{
	for (int i = 0; i < 4; i++)
	{
		m_dQuadX[i] = pQuad[2 * i];
		m_dQuadY[i] = pQuad[2 * i + 1];
	}
}

// Stores the single point of a support apart from the line ends, so setting one leaves the other
// alone.
void CDB2dUnit::SetUnitCoord(double dSupportX, double dSupportY)
{
	m_dSupportX = dSupportX;
	m_dSupportY = dSupportY;
}

void CDB2dUnit::SetUnitCoord(CArray<double, double>& arrX, CArray<double, double>& arrY)
{
	m_arrPolyX.SetSize(arrX.GetSize());
	m_arrPolyY.SetSize(arrY.GetSize());
	// Element access is checked: a y array shorter than the x array raises
	// the invalid-argument exception at its first missing element.
	for (INT_PTR i = 0; i < arrX.GetSize(); i++)
	{
		m_arrPolyX[i] = arrX[i];
		m_arrPolyY[i] = arrY[i];
	}
}

// Hands back the ends that SetUnitLoad also writes, so for a load these are the load's ends. The
// result is 1 for every unit type.
int CDB2dUnit::GetUnitCoord(double& dX1, double& dY1, double& dX2, double& dY2)
{
	dX1 = m_dX1;
	dY1 = m_dY1;
	dX2 = m_dX2;
	dY2 = m_dY2;
	return 1;
}

int CDB2dUnit::GetUnitCoord(CArray<double, double>& arrX, CArray<double, double>& arrY)
{
	// The sizes differ after the setter was given arrays of unequal length; the caller's arrays
	// are then left as they were.
	if (m_arrPolyX.GetSize() != m_arrPolyY.GetSize())
		return 0;
	arrX.Copy(m_arrPolyX);
	arrY.Copy(m_arrPolyY);
	return 1;
}

// A zero bDrawShape keeps line and circle-with-text units from being drawn, while DrawMember does
// not consult it.
void CDB2dUnit::SetUnitNumber(DWORD dwUnitNo, DWORD dwLeftNo, DWORD dwRightNo, int nNumberFlag1, int nNumberFlag2,
                              int bDrawShape)
{
	m_dwUnitNo = dwUnitNo;
	m_dwLeftNo = dwLeftNo;
	m_dwRightNo = dwRightNo;
	m_nNumberFlag1 = nNumberFlag1;
	m_nNumberFlag2 = nNumberFlag2;
	m_bDrawShape = bDrawShape;
}

// Entry i of the three lists describes one diagram, and DrawDiagrams walks them by the length of
// the left list. That length rules here too, so the other two arrays need at least as many
// entries.
void CDB2dUnit::SetUnitEffect(CArray<double, double>& arrEffectL, CArray<double, double>& arrEffectR,
                              CArray<int, int>& arrEffectType)
{
	m_arrEffectL.RemoveAll();
	m_arrEffectR.RemoveAll();
	m_arrEffectType.RemoveAll();
	for (INT_PTR i = 0; i < arrEffectL.GetSize(); i++)
	{
		m_arrEffectL.Add(arrEffectL[i]);
		m_arrEffectR.Add(arrEffectR[i]);
		m_arrEffectType.Add(arrEffectType[i]);
	}
}

// The ends share storage with lines and members. The unit type is not changed, so Draw reaches the
// load branch only after SetUnitType(UNIT2D_LOAD).
void CDB2dUnit::SetUnitLoad(int nLoadType, double dX1, double dY1, double dX2, double dY2, double dLoad1, double dLoad2,
                            double dLoad3, double dLoad4)
{
	m_nLoadType = nLoadType;
	SetUnitCoord(dX1, dY1, dX2, dY2);
	m_dLoad1 = dLoad1;
	m_dLoad2 = dLoad2;
	m_dLoad3 = dLoad3;
	m_dLoad4 = dLoad4;
}

// The colour also serves as the fill of a filled quadrilateral.
void CDB2dUnit::SetLineAttr(int nLineStyle, int nLineWidth, DWORD clrLine)
{
	m_nLineStyle = nLineStyle;
	m_nLineWidth = nLineWidth;
	m_clrLine = clrLine;
}

// For a circle-with-text unit the position is the circle's centre, and the text colour draws the
// circle too. A text unit with an empty string draws nothing.
void CDB2dUnit::SetTextAttr(double dTextX, double dTextY, const CString& strText, DWORD clrText, UINT nTextAlign)
{
	m_dTextX = dTextX;
	m_dTextY = dTextY;
	m_strText = strText;
	m_clrText = clrText;
	m_nTextAlign = nTextAlign;
}

// CreateFont takes both angles in tenths of a degree, so 900 is a quarter turn. The underline flag
// is narrowed to a BYTE there; keep it to 0 or 1.
void CDB2dUnit::SetFontAttr(int nEscapement, int nOrientation, int bUnderline)
{
	m_nEscapement = nEscapement;
	m_nOrientation = nOrientation;
	m_bUnderline = bUnderline;
}

// When set, DrawQuad paints a polygon with a brush instead of four separate edges.
void CDB2dUnit::EnableFilled(int bFilled)
{
	m_bFilled = bFilled;
}

// This flag shows the unit's own number beside a member; the HL and HR flags below do the same for
// the left and right numbers.
void CDB2dUnit::SetKDrawFlag(int bDrawK)
{
	m_bDrawK = bDrawK;
}
int CDB2dUnit::IsDrawK()
{
	return m_bDrawK;
}
void CDB2dUnit::SetHLDrawFlag(int bDrawHL)
{
	m_bDrawHL = bDrawHL;
}
int CDB2dUnit::IsDrawHL()
{
	return m_bDrawHL;
}
void CDB2dUnit::SetHRDrawFlag(int bDrawHR)
{
	m_bDrawHR = bDrawHR;
}
int CDB2dUnit::IsDrawHR()
{
	return m_bDrawHR;
}
// The EL and ER flags govern only the value texts at a diagram's left and right corners; its
// outline is drawn either way.
void CDB2dUnit::SetELDrawFlag(int bDrawEL)
{
	m_bDrawEL = bDrawEL;
}
int CDB2dUnit::IsDrawEL()
{
	return m_bDrawEL;
}
void CDB2dUnit::SetERDrawFlag(int bDrawER)
{
	m_bDrawER = bDrawER;
}
int CDB2dUnit::IsDrawER()
{
	return m_bDrawER;
}

CString CDB2dUnit::DoubleToString(double dValue)
{
	return ValueText(dValue);
}

CString CDB2dUnit::DWordToString(DWORD dwValue)
{
	return NumberText(dwValue);
}
