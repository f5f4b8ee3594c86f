/// \file
/// A device that only counts primitives, for measuring the cost of the drawing
/// code above it without any rendering.
#pragma once

#include <ziz/device.h>

#include <cstddef>

namespace ziz
{

/// A device that counts its primitives and draws nothing.
class ZIZ_DEVICE_API NullDevice : public Device
{
public:
	/// A device with these capabilities.
	explicit NullDevice(const DeviceCaps& caps = {})
	    : m_caps(caps)
	{
	}

	/// Primitives drawn since construction or Reset.
	std::size_t Count() const { return m_count; }
	/// Sets the count to 0.
	void Reset() { m_count = 0; }

	void Polyline(const Figure&, const DrawState&) override { ++m_count; }
	void Polygon(const Figure&, const DrawState&) override { ++m_count; }
	void Rectangle(const Figure&, const DrawState&) override { ++m_count; }
	void Ellipse(const Figure&, const DrawState&) override { ++m_count; }
	void Arc(const ArcFigure&, const DrawState&) override { ++m_count; }
	void FillRect(const Figure&, const BrushState&, const DrawState&) override { ++m_count; }
	void Text(const TextRun&, const DrawState&) override { ++m_count; }
	void SetPixel(const Figure&, Colour, const DrawState&) override { ++m_count; }
	const DeviceCaps& Caps() const override { return m_caps; }

private:
	DeviceCaps m_caps;
	std::size_t m_count = 0;
};

} // namespace ziz
