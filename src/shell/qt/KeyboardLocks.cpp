// Built on its own (outside the unity batches): Xlib's macros (Bool, None,
// Status ...) would clash with the names of the files beside it.

#include "shell/qt/KeyboardLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

// The indicator's lamp in the server's indicator state: -1 when the keyboard
// has no indicator of that name.
int KeyboardLockIndicator(Display* display, const char* name)
{
    int index = -1;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None || !XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr)) {
        return -1;
    }
    return index;
}

} // namespace

bool ReadKeyboardLocks(KeyboardLocks& locks)
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    unsigned int state = 0;
    if (display == nullptr || XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) {
        return false;
    }
    const auto lit = [display, state](const char* name) {
        const int index = KeyboardLockIndicator(display, name);
        return index >= 0 && (state & (1U << index)) != 0;
    };
    locks.caps = lit("Caps Lock");
    locks.num = lit("Num Lock");
    locks.scroll = lit("Scroll Lock");
    return true;
}
