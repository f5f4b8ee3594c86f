// The reference's gallery: one picture of every unit kind, load kind and
// diagram code that the headers list, on screen colours and on print
// colours, each beside the host lines that make it.
//
//   gallery <out>   writes <out>/gallery/*.png and <out>/gallery.md
//
// The lines the page shows are read from the gallery's sources, between a
// "gallery:" marker and the "gallery: end" after it, so the page shows the
// very code that drew each picture: the frames (frames.cpp) and the scenes
// (scenes_2d.cpp, scenes_3d.cpp).
#include "gallery.h"

#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace gallery;

namespace
{

// One picture on an image: a screen DC, or one that prints (library colours
// black, the host's pens its print pens).
bool SavePicture(const std::string& strPath, bool bPrint, const std::function<void(CDC*)>& paint)
{
	auto image = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(image));
	dc.m_bPrinting = bPrint ? TRUE : FALSE;
	paint(&dc);
	::DeleteDC(dc.Detach());
	if (image->SavePng(strPath))
		return true;
	std::fprintf(stderr, "gallery: %s\n", image->Status().c_str());
	return false;
}

// The lines between each "gallery: <name>" marker of one source file and
// its end, without the indentation of the function body.
void ReadSnippets(const std::filesystem::path& source, std::map<std::string, std::string>& snippets)
{
	std::ifstream in(source);
	std::string strLine, strName, strText;
	const std::string strMarker = "// gallery: ";
	while (std::getline(in, strLine))
	{
		const std::size_t nAt = strLine.find_first_not_of(" \t");
		if (nAt != std::string::npos && strLine.compare(nAt, strMarker.size(), strMarker) == 0)
		{
			const std::string strWhat = strLine.substr(nAt + strMarker.size());
			if (strWhat == "end")
				snippets[strName] = strText, strName.clear();
			else
				strName = strWhat, strText.clear();
			continue;
		}
		if (strName.empty())
			continue;
		if (!strLine.empty() && strLine[0] == '\t' && strName.rfind("frame", 0) != 0)
			strLine.erase(0, 1);
		strText += strLine + "\n";
	}
}

// The marked lines of every source that holds some.
std::map<std::string, std::string> ReadSnippets()
{
	std::map<std::string, std::string> snippets;
	for (const char* pszFile : {"frames.cpp", "scenes_2d.cpp", "scenes_3d.cpp"})
		ReadSnippets(std::filesystem::path(GALLERY_SOURCE_DIR) / pszFile, snippets);
	return snippets;
}

// The page's entries: the 2D pictures, then the 3D ones.
std::vector<Entry> Entries()
{
	std::vector<Entry> entries = Entries2D();
	const std::vector<Entry> entries3d = Entries3D();
	entries.insert(entries.end(), entries3d.begin(), entries3d.end());
	return entries;
}

std::string FileName(const Entry& e, const char* pszColours)
{
	std::string strCode = e.pszCode;
	if (strCode[0] == '-')
		strCode = "minus" + strCode.substr(1);
	return std::string(e.pszGroup) + "-" + strCode + "-" + pszColours + ".png";
}

const char* Heading(const std::string& strGroup)
{
	static const std::map<std::string, const char*> headings = {
	    {"unit2d", "2D unit kinds (UNIT2DTYPE)"},
	    {"load2d", "2D load kinds (CDB2dUnit::SetUnitLoad)"},
	    {"diagram2d", "2D diagram codes (CDB2dUnit::SetUnitEffect)"},
	    {"unit3d", "3D unit kinds (UNIT3DTYPE)"},
	    {"load3d", "3D load kinds (CDB3dUnit::SetUnitLoad)"},
	    {"diagram3d", "3D diagram codes (CDB3dUnit::GetPoint)"}};
	return headings.at(strGroup);
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
		return std::fprintf(stderr, "usage: gallery <out>\n"), 2;
	const std::filesystem::path out = argv[1];
	std::filesystem::create_directories(out / "gallery");
	const std::map<std::string, std::string> snippets = ReadSnippets();

	std::ostringstream md;
	md << "# Gallery {#gallery}\n\n"
	   << "Every unit kind, load kind and diagram code the headers list, drawn by\n"
	   << "`examples/gallery` (`make docs` and `make demo` refresh it): on the left\n"
	   << "on screen colours (the library's colours are meant for a dark screen), on\n"
	   << "the right on a printing DC (`IsPrinting()`), where every colour the\n"
	   << "library chooses itself turns black. Under each pair, the host lines that\n"
	   << "made it.\n\n"
	   << "The 2D pictures are painted by this frame (a view fitted with\n"
	   << "`FitAllUnits` and `SetDiagramHeight` sets the same mapping and scale):\n\n"
	   << "```cpp\n"
	   << snippets.at("frame2d") << "```\n\n"
	   << "The 3D pictures by this one (a view's fit hands its units its own\n"
	   << "transform through `SetMatrix`):\n\n"
	   << "```cpp\n"
	   << snippets.at("frame3d") << "```\n";
	std::string strGroup;
	for (const Entry& e : Entries())
	{
		if (strGroup != e.pszGroup)
			strGroup = e.pszGroup, md << "\n## " << Heading(strGroup) << "\n";
		const std::string strScreen = FileName(e, "screen"), strPrint = FileName(e, "print");
		for (const auto& [strFile, bPrint] : {std::pair{strScreen, false}, std::pair{strPrint, true}})
		{
			CGalleryView view;
			if (!SavePicture((out / "gallery" / strFile).string(), bPrint, [&](CDC* pDC) { e.paint(pDC, view); }))
				return 1;
		}
		const std::string strSnippet = std::string(e.pszGroup) + " " + e.pszCode;
		if (snippets.count(strSnippet) == 0)
			return std::fprintf(stderr, "gallery: no lines marked %s\n", strSnippet.c_str()), 1;
		md << "\n### " << e.pszCode << ": " << e.pszTitle << "\n\n"
		   << "![" << e.pszCode << " on screen](gallery/" << strScreen << ") "
		   << "![" << e.pszCode << " on paper](gallery/" << strPrint << ")\n\n"
		   << "```cpp\n"
		   << snippets.at(strSnippet) << "```\n";
	}
	std::ofstream file(out / "gallery.md");
	file << md.str();
	return file.good() ? 0 : 1;
}
