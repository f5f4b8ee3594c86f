#include "BridgeDxf.h"

#include <afxwin.h>

#include <memory>

#include <ziz/codepage.h>
#include <ziz/dc.h>

#include "BridgeView.h"

namespace bridge
{

namespace
{

std::shared_ptr<ziz::DxfDevice> DxfDeviceOf(CDC* pDC)
{
	return std::dynamic_pointer_cast<ziz::DxfDevice>(ziz::GetDevice(pDC->GetSafeHdc()));
}

} // namespace

bool IsDxfDrawing(CDC* pDC)
{
	return DxfDeviceOf(pDC) != nullptr;
}

DxfLayer::DxfLayer(CDC* pDC, const char* pszLayer)
    : m_pDxf(DxfDeviceOf(pDC))
{
	if (m_pDxf == nullptr)
		return;
	m_strBefore = m_pDxf->Layer();
	// The device names layers in UTF-8; the sample's strings are in the
	// process's code page.
	m_pDxf->SetLayer(ziz::AnsiToUtf8(pszLayer));
}

DxfLayer::~DxfLayer()
{
	if (m_pDxf != nullptr)
		m_pDxf->SetLayer(m_strBefore);
}

ziz::DxfOptions MetresOptions(double dMetresPerUnit)
{
	ziz::DxfOptions options;
	options.scale = dMetresPerUnit;
	options.units = ziz::DxfUnits::Metres;
	return options;
}

bool SaveViewDxf(CBridgeView& view, const std::string& strPath, int cx, int cy, const ziz::DxfOptions& options,
                 std::string& strError)
{
	auto pDxf = std::make_shared<ziz::DxfDevice>(strPath, cx, cy, options);
	{
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(pDxf));
		view.OnPrepareDC(&dc);
		// The kit places its objects in pixels: pinning the document mapping
		// brings them back to the coordinates the units are drawn in.
		ziz::PageTransform document;
		if (ziz::GetPageTransform(dc.GetSafeHdc(), &document))
			pDxf->SetDrawingMapping(document);
		view.OnDraw(&dc);
		::DeleteDC(dc.Detach());
	}
	if (pDxf->Finish())
		return true;
	strError = pDxf->Status();
	return false;
}

} // namespace bridge
