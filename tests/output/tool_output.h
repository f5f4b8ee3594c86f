// What the system's tools report, for tests that check their files with
// them: a command's text, one field of pdfinfo's report, one page's text.
#pragma once

#include <string>
#include <vector>

namespace output_test
{

// The text a command prints (stdout and stderr), and its exit status.
std::string RunCommand(const std::string& command, int* status = nullptr);

// One field of pdfinfo's report, e.g. "Pages" → "2"; empty when missing.
std::string PdfInfo(const std::string& path, const std::string& field);

// The text pdftotext reads on one page (numbered from 1).
std::string PdfPageText(const std::string& path, int page);

// The width of every stroke of a PDF page (numbered from 1) on the sheet,
// in millimetres, as poppler's pdftocairo reads the page and writes it as
// SVG at its own size (not shrunk to its paper's printable area): each
// path's stroke-width times the scale of its transform; the SVG is left
// beside the PDF (<pdf>.svg). Empty when pdftocairo fails.
std::vector<double> PdfStrokeWidthsMm(const std::string& pdf, int page = 1);

} // namespace output_test
