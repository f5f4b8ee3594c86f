// What the system's tools report, for tests that check their files with
// them: a command's text, one field of pdfinfo's report, one page's text.
#pragma once

#include <string>

namespace output_test
{

// The text a command prints (stdout and stderr), and its exit status.
std::string RunCommand(const std::string& command, int* status = nullptr);

// One field of pdfinfo's report, e.g. "Pages" → "2"; empty when missing.
std::string PdfInfo(const std::string& path, const std::string& field);

// The text pdftotext reads on one page (numbered from 1).
std::string PdfPageText(const std::string& path, int page);

} // namespace output_test
