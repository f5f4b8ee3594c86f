// Key symbols of the display to virtual-key codes.
#pragma once

namespace ziz::display
{

// The virtual-key code of a key symbol (GDK keyval), 0 for a key that has
// none (a character typed through a keysym of its own, say). Left and right
// modifier keys give their own codes (VK_LSHIFT, VK_RCONTROL, ...).
unsigned VirtualKeyFromKeyval(unsigned keyval);

} // namespace ziz::display
