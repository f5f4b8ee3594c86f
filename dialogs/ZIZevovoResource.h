// Numbers of the library's dialog resources and of their controls.
#pragma once

#define IDD_VNMESSAGEBOX 103
#define IDC_MESSAGE_TEXT 1000
#define IDC_BUTTON_ALL 1001
#define IDC_BUTTON_YES 1002
#define IDC_BUTTON_NO 1003
#define IDC_BUTTON_CANCEL 1004

#define IDD_INPUTSTRING 158
#define IDC_INPUT_EDIT 1015
#define IDC_PROMPT 1066
