// GDI: device contexts, pens, brushes, fonts, drawing and text.
//
// Strings are narrow, in the process's ANSI code page. Every function accepts
// a null, deleted or bogus handle and then fails with its documented answer
// (0, FALSE, CLR_INVALID, GDI_ERROR) without touching any state.
#pragma once
#include "windef.h"

// ---- colours ---------------------------------------------------------------
#define CLR_INVALID 0xFFFFFFFF
// The L suffix makes this a long. Where long has 64 bits its value is 4294967295, so an int
// holding -1 does not compare equal to it; keep such results in a DWORD or UINT before comparing.
#define GDI_ERROR 0xFFFFFFFFL

// ---- stock objects ---------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// ---- object types (GetObjectType, GetCurrentObject) ------------------------
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11

// ---- pens ------------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// A pen style packs four fields, and each is read through its own mask. PS_GEOMETRIC |
// PS_ENDCAP_FLAT | PS_DASH is 0x00010201: the style field gives 1, the end cap 0x200, the join 0
// and the type 0x10000. Round caps, round joins and the cosmetic type are all 0, so they can only
// be recognised by comparing the masked field, not by testing a bit.
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// ---- brushes ---------------------------------------------------------------
#define BS_SOLID 0
// The button styles in winuser.h share the BS_ prefix and reuse the same small numbers
// (BS_DEFPUSHBUTTON is 1 too), so the compiler does not notice one being used in place of the
// other.
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// ---- fonts -----------------------------------------------------------------
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT FW_EXTRALIGHT
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR FW_NORMAL
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD FW_SEMIBOLD
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD FW_EXTRABOLD
#define FW_HEAVY 900
#define FW_BLACK FW_HEAVY

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define JOHAB_CHARSET 130
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// ---- text ------------------------------------------------------------------
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
// The alignment values are not independent bits: TA_CENTER (6) contains TA_RIGHT (2), and
// TA_BASELINE (24) contains TA_BOTTOM (8). Mask the whole field and compare, as in (align &
// TA_CENTER) == TA_RIGHT; a plain test of bit 2 would also accept centred text. The sum here is 24
// + 6 + 1 + 256 = 287.
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)
#define TRANSPARENT 1
#define OPAQUE 2
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define TMPF_FIXED_PITCH 0x01 // set for variable pitch, as the name has always misled
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

// ---- mapping, modes --------------------------------------------------------
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define MM_MIN MM_TEXT
#define MM_MAX MM_ANISOTROPIC
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2
#define ALTERNATE 1
#define WINDING 2

// ---- raster operations (PatBlt) --------------------------------------------
#define PATCOPY 0x00F00021
// The third byte of each code is a truth table over pattern (0xF0) and destination (0xAA).
// PATINVERT is 0xF0 ^ 0xAA = 0x5A, DSTINVERT is the complement of 0xAA, 0x55, and PATCOPY is 0xF0
// itself. None of these five depends on a source bitmap, which is why PatBlt can do without one.
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// ---- device capabilities ---------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115
#define VREFRESH 116
// The vertical size comes first here, the reverse of HORZRES and VERTRES, so the pair cannot be
// derived by analogy.
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118

#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6

#define RC_BITBLT 1
#define RC_SCALING 4
#define RC_STRETCHBLT 0x0800

// ---- printer devmode fields --------------------------------------------------
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_COPIES 0x00000100L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_YRESOLUTION 0x00002000L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LETTERSMALL 2
#define DMPAPER_TABLOID 3
#define DMPAPER_LEDGER 4
#define DMPAPER_LEGAL 5
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A4SMALL 10
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
// A custom size, described by dmPaperLength and dmPaperWidth rather than by a number from this
// list.
#define DMPAPER_USER 256
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

