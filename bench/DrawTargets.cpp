/*
 * Sets up the two drawing targets of the repaint benchmarks, a DC over a shared image device and a
 * bare cairo surface, and reads the processor clocks their counters use.
 */
#include "DrawTargets.h"

#include <cstdlib>
#include <ctime>

#include <ziz/dc.h>

namespace bench
{
void PrepareHostDC(CDC& dc, CViewHolder& holder)
{
	holder.PrepareDC(&dc);
	dc.SetBkMode(TRANSPARENT);
	dc.SelectStockObject(DEFAULT_GUI_FONT);
}

CImageTarget::CImageTarget()
    : m_pImage(std::make_shared<ziz::ImageDevice>(kImageWidth, kImageHeight))
{
	m_dc.Attach(ziz::CreateDeviceDC(m_pImage));
}

// The surface is declared before the context in the class, so it exists when cairo_create needs
// it.
CDirectTarget::CDirectTarget()
    : m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kImageWidth, kImageHeight))
    , m_cr(cairo_create(m_pSurface))
{
	cairo_set_line_width(m_cr, 1.0);
	cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
	Clear();
}

CDirectTarget::~CDirectTarget()
{
	// The context holds its own reference to the surface, so both must be released.
	cairo_destroy(m_cr);
	cairo_surface_destroy(m_pSurface);
}

void CDirectTarget::Clear()
{
	// White stays the current source afterwards, so drawing code must set its own colour.
	cairo_set_source_rgb(m_cr, 1, 1, 1);
	cairo_paint(m_cr);
}

bool CDirectTarget::SavePng(const std::string& path)
{
	cairo_surface_flush(m_pSurface);
	return cairo_surface_write_to_png(m_pSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::string PictureFolder()
{
	const char* psz = std::getenv("ZIZ_BENCH_OUT");
	// A std::string must not be built from a null pointer.
	return psz != nullptr ? psz : "";
}

double ProcessCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	// For example, 2 s and 500000000 ns give 2.5.
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double ThreadCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	// Only differences between two readings on the same thread are meaningful.
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
} // namespace bench
