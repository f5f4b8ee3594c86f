// What the label tests read from a frame: a record device that also keeps
// which unit drew each primitive (from the units' tags), the boxes of the
// drawn texts, and the checks a readable drawing passes.
#pragma once

#include "../RecordCrossing.h"
#include <afxwin.h>

#include <ziz/dc.h>
#include <ziz/record_device.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "draw/LabelTags.h"

namespace label_test
{

class CUnitRecordDevice : public ziz::RecordDevice
{
public:
	using ziz::RecordDevice::RecordDevice;

	// The unit of each record, 0 for the host's and the kit's.
	const std::vector<std::uint64_t>& Units() const { return m_units; }

	void Comment(std::string_view data) override
	{
		ZizDraw::CLabelTag tag;
		if (!ZizDraw::ReadLabelTag(data, tag))
			return;
		if (tag.nRole == ZizDraw::ELabelRole::UnitBegin)
			m_stack.push_back(tag.nUnit);
		else if (tag.nRole == ZizDraw::ELabelRole::UnitEnd && !m_stack.empty())
			m_stack.pop_back();
	}
	void Polyline(const ziz::Figure& p, const ziz::DrawState& s) override { RecordDevice::Polyline(p, s), Mark(); }
	void Polygon(const ziz::Figure& p, const ziz::DrawState& s) override { RecordDevice::Polygon(p, s), Mark(); }
	void Rectangle(const ziz::Figure& p, const ziz::DrawState& s) override { RecordDevice::Rectangle(p, s), Mark(); }
	void Ellipse(const ziz::Figure& p, const ziz::DrawState& s) override { RecordDevice::Ellipse(p, s), Mark(); }
	void Arc(const ziz::ArcFigure& a, const ziz::DrawState& s) override { RecordDevice::Arc(a, s), Mark(); }
	void FillRect(const ziz::Figure& p, const ziz::BrushState& b, const ziz::DrawState& s) override
	{
		RecordDevice::FillRect(p, b, s), Mark();
	}
	void Text(const ziz::TextRun& r, const ziz::DrawState& s) override { RecordDevice::Text(r, s), Mark(); }
	void SetPixel(const ziz::Figure& p, ziz::Colour c, const ziz::DrawState& s) override
	{
		RecordDevice::SetPixel(p, c, s), Mark();
	}

private:
	void Mark() { m_units.resize(Records().size(), m_stack.empty() ? 0 : m_stack.back()); }

	std::vector<std::uint64_t> m_stack;
	std::vector<std::uint64_t> m_units;
};

struct SBox
{
	double left, top, right, bottom;
	std::string text;
	std::uint64_t nUnit;

	bool Intersects(const SBox& o) const
	{
		return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
	}
	bool Contains(const ziz::DevicePoint& pt) const
	{
		return pt.x > left && pt.x < right && pt.y > top && pt.y < bottom;
	}
};

// Device capabilities of a screen of cx x cy pixels or of a page at 600 dpi.
inline ziz::DeviceCaps Caps(int cx, int cy, bool bPaper)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = cx;
	caps.heightPixels = cy;
	if (bPaper)
	{
		caps.logPixelsX = caps.logPixelsY = 600;
		caps.technology = ziz::Technology::RasterPrinter;
		caps.printing = true;
	}
	return caps;
}

// Paints a frame as a window does: the DC prepared, drawn, and deleted, which
// ends the frame.
template <typename Prepare, typename Draw>
std::shared_ptr<CUnitRecordDevice> RecordFrame(const ziz::DeviceCaps& caps, Prepare fnPrepare, Draw fnDraw)
{
	auto pDevice = std::make_shared<CUnitRecordDevice>(caps);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pDevice));
	fnPrepare(&dc);
	fnDraw(&dc);
	::DeleteDC(dc.Detach());
	return pDevice;
}

