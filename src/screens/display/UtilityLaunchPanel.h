#pragma once
// The utility launcher panel as the root screens use it: an active flag, a
// selected item that may or may not be runnable, and running it. The panel
// with its tool items comes with the launcher screen; until then roots hold
// no panel and their launcher operations do nothing.

#include "gfx/toolkit/GTContainer.h"

#include <cstdint>

class CUtilityLaunchPanel : public cGTPanel {
public:
    CUtilityLaunchPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
        : cGTPanel(id, x, y, width, height, nullptr)
    {
    }

    virtual bool IsActive() const = 0;
    // Off for 0; brings the tool items up to date when switched on.
    virtual void SetActive(int32_t flag) = 0;
    virtual bool CanRunCurrentItem() const = 0;
    virtual int32_t GetSelectedIndex() const = 0;
    virtual void SelectItem(int32_t index) = 0;
    virtual void RunCurrentItem() = 0;
};
