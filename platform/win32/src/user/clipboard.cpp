// The clipboard: text in the ANSI code page, kept by the display when there
// is one (as UTF-8, for the other programs on it), else by the process.
#include "desktop_state.h"

#include <ziz/codepage.h>
#include <ziz/display_port.h>

#include <cstring>

using namespace ziz::user;

namespace
{

struct Clipboard
{
	bool open = false;
	bool hasText = false;
	std::string text;        // headless: the text itself
	HGLOBAL block = nullptr; // the block last handed in or out
};

Clipboard& Board()
{
	static auto* board = new Clipboard;
	return *board;
}

void Keep(HGLOBAL block)
{
	Clipboard& c = Board();
	if (c.block && c.block != block)
		GlobalFree(c.block);
	c.block = block;
}

HGLOBAL BlockOf(const std::string& text)
{
	HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
	if (auto* p = static_cast<char*>(GlobalLock(block)))
	{
		std::memcpy(p, text.c_str(), text.size() + 1);
		GlobalUnlock(block);
	}
	return block;
}

} // namespace

BOOL OpenClipboard(HWND)
{
	Clipboard& c = Board();
	if (c.open)
		return FALSE;
	c.open = true;
	return TRUE;
}

BOOL CloseClipboard(void)
{
	Clipboard& c = Board();
	const bool wasOpen = c.open;
	c.open = false;
	return wasOpen ? TRUE : FALSE;
}

BOOL EmptyClipboard(void)
{
	Clipboard& c = Board();
	if (!c.open)
		return FALSE;
	c.hasText = false;
	c.text.clear();
	Keep(nullptr);
	return TRUE;
}

HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem)
{
	Clipboard& c = Board();
	const char* p = c.open && uFormat == CF_TEXT ? static_cast<const char*>(GlobalLock(hMem)) : nullptr;
	if (!p)
		return nullptr;
	// Up to the terminator, never past the block.
	const std::string text(p, strnlen(p, GlobalSize(hMem)));
	GlobalUnlock(hMem);
	if (ziz::DisplayPort* port = ziz::GetAttachedDisplay())
		port->SetClipboardText(ziz::AnsiToUtf8(text));
	c.text = text;
	c.hasText = true;
	Keep(hMem);
	return hMem;
}

HGLOBAL GetClipboardData(UINT uFormat)
{
	Clipboard& c = Board();
	if (!c.open || uFormat != CF_TEXT)
		return nullptr;
	std::string text = c.text;
	bool has = c.hasText;
	if (ziz::DisplayPort* port = ziz::GetAttachedDisplay())
	{
		std::string utf8;
		has = port->GetClipboardText(utf8);
		text = ziz::Utf8ToAnsi(utf8);
	}
	if (!has)
		return nullptr;
	Keep(BlockOf(text));
	return c.block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
	if (format != CF_TEXT)
		return FALSE;
	if (ziz::DisplayPort* port = ziz::GetAttachedDisplay())
	{
		std::string utf8;
		return port->GetClipboardText(utf8) ? TRUE : FALSE;
	}
	return Board().hasText ? TRUE : FALSE;
}
