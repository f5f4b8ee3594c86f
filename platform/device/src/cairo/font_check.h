// Telling the user once when a face is drawn with a font of another family.
#pragma once

#include <string_view>

namespace ziz
{

// Called where text of a face is first laid out (once per font and size of
// a text engine, never per glyph): the first time a face is seen in the
// process, checks with fontconfig that one of the families it maps to is
// installed, and if not writes once to stderr "font '<face>' not
// installed: drawn with '<substitute>'; install fonts-liberation /
// fonts-wqy-microhei". Safe from any thread.
void NoteFaceDrawn(std::string_view utf8Face);

} // namespace ziz
