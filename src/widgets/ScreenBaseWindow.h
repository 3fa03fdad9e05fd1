#pragma once
// The screen-wide base window (0, 0)-(799, 600) that owns the floating
// controls: the screen definitions register it at start-up; the widgets that
// cascade with the menu stack compare their owner with it.

class TWindow;

void SetScreenBaseWindow(TWindow* window);
// Null until registered.
TWindow* GetScreenBaseWindow();
