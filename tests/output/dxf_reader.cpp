/*
 * Runs external scripts through the shell and turns what they print into data for the tests.
 * ReadDxf makes one record of each line of tab-separated key=value fields, in printed order; Of,
 * Entities and Find scan those records, and Get and Number read single fields. RenderWithLibreCad
 * keeps the output as text and reads two counts from its start.
 */
#include "dxf_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace output_test
{

std::string DxfRecord::Get(const std::string& key) const
{
	const auto it = fields.find(key);
	return it == fields.end() ? std::string() : it->second;
}

double DxfRecord::Number(const std::string& key) const
{
	const std::string text = Get(key);
	char* end = nullptr;
	const double value = std::strtod(text.c_str(), &end);
	// The whole text must parse: "12ab" stops at 'a' and gives NaN.
	return text.empty() || *end != '\0' ? std::nan("") : value;
}

std::vector<DxfRecord> DxfDump::Of(const std::string& kind) const
{
	std::vector<DxfRecord> out;
	for (const DxfRecord& r : records)
		if (r.Kind() == kind)
			out.push_back(r);
	return out;
}

std::vector<DxfRecord> DxfDump::Entities() const
{
	std::vector<DxfRecord> out;
	// Kinds are excluded by name, so an unlisted kind counts as an entity.
	for (const DxfRecord& r : records)
		if (r.Kind() != "HEADER" && r.Kind() != "VPORT" && r.Kind() != "AUDIT" && r.Kind() != "LAYER" &&
		    r.Kind() != "STYLE" && r.Kind() != "LTYPE")
			out.push_back(r);
	return out;
}

// The pointer refers into records, so the dump must outlive it. An empty value also matches
// records lacking the key.
const DxfRecord* DxfDump::Find(const std::string& kind, const std::string& key, const std::string& value) const
{
	for (const DxfRecord& r : records)
		if (r.Kind() == kind && r.Get(key) == value)
			return &r;
	return nullptr;
}

DxfDump ReadDxf(const std::string& path)
{
	DxfDump dump;
	const std::string command = std::string(ZIZ_PYTHON) + " '" + ZIZ_DXF_DUMP + "' '" + path + "' 2>&1";
	std::string output;
	if (FILE* p = popen(command.c_str(), "r"))
	{
		char buffer[4096];
		while (std::fgets(buffer, sizeof buffer, p))
			output += buffer;
		dump.ok = pclose(p) == 0;
	}
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line))
	{
		if (line.rfind("kind=", 0) != 0)
		{
			// Stderr is merged into the output, so the script's messages land here, even when ok
			// is true.
			dump.error += line + "\n";
			continue;
		}
		DxfRecord record;
		std::istringstream fields(line);
		std::string field;
		while (std::getline(fields, field, '\t'))
		{
			// Splits at the first '=' only: "text=M = 1250" keeps "M = 1250" as its value.
			const std::size_t eq = field.find('=');
			record.fields[field.substr(0, eq)] = eq == std::string::npos ? "" : field.substr(eq + 1);
		}
		dump.records.push_back(std::move(record));
	}
	return dump;
}

LibreCadRender RenderWithLibreCad(const std::string& dxfPath, const std::string& pngPath, const std::string& workDir)
{
	LibreCadRender render;
	const std::string command = std::string(ZIZ_PYTHON) + " '" + ZIZ_DXF_LIBRECAD + "' '" + dxfPath + "' '" + pngPath +
	                            "' '" + workDir + "' 2>&1";
	if (FILE* p = popen(command.c_str(), "r"))
	{
		char buffer[4096];
		while (std::fgets(buffer, sizeof buffer, p))
			render.output += buffer;
		render.ok = pclose(p) == 0;
	}
	// Both counts must open the output; a message before them fails the render despite exit code
	// 0.
	if (std::sscanf(render.output.c_str(), "characters=%d missing=%d", &render.characters, &render.missing) != 2)
		render.ok = false;
	return render;
}

} // namespace output_test
