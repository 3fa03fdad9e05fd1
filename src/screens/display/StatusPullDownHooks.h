#pragma once
// What the status bar's pull-down gesture needs from the menu side: the
// soft-key cluster of a Menu function with its screen rectangle, opening that
// cluster, the function's menu-opening callback, and the window task's
// compose signal. The menu side installs them; each may be missing: without
// a cluster rectangle no curtain is drawn, without the others nothing runs.

#include <cstdint>

// The cluster a Menu function pulls down: functions 1 and 13 share one, 2, 5,
// 7, 9 and 14 have their own, every other function the general one (0).
int32_t StatusPullDownCluster(int32_t menuFunction);

struct StatusPullDownHooks {
    // The screen rectangle (inclusive) of the cluster; false when it has none.
    bool (*clusterRect)(int32_t cluster, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) = nullptr;
    void (*openCluster)(int32_t cluster) = nullptr;
    // The callback that opens the Menu function's menu after a pull-down.
    void (*openFunctionMenu)(int32_t menuFunction) = nullptr;
    int32_t (*signalWindowTask)() = nullptr;
};

// The record must outlive its use (a static of the installer); null removes it.
void SetStatusPullDownHooks(const StatusPullDownHooks* hooks);
const StatusPullDownHooks* GetStatusPullDownHooks();
