// Face name → installed family list, and whether fontconfig has the family.
#include <ziz/fonts.h>

#include "font_check.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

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

const FaceEntry* KnownFace(const std::string& key)
{
	for (const FaceEntry& entry : kFaces)
		if (entry.face == key)
			return &entry;
	return nullptr;
}

// The families of fontconfig's best match for `family`.
std::vector<std::string> MatchedFamilies(std::string_view family)
{
	std::vector<std::string> families;
	FcPattern* pattern = FcPatternCreate();
	if (!pattern)
		return families;
	const std::string name(family);
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result = FcResultNoMatch;
	if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
	{
		FcChar8* value = nullptr;
		for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
			families.emplace_back(reinterpret_cast<const char*>(value));
		FcPatternDestroy(match);
	}
	FcPatternDestroy(pattern);
	return families;
}

// What drawing with `face` (normalised) looks for: its installed equivalent,
// or, for a face the table does not know, the face itself and then the sans
// fallback that stands in for it.
std::vector<std::string_view> WantedFamilies(const std::string& key, std::string_view face)
{
	if (key.empty())
		return {kSans};
	if (const FaceEntry* entry = KnownFace(key))
		return {entry->primary};
	return {face, kSans};
}

// The message for `face` when fontconfig draws it with another family;
// empty when one of the families it looks for is installed.
std::string SubstitutionOf(std::string_view face)
{
	const std::string key = Normalised(face);
	const std::vector<std::string_view> wanted = WantedFamilies(key, face);
	std::string substitute;
	for (std::string_view family : wanted)
	{
		const std::vector<std::string> matched = MatchedFamilies(family);
		for (const std::string& name : matched)
			for (std::string_view want : wanted)
				if (Normalised(name) == Normalised(want))
					return {};
		if (substitute.empty())
			substitute = matched.empty() ? std::string("no font") : matched.front();
	}
	return "font '" + std::string(face) + "' not installed: drawn with '" + substitute +
	       "'; install fonts-liberation / fonts-wqy-microhei";
}

} // namespace

std::string FontFamiliesForFace(std::string_view utf8Face)
{
	const std::string key = Normalised(utf8Face);
	if (key.empty())
		return Join(kSans, kCjk);
	if (const FaceEntry* entry = KnownFace(key))
		return entry->cjkFirst ? Join(entry->primary, kSans) : Join(entry->primary, kCjk);
	return Join(WithoutCommas(utf8Face), kSans, kCjk);
}

std::vector<std::string> CheckFonts()
{
	std::vector<std::string> problems;
	for (std::string_view family : {kSans, kSerif, kMono, kCjk})
		if (std::string message = SubstitutionOf(family); !message.empty())
			problems.push_back(std::move(message));
	return problems;
}

void NoteFaceDrawn(std::string_view utf8Face)
{
	static std::mutex mutex;
	static std::set<std::string, std::less<>> checked;
	{
		const std::lock_guard<std::mutex> lock(mutex);
		if (!checked.emplace(utf8Face).second)
			return;
	}
	if (const std::string message = SubstitutionOf(utf8Face); !message.empty())
		std::fprintf(stderr, "%s\n", message.c_str());
}

} // namespace ziz
