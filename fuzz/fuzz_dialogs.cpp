// The library's two dialogs fed arbitrary input sequences: the string input
// dialog with any field property, notification, initial text and prompt,
// and the four-button message box with any message and caption, in the code
// pages 936, 65001 and 1252.
//
// Input: the page, which dialog, its texts, then the input a user gives in
// chunks: each time the modal loop runs dry, the next chunk is injected
// (characters, editing and navigation keys, Alt mnemonics, clicks anywhere
// on the dialog). When the input ends with the dialog still open, the loop
// ends it and DoModal returns -1.
#include "FuzzInput.h"

#include <afxwin.h>
#include <ziz/codepage.h>
#include <ziz/desktop.h>
#include <ziz/input.h>

#include "InputStringDlg.h"
#include "VNMessageBox.h"

namespace
{
const unsigned s_aPages[] = {936, 65001, 1252};

CString Text(CFuzzInput& in, std::size_t nMax)
{
	const std::string str = in.Bytes(nMax);
	return CString(str.data(), static_cast<int>(str.size()));
}

// One chunk of user input over the dialog hDlg.
void InjectChunk(CFuzzInput& in, HWND hDlg)
{
	static const UINT s_aKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT,
	                               VK_HOME, VK_END,    VK_UP,     VK_DOWN, VK_SPACE,  VK_SHIFT};
	const unsigned nEvents = 1 + in.Choice(8);
	for (unsigned i = 0; i < nEvents && !in.IsEmpty(); ++i)
	{
		switch (in.Choice(6))
		{
		case 0:
			ziz::InjectChar(in.Byte());
			break;
		case 1:
			ziz::InjectKeyPress(s_aKeys[in.Choice(sizeof s_aKeys / sizeof s_aKeys[0])]);
			break;
		case 2: {
			const std::string strText = in.Bytes(32);
			ziz::InjectText(std::string(strText.c_str()).c_str());
			break;
		}
		case 3: {
			ziz::InjectKeyDown(VK_MENU);
			ziz::InjectKeyPress(in.Byte());
			ziz::InjectKeyUp(VK_MENU);
			break;
		}
		case 4: {
			// Anywhere on or near the dialog.
			RECT rc{};
			::GetWindowRect(hDlg, &rc);
			const int x = rc.left - 8 + static_cast<int>(in.Choice(256)) * (rc.right - rc.left + 16) / 256;
			const int y = rc.top - 8 + static_cast<int>(in.Choice(256)) * (rc.bottom - rc.top + 16) / 256;
			ziz::InjectClick(in.Byte() & 1 ? ziz::MouseButton::Left : ziz::MouseButton::Right, x, y);
			break;
		}
		default:
			ziz::InjectKeyPress(in.Byte());
			break;
		}
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	ziz::SetAnsiCodePage(s_aPages[in.Choice(3)]);
	const bool bMessageBox = in.Byte() & 1;
	const CString strFirst = Text(in, 200);
	const CString strSecond = Text(in, 200);

	int nChunks = 0;
	ziz::SetDialogIdleHandler([&](HWND hDlg) -> BOOL {
		if (in.IsEmpty() || ++nChunks > 64)
			return FALSE;
		InjectChunk(in, hDlg);
		return TRUE;
	});
	if (bMessageBox)
	{
		const int nResult = VNAfxMessageBox(strFirst, strSecond);
		// A button (All 0, Yes 1, No 2, Cancel 3), or -1 when the loop ended it.
		FUZZ_CHECK(nResult >= -1 && nResult <= 3);
	}
	else
	{
		const EDITPROPERTY eProperty = static_cast<EDITPROPERTY>(in.Choice(3));
		const NOTIFYTYPE eNotify = static_cast<NOTIFYTYPE>(in.Choice(3));
		CInputStringDlg dlg(strFirst, strSecond, eProperty, eNotify, NULL);
		const INT_PTR nResult = dlg.DoModal();
		FUZZ_CHECK(nResult == IDOK || nResult == IDCANCEL || nResult == -1);
		// Cancel, or the loop ending the dialog, keeps the initial text;
		// OK takes a text the field accepts.
		const CString strResult = dlg.GetString();
		if (nResult != IDOK)
			FUZZ_CHECK(strResult == strFirst);
	}
	ziz::SetDialogIdleHandler({});
	ziz::PumpMessages();
	return 0;
}
