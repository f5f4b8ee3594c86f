/// \file
/// Face names hosts ask for, and the installed families that render them.
///
/// Hosts and dialog templates name Windows faces ("Arial", "MS Shell Dlg",
/// "宋体", ...). They are not installed here; metric-compatible equivalents
/// are (Liberation) together with a CJK face (WenQuanYi Micro Hei). A face
/// maps to a fontconfig family list: the equivalent first, then the fallbacks,
/// so a Chinese character in an "Arial" text still finds a glyph.
#pragma once

#include <ziz/device.h>

#include <string>
#include <string_view>
#include <vector>

namespace ziz
{

/// The family list (comma separated, as a Pango font description takes it)
/// for a face name given in UTF-8. Matching ignores case and surrounding
/// blanks; an empty face is the default face ("MS Shell Dlg"). A face this
/// table does not know is kept in first place, so an installed font of that
/// name still wins, followed by the sans and CJK fallbacks.
ZIZ_DEVICE_API std::string FontFamiliesForFace(std::string_view utf8Face);

/// True for the default face and the faces of that table: the faces of the
/// desktop platform that documents name, which a reader anywhere has itself
/// or finds as the metric equivalent FontFamiliesForFace puts after it.
ZIZ_DEVICE_API bool IsStandardFace(std::string_view utf8Face);

/// Whether the families behind the faces are installed (Liberation Sans,
/// Serif and Mono, WenQuanYi Micro Hei): one message for each that
/// fontconfig would replace with another family, "font 'Liberation Sans' not
/// installed: drawn with 'DejaVu Sans'; install fonts-liberation /
/// fonts-wqy-microhei"; empty when all are there. Text drawn with a face that
/// is substituted says the same once per face on stderr.
ZIZ_DEVICE_API std::vector<std::string> CheckFonts();

} // namespace ziz
