// Where a fuzzed paint goes: the record device, a cairo image, or a printed
// page of a PDF document. Picked by the two top bits of the paint byte the
// targets read anyway (the host mapping takes the bits below), so that
// inputs keep their meaning and the cairo devices, the text engine and the
// print path see what the fuzzer finds.
//
// A cairo image also becomes the window's surface, so that the window's own
// painting (WM_PAINT, the view's read-out) goes through cairo from then on.
// A PDF page is printed, its document ended and the file removed when the
// target goes.
#pragma once

#include <afxwin.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>
#include <ziz/desktop.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

class CFuzzPaintTarget
{
public:
	// nPaint bit 0: a printing record DC; bits 6-7: 1 image, 2 PDF, else record.
	CFuzzPaintTarget(std::uint8_t nPaint, CWnd* pWnd, int cx, int cy)
	    : m_record(cx, cy, 96, nPaint & 1)
	{
		switch (nPaint >> 6)
		{
		case 1: {
			auto pImage = std::make_shared<ziz::ImageDevice>(cx, cy);
			ziz::SetWindowSurface(pWnd->GetSafeHwnd(), pImage);
			m_dc.Attach(ziz::CreateDeviceDC(pImage));
			m_pDC = &m_dc;
			break;
		}
		case 2: {
			m_strPdf = "/tmp/ziz-fuzz-" + std::to_string(::getpid()) + ".pdf";
			// A small sheet at a low resolution: the page is written at once.
			m_pPdf = std::make_shared<ziz::PdfDevice>(m_strPdf, ziz::PaperFormat{60, 40, 150});
			m_dc.Attach(ziz::CreateDeviceDC(m_pPdf));
			DOCINFO di{};
			di.cbSize = sizeof di;
			di.lpszDocName = "fuzz";
			if (::StartDoc(m_dc, &di) > 0)
				::StartPage(m_dc);
			m_pDC = &m_dc;
			break;
		}
		default:
			m_pDC = &m_record;
			break;
		}
	}
	~CFuzzPaintTarget()
	{
		if (!m_pPdf)
			return;
		::EndPage(m_dc);
		::EndDoc(m_dc);
		m_dc.DeleteDC();
		std::remove(m_strPdf.c_str());
	}
	CFuzzPaintTarget(const CFuzzPaintTarget&) = delete;
	CFuzzPaintTarget& operator=(const CFuzzPaintTarget&) = delete;

	CDC* DC() { return m_pDC; }

private:
	CRecordDC m_record;
	CDC m_dc;
	std::shared_ptr<ziz::PdfDevice> m_pPdf;
	std::string m_strPdf;
	CDC* m_pDC = nullptr;
};
