// Documents and pages of printing DCs, passed to the device.
#include "gdi_table.h"

#include <ziz/codepage.h>

using namespace ziz::gdi;

namespace
{

template <typename Call>
int DeviceCall(HDC hdc, Call call)
{
	Dc* dc = FindDc(hdc);
	return dc && call(*dc->device) ? 1 : SP_ERROR;
}

} // namespace

int StartDoc(HDC hdc, const DOCINFOA* lpdi)
{
	const std::string name = lpdi && lpdi->lpszDocName ? ziz::AnsiToUtf8(lpdi->lpszDocName) : std::string();
	return DeviceCall(hdc, [&](ziz::Device& d) { return d.StartDoc(name); });
}

int EndDoc(HDC hdc)
{
	return DeviceCall(hdc, [](ziz::Device& d) { return d.EndDoc(); });
}
int StartPage(HDC hdc)
{
	return DeviceCall(hdc, [](ziz::Device& d) { return d.StartPage(); });
}
int EndPage(HDC hdc)
{
	// What a filter holds back belongs on the page that ends.
	if (Dc* dc = FindDc(hdc); dc && dc->filter)
		dc->filter->EndFrame();
	return DeviceCall(hdc, [](ziz::Device& d) { return d.EndPage(); });
}

int AbortDoc(HDC hdc)
{
	return DeviceCall(hdc, [](ziz::Device& d) {
		d.AbortDoc();
		return true;
	});
}
