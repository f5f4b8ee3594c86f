/*
 * Runs command-line PDF tools through the shell and turns what they report into values a test can
 * compare. Every helper goes through one runner that reads the command's pipe to its end; the
 * stroke-width helper needs only the exit status from it and takes its numbers from an SVG file
 * the tool writes.
 */
#include "tool_output.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

namespace output_test
{

std::string RunCommand(const std::string& command, int* status)
{
	std::string out;
	if (FILE* p = popen((command + " 2>&1").c_str(), "r"))
	{
		char buffer[512];
		while (std::fgets(buffer, sizeof buffer, p))
			out += buffer;
		const int rc = pclose(p);
		// A child that did not exit normally gives -1; when popen fails, the caller's value stays
		// as it was.
		if (status)
			*status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
	}
	return out;
}

std::string PdfInfo(const std::string& path, const std::string& field)
{
	// The leading newline lets the first line match too, so a field is found only at a line's
	// start.
	const std::string report = "\n" + RunCommand("pdfinfo '" + path + "'");
	const std::size_t at = report.find("\n" + field + ":");
	if (at == std::string::npos)
		return {};
	// For "\nPages:  2\n", at is 0 and the value starts at 0 + 5 + 2 = 7, past the colon.
	std::string value = report.substr(at + field.size() + 2, report.find('\n', at + 1) - at - field.size() - 2);
	value.erase(0, value.find_first_not_of(' '));
	return value;
}

std::string PdfPageText(const std::string& path, int page)
{
	const std::string n = std::to_string(page);
	return RunCommand("pdftotext -f " + n + " -l " + n + " '" + path + "' -");
}

std::vector<double> PdfStrokeWidthsMm(const std::string& pdf, int page)
{
	const std::string svg = pdf + ".svg";
	const std::string number = std::to_string(page);
	int status = -1;
	RunCommand("pdftocairo -svg -nocenter -noshrink -f " + number + " -l " + number + " '" + pdf + "' '" + svg + "'",
	           &status);
	std::vector<double> widths;
	if (status != 0)
		return widths;
	std::ifstream in(svg, std::ios::binary);
	const std::string text{std::istreambuf_iterator<char>(in), {}};
	static const std::regex path(R"(<path [^>]*stroke-width:([0-9.eE+-]+)[^>]*>)");
	static const std::regex matrix(R"(transform="matrix\(([0-9.eE+-]+),([0-9.eE+-]+),([0-9.eE+-]+),([0-9.eE+-]+),)");
	for (auto it = std::sregex_iterator(text.begin(), text.end(), path); it != std::sregex_iterator(); ++it)
	{
		const std::string element = (*it)[0];
		double scale = 1;
		std::smatch m;
		// The root of the determinant is the mean scale: matrix(0.1,0,0,0.1) turns width 10 into 1
		// point, about 0.353 mm.
		if (std::regex_search(element, m, matrix))
			scale = std::sqrt(std::fabs(std::stod(m[1]) * std::stod(m[4]) - std::stod(m[2]) * std::stod(m[3])));
		widths.push_back(std::stod((*it)[1]) * scale * 25.4 / 72); // points to millimetres
	}
	return widths;
}

} // namespace output_test
