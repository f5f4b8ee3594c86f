/*
 * Packs a CLabelTag behind a signature, sends the bytes through a DC as a GDI comment, and
 * recognises them on the reading side. The tagging helpers and the unit scope fill a tag and hand
 * it to SendLabelTag, which encodes it into a local buffer; ReadLabelTag is the inverse of
 * EncodeLabelTag.
 */
#include "draw/LabelTags.h"

#include <cstring>

namespace ZizDraw
{
namespace
{
// Eight bytes that no other program's comment starts with by chance.
constexpr char kMagic[8] = {'Z', 'I', 'Z', 'L', 'B', 'L', '0', '1'};
} // namespace

static_assert(sizeof(kMagic) + sizeof(CLabelTag) == kLabelTagBytes);

void EncodeLabelTag(const CLabelTag& tag, BYTE (&data)[kLabelTagBytes])
{
	std::memcpy(data, kMagic, sizeof(kMagic));
	std::memcpy(data + sizeof(kMagic), &tag, sizeof(CLabelTag));
}

void SendLabelTag(CDC* pDC, const CLabelTag& tag)
{
	if (pDC == NULL || pDC->m_hDC == NULL)
		return;
	BYTE data[kLabelTagBytes];
	EncodeLabelTag(tag, data);
	::GdiComment(pDC->m_hDC, sizeof(data), data);
}

bool ReadLabelTag(std::string_view data, CLabelTag& tag)
{
	// The length is tested first, so memcmp never reads past short data. On false, tag is left as
	// it was.
	if (data.size() != sizeof(kMagic) + sizeof(CLabelTag) || std::memcmp(data.data(), kMagic, sizeof(kMagic)) != 0)
		return false;
	std::memcpy(&tag, data.data() + sizeof(kMagic), sizeof(CLabelTag));
	return true;
}

CLabelTag MemberLabelTag(CDC* pDC, ELabelRole nRole, CPoint pt1, CPoint pt2)
{
	CLabelTag tag;
	tag.nRole = nRole;
	CPoint pts[2] = {pt1, pt2};
	// The mapping in force at this call decides the pixels. Unlike SendLabelTag, this needs a
	// non-null pDC.
	pDC->LPtoDP(pts, 2);
	tag.dX1 = pts[0].x;
	tag.dY1 = pts[0].y;
	tag.dX2 = pts[1].x;
	tag.dY2 = pts[1].y;
	return tag;
}

void TagDiagramValue(CDC* pDC, CPoint pt1, CPoint pt2, int nDiagram, double dValue, bool bStart)
{
	CLabelTag tag = MemberLabelTag(pDC, ELabelRole::Diagram, pt1, pt2);
	tag.nDiagram = nDiagram;
	tag.dValue = dValue;
	tag.bStart = bStart ? 1 : 0;
	SendLabelTag(pDC, tag);
}

void TagLabel(CDC* pDC, ELabelRole nRole)
{
	CLabelTag tag;
	tag.nRole = nRole;
	SendLabelTag(pDC, tag);
}

CLabelUnitScope::CLabelUnitScope(CDC* pDC, const void* pUnit)
    : m_pDC(pDC)
{
	CLabelTag tag;
	tag.nRole = ELabelRole::UnitBegin;
	tag.nUnit = reinterpret_cast<std::uintptr_t>(pUnit);
	SendLabelTag(m_pDC, tag);
}

CLabelUnitScope::~CLabelUnitScope()
{
	// The closing tag leaves nUnit at 0, so only its order ties it to its UnitBegin.
	TagLabel(m_pDC, ELabelRole::UnitEnd);
}

} // namespace ZizDraw
