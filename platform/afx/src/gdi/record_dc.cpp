// CRecordDC and CNullDC: DCs over a record device and a null device.
#include <afxgdi.h>

namespace
{
// Builds DCs over devices that record or discard drawing, with capabilities given by the caller or
// assembled from a size and resolution. Creation hands back the DC handle for Attach and fills
// m_pDevice, which GetRecords later reads.
ziz::DeviceCaps CapsOf(int cx, int cy, int nLogPixels, BOOL bPrinting)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = cx;
	caps.heightPixels = cy;
	caps.logPixelsX = caps.logPixelsY = nLogPixels;
	caps.printing = bPrinting != FALSE;
	caps.technology = bPrinting ? ziz::Technology::RasterPrinter : ziz::Technology::RasterDisplay;
	return caps;
}
} // namespace

CRecordDC::CRecordDC(int cx, int cy, int nLogPixels, BOOL bPrinting)
    : CRecordDC(CapsOf(cx, cy, nLogPixels, bPrinting))
{
}

CRecordDC::CRecordDC(const ziz::DeviceCaps& caps)
{
	Attach(ziz::CreateRecordDC(caps, m_pDevice));
}

CRecordDC::~CRecordDC() = default;

const std::vector<ziz::Record>& CRecordDC::GetRecords() const
{
	// A filter on the DC must end its frame before the records are read.
	if (ziz::Device* pFilter = ziz::GetDeviceFilter(m_hDC))
		pFilter->EndFrame();
	return m_pDevice->Records();
}

CNullDC::CNullDC(const ziz::DeviceCaps& caps)
{
	Attach(ziz::CreateNullDC(caps, m_pDevice));
}
