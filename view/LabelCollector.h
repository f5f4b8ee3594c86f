// The DC filter a view installs for a frame whose labels it places: every
// primitive goes on to the device at once, but texts are held back with what
// their tags say of them, and the lines are kept as obstacles. At the end of
// the frame the texts are placed (LabelPlacement.h) and the kept ones drawn
// on the device with the state they were drawn with, so that every device,
// the banded painter included, gets them as it would have.
#pragma once

#include <ziz/device.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "LabelPlacement.h"
#include "draw/LabelTags.h"

namespace ziz
{
class DxfDevice;
}

namespace ZizLabels
{

class CLabelCollector : public ziz::Device
{
public:
	// pDevice outlives the collector (the DC that owns both).
	CLabelCollector(ziz::Device* pDevice, bool bExtremesRequired);
	~CLabelCollector() override;
	CLabelCollector(const CLabelCollector&) = delete;
	CLabelCollector& operator=(const CLabelCollector&) = delete;

	void Polyline(const ziz::Figure& points, const ziz::DrawState& state) override;
	void Polygon(const ziz::Figure& points, const ziz::DrawState& state) override;
	void Rectangle(const ziz::Figure& corners, const ziz::DrawState& state) override;
	void Ellipse(const ziz::Figure& box, const ziz::DrawState& state) override;
	void Arc(const ziz::ArcFigure& arc, const ziz::DrawState& state) override;
	void FillRect(const ziz::Figure& corners, const ziz::BrushState& brush, const ziz::DrawState& state) override;
	void Text(const ziz::TextRun& run, const ziz::DrawState& state) override;
	void SetPixel(const ziz::Figure& point, ziz::Colour colour, const ziz::DrawState& state) override;
	void Comment(std::string_view data) override;
	ziz::TextExtent MeasureText(std::string_view utf8, const ziz::FontState& font) const override;
	ziz::FontMetrics GetFontMetrics(const ziz::FontState& font) const override;
	const ziz::DeviceCaps& Caps() const override { return m_pDevice->Caps(); }

	// Places the texts held back and draws the kept ones on the device.
	void EndFrame() override;
	// Ends the frame's placement early, for what the view draws over the
	// texts (the probe's tip): the texts held so far are placed, none on the
	// reserved boxes (device pixels), and drawn; the rest of the frame goes
	// to the device as it is drawn. The next frame is placed again.
	void EndPlacement(const std::vector<SReservedBox>& reserved);

	bool IsFor(const ziz::Device* pDevice) const { return m_pDevice == pDevice; }
	void SetExtremesRequired(bool bRequired) { m_bExtremesRequired = bRequired; }

private:
	std::uint64_t CurrentUnit() const { return m_units.empty() ? 0 : m_units.back(); }
	void AddOutline(const std::vector<ziz::DevicePoint>& points, bool bClosed, const ziz::PenState& pen);
	void AddEllipse(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const ziz::PenState& pen);
	void DrawKept(const std::vector<SPlacement>& placements);
	void PlaceHeld(const std::vector<SReservedBox>* pReserved);
	// The index of the state among those held, which it joins if it is new.
	size_t StateIndex(const ziz::DrawState& state);

	// How many of the states held last a text's state is looked for among.
	static constexpr size_t kRecentStates = 8;

	ziz::Device* m_pDevice;
	ziz::DxfDevice* m_pDxf;
	bool m_bExtremesRequired;
	std::vector<SLabel> m_labels;
	std::vector<SLabelState> m_states;
	std::vector<SSegment> m_segments;
	std::vector<std::uint64_t> m_units;
	ZizDraw::CLabelTag m_tagNext;
	bool m_bTagNext = false;
	bool m_bPassing = false; // the placement ended before the frame
	// The most texts and lines a frame held, for keeping the room for the next.
	size_t m_nMostLabels = 0, m_nMostSegments = 0;
};

} // namespace ZizLabels
