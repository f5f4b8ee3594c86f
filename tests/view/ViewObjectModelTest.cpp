// The view's class record, initial state, accessors and unit lists.
#include "ViewTestSupport.h"

#include <memory>

namespace
{
// Yields a unit that the view turns into two kit objects, a circle and a fixed text, which is why
// the counts below go up in twos. A nonzero bLabelUnit marks it as a label, which the view shows
// only while labels are enabled. The caller owns the unit.
CDB2dUnit* NewCircleTextUnit(int bLabelUnit)
{
	CDB2dUnit* pUnit = new CDB2dUnit;
	pUnit->SetUnitType(UNIT2D_CIRCLETEXT);
	pUnit->m_bDrawShape = 1;
	pUnit->SetTextAttr(3.0, 4.0, CString("7"), RGB(0, 0, 255), 0);
	pUnit->SetUnitLabelFlag(bLabelUnit);
	return pUnit;
}
} // namespace

TEST(ViewObjectModel, FoundByNameAndCreatedDynamically)
{
	CRuntimeClass* pClass = CRuntimeClass::FromName("CComponent2DGraphView");
	ASSERT_NE(nullptr, pClass);
	EXPECT_STREQ("CComponent2DGraphView", pClass->m_lpszClassName);
	// 0xFFFF is the schema MFC gives a class that supports dynamic creation but not serialization.
	EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
	EXPECT_EQ(static_cast<int>(sizeof(CComponent2DGraphView)), pClass->m_nObjectSize);
	ASSERT_NE(nullptr, pClass->m_pfnGetBaseClass);
	EXPECT_EQ(RUNTIME_CLASS(CGraphWnd), pClass->m_pfnGetBaseClass());
	EXPECT_EQ(pClass, RUNTIME_CLASS(CComponent2DGraphView));

	// CreateObject hands over a heap object; deleting it through CObject works because that
	// destructor is virtual.
	std::unique_ptr<CObject> pObject(pClass->CreateObject());
	ASSERT_NE(nullptr, pObject);
	EXPECT_EQ(pClass, pObject->GetRuntimeClass());
	EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CGraphWnd)));
	EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));

	// What a host sees of a fresh view through the public accessors.
	auto* pView = static_cast<CComponent2DGraphView*>(pObject.get());
	EXPECT_EQ(1.0, pView->GetEffectScale());
	double dScaleX = 0, dScaleY = 0;
	pView->GetScale(dScaleX, dScaleY);
	EXPECT_EQ(1.0, dScaleX);
	EXPECT_EQ(1.0, dScaleY);
	EXPECT_EQ(1, pView->IsTitle());
	EXPECT_EQ(0, pView->IsCoord());
	EXPECT_EQ(1, pView->IsText());
	EXPECT_EQ(0, pView->LabelEnabled());
	EXPECT_EQ(0, pView->IsEffectBound());
}

TEST(ViewObjectModel, InitialStateAndDefaultOrientation)
{
	CTestView view;
	EXPECT_EQ(CSize(850, 1100), view.m_sizePage);
	// The negative height makes y point up, so an untouched view already has the orientation of a
	// drawing rather than of the screen.
	EXPECT_EQ(CSize(700, -500), view.m_sizeWindowExt);
	EXPECT_EQ(CPoint(0, 0), view.m_ptWindowOrg);
	EXPECT_EQ(0u, view.m_clrPaper);
	EXPECT_EQ(1.0, view.m_dFactor);
	EXPECT_EQ(1.0, view.m_dLastFactor);
	EXPECT_EQ(1.0, view.m_dExtScale);
	EXPECT_EQ(1.0, view.m_d3DScale);
	EXPECT_EQ(0, view.Is3D());
	EXPECT_EQ(0.0, view.m_dAngleX);
	EXPECT_EQ(-1.5707963, view.m_dAngleY); // the literal, not -pi/2
	EXPECT_EQ(0.0, view.m_dAngleZ);
	EXPECT_TRUE(view.m_strCoord.IsEmpty());
	EXPECT_TRUE(view.m_strTitle.IsEmpty());
	EXPECT_EQ(0, view.m_arr2DUnits.GetSize());
	EXPECT_EQ(0, view.m_arr3DUnits.GetSize());
	EXPECT_EQ(0, view.GetGraphObjectCount());

	// Both matrices must match the default angles straight after construction, before any call to
	// SetReference or a key press has computed them.
	CMatrix matExpected;
	ExpectedRotation(0, -1.5707963, 0, matExpected);
	EXPECT_TRUE(MatricesNear(matExpected, view.m_matTransform, 1e-15));
	EXPECT_TRUE(MatricesNear(matExpected, view.m_matRotation, 1e-15));
}

