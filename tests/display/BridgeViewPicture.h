// A view of the sample painted apart from the screen, as the display tests
// compare it with what the display shows.
#pragma once

#include "BridgeView.h"

#include <afxwin.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <memory>

namespace disptest
{

// The view painted apart from the screen, at its client size.
inline std::shared_ptr<ziz::ImageDevice> HeadlessPicture(CBridgeView& view)
{
	CRect rc;
	view.GetClientRect(&rc);
	auto picture = std::make_shared<ziz::ImageDevice>(rc.Width(), rc.Height());
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(picture));
	view.OnPrepareDC(&dc);
	view.OnDraw(&dc);
	::DeleteDC(dc.Detach());
	return picture;
}

} // namespace disptest
