#pragma once
// The display kind's Menu gram: a change of the menu function switches the
// whole screen, and the menu's view settings change the OTDR and
// fault-locator screens. It also hands the fault-locator screen its route
// icon.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/MenuValidGram.h"

#include <cstdint>

class CMenuDisplayGram : public CDisplayKindGram<CMenuValidGram> {
public:
    // FiberScope function 10's result file name is at most this long.
    static constexpr size_t kFiberScopeMessageSize = 64;

    explicit CMenuDisplayGram(CGram* owner) : CDisplayKindGram<CMenuValidGram>(owner) {}

    // The fault-locator root takes Acquisition function 77 of the display
    // container as its route icon.
    void UpdateRouteIcon();

    int32_t SetRemoteMode(uint16_t value) override;      // 1: leaving remote mode redraws
    int32_t RunFunction2(uint16_t messageId) override;   // 2: the fibre-scope message
    int32_t RunFunction5() override;                     // 5: steps back one view
    int32_t RunFunction9() override;                     // 9: the top menu
    int32_t RunFunction14() override;                    // 14: OTDR layout 2
    // 15, 24, 35 to 37 and 39 do nothing in the display kind.
    int32_t RunFunction15() override { return 0; }
    int32_t RunFunction24() override { return 0; }
    int32_t RunFunction35() override { return 0; }
    int32_t RunFunction36() override { return 0; }
    int32_t RunFunction37() override { return 0; }
    int32_t RunFunction39() override { return 0; }
    int32_t SetMenuFunction(uint16_t value) override;    // 21: the screen switch
    int32_t RunFunction23() override;                    // 23: measurement conditions
    int32_t SetMarkerMode(uint16_t value) override;      // 28
    int32_t SetFunction29(uint16_t value) override;      // 29: OTDR sub-view
    int32_t SetFunction30(uint16_t value) override;      // 30
    int32_t SetFunction31(uint16_t value) override;      // 31: event-list view
    int32_t SetFunction45(uint16_t value) override;      // 45
    int32_t SetFunction132(uint16_t value) override;     // 132

private:
    uint16_t MenuFunction() const;
};
