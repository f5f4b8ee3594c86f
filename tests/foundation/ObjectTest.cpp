/*
 * Checks runtime class records and the exceptions built on them. Two small classes, one of them
 * creatable by its record, supply the base chain for kind tests and for creation by record or by
 * name. The exception tests catch by pointer and finish with Delete, as code using these
 * exceptions must.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Has a class record but no dynamic creation, so it can be looked up by name while CreateObject on
// it returns null.
class CShape : public CObject
{
	DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CFoundationCircle : public CShape
{
	DECLARE_DYNCREATE(CFoundationCircle)
public:
	// The initial value shows that CreateObject really ran the constructor.
	int m_nRadius = 3;
};
IMPLEMENT_DYNCREATE(CFoundationCircle, CShape)

TEST(FoundationRuntimeClass, KindOfFollowsTheBaseChain)
{
	CFoundationCircle circle;
	EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CFoundationCircle)));
	EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
	EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
	EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CException)));
	EXPECT_FALSE(circle.IsKindOf(nullptr));
	EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CFoundationCircle");
	// The record must hold the size of the derived class, not that of its base.
	EXPECT_EQ(circle.GetRuntimeClass()->m_nObjectSize, static_cast<int>(sizeof(CFoundationCircle)));
}

TEST(FoundationRuntimeClass, CreatesObjectsByRecordAndByName)
{
	CObject* pObject = RUNTIME_CLASS(CFoundationCircle)->CreateObject();
	ASSERT_NE(pObject, nullptr);
	EXPECT_EQ(static_cast<CFoundationCircle*>(pObject)->m_nRadius, 3);
	// CreateObject hands over a heap object that the caller deletes.
	delete pObject;

	CRuntimeClass* pClass = CRuntimeClass::FromName("CFoundationCircle");
	EXPECT_EQ(pClass, RUNTIME_CLASS(CFoundationCircle));
	pObject = CRuntimeClass::CreateObject("CFoundationCircle");
	ASSERT_NE(pObject, nullptr);
	EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CShape)));
	delete pObject;

	EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
	EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr); // no dynamic creation
	EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
	EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
	EXPECT_EQ(CRuntimeClass::FromName("CInvalidArgException"), RUNTIME_CLASS(CInvalidArgException));
}

TEST(FoundationException, ThrownAsPointersWithMessages)
{
	// Deliberately shorter than the message, so GetErrorMessage has to cut it to seven characters
	// and a terminator.
	char sz[8];
	try
	{
		AfxThrowInvalidArgException();
	}
	catch (CException* e)
	{
		EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
		EXPECT_TRUE(e->GetErrorMessage(sz, sizeof sz));
		EXPECT_EQ(std::strlen(sz), sizeof sz - 1); // truncated, terminated
		// Delete, rather than the delete operator, lets the exception decide whether its memory is
		// to be freed.
		e->Delete();
	}

	// The memory exception is shared: Delete leaves it alive for the next throw.
	for (int i = 0; i < 2; ++i)
	{
		try
		{
			AfxThrowMemoryException();
		}
		catch (CMemoryException* e)
		{
			EXPECT_TRUE(e->GetErrorMessage(sz, sizeof sz));
			e->Delete();
		}
	}
	const struct
	{
		// The throwing functions share one signature, so a plain function pointer is enough for
		// the table.
		void (*pfnThrow)();
		CRuntimeClass* pClass;
	} raisers[] = {
	    {&AfxThrowNotSupportedException, RUNTIME_CLASS(CNotSupportedException)},
	    {&AfxThrowResourceException, RUNTIME_CLASS(CResourceException)},
	};
	for (const auto& r : raisers)
	{
		// Starts as null in each round, so a function that throws nothing fails the comparison
		// below.
		CRuntimeClass* pCaught = nullptr;
		try
		{
			r.pfnThrow();
		}
		catch (CException* e)
		{
			// Class records outlive the exception, so the pointer remains valid after Delete.
			pCaught = e->GetRuntimeClass();
			e->Delete();
		}
		EXPECT_EQ(pCaught, r.pClass);
	}
}

} // namespace
