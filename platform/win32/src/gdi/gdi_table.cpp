// Handle table and stock objects.
#include "gdi_table.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace ziz::gdi
{
namespace
{

struct Table
{
	std::uintptr_t next = 0x10000; // away from small integers hosts cast to handles
	std::unordered_map<std::uintptr_t, std::unique_ptr<Dc>> dcs;
	std::unordered_map<std::uintptr_t, std::shared_ptr<const GdiObject>> objects;
	std::array<HGDIOBJ, DC_PEN + 1> stock{};
	std::uintptr_t lastDcKey = 0;
	Dc* lastDc = nullptr;

	std::uintptr_t NewKey() { return next += 0x10; }
};

Table& TheTable()
{
	static Table table;
	return table;
}

std::uintptr_t Key(const void* h)
{
	return reinterpret_cast<std::uintptr_t>(h);
}

template <typename Handle>
Handle ToHandle(std::uintptr_t key)
{
	return reinterpret_cast<Handle>(key);
}

GdiObject StockPen(UINT style, COLORREF colour)
{
	GdiObject o;
	o.kind = ObjectKind::Pen;
	o.pen.lopnStyle = style;
	o.pen.lopnColor = colour;
	return o;
}

GdiObject StockBrush(UINT style, COLORREF colour)
{
	GdiObject o;
	o.kind = ObjectKind::Brush;
	o.brush.lbStyle = style;
	o.brush.lbColor = colour;
	return o;
}

GdiObject StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
	GdiObject o;
	o.kind = ObjectKind::Font;
	o.font.lfHeight = height;
	o.font.lfWeight = weight;
	o.font.lfCharSet = DEFAULT_CHARSET;
	o.font.lfPitchAndFamily = pitchAndFamily;
	std::strncpy(o.font.lfFaceName, face, LF_FACESIZE - 1);
	return o;
}

// The stock set; index gaps (9, 15 palette) have no object.
bool MakeStock(int index, GdiObject& o)
{
	switch (index)
	{
	case WHITE_BRUSH:
		o = StockBrush(BS_SOLID, RGB(255, 255, 255));
		return true;
	case LTGRAY_BRUSH:
		o = StockBrush(BS_SOLID, RGB(192, 192, 192));
		return true;
	case GRAY_BRUSH:
		o = StockBrush(BS_SOLID, RGB(128, 128, 128));
		return true;
	case DKGRAY_BRUSH:
		o = StockBrush(BS_SOLID, RGB(64, 64, 64));
		return true;
	case BLACK_BRUSH:
		o = StockBrush(BS_SOLID, RGB(0, 0, 0));
		return true;
	case NULL_BRUSH:
		o = StockBrush(BS_NULL, 0);
		return true;
	case DC_BRUSH:
		o = StockBrush(BS_SOLID, RGB(255, 255, 255));
		return true;
	case WHITE_PEN:
		o = StockPen(PS_SOLID, RGB(255, 255, 255));
		return true;
	case BLACK_PEN:
		o = StockPen(PS_SOLID, RGB(0, 0, 0));
		return true;
	case NULL_PEN:
		o = StockPen(PS_NULL, 0);
		return true;
	case DC_PEN:
		o = StockPen(PS_SOLID, RGB(0, 0, 0));
		return true;
	case SYSTEM_FONT:
		o = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
		return true;
	case DEVICE_DEFAULT_FONT:
		o = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
		return true;
	case SYSTEM_FIXED_FONT:
		o = StockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
		return true;
	case OEM_FIXED_FONT:
		o = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
		return true;
	case ANSI_FIXED_FONT:
		o = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
		return true;
	case ANSI_VAR_FONT:
		o = StockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
		return true;
	case DEFAULT_GUI_FONT:
		o = StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
		return true;
	default:
		return false;
	}
}

bool SelectedAnywhere(const void* h)
{
	for (const auto& [key, dc] : TheTable().dcs)
	{
		const DcState& s = dc->state;
		if (s.pen == h || s.brush == h || s.font == h || s.bitmap == h)
			return true;
	}
	return false;
}

} // namespace

// A drawing makes dozens of calls on one DC in a row: the last DC found is
// kept beside the table (and forgotten when it goes). Like the table, for
// the thread that paints.
Dc* FindDc(HDC hdc)
{
	Table& t = TheTable();
	if (t.lastDc && t.lastDcKey == Key(hdc))
		return t.lastDc;
	auto it = t.dcs.find(Key(hdc));
	if (it == t.dcs.end())
		return nullptr;
	t.lastDcKey = it->first;
	t.lastDc = it->second.get();
	return t.lastDc;
}

std::shared_ptr<const GdiObject> FindObject(HGDIOBJ h)
{
	auto& objects = TheTable().objects;
	auto it = objects.find(Key(h));
	return it == objects.end() ? nullptr : it->second;
}

HDC AddDc(std::unique_ptr<Dc> dc)
{
	Table& t = TheTable();
	const auto key = t.NewKey();
	t.dcs.emplace(key, std::move(dc));
	return ToHandle<HDC>(key);
}

bool RemoveDc(HDC hdc)
{
	Table& t = TheTable();
	if (t.lastDcKey == Key(hdc))
		t.lastDc = nullptr;
	return t.dcs.erase(Key(hdc)) != 0;
}

HGDIOBJ AddObject(const GdiObject& object)
{
	Table& t = TheTable();
	const auto key = t.NewKey();
	t.objects.emplace(key, std::make_shared<const GdiObject>(object));
	return ToHandle<HGDIOBJ>(key);
}

bool RemoveObject(HGDIOBJ h)
{
	auto object = FindObject(h);
	if (!object || object->stock || SelectedAnywhere(h))
		return false;
	TheTable().objects.erase(Key(h));
	return true;
}

HGDIOBJ StockObject(int index)
{
	Table& t = TheTable();
	if (index < 0 || index >= static_cast<int>(t.stock.size()))
		return nullptr;
	if (!t.stock[index])
	{
		GdiObject o;
		if (!MakeStock(index, o))
			return nullptr;
		o.stock = true;
		t.stock[index] = AddObject(o);
	}
	return t.stock[index];
}

namespace
{
void SelectInto(DcState& s, HGDIOBJ h)
{
	auto o = FindObject(h);
	switch (o->kind)
	{
	case ObjectKind::Pen:
		s.pen = h;
		s.penObj = o;
		break;
	case ObjectKind::Brush:
		s.brush = h;
		s.brushObj = o;
		break;
	case ObjectKind::Font:
		s.font = h;
		s.fontObj = o;
		break;
	case ObjectKind::Bitmap:
		s.bitmap = h;
		s.bitmapObj = o;
		break;
	}
}

HGDIOBJ DefaultBitmap()
{
	static HGDIOBJ bitmap = [] {
		GdiObject o;
		o.kind = ObjectKind::Bitmap;
		o.stock = true;
		o.bitmap.bmWidth = 1;
		o.bitmap.bmHeight = 1;
		o.bitmap.bmWidthBytes = 2;
		o.bitmap.bmPlanes = 1;
		o.bitmap.bmBitsPixel = 1;
		return AddObject(o);
	}();
	return bitmap;
}
} // namespace

void ResetState(Dc& dc)
{
	dc.state = DcState{};
	dc.saved.clear();
	SelectInto(dc.state, StockObject(BLACK_PEN));
	SelectInto(dc.state, StockObject(WHITE_BRUSH));
	SelectInto(dc.state, StockObject(SYSTEM_FONT));
	if (dc.memory)
		SelectInto(dc.state, DefaultBitmap());
}

} // namespace ziz::gdi
