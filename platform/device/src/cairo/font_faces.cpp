// Face name → installed family list.
#include <ziz/fonts.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace ziz
{
namespace
{

constexpr std::string_view kSans = "Liberation Sans";
constexpr std::string_view kSerif = "Liberation Serif";
constexpr std::string_view kMono = "Liberation Mono";
constexpr std::string_view kCjk = "WenQuanYi Micro Hei";

struct FaceEntry
{
	std::string_view face;    // lower case, UTF-8
	std::string_view primary; // the installed equivalent
	bool cjkFirst;            // a CJK face: its Latin glyphs come from the CJK font too
};

// The faces the library, its dialogs and typical hosts use.
constexpr std::array kFaces{
    FaceEntry{"arial", kSans, false},
    FaceEntry{"helvetica", kSans, false},
    FaceEntry{"ms shell dlg", kSans, false},
    FaceEntry{"ms shell dlg 2", kSans, false},
    FaceEntry{"microsoft sans serif", kSans, false},
    FaceEntry{"ms sans serif", kSans, false},
    FaceEntry{"tahoma", kSans, false},
    FaceEntry{"segoe ui", kSans, false},
    FaceEntry{"system", kSans, false},
    FaceEntry{"times new roman", kSerif, false},
    FaceEntry{"times", kSerif, false},
    FaceEntry{"courier new", kMono, false},
    FaceEntry{"courier", kMono, false},
    FaceEntry{"fixedsys", kMono, false},
    FaceEntry{"\xE5\xAE\x8B\xE4\xBD\x93", kCjk, true}, // 宋体
    FaceEntry{"simsun", kCjk, true},
    FaceEntry{"\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93", kCjk, true}, // 新宋体
    FaceEntry{"nsimsun", kCjk, true},
    FaceEntry{"\xE9\xBB\x91\xE4\xBD\x93", kCjk, true}, // 黑体
    FaceEntry{"simhei", kCjk, true},
    FaceEntry{"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", kCjk, true}, // 微软雅黑
    FaceEntry{"microsoft yahei", kCjk, true},
};

std::string Normalised(std::string_view face)
{
	const auto blank = [](char c) {
		return c == ' ' || c == '\t';
	};
	while (!face.empty() && blank(face.front()))
		face.remove_prefix(1);
	while (!face.empty() && blank(face.back()))
		face.remove_suffix(1);
	std::string out(face);
	std::transform(out.begin(), out.end(), out.begin(),
	               [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
	return out;
}

// A family list is parsed by Pango on commas; a face holding one would split.
std::string WithoutCommas(std::string_view face)
{
	std::string out(face);
	std::replace(out.begin(), out.end(), ',', ' ');
	return out;
}

std::string Join(std::string_view a, std::string_view b, std::string_view c = {})
{
	std::string out(a);
	out.append(",").append(b);
	if (!c.empty())
		out.append(",").append(c);
	return out;
}

} // namespace

std::string FontFamiliesForFace(std::string_view utf8Face)
{
	const std::string key = Normalised(utf8Face);
	if (key.empty())
		return Join(kSans, kCjk);
	for (const FaceEntry& entry : kFaces)
	{
		if (entry.face != key)
			continue;
		return entry.cjkFirst ? Join(entry.primary, kSans) : Join(entry.primary, kCjk);
	}
	return Join(WithoutCommas(utf8Face), kSans, kCjk);
}

bool IsStandardFace(std::string_view utf8Face)
{
	const std::string key = Normalised(utf8Face);
	return key.empty() ||
	       std::any_of(kFaces.begin(), kFaces.end(), [&key](const FaceEntry& entry) { return entry.face == key; });
}

} // namespace ziz
