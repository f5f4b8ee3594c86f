// CComponent2DGraphView: placing the labels of a frame (LabelCollector.h).
#include "Component2DGraphView.h"

#include <ziz/dc.h>

#include "LabelCollector.h"
#include "draw/LabelTags.h"

void CComponent2DGraphView::PrepareLabelPlacement(CDC* pDC)
{
	if ((m_nLabelPlacement & LABELS_PLACED) == 0 || pDC == NULL || pDC->m_hDC == NULL)
		return;
	const bool bRequired = (m_nLabelPlacement & LABELS_EXTREMES_REQUIRED) != 0;
	const std::shared_ptr<ziz::Device> pDevice = ziz::GetDevice(pDC->m_hDC);
	if (!pDevice)
		return;
	// A DC prepared again within its frame keeps the texts held so far.
	auto pCollector = std::dynamic_pointer_cast<ZizLabels::CLabelCollector>(ziz::GetDeviceFilter(pDC->m_hDC));
	if (pCollector && pCollector->IsFor(pDevice.get()))
	{
		pCollector->SetExtremesRequired(bRequired);
		return;
	}
	ziz::SetDeviceFilter(pDC->m_hDC, std::make_shared<ZizLabels::CLabelCollector>(pDevice, bRequired));
}

void CComponent2DGraphView::SetNextLabel(CDC* pDC, int nPriority, BOOL bRequired)
{
	ZizDraw::CLabelTag tag;
	tag.nRole = ZizDraw::ELabelRole::Host;
	tag.nPriority = nPriority;
	tag.bRequired = bRequired ? 1 : 0;
	ZizDraw::SendLabelTag(pDC, tag);
}
