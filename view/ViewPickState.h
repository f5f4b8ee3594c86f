// What the graph view keeps for picking, the value probe and the selection:
// the index with what it was built for, the probe's text and place, the
// selected units and the texts values are written with.
#pragma once

#include <afxwin.h>

#include <vector>

#include "ViewPickIndex.h"

// The name and unit text of value nValue of a kind of unit.
struct CProbeText
{
	int nKind;
	int nValue;
	CString strName;
	CString strUnit;
};

class CViewPickState
{
public:
	// What the index was built for; a hit test rebuilds it when any of this
	// differs (a turn, zoom or pan, a resize, other units).
	struct CKey
	{
		CPickMapping map;
		CRect rcClient;
		int b3D = 0;
		INT_PTR nUnits = 0;
		double dTransform[16] = {};
		int bLabels = 0;
		bool operator==(const CKey& other) const = default;
	};

	CPickGrid m_grid;
	CKey m_key;
	bool m_bIndexValid = false;

	BOOL m_bProbe = FALSE;
	CString m_strProbe; // lines separated by '\n'; empty over nothing
	CPoint m_ptProbe;   // the pointer the probe's text belongs to
	CRect m_rcTip;      // where the tip was last shown, client pixels

	std::vector<INT_PTR> m_arrSelected;
	COLORREF m_clrSelection = RGB(255, 128, 0);

	std::vector<CProbeText> m_texts;

	// The texts of value nValue of a kind, NULL when the host gave none.
	const CProbeText* FindText(int nKind, int nValue) const
	{
		for (const CProbeText& text : m_texts)
			if (text.nKind == nKind && text.nValue == nValue)
				return &text;
		return NULL;
	}
};
