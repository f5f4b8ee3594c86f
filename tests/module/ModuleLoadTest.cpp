// Load order and extension-module registration of shared objects that the
// test loads with LoadLibrary.
#include <afxdll_.h>
#include <ziz/resource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// One reported step of a module's life, with the handle it was reported for, which is null for the
// static constructor.
struct Event
{
	std::string strWhat;
	HINSTANCE hModule;
};
// Shared between ModuleTestRecord, which appends while a module loads or unloads, and the tests,
// which read it afterwards. The fixture empties it before each test.
std::vector<Event> g_events;

// Drops the handles so that a test can compare a whole sequence of steps in one expectation.
std::vector<std::string> EventNames()
{
	std::vector<std::string> names;
	for (const Event& e : g_events)
		names.push_back(e.strWhat);
	return names;
}

// Counts the registered extension modules by walking the chain; tests compare it with an earlier
// count, since the starting length depends on the program.
int ChainLength()
{
	int n = 0;
	for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstLibrary; p; p = p->m_pNextDLL)
		++n;
	return n;
}

class ModuleLoad : public ::testing::Test
{
protected:
	void SetUp() override { g_events.clear(); }
};

} // namespace

// Called from the probe by its unmangled name. The text is copied into a std::string, which
// matters because the probe's literals are unmapped with it, while "detach" is read after
// FreeLibrary has returned.
extern "C" void ModuleTestRecord(const char* pszEvent, HINSTANCE hModule)
{
	g_events.push_back({pszEvent, hModule});
}

TEST_F(ModuleLoad, RawHookThenStaticConstructorsThenAttachThenDetachOnFree)
{
	HMODULE hProbe = LoadLibrary(PROBE_PATH);
	ASSERT_NE(hProbe, nullptr);
	EXPECT_EQ(EventNames(), (std::vector<std::string>{"raw hook", "static constructor", "attach dynamic"}));
	// The first and last events are compared because the one between them, from the static
	// constructor, carries no handle.
	EXPECT_EQ(g_events.front().hModule, hProbe);
	EXPECT_EQ(g_events.back().hModule, hProbe);
	EXPECT_TRUE(ziz::IsModuleAttached(hProbe));
	EXPECT_EQ(GetModuleHandle(PROBE_PATH), hProbe);

	// Emptied so that the next comparison sees the unload steps alone.
	g_events.clear();
	EXPECT_TRUE(FreeLibrary(hProbe));
	EXPECT_EQ(EventNames(), std::vector<std::string>{"detach"});
	EXPECT_EQ(GetModuleHandle(PROBE_PATH), nullptr);
	EXPECT_FALSE(FreeLibrary(hProbe));
}

TEST_F(ModuleLoad, ASecondLoadCountsAndOnlyTheLastFreeDetaches)
{
	HMODULE hFirst = LoadLibrary(PROBE_PATH);
	HMODULE hSecond = LoadLibrary(PROBE_PATH);
	ASSERT_NE(hFirst, nullptr);
	// Both loads give the same handle and the load steps are reported once. The count is then 2:
	// the first free lowers it to 1 without an event, the second to 0, which detaches.
	EXPECT_EQ(hSecond, hFirst);
	EXPECT_EQ(EventNames(), (std::vector<std::string>{"raw hook", "static constructor", "attach dynamic"}));
	g_events.clear();
	EXPECT_TRUE(FreeLibrary(hFirst));
	EXPECT_TRUE(g_events.empty());
	EXPECT_TRUE(FreeLibrary(hSecond));
	EXPECT_EQ(EventNames(), std::vector<std::string>{"detach"});
}

TEST_F(ModuleLoad, RefusedAttachGivesNullDetachesAndUnloads)
{
	// This build's DllMain reports the attach and returns FALSE. The loader then still sends the
	// detach before it unloads the module, so four events are expected although the caller gets
	// null.
	EXPECT_EQ(LoadLibrary(PROBE_REFUSES_PATH), nullptr);
	EXPECT_EQ(EventNames(), (std::vector<std::string>{"raw hook", "static constructor", "attach dynamic", "detach"}));
	EXPECT_EQ(GetModuleHandle(PROBE_REFUSES_PATH), nullptr);
	// The program's classes, set aside by the refused module's raw hook, are
	// back, also once another extension module has come and gone.
	EXPECT_NE(CRuntimeClass::FromName("CWnd"), nullptr);
	HMODULE hProbe = LoadLibrary(PROBE_PATH);
	ASSERT_NE(hProbe, nullptr);
	EXPECT_NE(CRuntimeClass::FromName("CWnd"), nullptr);
	EXPECT_TRUE(FreeLibrary(hProbe));
	EXPECT_NE(CRuntimeClass::FromName("CWnd"), nullptr);
	EXPECT_EQ(CRuntimeClass::FromName("CModuleProbeClass"), nullptr);
}

