// Ending a modal dialog gives the keyboard back to the window that had it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <ziz/desktop.h>
#include <ziz/input.h>

#include <functional>
#include <string>
#include <utility>

#include "Component2DGraphView.h"
#include "InputStringDlg.h"
#include "VNMessageBox.h"

namespace
{

constexpr int kButtonYes = 1002;

// Runs pfnStep each time a modal dialog's queue is empty, until it answers
// FALSE.
class IdleScript
{
public:
	explicit IdleScript(std::function<BOOL(HWND)> fnStep) { ziz::SetDialogIdleHandler(std::move(fnStep)); }
	~IdleScript() { ziz::SetDialogIdleHandler({}); }
};

void ClickItem(HWND hDlg, int nID)
{
	RECT rc{};
	::GetWindowRect(::GetDlgItem(hDlg, nID), &rc);
	ziz::InjectClick(ziz::MouseButton::Left, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// The host's own view, routing the arrow keys to the view's handler.
class CHostView : public CComponent2DGraphView
{
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostView, CComponent2DGraphView)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class ModalFocus : public ::testing::Test
{
protected:
	void TearDown() override
	{
		ziz::ResetDesktop();
		CWnd::DeleteTempMap();
	}
};

TEST_F(ModalFocus, TheViewKeepsTheArrowKeysAfterAQuestion)
{
	CHostView* pView = new CHostView;
	ASSERT_TRUE(pView->CreateEx(0, NULL, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
	pView->SetFocus();
	{
		IdleScript script([](HWND hDlg) {
			ClickItem(hDlg, kButtonYes);
			return TRUE;
		});
		EXPECT_EQ(1, VNAfxMessageBox("Delete the pier?"));
	}
	EXPECT_EQ(pView->m_hWnd, ::GetFocus());

	double dX, dY, dZ, dAngleX, dAngleY, dAngleZ;
	pView->GetReference(dX, dY, dZ, dAngleX, dAngleY, dAngleZ);
	ziz::InjectKeyPress(VK_LEFT);
	ziz::PumpMessages();
	double dAngleYAfter;
	pView->GetReference(dX, dY, dZ, dAngleX, dAngleYAfter, dAngleZ);
	EXPECT_NEAR(dAngleY - 2.5, dAngleYAfter, 1e-6) << "the key reached the view";

	pView->DestroyWindow();
	delete pView;
}

TEST_F(ModalFocus, TypingGoesOnInAnOuterDialogAfterANestedQuestion)
{
	CInputStringDlg dlg("", "Name:", EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
	int nStep = 0;
	int nAnswer = -2;
	IdleScript script([&](HWND hDlg) -> BOOL {
		switch (nStep++)
		{
		case 0: // in the input dialog
			ziz::InjectText("x");
			return TRUE;
		case 1: // still there: the host asks a question on top
			nAnswer = VNAfxMessageBox("Overwrite?");
			return TRUE;
		case 2: // in the message box
			ClickItem(hDlg, kButtonYes);
			return TRUE;
		case 3: // back in the input dialog
			ziz::InjectText("abc");
			ziz::InjectKeyPress(VK_RETURN);
			return TRUE;
		default:
			return FALSE;
		}
	});
	EXPECT_EQ(IDOK, dlg.DoModal());
	EXPECT_EQ(1, nAnswer);
	EXPECT_EQ(std::string("xabc"), std::string(dlg.GetString()));
}

TEST_F(ModalFocus, AFocusWindowDestroyedMeanwhileIsNotRestored)
{
	HWND hWnd = ::CreateWindowEx(0, "Static", "s", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
	ASSERT_NE(nullptr, hWnd);
	::SetFocus(hWnd);
	{
		IdleScript script([hWnd](HWND hDlg) {
			::DestroyWindow(hWnd);
			ClickItem(hDlg, kButtonYes);
			return TRUE;
		});
		EXPECT_EQ(1, VNAfxMessageBox("Close?"));
	}
	EXPECT_EQ(nullptr, ::GetFocus());
}

} // namespace
