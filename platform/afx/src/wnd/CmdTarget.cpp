// Command targets: the root of the message-map chain and command routing.
#include <afxwin.h>

// Finds and calls the handler for a command by searching message maps from the most derived class
// to the base. OnCmdMsg starts at the map the virtual GetMessageMap returns, and CCmdTarget's
// empty map ends the chain.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The chain ends here: CCmdTarget routes nothing itself.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
	static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
	static const AFX_MSGMAP map = {nullptr, &entries[0]};
	return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
	return GetThisMessageMap();
}

// The first match wins, so a derived class's entry hides its base's.
const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
	for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
	{
		for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e && e->nSig != AfxSig_end; ++e)
		{
			// Entries cover an inclusive ID range: 100 to 110 accepts 105.
			if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
				return e;
		}
	}
	return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO*)
{
	const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
	if (!e)
		return FALSE;
	// Range handlers share one function, so they need the ID to tell commands apart.
	if (e->nSig == AfxSigCmd_RANGE)
		(this->*AfxFromPMSG<void (CCmdTarget::*)(UINT)>(e->pfn))(nID);
	else
		(this->*e->pfn)();
	return TRUE;
}