// The flags are plain ints: 5 and -3 must come back as they are, not reduced to 0 or 1. The
// setters and getters are called through member pointers, so another flag with the same signatures
// needs just one more row.
TEST(ViewObjectModel, FlagSettersStoreAnyValueUnchanged)
{
	struct Accessor
	{
		const char* pszName;
		void (CComponent2DGraphView::*pfnSet)(int);
		int (CComponent2DGraphView::*pfnGet)();
	};
	const Accessor accessors[] = {
	    {"Title", &CComponent2DGraphView::SetTitleFlag, &CComponent2DGraphView::IsTitle},
	    {"Coord", &CComponent2DGraphView::SetCoordFlag, &CComponent2DGraphView::IsCoord},
	    {"Text", &CComponent2DGraphView::SetTextFlag, &CComponent2DGraphView::IsText},
	    {"Label", &CComponent2DGraphView::EnableLabel, &CComponent2DGraphView::LabelEnabled},
	};
	CTestView view;
	for (const Accessor& accessor : accessors)
		for (int nValue : {5, -3, 0, 1})
		{
			(view.*accessor.pfnSet)(nValue);
			EXPECT_EQ(nValue, (view.*accessor.pfnGet)()) << accessor.pszName;
		}

	// The negative scale must keep its sign, since the coordinate read-out divides by it.
	view.SetScale(1000.0, -0.5);
	double dScaleX = 0, dScaleY = 0;
	view.GetScale(dScaleX, dScaleY);
	EXPECT_EQ(1000.0, dScaleX);
	EXPECT_EQ(-0.5, dScaleY);

	view.SetPaperColor(RGB(1, 2, 3));
	EXPECT_EQ(RGB(1, 2, 3), view.m_clrPaper);
	view.SetTitle("Bridge A");
	view.SetCoord("[1, 2]");
	EXPECT_STREQ("Bridge A", view.m_strTitle);
	EXPECT_STREQ("[1, 2]", view.m_strCoord);
}

// IsAxis combines two stored flags and returns exactly 0 or 1, while Is3D returns its flag as
// stored. With axis 7 and 3D -2, IsAxis gives 1 but Is3D gives -2. One view serves all rows, so
// each row sets both flags.
TEST(ViewObjectModel, AxisNeedsFlagAnd3DMode)
{
	struct Case
	{
		int bAxis;
		int b3D;
		int nExpected;
	};
	const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {7, 0, 0}, {0, 1, 0}, {1, 1, 1}, {7, -2, 1}};
	CTestView view;
	for (const Case& c : cases)
	{
		view.SetAxisFlag(c.bAxis);
		view.Set3DFlag(c.b3D);
		EXPECT_EQ(c.nExpected, view.IsAxis()) << "axis " << c.bAxis << ", 3D " << c.b3D;
		EXPECT_EQ(c.b3D, view.Is3D());
	}
}

TEST(ViewObjectModel, SetTextArrayReplacesTheLines)
{
	CTestView view;
	CStringArray arrFirst, arrSecond;
	arrFirst.Add("a");
	arrFirst.Add("b");
	arrFirst.Add("c");
	arrSecond.Add("only");
	// Three lines are followed by one, so lines left over from the first call would show in the
	// size.
	view.setTextArray(arrFirst);
	view.setTextArray(arrSecond);
	ASSERT_EQ(1, view.m_arrText.GetSize());
	EXPECT_STREQ("only", view.m_arrText.GetAt(0));
	arrSecond.SetAt(0, "changed"); // the view keeps its own copy
	EXPECT_STREQ("only", view.m_arrText.GetAt(0));
}

TEST(ViewObjectModel, AddHandsTheUnitsObjectsToTheKitInOrder)
{
	CTestView view;
	std::unique_ptr<CDB2dUnit> pCircle(NewCircleTextUnit(0));
	view.Add2DObject(pCircle.get());
	ASSERT_EQ(2, view.GetGraphObjectCount());
	EXPECT_TRUE(view.GetGraphObject(0)->IsKindOf(RUNTIME_CLASS(CGraphWndCircle)));
	EXPECT_TRUE(view.GetGraphObject(1)->IsKindOf(RUNTIME_CLASS(CGraphWndFixedText)));

	// The same unit twice: listed twice, two sets of objects.
	view.Add2DObject(pCircle.get());
	EXPECT_EQ(2, view.m_arr2DUnits.GetSize());
	EXPECT_EQ(4, view.GetGraphObjectCount());

	std::unique_ptr<CDB3dUnit> p3D(NewMember3D(0, 0, 0, 1, 1, 1));
	view.Add3DObject(p3D.get());
	EXPECT_EQ(1, view.m_arr3DUnits.GetSize());
	EXPECT_EQ(4, view.GetGraphObjectCount()); // 3D units only get listed
}

