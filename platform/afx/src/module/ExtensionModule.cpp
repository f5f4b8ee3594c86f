// Extension modules: their records, the raw entry hook and the chain entries.
#include <afxdll_.h>

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

namespace
{

// Hands the program's classes back to the module state, after what the
// current list still holds.
void RestoreProgramClasses(AFX_MODULE_STATE* pState)
{
	CRuntimeClass** ppTail = &pState->m_pClassList;
	while (*ppTail != nullptr)
		ppTail = &(*ppTail)->m_pNextClass;
	*ppTail = pState->m_pClassInit;
	pState->m_pClassInit = nullptr;
	pState->m_hClassInitModule = nullptr;
}

} // namespace

BOOL WINAPI ExtRawDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	if (dwReason == DLL_PROCESS_ATTACH)
	{
		pState->m_pClassInit = pState->m_pClassList;
		pState->m_pClassList = nullptr;
		pState->m_hClassInitModule = hInstance;
	}
	else if (dwReason == DLL_PROCESS_DETACH && pState->m_hClassInitModule == hInstance)
	{
		RestoreProgramClasses(pState);
	}
	return TRUE;
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
	if (hModule == nullptr)
		return FALSE;
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	if (!state.bInitialized)
	{
		state.hModule = hModule;
		state.hResource = hModule;
		// What the module's static constructors listed since the raw hook
		// moved the program's list aside; then the program's list is back.
		if (pState->m_hClassInitModule == hModule)
		{
			state.pFirstSharedClass = pState->m_pClassList;
			pState->m_pClassList = nullptr;
			RestoreProgramClasses(pState);
		}
		state.bInitialized = TRUE;
	}
	return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	CDynLinkLibrary** ppLink = &pState->m_pFirstLibrary;
	while (*ppLink != nullptr)
	{
		CDynLinkLibrary* pDLL = *ppLink;
		if (bAll || pDLL->m_hModule == state.hModule)
			delete pDLL; // unlinks itself
		else
			ppLink = &pDLL->m_pNextDLL;
	}
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule)
    , m_hResource(state.hResource)
    , m_pFirstSharedClass(state.pFirstSharedClass)
    , m_bSystem(bSystem)
    , m_pNextDLL(nullptr)
{
	AddToChain();
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule)
    , m_hResource(hResource)
    , m_pFirstSharedClass(nullptr)
    , m_bSystem(FALSE)
    , m_pNextDLL(nullptr)
{
	AddToChain();
}

void CDynLinkLibrary::AddToChain()
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	m_pNextDLL = pState->m_pFirstLibrary;
	pState->m_pFirstLibrary = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	for (CDynLinkLibrary** ppLink = &pState->m_pFirstLibrary; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNextDLL)
	{
		if (*ppLink == this)
		{
			*ppLink = m_pNextDLL;
			break;
		}
	}
}
