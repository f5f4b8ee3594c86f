// Lines on paper are never thinner than the thinnest line of ISO 128
// (0.13 mm), unless the host asks for another minimum; screens and images
// draw every pen as before. Checked on the pens a printer DC hands its
// device, and on a 600-dpi PDF page read back with a PDF parser.
#include <afxext.h>
#include <ziz/dc.h>
#include <ziz/printer.h>
#include <ziz/record_device.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tool_output.h"

namespace
{

constexpr double kIsoThinnestMm = 0.13;

std::string OutputPath(const std::string& name)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	return std::string(ZIZ_TEST_OUTPUT_DIR) + "/" + name;
}

std::string ReadAll(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), {}};
}

// The pens of a page: thin ones of every kind, one of a width of its own.
void DrawPens(CDC* pDC)
{
	const struct
	{
		int style, width;
	} pens[] = {{PS_SOLID, 0}, {PS_DASH, 0},  {PS_DOT, 0},   {PS_DASHDOT, 0},
	            {PS_SOLID, 1}, {PS_SOLID, 2}, {PS_SOLID, 24}};
	int y = 300;
	for (const auto& p : pens)
	{
		CPen pen(p.style, p.width, RGB(0, 0, 0));
		CPen* old = pDC->SelectObject(&pen);
		pDC->MoveTo(300, y);
		pDC->LineTo(3000, y);
		pDC->Rectangle(3200, y - 50, 3400, y + 50);
		pDC->Ellipse(3600, y - 50, 3800, y + 50);
		pDC->SelectObject(old);
		y += 200;
	}
}

// The pens a printer DC of 600 dpi hands its device, with the options a
// host set (none: the default).
std::vector<ziz::PenState> PrintedPens(const ziz::PrintOptions* pOptions, bool printer = true)
{
	ziz::DeviceCaps caps = ziz::PrinterCaps({210, 297, 600});
	caps.printing = printer;
	std::shared_ptr<ziz::RecordDevice> device;
	CDC dc;
	dc.Attach(ziz::CreateRecordDC(caps, device));
	if (pOptions)
	{
		EXPECT_EQ(ziz::SetPrintOptions(dc.m_hDC, *pOptions), printer ? TRUE : FALSE);
	}
	DrawPens(&dc);
	::DeleteDC(dc.Detach());
	std::vector<ziz::PenState> pens;
	for (const ziz::Record& r : device->Records())
		if (r.kind == ziz::PrimitiveKind::Polyline)
			pens.push_back(r.state.pen);
	return pens;
}

} // namespace