TEST(ViewObjectModel, AUnitThatFailsToConvertIsListedAndLeaksNoObject)
{
	// A short y array raises while copying and leaves the polyline with more
	// x than y values; converting it then raises part-way. The objects made
	// before that must not leak (the leak checker watches the whole run).
	CDB2dUnit poly;
	poly.SetUnitType(UNIT2D_POLYLINE);
	CArray<double, double> arrX, arrY;
	for (double d : {0.0, 1.0, 2.0})
		arrX.Add(d);
	arrY.Add(0.0);
	// The exception is expected here and only the half-filled unit matters. MFC exceptions are
	// caught by pointer and released with Delete, not with the delete operator.
	try
	{
		poly.SetUnitCoord(arrX, arrY);
	}
	catch (CException* e)
	{
		e->Delete();
	}

	CTestView view;
	bool bRaised = false;
	try
	{
		view.Add2DObject(&poly);
	}
	catch (CInvalidArgException* e)
	{
		bRaised = true;
		e->Delete();
	}
	EXPECT_TRUE(bRaised);
	// The unit stays listed although its conversion raised, so the list and the kit disagree
	// afterwards: one entry, no objects. A caller that catches the exception must still keep the
	// unit alive while the view lists it.
	EXPECT_EQ(1, view.m_arr2DUnits.GetSize());
	EXPECT_EQ(0, view.GetGraphObjectCount());
}

TEST(ViewObjectModel, LabelUnitsWhileLabelsAreOffAreListedButNotShown)
{
	CTestView view;
	std::unique_ptr<CDB2dUnit> pLabel(NewCircleTextUnit(1));
	view.Add2DObject(pLabel.get());
	EXPECT_EQ(1, view.m_arr2DUnits.GetSize());
	EXPECT_EQ(0, view.GetGraphObjectCount());

	// The label flag is tested when a unit is added, and enabling labels does not revisit the
	// list. Adding the unit again is what brings its two objects in, and it leaves the unit listed
	// twice.
	view.EnableLabel(1); // not retroactive
	EXPECT_EQ(0, view.GetGraphObjectCount());
	view.Add2DObject(pLabel.get());
	EXPECT_EQ(2, view.GetGraphObjectCount());
}

TEST(ViewObjectModel, ClearAndDestructionDropOnlyThePointers)
{
	// The units are declared outside the inner block so that they outlive the view, which stores
	// bare pointers and never deletes them.
	std::unique_ptr<CDB2dUnit> p2D(NewCircleTextUnit(0));
	std::unique_ptr<CDB3dUnit> p3D(NewMember3D(0, 0, 0, 1, 1, 1));
	{
		CTestView view;
		view.Add2DObject(p2D.get());
		view.Add3DObject(p3D.get());
		view.SetExtScale(2.0, 3.0, 4.0, 5.0);
		// Clear empties both unit lists and nothing else checked here: the two kit objects and the
		// extent scale and minima set just before stay. Code that wants an empty picture cannot
		// rely on Clear alone.
		view.Clear();
		EXPECT_EQ(0, view.m_arr2DUnits.GetSize());
		EXPECT_EQ(0, view.m_arr3DUnits.GetSize());
		EXPECT_EQ(2, view.GetGraphObjectCount()); // the kit keeps its objects
		EXPECT_EQ(2.0, view.m_dExtScale);
		EXPECT_EQ(3.0, view.m_dExtMinX);
		EXPECT_EQ(4.0, view.m_dExtMinY);
		EXPECT_EQ(5.0, view.m_dExtMinZ);

		// Listed again so that the view is destroyed with filled lists; after Clear alone its
		// destructor would have no units to mishandle.
		view.Add2DObject(p2D.get());
		view.Add3DObject(p3D.get());
	}
	// The view is gone with the units still listed; they must be intact
	// (the address sanitizer reports any use of a freed unit).
	EXPECT_EQ(UNIT2D_CIRCLETEXT, p2D->GetUnitType());
	EXPECT_EQ(UNIT3D_MEMBER, p3D->GetUnitType());
}
