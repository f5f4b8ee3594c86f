// A keyboard on the X server through the XTEST extension, kept apart from
// the class library's headers (Xlib's macros clash with them).
#pragma once

namespace bench
{

class XKeyboard
{
public:
	XKeyboard(); // the server of DISPLAY
	~XKeyboard();
	XKeyboard(const XKeyboard&) = delete;
	XKeyboard& operator=(const XKeyboard&) = delete;

	// Presses and releases the Left arrow key, at once.
	void PressLeft();

private:
	void* m_display;
	unsigned m_left;
};

} // namespace bench
