// The library's dialog templates, in Simplified Chinese.
#include "ZIZevovoResource.h"

#include <afxwin.h>
#include <ziz/resource.h>

#include <iterator>

namespace
{

// MAKELANGID puts the sublanguage above the ten bits of the primary language, so 0x02 and 0x04
// give 0x0804.
constexpr WORD kChinesePRC = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// The four-button question box: message line, then All, Yes, No, Cancel.
const ziz::DialogControl kMessageBoxControls[] = {
    {IDC_MESSAGE_TEXT, "static", "", 0x50020001, 0, 19, 14, 291, 12},
    {IDC_BUTTON_ALL, "button", "全部(&A)", 0x50010000, 0, 61, 37, 50, 14},
    {IDC_BUTTON_YES, "button", "是(&Y)", 0x50010000, 0, 114, 37, 50, 14},
    {IDC_BUTTON_NO, "button", "否(&N)", 0x50010000, 0, 167, 37, 50, 14},
    {IDC_BUTTON_CANCEL, "button", "取消(&C)", 0x50010000, 0, 220, 37, 50, 14},
};

// The 330 units of width are shared out by hand: four buttons, each 50 wide, start every 53 units
// from 61 and end at 270, which leaves 60 on the right. A wider or an added button means moving
// the others. The control count is taken from the array and follows by itself.
const ziz::DialogResource kMessageBox = {kChinesePRC,
                                         0x80C808C8,
                                         0,
                                         0,
                                         0,
                                         330,
                                         62,
                                         "Tessivar",
                                         "MS Shell Dlg",
                                         8,
                                         FW_NORMAL,
                                         FALSE,
                                         kMessageBoxControls,
                                         std::size(kMessageBoxControls)};

// The string input: prompt, edit field, OK and Cancel.
const ziz::DialogControl kInputStringControls[] = {
    {IDC_PROMPT, "static", "请输入字符串：", 0x50020000, 0, 7, 5, 141, 12},
    {IDC_INPUT_EDIT, "edit", "", 0x50810080, 0, 3, 19, 157, 14},
    {IDOK, "button", "确定", 0x50010001, 0, 26, 40, 50, 14},
    {IDCANCEL, "button", "取消", 0x50010000, 0, 85, 40, 50, 14},
};

const ziz::DialogResource kInputString = {kChinesePRC,
                                          0x80C800C0,
                                          0,
                                          0,
                                          0,
                                          162,
                                          63,
                                          "Dialog",
                                          "Microsoft Sans Serif",
                                          8,
                                          400,
                                          FALSE,
                                          kInputStringControls,
                                          std::size(kInputStringControls)};

} // namespace

// CVNMessageBox passes this number to CDialog, so the binding and its constructors must change
// together.
ZIZ_DIALOG_RESOURCE(IDD_VNMESSAGEBOX, kMessageBox);
// Both constructors of CInputStringDlg ask for the template by this number.
ZIZ_DIALOG_RESOURCE(IDD_INPUTSTRING, kInputString);
