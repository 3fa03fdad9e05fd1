#pragma once
// The base window: the static full-screen window (0, 0 to 799, 600) that
// owns the views without a window of their own (clusters, blank keys, hidden
// controls, most pop-ups). Its origin is the screen's, so its views' local
// rectangles are screen rectangles.

class TWindow;

TWindow& GetBaseWindow();