TEST_F(ModuleLoad, MissingFileGivesNull)
{
	// A path that does not exist, an empty one and a null one all fail before any module code
	// runs, so the log stays empty.
	EXPECT_EQ(LoadLibrary("/nonexistent/libNothing.so"), nullptr);
	EXPECT_EQ(LoadLibrary(""), nullptr);
	EXPECT_EQ(LoadLibrary(nullptr), nullptr);
	EXPECT_TRUE(g_events.empty());
}

TEST_F(ModuleLoad, ExtensionModuleJoinsTheChainWithItsClassesAndResources)
{
	const int nChainBefore = ChainLength();
	// The class must be unknown at first, or finding it later would not show that this load
	// brought it.
	ASSERT_EQ(AfxFindRuntimeClass("CModuleProbeClass"), nullptr);

	HMODULE hProbe = LoadLibrary(PROBE_PATH);
	ASSERT_NE(hProbe, nullptr);
	EXPECT_EQ(ChainLength(), nChainBefore + 1);
	// A new entry goes to the front of the chain, so the probe's is the first one here.
	CDynLinkLibrary* pEntry = AfxGetModuleState()->m_pFirstLibrary;
	EXPECT_EQ(pEntry->m_hModule, hProbe);
	EXPECT_EQ(pEntry->m_hResource, hProbe);

	// The class the probe's static constructors listed belongs to the probe,
	// not to the program's own list, and is found through the chain.
	CRuntimeClass* pClass = AfxFindRuntimeClass("CModuleProbeClass");
	ASSERT_NE(pClass, nullptr);
	EXPECT_EQ(ziz::ModuleFromAddress(pClass), hProbe);
	for (CRuntimeClass* p = AfxGetModuleState()->m_pClassList; p; p = p->m_pNextClass)
		EXPECT_NE(p, pClass);
	EXPECT_EQ(AfxGetModuleState()->m_pClassInit, nullptr);

	// The dialog is not the program's own, so the chain supplies it.
	EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(4711), RT_DIALOG), nullptr);
	EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(4711), RT_DIALOG), hProbe);
	HRSRC hInfo = FindResource(hProbe, MAKEINTRESOURCE(4711), RT_DIALOG);
	ASSERT_NE(hInfo, nullptr);
	const auto* pDialog = static_cast<const ziz::DialogResource*>(LockResource(LoadResource(hProbe, hInfo)));
	EXPECT_STREQ(pDialog->pszCaption, "Probe");
	// The resource data is the DialogResource structure itself, reached by a cast, so the reported
	// size is that of the structure.
	EXPECT_EQ(SizeofResource(hProbe, hInfo), sizeof(ziz::DialogResource));

	EXPECT_TRUE(FreeLibrary(hProbe));
	EXPECT_EQ(ChainLength(), nChainBefore);
	EXPECT_EQ(AfxFindRuntimeClass("CModuleProbeClass"), nullptr);
	// With the probe gone no module supplies the dialog, and the search falls back to the current
	// resource handle instead of giving null.
	EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(4711), RT_DIALOG), AfxGetResourceHandle());
}

TEST_F(ModuleLoad, LibraryHandleIsTheHandleItsEntryPointReceived)
{
	// The view class must not be registered yet; otherwise the later lookups would prove nothing
	// about this load.
	ASSERT_EQ(CRuntimeClass::FromName("CComponent2DGraphView"), nullptr);
	HMODULE hLibrary = LoadLibrary(LIBRARY_PATH);
	ASSERT_NE(hLibrary, nullptr);
	// The string is the mangled name of GetZIZevovoHandle(), a function without parameters. The
	// cast goes through void (*)() because compilers accept that as a generic function pointer
	// type without a warning.
	auto pfnGetHandle = reinterpret_cast<HINSTANCE (*)()>(
	    reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "_Z17GetZIZevovoHandlev")));
	ASSERT_NE(pfnGetHandle, nullptr);
	EXPECT_EQ(pfnGetHandle(), hLibrary);
	EXPECT_EQ(ziz::ModuleFromAddress(reinterpret_cast<const void*>(pfnGetHandle)), hLibrary);
	EXPECT_TRUE(ziz::IsModuleAttached(hLibrary));
	// The library's chain entry is the newest and carries its handles.
	ASSERT_NE(AfxGetModuleState()->m_pFirstLibrary, nullptr);
	EXPECT_EQ(AfxGetModuleState()->m_pFirstLibrary->m_hModule, hLibrary);
	EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(103), RT_DIALOG), hLibrary);
	EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(158), RT_DIALOG), hLibrary);
	// The view's class is found by name through the library's chain entry.
	CRuntimeClass* pView = CRuntimeClass::FromName("CComponent2DGraphView");
	ASSERT_NE(pView, nullptr);
	// The class object lies inside the library, so pView dangles once the library is freed; the
	// last check therefore looks the class up by name again.
	EXPECT_EQ(ziz::ModuleFromAddress(pView), hLibrary);
	EXPECT_EQ(AfxFindRuntimeClass("CComponent2DGraphView"), pView);
	EXPECT_TRUE(FreeLibrary(hLibrary));
	EXPECT_FALSE(ziz::IsModuleAttached(hLibrary));
	EXPECT_EQ(CRuntimeClass::FromName("CComponent2DGraphView"), nullptr);
}
