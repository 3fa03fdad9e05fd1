#pragma once
// A container with one switch byte (1 after construction) that the
// multi-fibre list cells set and read to switch their content.

#include "gfx/toolkit/GTContainer.h"

#include <cstdint>

class CStatusSwitcherContainer : public cGTContainer {
public:
    CStatusSwitcherContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
        : cGTContainer(id, x, y, width, height, parent)
    {
    }
    void SetSwitch(uint8_t value) { switch_ = value; }
    uint8_t GetSwitch() const { return switch_; }

private:
    uint8_t switch_ = 1;
};
