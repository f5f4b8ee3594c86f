// The cairo device's life: its surface, and the errors of the surface and
// of its outputs. The primitives are drawn in cairo_shapes.cpp and
// cairo_text.cpp, with the pens of cairo_strokes.cpp.
#include "cairo_surface.h"
#include "text_engine.h"

#include <cerrno>

namespace ziz
{

CairoDevice::CairoDevice(const DeviceCaps& caps)
    : m_caps(caps)
{
	text::DeviceCreated();
}

CairoDevice::~CairoDevice()
{
	m_surface.reset();
	text::DeviceDestroyed();
}

void CairoDevice::Attach(std::unique_ptr<Surface> surface)
{
	m_surface = std::move(surface);
	if (m_surface && m_surface->Status() != CAIRO_STATUS_SUCCESS)
	{
		m_error = cairo_status_to_string(m_surface->Status());
		m_surface.reset();
	}
}

std::unique_ptr<CairoDevice::Surface> CairoDevice::Detach()
{
	return std::move(m_surface);
}

void CairoDevice::Fail(std::string why, int errorNumber)
{
	m_surface.reset();
	m_error = std::move(why);
	m_errorNumber = errorNumber;
}

bool CairoDevice::IsOk() const
{
	return m_error.empty() && (!m_surface || m_surface->Status() == CAIRO_STATUS_SUCCESS);
}

std::string CairoDevice::Status() const
{
	if (!m_error.empty())
		return m_error;
	if (m_surface && m_surface->Status() != CAIRO_STATUS_SUCCESS)
		return cairo_status_to_string(m_surface->Status());
	if (!m_outputError.empty())
		return m_outputError;
	return cairo_status_to_string(CAIRO_STATUS_SUCCESS);
}

Device::Failure CairoDevice::LastFailure() const
{
	if (!m_error.empty())
		return {m_errorNumber, m_error};
	if (m_surface && m_surface->Status() != CAIRO_STATUS_SUCCESS)
		return {m_surface->Status() == CAIRO_STATUS_NO_MEMORY ? ENOMEM : 0, Status()};
	if (!m_outputError.empty())
		return {m_outputErrorNumber, m_outputError};
	return {};
}

} // namespace ziz
