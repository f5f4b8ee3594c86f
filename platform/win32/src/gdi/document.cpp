// Documents and pages of printing DCs, passed to the device. A call that
// fails sets GetLastError and its reason from the device's failure.
#include "gdi_table.h"

#include "base/LastError.h"

#include <ziz/codepage.h>

using namespace ziz::gdi;

namespace
{

// The device's answer, or SP_ERROR with the reason: the device's failure,
// or for a device that names none, a call out of its order (a page outside a
// document, a second StartDoc).
template <typename Call>
bool DeviceCall(HDC hdc, Call call)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
	{
		ziz::SetLastErrorReason(ERROR_INVALID_HANDLE, "not a device context");
		return false;
	}
	if (call(*dc->device))
		return true;
	const ziz::Device::Failure failure = dc->device->LastFailure();
	if (failure.reason.empty())
		ziz::SetLastErrorReason(ERROR_SPL_NO_STARTDOC, "no document or page is open for this call");
	else
		ziz::SetLastErrorReason(failure);
	return false;
}

} // namespace

int StartDoc(HDC hdc, const DOCINFOA* lpdi)
{
	const std::string name = lpdi && lpdi->lpszDocName ? ziz::AnsiToUtf8(lpdi->lpszDocName) : std::string();
	int jobId = SP_ERROR;
	DeviceCall(hdc, [&](ziz::Device& d) {
		if (!d.StartDoc(name))
			return false;
		jobId = d.JobId() > 0 ? d.JobId() : 1;
		return true;
	});
	return jobId;
}

int EndDoc(HDC hdc)
{
	return DeviceCall(hdc, [](ziz::Device& d) { return d.EndDoc(); }) ? 1 : SP_ERROR;
}
int StartPage(HDC hdc)
{
	return DeviceCall(hdc, [](ziz::Device& d) { return d.StartPage(); }) ? 1 : SP_ERROR;
}
int EndPage(HDC hdc)
{
	// What a filter holds back belongs on the page that ends.
	if (Dc* dc = FindDc(hdc); dc && dc->filter)
		dc->filter->EndFrame();
	return DeviceCall(hdc, [](ziz::Device& d) { return d.EndPage(); }) ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc)
{
	return DeviceCall(hdc,
	                  [](ziz::Device& d) {
		                  d.AbortDoc();
		                  return true;
	                  })
	           ? 1
	           : SP_ERROR;
}
