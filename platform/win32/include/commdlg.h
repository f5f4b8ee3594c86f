// Common dialog data: printer settings (PRINTDLG, DEVNAMES; DEVMODE is in
// wingdi.h), the print dialog call, and the movable memory blocks that carry
// DEVMODE and DEVNAMES between them.
#pragma once
#include "windef.h"
#include "wingdi.h"

// ---- movable memory (GlobalAlloc) ------------------------------------------
// Blocks are looked up by handle: a handle that was never allocated or is
// already freed makes GlobalLock answer NULL and GlobalFree fail, instead of
// touching freed memory.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Blocks are always zero-filled; a zero-size request gives a one-byte block.
ZIZ_API HGLOBAL WINAPI GlobalAlloc(UINT uFlags, ULONG_PTR dwBytes);
ZIZ_API LPVOID WINAPI GlobalLock(HGLOBAL hMem);
ZIZ_API BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
// NULL on success, the handle itself when it is not a live block.
ZIZ_API HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);
ZIZ_API ULONG_PTR WINAPI GlobalSize(HGLOBAL hMem);

// ---- DEVNAMES ----------------------------------------------------------------
// Offsets, in characters from the start of the structure, of the driver,
// device and output names that follow it.
typedef struct tagDEVNAMES
{
	WORD wDriverOffset;
	WORD wDeviceOffset;
	WORD wOutputOffset;
	WORD wDefault;
} DEVNAMES, *LPDEVNAMES;

#define DN_DEFAULTPRN 0x0001

// ---- PRINTDLG ------------------------------------------------------------------
typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPDA
{
	DWORD lStructSize;
	HWND hwndOwner;
	HGLOBAL hDevMode;
	HGLOBAL hDevNames;
	HDC hDC;
	DWORD Flags;
	WORD nFromPage;
	WORD nToPage;
	WORD nMinPage;
	WORD nMaxPage;
	WORD nCopies;
	HINSTANCE hInstance;
	LPARAM lCustData;
	LPPRINTHOOKPROC lpfnPrintHook;
	LPSETUPHOOKPROC lpfnSetupHook;
	LPCSTR lpPrintTemplateName;
	LPCSTR lpSetupTemplateName;
	HGLOBAL hPrintTemplate;
	HGLOBAL hSetupTemplate;
} PRINTDLGA, *LPPRINTDLGA;
typedef PRINTDLGA PRINTDLG;
typedef LPPRINTDLGA LPPRINTDLG;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_ENABLEPRINTTEMPLATEHANDLE 0x00010000
#define PD_ENABLESETUPTEMPLATEHANDLE 0x00020000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B

// There is no one to show a dialog to: the print dialog answers at once as if
// the user accepted the default printer. It fills hDevMode and hDevNames
// with new blocks (the caller frees them) unless they are given, makes a DC
// when PD_RETURNDC asks for one, and fails with PDERR_NODEFAULTPRN when no
// default printer is installed (see <ziz/printer.h>).
ZIZ_API BOOL WINAPI PrintDlgA(LPPRINTDLGA pPD);
#define PrintDlg PrintDlgA
// The reason of the last failed common-dialog call on this thread, 0 if none.
ZIZ_API DWORD WINAPI CommDlgExtendedError();
