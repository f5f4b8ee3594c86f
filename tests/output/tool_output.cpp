#include "tool_output.h"

#include <sys/wait.h>

#include <cstdio>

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
		if (status)
			*status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
	}
	return out;
}

std::string PdfInfo(const std::string& path, const std::string& field)
{
	const std::string report = "\n" + RunCommand("pdfinfo '" + path + "'");
	const std::size_t at = report.find("\n" + field + ":");
	if (at == std::string::npos)
		return {};
	std::string value = report.substr(at + field.size() + 2, report.find('\n', at + 1) - at - field.size() - 2);
	value.erase(0, value.find_first_not_of(' '));
	return value;
}

std::string PdfPageText(const std::string& path, int page)
{
	const std::string n = std::to_string(page);
	return RunCommand("pdftotext -f " + n + " -l " + n + " '" + path + "' -");
}

} // namespace output_test
