// Dialogs and their controls: CDialog, CButton, CStatic, CEdit and data
// exchange, over the dialog manager of <winuser.h> and <ziz/dialog.h>
// (keyboard navigation, default button, dialog units, the modal loop).
//
// A dialog is made from a dialog resource of a module (<ziz/resource.h>),
// found through the current resource handle and then the chain of extension
// modules. DoModal runs a modal loop with the owner disabled. Headless, the
// loop is fed by injected input (<ziz/input.h>); when the queue runs dry with
// the dialog still open, the idle handler (ziz::SetDialogIdleHandler) may
// look at the dialog and inject more; when it adds nothing, or there is none,
// DoModal ends the dialog and returns -1 instead of waiting forever.
#pragma once
#include "afxwnd.h"

#include <ziz/dialog.h>
#include <ziz/resource.h>

// ---------------------------------------------------------------------------
// Data exchange
// ---------------------------------------------------------------------------

class CDataExchange
{
public:
	CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

	BOOL m_bSaveAndValidate; // TRUE: controls to members
	CWnd* m_pDlgWnd;

	// The control's window; a missing control fails the exchange.
	HWND PrepareCtrl(int nIDC);
	HWND PrepareEditCtrl(int nIDC);
	// Reports a failed validation: the control gets the focus and the
	// exchange is abandoned (UpdateData returns FALSE).
	void Fail();

	HWND m_hWndLastControl = nullptr;
	BOOL m_bEditLastControl = FALSE;
};

ZIZ_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
ZIZ_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
ZIZ_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------

class ZIZ_API CDialog : public CWnd
{
	DECLARE_DYNAMIC(CDialog)
public:
	CDialog();
	explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
	explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
	~CDialog() override;

	// Runs the dialog modally; the EndDialog code, -1 when the template is
	// missing, the window cannot be made or no input is left to end it.
	virtual INT_PTR DoModal();
	// Makes a modeless dialog.
	BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
	BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);

	void EndDialog(int nResult);
	BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
	void MapDialogRect(LPRECT lpRect) const;
	void NextDlgCtrl() const;
	void PrevDlgCtrl() const;
	void GotoDlgCtrl(CWnd* pWndCtrl);
	void SetDefID(UINT nID);
	DWORD GetDefID() const;

	virtual BOOL OnInitDialog();
	virtual void OnOK();
	virtual void OnCancel();

	LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
	BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
	virtual void DoDataExchange(CDataExchange* pDX);

	LPCTSTR m_lpszTemplateName;
	UINT m_nIDHelp;
	CWnd* m_pParentWnd;

private:
	// Makes the window from the template, attaches it and initialises it
	// (WM_INITDIALOG, focus); FALSE when any of that fails.
	BOOL CreateFromTemplate(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
	INT_PTR RunModalLoop();

	DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

class ZIZ_API CStatic : public CWnd
{
	DECLARE_DYNAMIC(CStatic)
public:
	CStatic();
	BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
};

class ZIZ_API CButton : public CWnd
{
	DECLARE_DYNAMIC(CButton)
public:
	CButton();
	BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
	UINT GetButtonStyle() const;
	void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
	int GetCheck() const;
	void SetCheck(int nCheck);
};

// A single-line edit field. Its text is the window text; the caret and
// selection are byte offsets on character boundaries of the ANSI page.
class ZIZ_API CEdit : public CWnd
{
	DECLARE_DYNAMIC(CEdit)
public:
	CEdit();
	BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
	void GetSel(int& nStartChar, int& nEndChar) const;
	DWORD GetSel() const;
	void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
	void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
	void SetLimitText(UINT nMax);
	UINT GetLimitText() const;
	void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
	BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};
