#pragma once
// The menu task's gram container as the menu engine reaches it: the start
// request flag that the start/stop key sets and the key filter reads. The
// application installs it at start-up; null without one.

class CGramOfMenu;

void SetMenuKindContainer(CGramOfMenu* container);
CGramOfMenu* GetMenuKindContainer();
