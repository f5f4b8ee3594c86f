// The library linked directly into the executable: its handle and the
// resource-handle guard.
#include "ZIZevovoModule.h"

#include <afxdll_.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Distinct stand-in handles; the guard passes handles on without using them.
HINSTANCE FakeModule(int n)
{
	// Multiplying by 0x1000 keeps the fakes apart and non-null for n of 1 and up: 1 gives 0x1000,
	// 2 gives 0x2000.
	return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x1000 * n));
}

// Saves the process-wide resource handle before a test and puts it back afterwards, so a fake
// handle left set by one test cannot reach the next.
class ModuleGuard : public ::testing::Test
{
protected:
	void SetUp() override { m_hBefore = AfxGetResourceHandle(); }
	void TearDown() override { AfxSetResourceHandle(m_hBefore); }
	HINSTANCE m_hBefore = nullptr;
};

} // namespace

TEST(ModuleLibrary, AttachedBeforeMainWithItsOwnHandle)
{
	const HINSTANCE hLibrary = GetZIZevovoHandle();
	ASSERT_NE(hLibrary, nullptr);
	// The address of a function defined in the library leads back to the module that contains it,
	// which gives a second, independent source for the handle.
	EXPECT_EQ(hLibrary, ziz::ModuleFromAddress(reinterpret_cast<const void*>(&GetZIZevovoHandle)));
	EXPECT_NE(hLibrary, GetModuleHandle(nullptr));
	EXPECT_TRUE(ziz::IsModuleAttached(hLibrary));
	EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(103), RT_DIALOG), hLibrary);
}

TEST(ModuleLibrary, ViewClassBelongsToTheLibrarysChainEntry)
{
	CRuntimeClass* pView = CRuntimeClass::FromName("CComponent2DGraphView");
	ASSERT_NE(pView, nullptr);
	const std::unique_ptr<CObject> pObject(pView->CreateObject());
	EXPECT_NE(pObject, nullptr) << "dynamically creatable";
	const CDynLinkLibrary* pEntry = nullptr;
	// Finds the library's entry by module handle, because its position in the chain depends on
	// what else has registered.
	for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstLibrary; p; p = p->m_pNextDLL)
	{
		if (p->m_hModule == GetZIZevovoHandle())
			pEntry = p;
	}
	ASSERT_NE(pEntry, nullptr);
	bool bInEntry = false;
	for (CRuntimeClass* p = pEntry->m_pFirstSharedClass; p; p = p->m_pNextClass)
		bInEntry = bInEntry || p == pView;
	EXPECT_TRUE(bInEntry);
	// The program's own list must not hold the class as well, or the library's class would be
	// registered twice.
	for (CRuntimeClass* p = AfxGetModuleState()->m_pClassList; p; p = p->m_pNextClass)
		EXPECT_NE(p, pView);
}

TEST_F(ModuleGuard, DefaultGuardRestoresTheSnapshotWhateverWasSetInside)
{
	{
		CVNResourceModuleConversion guard;
		EXPECT_EQ(AfxGetResourceHandle(), m_hBefore);
		// Changing the handle inside the scope makes the restore visible; otherwise a guard that
		// did nothing would pass too.
		AfxSetResourceHandle(FakeModule(1));
	}
	EXPECT_EQ(AfxGetResourceHandle(), m_hBefore);
}

TEST_F(ModuleGuard, NestedGuardsUnwindInReverseOrder)
{
	{
		CVNResourceModuleConversion outer(FakeModule(1));
		EXPECT_EQ(AfxGetResourceHandle(), FakeModule(1));
		{
			CVNResourceModuleConversion inner(FakeModule(2));
			EXPECT_EQ(AfxGetResourceHandle(), FakeModule(2));
		}
		// The inner guard's snapshot was module 1, set by the outer one, so its end brings back
		// module 1 and not the handle from before the test.
		EXPECT_EQ(AfxGetResourceHandle(), FakeModule(1));
	}
	EXPECT_EQ(AfxGetResourceHandle(), m_hBefore);
}

TEST_F(ModuleGuard, NullHandleIsSetUnchanged)
{
	{
		CVNResourceModuleConversion guard(nullptr);
		EXPECT_EQ(AfxGetResourceHandle(), nullptr);
	}
	EXPECT_EQ(AfxGetResourceHandle(), m_hBefore);
}

TEST_F(ModuleGuard, CopiesRestoreTheSameSnapshotAndTheLastDestroyedDecides)
{
	AfxSetResourceHandle(FakeModule(1));
	// Allocated on the heap so that the test picks the order of destruction: the copy goes first,
	// then the original.
	auto* pOriginal = new CVNResourceModuleConversion(FakeModule(2));
	auto* pCopy = new CVNResourceModuleConversion(*pOriginal);
	EXPECT_EQ(AfxGetResourceHandle(), FakeModule(2)); // copying sets nothing

	AfxSetResourceHandle(FakeModule(3));
	delete pCopy;
	EXPECT_EQ(AfxGetResourceHandle(), FakeModule(1));
	// Set to yet another module so that the second delete has something to undo.
	AfxSetResourceHandle(FakeModule(4));
	delete pOriginal;
	EXPECT_EQ(AfxGetResourceHandle(), FakeModule(1));
}

TEST_F(ModuleGuard, AssignmentCopiesTheSnapshotWithoutTouchingTheHandle)
{
	AfxSetResourceHandle(FakeModule(1));
	CVNResourceModuleConversion source(FakeModule(2)); // snapshot: module 1
	{
		CVNResourceModuleConversion target(FakeModule(3)); // snapshot: module 2
		// Target now carries source's snapshot, so its destructor sets module 1; without the
		// assignment it would set module 2.
		target = source;
		EXPECT_EQ(AfxGetResourceHandle(), FakeModule(3));
	}
	EXPECT_EQ(AfxGetResourceHandle(), FakeModule(1));
}
