// What a text means to a view that places its labels. Drawing code sends a
// tag through the DC (GdiComment) before a text it draws, and brackets the
// primitives of one unit; a view that places labels for the frame reads the
// tags from its DC filter, every other device ignores them. The tags are
// plain bytes, so they pass between the shared object, the static library
// and hosts without any shared type.
#pragma once

#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZizDraw
{

enum class ELabelRole : std::int32_t
{
	UnitBegin = 1, // the primitives that follow belong to nUnit
	UnitEnd,       // ... until here
	Diagram,       // the next text is a diagram's value at one end of a member
	Load,          // the next text is a load's value
	Number,        // the next text is a unit's or an end's number
	Name,          // the next text is a unit's own text
	Host           // the next text has the host's priority and requirement
};

struct CLabelTag
{
	ELabelRole nRole = ELabelRole::Name;
	std::int32_t nDiagram = 0;  // Diagram: the diagram's index on its member
	std::int32_t bStart = 0;    // Diagram: the value at the member's start
	std::int32_t nPriority = 0; // Host
	std::int32_t bRequired = 0; // Host
	std::int32_t nReserved = 0;
	double dValue = 0;       // Diagram: the value
	double dX1 = 0, dY1 = 0; // the member's ends, device pixels (0 when none)
	double dX2 = 0, dY2 = 0;
	std::uint64_t nUnit = 0; // UnitBegin: the unit
};

// The bytes of a tag: eight of a signature, then the tag.
constexpr std::size_t kLabelTagBytes = 8 + sizeof(CLabelTag);
void EncodeLabelTag(const CLabelTag& tag, BYTE (&data)[kLabelTagBytes]);

// Sends the tag to pDC's device (or its filter).
void SendLabelTag(CDC* pDC, const CLabelTag& tag);
// The tag in data, false when data is not one.
bool ReadLabelTag(std::string_view data, CLabelTag& tag);

// A tag of role nRole for the member from pt1 to pt2 (logical points of pDC).
CLabelTag MemberLabelTag(CDC* pDC, ELabelRole nRole, CPoint pt1, CPoint pt2);

// Sends the tag of a diagram's value at one end of the member.
void TagDiagramValue(CDC* pDC, CPoint pt1, CPoint pt2, int nDiagram, double dValue, bool bStart);
// Sends a tag of one role without a member.
void TagLabel(CDC* pDC, ELabelRole nRole);

// Brackets the primitives a unit draws for the length of the scope.
class CLabelUnitScope
{
public:
	CLabelUnitScope(CDC* pDC, const void* pUnit);
	~CLabelUnitScope();
	CLabelUnitScope(const CLabelUnitScope&) = delete;
	CLabelUnitScope& operator=(const CLabelUnitScope&) = delete;

private:
	CDC* m_pDC;
};

} // namespace ZizDraw
