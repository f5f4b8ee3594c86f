// Pictures of the library's two dialogs, for a person to look at.
#include "InputStringDlg.h"
#include "ModalScript.h"
#include "VNMessageBox.h"

#include <ziz/cairo_device.h>
#include <ziz/codepage.h>
#include <ziz/printer.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string PicturePath(const char* pszName)
{
    std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
    return std::string(ZIZ_TEST_OUTPUT_DIR) + "/" + pszName;
}

// Dark pixels inside a control's rectangle: its text was drawn.
int DarkPixels(const ziz::ImageDevice& image, HWND hDlg, int nID)
{
    RECT rc{};
    GetWindowRect(GetDlgItem(hDlg, nID), &rc);
    POINT pt{rc.left, rc.top};
    ScreenToClient(hDlg, &pt);
    int nDark = 0;
    for (int y = pt.y; y < pt.y + (rc.bottom - rc.top); ++y) {
        for (int x = pt.x; x < pt.x + (rc.right - rc.left); ++x) {
            const auto clr = image.PixelAt(x, y);
            if (GetRValue(clr) < 96 && GetGValue(clr) < 96 && GetBValue(clr) < 96)
                ++nDark;
        }
    }
    return nDark;
}

} // namespace

TEST(DialogsPicture, MessageBoxShowsItsChineseButtons)
{
    bool bSaved = false;
    ModalScript script({[&](HWND hDlg) {
        const std::string strPath = PicturePath("dialogs_message_box.png");
        bSaved = ziz::SaveWindowPicture(hDlg, strPath.c_str()) != FALSE;
        auto picture = ziz::GetWindowPicture(hDlg);
        for (int nID : {1000, 1001, 1002, 1003, 1004})
            EXPECT_GT(DarkPixels(*picture, hDlg, nID), 10) << nID;
        PressKey(VK_ESCAPE);
    }});
    VNAfxMessageBox(CString(ziz::Utf8ToAnsi("是否删除全部荷载工况？").c_str()));
    EXPECT_TRUE(bSaved);
}

TEST(DialogsPicture, InputDialogShowsPromptFieldAndButtons)
{
    CInputStringDlg dlg(CString(ziz::Utf8ToAnsi("主梁 1").c_str()),
                        CString(ziz::Utf8ToAnsi("请输入构件名称：").c_str()), EDITPROPERTY_TEXT,
                        NOTIFYTYPE_NONE, NULL);
    bool bSaved = false;
    ModalScript script({[&](HWND hDlg) {
        const std::string strPath = PicturePath("dialogs_input_string.png");
        bSaved = ziz::SaveWindowPicture(hDlg, strPath.c_str()) != FALSE;
        auto picture = ziz::GetWindowPicture(hDlg);
        for (int nID : {1066, 1015, IDOK, IDCANCEL})
            EXPECT_GT(DarkPixels(*picture, hDlg, nID), 10) << nID;
        PressKey(VK_ESCAPE);
    }});
    dlg.DoModal();
    EXPECT_TRUE(bSaved);
}