// The box of a drawn text as the device it was drawn on measures it (the
// record device's deterministic measure), a pixel in from each side so that
// touching is allowed.
inline SBox TextBox(const ziz::Record& r, std::uint64_t nUnit)
{
	const ziz::TextExtent ext = ziz::ApproximateTextExtent(r.text, r.state.font);
	const ziz::FontMetrics metrics = ziz::ApproximateFontMetrics(r.state.font);
	const ziz::DevicePoint& origin = r.points.device.at(0);
	const unsigned nAlign = ziz::TextAlignFlags(r.state.textAlign);
	double left = origin.x;
	if ((nAlign & TA_CENTER) == TA_CENTER)
		left -= ext.cx / 2;
	else if (nAlign & TA_RIGHT)
		left -= ext.cx;
	double top = origin.y;
	if ((nAlign & TA_BASELINE) == TA_BASELINE)
		top -= metrics.ascent;
	else if (nAlign & TA_BOTTOM)
		top -= ext.cy;
	return {left + 1, top + 1, left + ext.cx - 1, top + ext.cy - 1, r.text, nUnit};
}

// Every drawn text once: the same text at the same point reads as one.
inline std::vector<SBox> TextBoxes(const CUnitRecordDevice& device)
{
	std::vector<SBox> boxes;
	std::set<std::tuple<std::string, long, long>> seen;
	const std::vector<ziz::Record>& records = device.Records();
	for (size_t i = 0; i < records.size(); ++i)
	{
		const ziz::Record& r = records[i];
		if (r.kind != ziz::PrimitiveKind::Text || r.text.empty())
			continue;
		const ziz::DevicePoint& pt = r.points.device.at(0);
		if (seen.insert({r.text, std::lround(pt.x), std::lround(pt.y)}).second)
			boxes.push_back(TextBox(r, device.Units()[i]));
	}
	return boxes;
}

// The pairs of drawn texts whose boxes meet, as "a" / "b".
inline std::vector<std::string> Overlaps(const std::vector<SBox>& boxes)
{
	std::vector<std::string> found;
	for (size_t i = 0; i < boxes.size(); ++i)
		for (size_t j = i + 1; j < boxes.size(); ++j)
			if (boxes[i].Intersects(boxes[j]))
				found.push_back("\"" + boxes[i].text + "\" / \"" + boxes[j].text + "\"");
	return found;
}

// The units' texts that a line of another unit (or of the host or the kit)
// runs through.
inline std::vector<std::string> CrossedTexts(const CUnitRecordDevice& device, const std::vector<SBox>& boxes)
{
	std::vector<std::string> found;
	const std::vector<ziz::Record>& records = device.Records();
	for (const SBox& box : boxes)
	{
		if (box.nUnit == 0)
			continue;
		for (size_t i = 0; i < records.size(); ++i)
			if (records[i].kind == ziz::PrimitiveKind::Polyline && device.Units()[i] != box.nUnit &&
			    RecordCrosses(records[i], box))
			{
				found.push_back("\"" + box.text + "\" at (" + std::to_string(box.left) + ", " +
				                std::to_string(box.top) + ")");
				break;
			}
	}
	return found;
}

// The host's and the kit's own texts (headings, captions, legends) that a
// line of a unit (a load's arrow, a diagram, a legend's sample) runs through.
inline std::vector<std::string> CrossedHostTexts(const CUnitRecordDevice& device, const std::vector<SBox>& boxes)
{
	std::vector<std::string> found;
	const std::vector<ziz::Record>& records = device.Records();
	for (const SBox& box : boxes)
	{
		if (box.nUnit != 0)
			continue;
		for (size_t i = 0; i < records.size(); ++i)
			if (records[i].kind == ziz::PrimitiveKind::Polyline && device.Units()[i] != 0 &&
			    RecordCrosses(records[i], box))
			{
				found.push_back("\"" + box.text + "\" at (" + std::to_string(box.left) + ", " +
				                std::to_string(box.top) + ")");
				break;
			}
	}
	return found;
}

inline std::string Value(double d)
{
	char sz[64];
	std::snprintf(sz, sizeof sz, "%.3f", d);
	return sz;
}

inline std::set<std::string> Texts(const std::vector<SBox>& boxes)
{
	std::set<std::string> texts;
	for (const SBox& box : boxes)
		texts.insert(box.text);
	return texts;
}

} // namespace label_test
