#pragma once
// The application's answers to the menu callbacks' host queries (the
// installed unit, the display-kind container's MultiFiber gram) and the
// callbacks' rule for the touch lists' fallback texts.

void InstallMenuCallbackHooks();
