// Writing the sample's pictures: PNG and SVG of a view, the two views as a
// printed PDF, and pictures of the two dialogs run with injected input.
#pragma once

#include <string>

class CBridgeView;

namespace bridge
{

// Each returns false and sets strError when the file cannot be written.
bool SaveViewPng(CBridgeView& view, const std::string& strPath, std::string& strError);
bool SaveViewSvg(CBridgeView& view, const std::string& strPath, int cx, int cy, std::string& strError);
// One A4 landscape page at 600 dpi per view, through the views' printing step.
bool PrintViews(CBridgeView& first, CBridgeView& second, const std::string& strPath, std::string& strError);
// The four-button box answered with "Yes", and the input dialog given a new
// member name; strAnswer receives what each returned.
bool RunMessageBox(const std::string& strPngPath, std::string& strAnswer, std::string& strError);
bool RunInputDialog(const std::string& strPngPath, std::string& strAnswer, std::string& strError);

} // namespace bridge