TEST(PaperLines, PrinterPensAreNoThinnerThanTheMinimum)
{
	const double dots = kIsoThinnestMm * 600 / 25.4; // 3.07 dots
	const ziz::PrintOptions half{0.5}, none{0};
	const struct
	{
		const char* what;
		const ziz::PrintOptions* options;
		bool printer;
		double thinnest;
	} cases[] = {
	    {"printer, default", nullptr, true, dots},     {"printer, 0.5 mm", &half, true, 0.5 * 600 / 25.4},
	    {"printer, no minimum", &none, true, 1},       {"display at 600 dpi", nullptr, false, 1},
	    {"display, options refused", &half, false, 1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::vector<ziz::PenState> pens = PrintedPens(c.options, c.printer);
		ASSERT_EQ(pens.size(), 7u);
		const double natural[] = {1, 1, 1, 1, 1, 2, 24}; // device dots of each pen
		for (std::size_t i = 0; i < pens.size(); ++i)
		{
			EXPECT_NEAR(pens[i].width, std::max(natural[i], c.thinnest), 1e-9) << "pen " << i;
			EXPECT_EQ(pens[i].widened, natural[i] < c.thinnest) << "pen " << i;
		}
		EXPECT_EQ(pens[1].style, ziz::PenStyle::Dash); // a widened pen keeps its style
	}

	// A style for the solid pens the minimum widens, to tell parts apart in
	// black and white: dashed pens and pens wider than the minimum keep theirs.
	const ziz::PrintOptions dashDot{0.5, PS_DASHDOT};
	const std::vector<ziz::PenState> styled = PrintedPens(&dashDot);
	ASSERT_EQ(styled.size(), 7u);
	const ziz::PenStyle expected[] = {ziz::PenStyle::DashDot, ziz::PenStyle::Dash,    ziz::PenStyle::Dot,
	                                  ziz::PenStyle::DashDot, ziz::PenStyle::DashDot, ziz::PenStyle::DashDot,
	                                  ziz::PenStyle::Solid};
	for (std::size_t i = 0; i < styled.size(); ++i)
		EXPECT_EQ(styled[i].style, expected[i]) << "pen " << i;
	EXPECT_EQ(PrintedPens(&dashDot, false)[0].style, ziz::PenStyle::Solid); // refused on a display

	// The options in force, as a host reads them back.
	ziz::PrintOptions options;
	std::shared_ptr<ziz::RecordDevice> device;
	const HDC printer = ziz::CreateRecordDC(ziz::PrinterCaps({210, 297, 600}), device);
	ASSERT_TRUE(ziz::GetPrintOptions(printer, &options));
	EXPECT_NEAR(options.minimumPenMm, kIsoThinnestMm, 1e-12);
	EXPECT_FALSE(ziz::SetPrintOptions(printer, {-1}));
	EXPECT_FALSE(ziz::SetPrintOptions(printer, {std::nan("")}));
	EXPECT_FALSE(ziz::SetPrintOptions(printer, {0.13, PS_NULL}));
	EXPECT_FALSE(ziz::SetPrintOptions(printer, {0.13, PS_INSIDEFRAME}));
	ASSERT_TRUE(ziz::SetPrintOptions(printer, dashDot));
	ASSERT_TRUE(ziz::GetPrintOptions(printer, &options));
	EXPECT_EQ(options.solidPenStyle, PS_DASHDOT);
	::DeleteDC(printer);
	const HDC screen = ziz::CreateRecordDC(ziz::DeviceCaps{}, device);
	ASSERT_TRUE(ziz::GetPrintOptions(screen, &options));
	EXPECT_EQ(options.minimumPenMm, 0);
	::DeleteDC(screen);
	EXPECT_FALSE(ziz::GetPrintOptions(nullptr, &options));
}

namespace
{

std::string PrintPens(const std::string& name, const ziz::PrintOptions* pOptions)
{
	const std::string pdf = OutputPath(name);
	ziz::PrinterSetup setup;
	setup.name = "Paper lines";
	setup.paper = {210, 297, 600};
	setup.pdfPath = pdf;
	ziz::InstallDefaultPrinter(setup);
	CDC dc;
	dc.Attach(::CreateDC("winspool", "Paper lines", nullptr, nullptr));
	EXPECT_NE(dc.m_hDC, nullptr);
	if (pOptions)
		ziz::SetPrintOptions(dc.m_hDC, *pOptions);
	DOCINFO doc{};
	doc.lpszDocName = "Paper lines";
	EXPECT_GT(dc.StartDoc(&doc), 0);
	dc.StartPage();
	DrawPens(&dc);
	dc.EndPage();
	dc.EndDoc();
	::DeleteDC(dc.Detach());
	ziz::RemoveDefaultPrinter();
	return pdf;
}

} // namespace

TEST(PaperLines, EveryStrokeOfA600DpiPdfPageIsAtLeastTheThinnestIsoLine)
{
	const std::vector<double> widths = output_test::PdfStrokeWidthsMm(PrintPens("paper_lines.pdf", nullptr));
	ASSERT_GE(widths.size(), 21u); // a line, a rectangle and an ellipse per pen
	for (double w : widths)
		EXPECT_GE(w, kIsoThinnestMm - 1e-3);
	EXPECT_NEAR(*std::max_element(widths.begin(), widths.end()), 24 * 25.4 / 600, 1e-3);
	// The dashed, dotted and dash-dotted pens keep their patterns.
	const std::string svg = ReadAll(OutputPath("paper_lines.pdf.svg"));
	std::size_t dashed = 0;
	for (std::size_t at = svg.find("stroke-dasharray"); at != std::string::npos;
	     at = svg.find("stroke-dasharray", at + 1))
		++dashed;
	EXPECT_EQ(dashed, 9u);

	// Without the minimum, the thinnest stroke is one printer dot.
	const ziz::PrintOptions none{0};
	const std::vector<double> dots = output_test::PdfStrokeWidthsMm(PrintPens("paper_lines_dots.pdf", &none));
	ASSERT_FALSE(dots.empty());
	EXPECT_NEAR(*std::min_element(dots.begin(), dots.end()), 25.4 / 600, 1e-3);
}
