// Pictures of the library's two dialogs, for a person to look at.
#include "InputStringDlg.h"
#include "ModalScript.h"
#include "VNMessageBox.h"

#include <ziz/cairo_device.h>
#include <ziz/codepage.h>
#include <ziz/printer.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Creates the output directory with any missing parents, and does nothing if it exists, so a test
// can save its picture without setup.
std::string PicturePath(const char* pszName)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	return std::string(ZIZ_TEST_OUTPUT_DIR) + "/" + pszName;
}

// A control's rectangle in the dialog's client coordinates.
RECT ItemRect(HWND hDlg, int nID)
{
	// GetWindowRect gives screen coordinates. Only the top left corner is converted and the size
	// is added again: with the client origin at x 100, a control from 130 to 190 becomes 30 to 90.
	RECT rc{};
	GetWindowRect(GetDlgItem(hDlg, nID), &rc);
	POINT pt{rc.left, rc.top};
	ScreenToClient(hDlg, &pt);
	return {pt.x, pt.y, pt.x + (rc.right - rc.left), pt.y + (rc.bottom - rc.top)};
}

// Dark pixels in a rectangle of the picture: text was drawn there.
int DarkPixels(const ziz::ImageDevice& image, const RECT& rc)
{
	// The right and bottom edges are not counted, as usual for a RECT, so an empty rectangle gives
	// 0.
	int nDark = 0;
	for (int y = rc.top; y < rc.bottom; ++y)
	{
		for (int x = rc.left; x < rc.right; ++x)
		{
			const auto clr = image.PixelAt(x, y);
			// All three channels must be below 96: dark grey (90, 90, 90) counts, while pure blue
			// (0, 0, 255) does not.
			if (GetRValue(clr) < 96 && GetGValue(clr) < 96 && GetBValue(clr) < 96)
				++nDark;
		}
	}
	return nDark;
}

} // namespace

TEST(DialogsPicture, MessageBoxShowsItsChineseButtons)
{
	// Stays false if the step never runs, so the check after the call also catches a box that did
	// not open.
	bool bSaved = false;
	ModalScript script({[&](HWND hDlg) {
		const std::string strPath = PicturePath("dialogs_message_box.png");
		bSaved = ziz::SaveWindowPicture(hDlg, strPath.c_str()) != FALSE;
		// Fetched while the box is open. ItemRect works in client coordinates, so the counts below
		// take the picture's origin to be the client area's corner.
		auto picture = ziz::GetWindowPicture(hDlg);
		// The message line and the four buttons; a control left blank, for instance for want of
		// Chinese glyphs, falls short of the dark pixels asked for.
		for (int nID : {1000, 1001, 1002, 1003, 1004})
			EXPECT_GT(DarkPixels(*picture, ItemRect(hDlg, nID)), 10) << nID;
		PressKey(VK_ESCAPE);
	}});
	VNAfxMessageBox(CString(ziz::Utf8ToAnsi("是否删除全部荷载工况？").c_str()));
	EXPECT_TRUE(bSaved);
}

TEST(DialogsPicture, InputDialogShowsPromptFieldAndButtons)
{
	// The field is given a text so that it has something dark to show; an empty one could fail the
	// pixel count below.
	CInputStringDlg dlg(CString(ziz::Utf8ToAnsi("主梁 1").c_str()),
	                    CString(ziz::Utf8ToAnsi("请输入构件名称：").c_str()), EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, NULL);
	bool bSaved = false;
	ModalScript script({[&](HWND hDlg) {
		const std::string strPath = PicturePath("dialogs_input_string.png");
		bSaved = ziz::SaveWindowPicture(hDlg, strPath.c_str()) != FALSE;
		auto picture = ziz::GetWindowPicture(hDlg);
		for (int nID : {1066, 1015, IDOK, IDCANCEL})
			EXPECT_GT(DarkPixels(*picture, ItemRect(hDlg, nID)), 10) << nID;
		PressKey(VK_ESCAPE);
	}});
	dlg.DoModal();
	EXPECT_TRUE(bSaved);
}

TEST(DialogsPicture, LongMessageIsCutAtTheMessageLine)
{
	// DarkPixels cannot give a negative number, so -1 shows that the step never ran and fails the
	// check for 0.
	int nDarkOutside = -1;
	ModalScript script({[&](HWND hDlg) {
		auto picture = ziz::GetWindowPicture(hDlg);
		// The whole client area is marked for painting, and UpdateWindow paints it at once. Left
		// to the queue, the painting would come only after this step had counted its pixels.
		InvalidateRect(hDlg, nullptr, TRUE);
		UpdateWindow(hDlg);
		const RECT rcLine = ItemRect(hDlg, 1000);
		// The margins left and right of the message line, on its rows.
		nDarkOutside = DarkPixels(*picture, {0, rcLine.top, rcLine.left, rcLine.bottom}) +
		               DarkPixels(*picture, {rcLine.right, rcLine.top, picture->Width(), rcLine.bottom});
		PressKey(VK_ESCAPE);
	}});
	// Far more text than the line can hold, so anything drawn without clipping would run into the
	// margins.
	VNAfxMessageBox(CString(std::string(300, 'W').c_str()));
	EXPECT_EQ(nDarkOutside, 0);
}