// ---- structures ------------------------------------------------------------
typedef struct tagLOGPEN
{
	UINT lopnStyle;
	POINT lopnWidth; // x is the width; y is unused
	COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH
{
	UINT lbStyle;
	COLORREF lbColor;
	// The meaning depends on lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN,
	// and nothing for BS_SOLID or BS_NULL. It has pointer width so that a handle fits without
	// being cut.
	ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGFONTA
{
	// A negative height asks for the character height without internal leading, a positive one for
	// the cell height, and 0 for a default. A point size becomes -MulDiv(points, LOGPIXELSY, 72)
	// in MM_TEXT: 12 points at 96 dpi give -16.
	LONG lfHeight;
	LONG lfWidth;
	// Angles are in tenths of a degree, so 900 is a quarter turn.
	LONG lfEscapement;
	LONG lfOrientation;
	LONG lfWeight;
	BYTE lfItalic;
	BYTE lfUnderline;
	BYTE lfStrikeOut;
	BYTE lfCharSet;
	BYTE lfOutPrecision;
	BYTE lfClipPrecision;
	BYTE lfQuality;
	// A pitch value in the low bits is combined with a family in the high four: VARIABLE_PITCH |
	// FF_SWISS is 0x22.
	BYTE lfPitchAndFamily;
	// The terminating NUL is part of the 32 bytes, so a name has at most 31. They are bytes, not
	// characters: in a GBK code page a Chinese name of 16 characters no longer fits.
	CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;
typedef LOGFONTA LOGFONT;
typedef LPLOGFONTA LPLOGFONT;
typedef PLOGFONTA PLOGFONT;

typedef struct tagTEXTMETRICA
{
	// The height is ascent plus descent and already includes the internal leading, but not the
	// external. Lines of text are therefore tmHeight + tmExternalLeading apart: an ascent of 16, a
	// descent of 4 and an external leading of 1 give a step of 21.
	LONG tmHeight;
	LONG tmAscent;
	LONG tmDescent;
	LONG tmInternalLeading;
	LONG tmExternalLeading;
	LONG tmAveCharWidth;
	LONG tmMaxCharWidth;
	LONG tmWeight;
	LONG tmOverhang;
	LONG tmDigitizedAspectX;
	LONG tmDigitizedAspectY;
	BYTE tmFirstChar;
	BYTE tmLastChar;
	BYTE tmDefaultChar;
	BYTE tmBreakChar;
	BYTE tmItalic;
	BYTE tmUnderlined;
	BYTE tmStruckOut;
	BYTE tmPitchAndFamily;
	BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;
typedef LPTEXTMETRICA LPTEXTMETRIC;

typedef struct tagBITMAP
{
	LONG bmType;
	LONG bmWidth;
	LONG bmHeight;
	// Bytes from one row to the next, padding included. Step through rows with this and not with a
	// value computed from width and depth.
	LONG bmWidthBytes;
	WORD bmPlanes;
	WORD bmBitsPixel;
	LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct _devicemodeA
{
	BYTE dmDeviceName[CCHDEVICENAME];
	WORD dmSpecVersion;
	WORD dmDriverVersion;
	WORD dmSize;
	// Bytes of private driver data that follow the structure. A complete copy takes dmSize +
	// dmDriverExtra bytes; copying by sizeof or by assignment loses the driver's part.
	WORD dmDriverExtra;
	// The DM_ bits tell which of the members below carry a value. Setting a member without its bit
	// leaves it open to being ignored: paper size and orientation together need DM_ORIENTATION |
	// DM_PAPERSIZE, which is 3.
	DWORD dmFields;
	short dmOrientation;
	short dmPaperSize;
	// A4 is 2970 long and 2100 wide. The short limits a side to 32767, about 3.27 metres, so
	// longer roll paper cannot be expressed.
	short dmPaperLength; // tenths of a millimetre
	short dmPaperWidth;  // tenths of a millimetre
	short dmScale;
	short dmCopies;
	short dmDefaultSource;
	short dmPrintQuality; // dots per inch when positive
	short dmColor;
	short dmDuplex;
	short dmYResolution;
	short dmTTOption;
	short dmCollate;
	BYTE dmFormName[CCHFORMNAME];
	WORD dmLogPixels;
	DWORD dmBitsPerPel;
	DWORD dmPelsWidth;
	DWORD dmPelsHeight;
	DWORD dmDisplayFlags;
	DWORD dmDisplayFrequency;
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;
typedef DEVMODEA DEVMODE;
typedef LPDEVMODEA LPDEVMODE;
typedef PDEVMODEA PDEVMODE;

typedef struct _DOCINFOA
{
	int cbSize;
	LPCSTR lpszDocName;
	LPCSTR lpszOutput;
	LPCSTR lpszDatatype;
	DWORD fwType;
} DOCINFOA, *LPDOCINFOA;
typedef DOCINFOA DOCINFO;
typedef LPDOCINFOA LPDOCINFO;

// ---- device contexts -------------------------------------------------------
// CreateDC makes printer DCs through the factory installed with
// ziz::SetPrinterDeviceFactory (<ziz/dc.h>); "DISPLAY" gives a display DC.
ZIZ_API HDC CreateDC(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszOutput, const DEVMODEA* pdm);
ZIZ_API HDC CreateCompatibleDC(HDC hdc);
ZIZ_API BOOL DeleteDC(HDC hdc);
ZIZ_API int SaveDC(HDC hdc);
// A positive nSavedDC is a level that SaveDC returned, a negative one counts back from the newest,
// so -1 undoes the latest save. Going back to an outer level also discards those saved after it:
// after saves 1, 2 and 3, restoring 1 leaves none.
ZIZ_API BOOL RestoreDC(HDC hdc, int nSavedDC);
ZIZ_API int GetDeviceCaps(HDC hdc, int index);

// ---- mapping ---------------------------------------------------------------
ZIZ_API int SetMapMode(HDC hdc, int iMode);
ZIZ_API int GetMapMode(HDC hdc);
ZIZ_API BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
ZIZ_API BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsize);
ZIZ_API BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
ZIZ_API BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsize);
ZIZ_API BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
ZIZ_API BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppoint);
ZIZ_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
ZIZ_API BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
ZIZ_API BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
ZIZ_API BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
// Each extent is multiplied by its first factor and then divided by its second: an x extent of
// 1000 with xn 3 and xd 2 becomes 1500. The divisors must not be 0.
ZIZ_API BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz);
ZIZ_API BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz);
// Converts c points in place, each axis as (logical - window origin) * viewport extent / window
// extent + viewport origin. With both origins 0, a window extent of 1000 and a viewport extent of
// 500, logical 200 becomes device 100. DPtoLP is the inverse, apart from rounding.
ZIZ_API BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c);
ZIZ_API BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c);
ZIZ_API int SetGraphicsMode(HDC hdc, int iMode);
ZIZ_API int GetGraphicsMode(HDC hdc);

