#pragma once
// The keyboard's lock lights (Caps Lock, Num Lock, Scroll Lock) as the X
// server holds them, for the status bar's CAP, NUM and SCRL. Other platforms
// (Wayland, Qt's offscreen platform) do not tell them.

struct KeyboardLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// False (the locks unknown) where the platform does not tell them.
bool ReadKeyboardLocks(KeyboardLocks& locks);
