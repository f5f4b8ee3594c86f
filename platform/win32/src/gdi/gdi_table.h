// The handle table behind HDC and HGDIOBJ values.
//
// Every DC and GDI object lives here under a handle value that is never
// reused, so a stale or made-up handle is simply not found and the call that
// received it fails instead of touching freed memory.
#pragma once

#include <windows.h>
#include <ziz/device.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ziz::gdi
{

enum class ObjectKind
{
	Pen,
	Brush,
	Font,
	Bitmap
};

struct GdiObject
{
	ObjectKind kind = ObjectKind::Pen;
	bool stock = false;
	LOGPEN pen{};
	bool cosmetic = false; // ExtCreatePen PS_COSMETIC: always one device pixel
	LOGBRUSH brush{};
	LOGFONTA font{};
	BITMAP bitmap{};
	// A font's face name in UTF-8 for the device, converted on first use and
	// again only when the ANSI code page has changed since (0: not yet).
	mutable std::string faceUtf8;
	mutable UINT faceCodePage = 0;
};

// The state a DC holds; SaveDC pushes a copy of it.
struct DcState
{
	int mapMode = MM_TEXT;
	POINT windowOrg{0, 0};
	POINT viewportOrg{0, 0};
	SIZE windowExt{1, 1};
	SIZE viewportExt{1, 1};
	int graphicsMode = GM_COMPATIBLE;
	// The selected objects: their handles as the host sees them, and their data,
	// which stays valid even after the handle has been deleted elsewhere.
	HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
	std::shared_ptr<const GdiObject> penObj, brushObj, fontObj, bitmapObj;
	COLORREF textColour = RGB(0, 0, 0);
	COLORREF bkColour = RGB(255, 255, 255);
	int bkMode = OPAQUE;
	UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
	int arcDirection = AD_COUNTERCLOCKWISE;
	int polyFillMode = ALTERNATE;
	POINT position{0, 0};
};

// A DrawState a DC handed its device and the parts of its state it was made
// from, so that primitives drawn in a state seen before (the run of lines
// and labels of one pen and font) reuse it instead of translating the state
// again. The selected objects are held, so their addresses cannot come
// back as other objects'.
struct DrawStateMemo
{
	bool valid = false;
	std::shared_ptr<const GdiObject> penObj, brushObj, fontObj;
	COLORREF textColour = 0, bkColour = 0;
	int bkMode = 0, graphicsMode = 0, mapMode = 0, polyFillMode = 0;
	UINT textAlign = 0, codePage = 0;
	POINT windowOrg{}, viewportOrg{};
	SIZE windowExt{}, viewportExt{};
	DrawState state;
};

struct Dc
{
	std::shared_ptr<Device> device;
	// Set by SetDeviceFilter: takes the primitives in the device's place.
	std::unique_ptr<Device> filter;
	bool memory = false; // made by CreateCompatibleDC: may select bitmaps
	// The thinnest pen drawn, in device pixels: paper's thinnest line on a
	// printer (ziz::PrintOptions), 0 elsewhere. Outside DcState: SaveDC,
	// RestoreDC and a reset keep it.
	double minimumPenPixels = 0;
	// The style solid pens are drawn in on paper (ziz::PrintOptions); kept
	// as the minimum is.
	int paperPenStyle = PS_SOLID;
	// What `state` has selected (pen, brush, font, bitmap), for RemoveObject
	// on other threads to read without waiting on the DC: published after
	// every change of it (PublishSelection).
	std::array<std::atomic<const void*>, 4> selected{};
	DcState state;
	std::vector<DcState> saved;
	// Set whenever the current position is written (SetPosition, RestoreDC,
	// a reset): a DC drawing a share of a long drawing (DrawInShares) tells
	// by it whether the DC it was copied from goes on from its position.
	bool positionSet = false;
	// The device points of the primitive being drawn, and the text run; kept
	// between calls so that lines and texts do not allocate them every time.
	Figure figure;
	TextRun text;
	std::vector<std::size_t> textStarts; // the first byte of each code point of `text`
	// Set by every call that changes what StateFor translates (the selected
	// objects, colours, modes, mapping, print options); StateFor clears it.
	// Until then each primitive is drawn in the state of the one before,
	// under its identity, without looking at the DC's state.
	bool stateChanged = true;
	// The states of the last few runs: a drawing takes turns between a few
	// pens and text colours, and a state it goes back to keeps its
	// identity. A new state takes the slots in turn.
	std::array<DrawStateMemo, 8> drawStates;
	std::size_t nextDrawState = 0;
	std::size_t lastDrawState = 0; // the slot of the last primitive's state
};

// What StateFor translates is about to change.
inline void StateChanged(Dc& dc)
{
	dc.stateChanged = true;
}

// Moves the current position.
inline void SetPosition(Dc& dc, POINT position)
{
	dc.state.position = position;
	dc.positionSet = true;
}

// Where the DC's primitives go: its filter when one is set, else its device.
inline Device& Output(Dc& dc)
{
	return dc.filter ? *dc.filter : *dc.device;
}

// The table may be used from several threads, each DC by one at a time.
// Lookups: null for anything that is not a live handle of that kind.
Dc* FindDc(HDC hdc);
std::shared_ptr<const GdiObject> FindObject(HGDIOBJ h);

HDC AddDc(std::unique_ptr<Dc> dc);
bool RemoveDc(HDC hdc);
HGDIOBJ AddObject(const GdiObject& object);
// Removes a non-stock object that no DC has currently selected.
bool RemoveObject(HGDIOBJ h);
// Publishes what the DC's state has selected, after it changed
// (SelectObject, RestoreDC, a reset, a copied state).
inline void PublishSelection(Dc& dc)
{
	const DcState& s = dc.state;
	const void* const selected[4] = {s.pen, s.brush, s.font, s.bitmap};
	for (std::size_t i = 0; i < dc.selected.size(); ++i)
		dc.selected[i].store(selected[i], std::memory_order_release);
}

HGDIOBJ StockObject(int index); // null for an unknown index

// Puts `dc` into the state of a new DC (stock objects, default colours, MM_TEXT).
void ResetState(Dc& dc);

} // namespace ziz::gdi
