#include "LabelCollector.h"

#include <ziz/dxf_device.h>

#include <algorithm>
#include <cmath>

namespace ZizLabels
{
namespace
{

// The texts and lines of a frame held by a collector, kept by the thread for
// its next collector once the frame is placed: a window's DC, and with it its
// collector, lasts one paint, and a frame of many texts would otherwise grow
// these again, into memory the system has to clear, every paint. Kept only
// while the frames use a good part of them, so that a large frame's room is
// not held for small ones.
// A DC the host deletes after the thread's own objects went (a static one)
// finds none.
thread_local bool t_bSpareGone = false;
struct SHeld
{
	SHeld() = default;
	SHeld(const SHeld&) = delete;
	SHeld& operator=(const SHeld&) = delete;
	~SHeld() { t_bSpareGone = true; }
	std::vector<SLabel> labels;
	std::vector<SSegment> segments;
};
thread_local SHeld t_spare;

template <typename T>
void KeepSpare(std::vector<T>& held, std::vector<T>& spare, size_t nUsed)
{
	held.clear();
	if (held.capacity() > spare.capacity() && held.capacity() <= 4 * std::max<size_t>(nUsed, 1024))
		spare = std::move(held);
}

} // namespace

CLabelCollector::CLabelCollector(ziz::Device* pDevice, bool bExtremesRequired)
    : m_pDevice(pDevice)
    , m_pDxf(dynamic_cast<ziz::DxfDevice*>(m_pDevice))
    , m_bExtremesRequired(bExtremesRequired)
{
	if (t_bSpareGone)
		return;
	m_labels.swap(t_spare.labels);
	m_segments.swap(t_spare.segments);
}

CLabelCollector::~CLabelCollector()
{
	// A DC deleted in the middle of a frame still shows its texts.
	try
	{
		EndFrame();
	}
	catch (...)
	{
		// Nothing a destructor could report: the texts are lost, nothing else.
	}
	if (t_bSpareGone)
		return;
	KeepSpare(m_labels, t_spare.labels, m_nMostLabels);
	KeepSpare(m_segments, t_spare.segments, m_nMostSegments);
}

void CLabelCollector::AddOutline(const std::vector<ziz::DevicePoint>& points, bool bClosed, const ziz::PenState& pen)
{
	if (m_bPassing || pen.IsNull() || points.size() < 2)
		return;
	const std::uint64_t nUnit = CurrentUnit();
	for (size_t i = 0; i + 1 < points.size(); ++i)
		m_segments.push_back({points[i], points[i + 1], nUnit});
	if (bClosed && points.size() > 2)
		m_segments.push_back({points.back(), points.front(), nUnit});
}

void CLabelCollector::AddEllipse(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const ziz::PenState& pen)
{
	// Sixteen sides are close enough to tell a text off a circle.
	const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
	const double rx = std::fabs(b.x - a.x) / 2, ry = std::fabs(b.y - a.y) / 2;
	std::vector<ziz::DevicePoint> points;
	for (int i = 0; i < 16; ++i)
	{
		const double t = i * 3.14159265358979 / 8;
		points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
	}
	AddOutline(points, true, pen);
}

void CLabelCollector::Polyline(const ziz::Figure& points, const ziz::DrawState& state)
{
	AddOutline(points.device, false, state.pen);
	m_pDevice->Polyline(points, state);
}

void CLabelCollector::Polygon(const ziz::Figure& points, const ziz::DrawState& state)
{
	AddOutline(points.device, true, state.pen);
	m_pDevice->Polygon(points, state);
}

void CLabelCollector::Rectangle(const ziz::Figure& corners, const ziz::DrawState& state)
{
	if (corners.device.size() == 2)
	{
		const ziz::DevicePoint a = corners.device[0], b = corners.device[1];
		AddOutline({a, {b.x, a.y}, b, {a.x, b.y}}, true, state.pen);
	}
	m_pDevice->Rectangle(corners, state);
}

void CLabelCollector::Ellipse(const ziz::Figure& box, const ziz::DrawState& state)
{
	if (box.device.size() == 2)
		AddEllipse(box.device[0], box.device[1], state.pen);
	m_pDevice->Ellipse(box, state);
}

void CLabelCollector::Arc(const ziz::ArcFigure& arc, const ziz::DrawState& state)
{
	// The whole ellipse stands for the arc: a text beside it is free of it.
	if (arc.box.device.size() == 2)
		AddEllipse(arc.box.device[0], arc.box.device[1], state.pen);
	m_pDevice->Arc(arc, state);
}

void CLabelCollector::FillRect(const ziz::Figure& corners, const ziz::BrushState& brush, const ziz::DrawState& state)
{
	// A fill has no line: the paper and the panels behind texts.
	m_pDevice->FillRect(corners, brush, state);
}

void CLabelCollector::SetPixel(const ziz::Figure& point, ziz::Colour colour, const ziz::DrawState& state)
{
	m_pDevice->SetPixel(point, colour, state);
}

void CLabelCollector::Text(const ziz::TextRun& run, const ziz::DrawState& state)
{
	if (m_bPassing)
	{
		m_pDevice->Text(run, state);
		return;
	}
	SLabel label;
	label.run = run;
	label.nState = StateIndex(state);
	label.bTagged = m_bTagNext;
	if (m_bTagNext)
		label.tag = m_tagNext;
	label.nUnit = CurrentUnit();
	m_bTagNext = false;
	m_labels.push_back(std::move(label));
}

size_t CLabelCollector::StateIndex(const ziz::DrawState& state)
{
	// The DC numbers the states it makes, and a frame's texts come in a few
	// of them: one of the last states held of the same number (and layer)
	// is the same state.
	const std::string_view layer = m_pDxf != nullptr ? std::string_view(m_pDxf->Layer()) : std::string_view();
	if (state.identity != 0)
		for (size_t k = m_states.size(); k > 0 && k + kRecentStates > m_states.size(); --k)
			if (m_states[k - 1].state.identity == state.identity && m_states[k - 1].strLayer == layer)
				return k - 1;
	m_states.push_back({state, std::string(layer)});
	return m_states.size() - 1;
}

void CLabelCollector::Comment(std::string_view data)
{
	ZizDraw::CLabelTag tag;
	if (!ZizDraw::ReadLabelTag(data, tag))
	{
		m_pDevice->Comment(data);
		return;
	}
	switch (tag.nRole)
	{
	case ZizDraw::ELabelRole::UnitBegin:
		m_units.push_back(tag.nUnit);
		m_bTagNext = false;
		break;
	case ZizDraw::ELabelRole::UnitEnd:
		// A tag whose text drew nothing (an empty one) ends with its unit.
		if (!m_units.empty())
			m_units.pop_back();
		m_bTagNext = false;
		break;
	default:
		m_tagNext = tag;
		m_bTagNext = true;
		break;
	}
	// A device that reads tags (a test's) sees which unit drew what.
	m_pDevice->Comment(data);
}

ziz::TextExtent CLabelCollector::MeasureText(std::string_view utf8, const ziz::FontState& font) const
{
	return m_pDevice->MeasureText(utf8, font);
}

ziz::FontMetrics CLabelCollector::GetFontMetrics(const ziz::FontState& font) const
{
	return m_pDevice->GetFontMetrics(font);
}

namespace
{

// The logical point a device point comes from under the page transform.
ziz::LogicalPoint ToLogical(const ziz::PageTransform& page, const ziz::DevicePoint& pt)
{
	const double det = page.Determinant();
	if (det == 0)
		return {};
	const double x = pt.x - page.dx, y = pt.y - page.dy;
	const double lx = (page.m22 * x - page.m21 * y) / det;
	const double ly = (-page.m12 * x + page.m11 * y) / det;
	return {static_cast<int>(std::lround(lx)), static_cast<int>(std::lround(ly))};
}

void SendTag(ziz::Device& device, const ZizDraw::CLabelTag& tag)
{
	BYTE data[ZizDraw::kLabelTagBytes];
	ZizDraw::EncodeLabelTag(tag, data);
	device.Comment(std::string_view(reinterpret_cast<const char*>(data), sizeof(data)));
}

} // namespace

void CLabelCollector::DrawKept(const std::vector<SPlacement>& placements)
{
	const std::string strLayer = m_pDxf != nullptr ? m_pDxf->Layer() : std::string();
	for (size_t i = 0; i < m_labels.size(); ++i)
	{
		const SPlacement& placement = placements[i];
		if (!placement.bKept)
			continue;
		SLabel& label = m_labels[i];
		if (m_pDxf != nullptr)
			m_pDxf->SetLayer(label.pState->strLayer);
		if (label.nUnit != 0)
		{
			ZizDraw::CLabelTag tag;
			tag.nRole = ZizDraw::ELabelRole::UnitBegin;
			tag.nUnit = label.nUnit;
			SendTag(*m_pDevice, tag);
		}
		if (placement.bLeader)
		{
			ziz::DrawState state = label.State();
			state.pen = ziz::PenState{ziz::PenStyle::Solid, 0, 1, label.State().textColour};
			state.identity = 0;
			ziz::Figure leader;
			leader.device = {placement.ptFrom, placement.ptTo};
			leader.logical = {ToLogical(state.page, placement.ptFrom), ToLogical(state.page, placement.ptTo)};
			m_pDevice->Polyline(leader, state);
		}
		ziz::TextRun& run = label.run;
		if (placement.dx != 0 || placement.dy != 0)
		{
			run.origin.x += placement.dx;
			run.origin.y += placement.dy;
			run.logicalOrigin = ToLogical(label.State().page, run.origin);
			for (ziz::DevicePoint& pt : run.box)
			{
				pt.x += placement.dx;
				pt.y += placement.dy;
			}
		}
		m_pDevice->Text(run, label.State());
		if (label.nUnit != 0)
		{
			ZizDraw::CLabelTag tag;
			tag.nRole = ZizDraw::ELabelRole::UnitEnd;
			SendTag(*m_pDevice, tag);
		}
	}
	if (m_pDxf != nullptr)
		m_pDxf->SetLayer(strLayer);
}

void CLabelCollector::EndFrame()
{
	if (!m_bPassing)
	{
		PlaceHeld(nullptr);
		return;
	}
	m_bPassing = false;
	m_bTagNext = false;
}

void CLabelCollector::EndPlacement(const std::vector<SReservedBox>& reserved)
{
	if (m_bPassing)
		return;
	PlaceHeld(&reserved);
	m_bPassing = true;
}

void CLabelCollector::PlaceHeld(const std::vector<SReservedBox>* pReserved)
{
	m_bTagNext = false;
	m_nMostLabels = std::max(m_nMostLabels, m_labels.size());
	m_nMostSegments = std::max(m_nMostSegments, m_segments.size());
	if (m_labels.empty())
	{
		m_segments.clear();
		return;
	}
	// The states stay put from here on.
	for (SLabel& label : m_labels)
		label.pState = &m_states[label.nState];
	SPlacementRequest request;
	request.pLabels = &m_labels;
	request.pSegments = &m_segments;
	request.pReserved = pReserved;
	request.pMeasure = m_pDevice;
	request.dWidth = Caps().widthPixels;
	request.dHeight = Caps().heightPixels;
	request.bExtremesRequired = m_bExtremesRequired;
	const std::vector<SPlacement> placements = PlaceLabels(request);
	DrawKept(placements);
	m_labels.clear();
	m_states.clear();
	m_segments.clear();
}

} // namespace ZizLabels
