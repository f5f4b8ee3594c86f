// CComponent2DGraphView: placing the labels of a frame (LabelCollector.h).
#include "Component2DGraphView.h"

#include <ziz/dc.h>

#include <vector>

#include "LabelCollector.h"
#include "draw/LabelTags.h"

void CComponent2DGraphView::PrepareLabelPlacement(CDC* pDC)
{
	if ((m_nLabelPlacement & LABELS_PLACED) == 0 || pDC == NULL || pDC->m_hDC == NULL)
		return;
	const bool bRequired = (m_nLabelPlacement & LABELS_EXTREMES_REQUIRED) != 0;
	// The DC owns the collector and outlives it: the collector holds its
	// device without sharing it.
	ziz::Device* pDevice = ziz::PeekDevice(pDC->m_hDC);
	if (pDevice == nullptr)
		return;
	// A DC prepared again within its frame keeps the texts held so far.
	auto* pCollector = dynamic_cast<ZizLabels::CLabelCollector*>(ziz::GetDeviceFilter(pDC->m_hDC));
	if (pCollector != nullptr && pCollector->IsFor(pDevice))
	{
		pCollector->SetExtremesRequired(bRequired);
		return;
	}
	ziz::SetDeviceFilter(pDC->m_hDC, std::make_unique<ZizLabels::CLabelCollector>(pDevice, bRequired));
}

void CComponent2DGraphView::SetNextLabel(CDC* pDC, int nPriority, BOOL bRequired)
{
	ZizDraw::CLabelTag tag;
	tag.nRole = ZizDraw::ELabelRole::Host;
	tag.nPriority = nPriority;
	tag.bRequired = bRequired ? 1 : 0;
	ZizDraw::SendLabelTag(pDC, tag);
}

void CComponent2DGraphView::EndLabelPlacement(CDC* pDC, const CRect& rcTip)
{
	ziz::Device* pDevice = ziz::PeekDevice(pDC->m_hDC);
	auto* pCollector = dynamic_cast<ZizLabels::CLabelCollector*>(ziz::GetDeviceFilter(pDC->m_hDC));
	if (pDevice == nullptr || pCollector == nullptr || !pCollector->IsFor(pDevice))
		return;
	std::vector<ZizLabels::SReservedBox> reserved;
	if (!rcTip.IsRectEmpty())
		reserved.push_back({static_cast<double>(rcTip.left), static_cast<double>(rcTip.top),
		                    static_cast<double>(rcTip.right), static_cast<double>(rcTip.bottom)});
	pCollector->EndPlacement(reserved);
}
