// The PDF printer: one PDF page per printed page, printer dots as device pixels.
#include "cairo_surface.h"
#include "file_stream.h"

#include <cairo-pdf.h>

#include <cmath>
#include <string>
#include <utility>

namespace ziz
{
namespace
{

// Turns a print job into a PDF, written to a file at a path or streamed to a sink. StartDoc makes
// the cairo surface, StartPage and EndPage bracket each page, and EndDoc finishes the output;
// calls out of that order return false. Drawing uses printer dots, which one scale set in StartDoc
// maps to PDF points. AbortDoc drops the document instead.
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;

// Rounds to the nearest dot: 210 mm at 600 dpi is 4960.63, so 4961.
int Dots(double mm, int dpi)
{
	return static_cast<int>(std::lround(mm / kMmPerInch * dpi));
}

PaperFormat Sane(PaperFormat paper)
{
	// Written as a negated test so that NaN, which fails every comparison, also gets the default.
	if (!(paper.widthMm > 0) || !std::isfinite(paper.widthMm))
		paper.widthMm = 210;
	if (!(paper.heightMm > 0) || !std::isfinite(paper.heightMm))
		paper.heightMm = 297;
	if (paper.dpi <= 0)
		paper.dpi = 600;
	return paper;
}

} // namespace

// The write callback of a streamed document.
class PdfStream
{
public:
	static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
	{
		return static_cast<PdfDevice*>(closure)->Deliver(data, length) ? CAIRO_STATUS_SUCCESS
		                                                               : CAIRO_STATUS_WRITE_ERROR;
	}
};

DeviceCaps PrinterCaps(const PaperFormat& given)
{
	// The constructors pass the paper as given, before m_paper is set, so it is made usable here
	// too.
	const PaperFormat paper = Sane(given);
	DeviceCaps caps;
	caps.widthPixels = Dots(paper.widthMm, paper.dpi);
	caps.heightPixels = Dots(paper.heightMm, paper.dpi);
	caps.logPixelsX = caps.logPixelsY = paper.dpi;
	caps.widthMm = static_cast<int>(std::lround(paper.widthMm));
	caps.heightMm = static_cast<int>(std::lround(paper.heightMm));
	caps.technology = Technology::RasterPrinter;
	caps.printing = true;
	caps.bitsPixel = 24;
	caps.physicalWidth = caps.widthPixels;
	caps.physicalHeight = caps.heightPixels;
	return caps;
}

PdfDevice::PdfDevice(const std::string& path, const PaperFormat& paper)
    : CairoDevice(PrinterCaps(paper))
    , m_path(path)
    , m_paper(Sane(paper))
{
}

PdfDevice::PdfDevice(Sink sink, const PaperFormat& paper)
    : CairoDevice(PrinterCaps(paper))
    , m_sink(std::move(sink))
    , m_paper(Sane(paper))
{
}

bool PdfDevice::Deliver(const unsigned char* data, std::size_t length)
{
	// After an abort, bytes are dropped but reported as written, so the sink sees none of what
	// cairo still emits.
	return m_discard || m_sink(data, length);
}

PdfDevice::~PdfDevice()
{
	// An open document is completed, not dropped, while m_sink still exists for cairo's last
	// writes.
	if (m_inDoc)
		EndDoc();
}

bool PdfDevice::StartDoc(std::string_view docName)
{
	if (m_inDoc)
		return false;
	const double points = kPointsPerInch / kMmPerInch;
	const double width = m_paper.widthMm * points, height = m_paper.heightMm * points;
	m_discard = false;
	Failure failure;
	cairo_surface_t* pdf =
	    m_sink ? cairo_pdf_surface_create_for_stream(&PdfStream::Write, this, width, height)
	           : stream::CreateOnFile(m_path, cairo_pdf_surface_create_for_stream, width, height, failure);
	if (!pdf)
	{
		Fail(failure.reason, failure.errorNumber);
		return false;
	}
	const std::string title(docName);
	if (!title.empty())
		cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
	Attach(std::make_unique<Surface>(pdf));
	Surface* s = Current();
	if (!s)
		return false;
	// At 600 dpi a dot is 0.12 points. cairo_show_page keeps the transformation, so later pages
	// need no new scale.
	cairo_scale(s->cr, kPointsPerInch / m_paper.dpi, kPointsPerInch / m_paper.dpi);
	m_inDoc = true;
	m_pagesPrinted = 0;
	return true;
}

bool PdfDevice::StartPage()
{
	if (!m_inDoc || m_inPage || !Current())
		return false;
	m_inPage = true;
	return true;
}

bool PdfDevice::EndPage()
{
	if (!m_inPage)
		return false;
	m_inPage = false;
	Surface* s = Current();
	if (!s)
		return false;
	cairo_show_page(s->cr);
	++m_pagesPrinted;
	// Cairo records errors in the surface's state rather than returning them, hence the check
	// after showing the page.
	if (s->Status() == CAIRO_STATUS_SUCCESS)
		return true;
	if (Failure failure = stream::Flush(s->surface); !failure.reason.empty())
		Fail(std::move(failure.reason), failure.errorNumber);
	return false;
}

bool PdfDevice::EndDoc()
{
	if (!m_inDoc)
		return false;
	if (m_inPage)
		EndPage();
	m_inDoc = false;
	std::unique_ptr<Surface> s = Detach();
	if (!s)
		return false;
	// Finishing writes the rest of the PDF, so the status means success only after it.
	cairo_surface_finish(s->surface);
	// The file replaces the one of its name only when cairo wrote all of it.
	Failure failure = s->Status() == CAIRO_STATUS_SUCCESS ? stream::Commit(s->surface) : stream::Flush(s->surface);
	if (!failure.reason.empty())
	{
		Fail(std::move(failure.reason), failure.errorNumber);
		return false;
	}
	const bool ok = s->Status() == CAIRO_STATUS_SUCCESS;
	if (!ok)
		Attach(std::move(s)); // keeps the error for Status()
	return ok;
}

void PdfDevice::AbortDoc()
{
	if (!m_inDoc)
		return;
	m_inDoc = m_inPage = false;
	// Must precede Detach, whose closing writes would otherwise reach the sink.
	m_discard = true;
	Detach(); // destroying the surface discards the file or ends the stream
}

} // namespace ziz
