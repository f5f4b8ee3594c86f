// Handle table and stock objects.
#include "gdi_table.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace ziz::gdi
{
namespace
{

// Several threads may paint at once, each on DCs of its own (a DC is used by
// one thread at a time; the paint workers drawing a host's units each have
// one), and objects are made, selected and deleted on all of them, dozens
// per unit: the objects are kept in shards, each read under a shared lock
// and changed under an exclusive one of its own, so that threads making
// and deleting pens rarely meet. The DCs are read under a shared lock and
// changed under an exclusive one. Deleting an object reads what each DC has
// selected from the DC's published selection, without waiting on the DC.
struct Table
{
	static constexpr std::size_t kShards = 64;
	struct alignas(64) Shard
	{
		std::shared_mutex mutex;
		std::unordered_map<std::uintptr_t, std::shared_ptr<const GdiObject>> objects;
	};

	std::shared_mutex mutex;                    // the DCs
	std::atomic<std::uintptr_t> next = 0x10000; // away from small integers hosts cast to handles
	std::unordered_map<std::uintptr_t, std::unique_ptr<Dc>> dcs;
	std::array<Shard, kShards> shards;
	std::mutex stockMutex; // made at first use
	std::array<HGDIOBJ, DC_PEN + 1> stock{};
	std::atomic<std::uint64_t> removedDcs = 0; // DCs deleted so far

	std::uintptr_t NewKey() { return next.fetch_add(0x10, std::memory_order_relaxed) + 0x10; }
	// Handles are made 0x10 apart, one after another: the shards take them in turn.
	Shard& ShardOf(std::uintptr_t key) { return shards[(key >> 4) % kShards]; }
};

Table& TheTable()
{
	static Table table;
	return table;
}

// A drawing makes dozens of calls on one DC in a row: each thread keeps the
// last DC it found, until any DC is deleted.
struct LastDc
{
	std::uintptr_t key = 0;
	Dc* dc = nullptr;
	std::uint64_t removed = 0;
};
thread_local LastDc t_lastDc;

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

// Under the table's lock (shared is enough).
bool SelectedAnywhere(const void* h)
{
	for (const auto& [key, dc] : TheTable().dcs)
		for (const std::atomic<const void*>& selected : dc->selected)
			if (selected.load(std::memory_order_acquire) == h)
				return true;
	return false;
}

} // namespace

Dc* FindDc(HDC hdc)
{
	Table& t = TheTable();
	LastDc& last = t_lastDc;
	const std::uint64_t removed = t.removedDcs.load(std::memory_order_acquire);
	if (last.dc && last.key == Key(hdc) && last.removed == removed)
		return last.dc;
	std::shared_lock lock(t.mutex);
	auto it = t.dcs.find(Key(hdc));
	if (it == t.dcs.end())
		return nullptr;
	last = {it->first, it->second.get(), removed};
	return last.dc;
}

std::shared_ptr<const GdiObject> FindObject(HGDIOBJ h)
{
	Table::Shard& shard = TheTable().ShardOf(Key(h));
	std::shared_lock lock(shard.mutex);
	auto it = shard.objects.find(Key(h));
	return it == shard.objects.end() ? nullptr : it->second;
}

HDC AddDc(std::unique_ptr<Dc> dc)
{
	Table& t = TheTable();
	std::lock_guard lock(t.mutex);
	const auto key = t.NewKey();
	t.dcs.emplace(key, std::move(dc));
	return ToHandle<HDC>(key);
}

bool RemoveDc(HDC hdc)
{
	Table& t = TheTable();
	std::unique_ptr<Dc> gone; // destroyed outside the lock: its device may take long to finish
	{
		std::lock_guard lock(t.mutex);
		auto it = t.dcs.find(Key(hdc));
		if (it == t.dcs.end())
			return false;
		gone = std::move(it->second);
		t.dcs.erase(it);
		t.removedDcs.fetch_add(1, std::memory_order_acq_rel);
	}
	return true;
}

HGDIOBJ AddObject(const GdiObject& object)
{
	Table& t = TheTable();
	auto kept = std::make_shared<const GdiObject>(object);
	const auto key = t.NewKey();
	Table::Shard& shard = t.ShardOf(key);
	std::lock_guard lock(shard.mutex);
	shard.objects.emplace(key, std::move(kept));
	return ToHandle<HGDIOBJ>(key);
}

bool RemoveObject(HGDIOBJ h)
{
	Table& t = TheTable();
	std::shared_ptr<const GdiObject> gone; // released outside the locks
	Table::Shard& shard = t.ShardOf(Key(h));
	std::lock_guard lock(shard.mutex);
	auto it = shard.objects.find(Key(h));
	if (it == shard.objects.end() || it->second->stock)
		return false;
	{
		std::shared_lock dcs(t.mutex);
		if (SelectedAnywhere(h))
			return false;
	}
	gone = std::move(it->second);
	shard.objects.erase(it);
	return true;
}

HGDIOBJ StockObject(int index)
{
	Table& t = TheTable();
	if (index < 0 || index >= static_cast<int>(t.stock.size()))
		return nullptr;
	std::lock_guard lock(t.stockMutex);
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
	DcState state;
	SelectInto(state, StockObject(BLACK_PEN));
	SelectInto(state, StockObject(WHITE_BRUSH));
	SelectInto(state, StockObject(SYSTEM_FONT));
	if (dc.memory)
		SelectInto(state, DefaultBitmap());
	dc.state = std::move(state);
	dc.saved.clear();
	dc.positionSet = true;
	PublishSelection(dc);
	StateChanged(dc);
}

} // namespace ziz::gdi
