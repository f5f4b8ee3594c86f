// The keyboard layout: which character a key makes (a US layout), and
// TranslateMessage, which posts that character after the key's message.
#include "desktop_state.h"

using namespace ziz::user;

namespace
{

// Characters of a US keyboard layout for TranslateMessage.
int CharFromKey(UINT vk, bool shift, bool caps, bool ctrl)
{
	if (vk >= 'A' && vk <= 'Z')
	{
		// Ctrl with a letter gives the control codes 1 to 26, so Ctrl+C is 3, whatever Shift and
		// Caps Lock say.
		if (ctrl)
			return static_cast<int>(vk - 'A' + 1);
		// Shift and Caps Lock cancel each other: either one alone gives a capital, both together a
		// small letter.
		return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
	}
	if (ctrl)
		return 0;
	// The string is indexed by digit from 0, so Shift+0 gives ')' and Shift+1 gives '!'.
	if (vk >= '0' && vk <= '9')
		return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
	if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
		return static_cast<int>('0' + (vk - VK_NUMPAD0));
	struct Pair
	{
		UINT vk;
		char plain, shifted;
	};
	static const Pair table[] = {
	    {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},     {VK_TAB, '\t', '\t'},
	    {VK_ESCAPE, 0x1B, 0x1B},  {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},
	    {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},
	    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
	    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},
	    {VK_OEM_7, '\'', '"'},
	};
	for (const Pair& p : table)
		if (p.vk == vk)
			return shift ? p.shifted : p.plain;
	// Zero means the key makes no character, and TranslateMessage then posts nothing.
	return 0;
}

} // namespace

BOOL TranslateMessage(const MSG* lpMsg)
{
	if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
		return FALSE;
	// syncKeys holds the state as of the last retrieved input. Reading asyncKeys instead would let
	// a Shift release still waiting in the queue change this character.
	Desktop& d = Desktop::Get();
	bool shift = (d.syncKeys[VK_SHIFT] & 0x80) != 0;
	bool ctrl = (d.syncKeys[VK_CONTROL] & 0x80) != 0;
	bool caps = (d.syncKeys[VK_CAPITAL] & 0x01) != 0;
	int ch = CharFromKey(static_cast<UINT>(lpMsg->wParam), shift, caps, ctrl);
	if (ch == 0)
		return FALSE;
	QueuedMessage q;
	// The copy keeps the key message's window, lParam, time and position; only the message and
	// wParam are replaced.
	q.msg = *lpMsg;
	q.msg.message = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
	q.msg.wParam = static_cast<WPARAM>(static_cast<unsigned char>(ch));
	// Retrieve looks at posted messages before input, so the character arrives ahead of the next
	// injected key.
	d.posted.push_back(q);
	return TRUE;
}