// ---- objects ---------------------------------------------------------------
ZIZ_API HGDIOBJ GetStockObject(int i);
// Returns the object that was selected before. Keep it and select it back before deleting your own
// object, which must not be in use by a DC then. HGDIOBJ is a void pointer, so any handle can be
// passed in, but the result needs a cast to its own type.
ZIZ_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
ZIZ_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
ZIZ_API BOOL DeleteObject(HGDIOBJ ho);
ZIZ_API int GetObject(HGDIOBJ h, int c, LPVOID pv);
ZIZ_API DWORD GetObjectType(HGDIOBJ h);
ZIZ_API HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
ZIZ_API HPEN CreatePenIndirect(const LOGPEN* plpen);
ZIZ_API HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle);
ZIZ_API HBRUSH CreateSolidBrush(COLORREF color);
ZIZ_API HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
ZIZ_API HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
// The parameters follow the member order of LOGFONTA. Nearly all are integers, so two swapped
// arguments still compile.
ZIZ_API ZIZ_API HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                                 DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
ZIZ_API HFONT CreateFontIndirect(const LOGFONTA* lplf);
ZIZ_API HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);

// ---- attributes ------------------------------------------------------------
ZIZ_API COLORREF SetTextColor(HDC hdc, COLORREF color);
ZIZ_API COLORREF GetTextColor(HDC hdc);
ZIZ_API COLORREF SetBkColor(HDC hdc, COLORREF color);
ZIZ_API COLORREF GetBkColor(HDC hdc);
ZIZ_API int SetBkMode(HDC hdc, int mode);
ZIZ_API int GetBkMode(HDC hdc);
ZIZ_API UINT SetTextAlign(HDC hdc, UINT align);
ZIZ_API UINT GetTextAlign(HDC hdc);
ZIZ_API int SetArcDirection(HDC hdc, int dir);
ZIZ_API int GetArcDirection(HDC hdc);
ZIZ_API int SetPolyFillMode(HDC hdc, int mode);
ZIZ_API int GetPolyFillMode(HDC hdc);

// ---- drawing ---------------------------------------------------------------
ZIZ_API BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
ZIZ_API BOOL LineTo(HDC hdc, int x, int y);
ZIZ_API BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
ZIZ_API BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
ZIZ_API BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt);
ZIZ_API BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
// In the compatible graphics mode the right and bottom edges are exclusive: 0, 0, 10, 10 covers
// pixels 0 to 9 on both axes.
ZIZ_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
ZIZ_API BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// The first two points bound the ellipse. The last two only give the directions from its centre
// where the arc starts and ends, so they need not lie on the curve; which way it runs between them
// is set by SetArcDirection.
ZIZ_API BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
ZIZ_API int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
ZIZ_API BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
ZIZ_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
/// Hands nSize bytes of a program's own data to the device, among the
/// primitives; devices that draw ignore it.
ZIZ_API BOOL GdiComment(HDC hdc, UINT nSize, const BYTE* lpData);

// ---- text ------------------------------------------------------------------
ZIZ_API BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c);
// The count c is in bytes of the ANSI code page, so one two-byte GBK character counts as 2.
ZIZ_API ZIZ_API BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                                const INT* lpDx);
ZIZ_API BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
ZIZ_API BOOL GetTextMetrics(HDC hdc, LPTEXTMETRICA lptm);
ZIZ_API int GetTextFace(HDC hdc, int c, LPSTR lpName);

// ---- documents -------------------------------------------------------------
// Each returns a value above 0 on success and SP_ERROR on failure.
#define SP_ERROR (-1)
// A print job nests its calls: StartDoc, then StartPage and EndPage around the drawing of each
// page, then EndDoc. AbortDoc takes the place of EndDoc when the job is to be dropped.
ZIZ_API int StartDoc(HDC hdc, const DOCINFOA* lpdi);
ZIZ_API int EndDoc(HDC hdc);
ZIZ_API int StartPage(HDC hdc);
ZIZ_API int EndPage(HDC hdc);
ZIZ_API int AbortDoc(HDC hdc);
