#pragma once
// The display kind's Rerouting gram: the rerouting screen follows the
// project; the first view of the route list steps the screen's view hook
// once.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/ReroutingValidGram.h"

#include <cstdint>

class CReroutingDisplayGram : public CDisplayKindGram<CReroutingValidGram> {
public:
    // The pause after each step of the first view.
    static constexpr int32_t kViewStepMilliseconds = 50;

    explicit CReroutingDisplayGram(CGram* owner) : CDisplayKindGram<CReroutingValidGram>(owner) {}

    int32_t RunFunction2(int32_t value) override; // 2 to 4: list and preview panels
    int32_t RunFunction3(int32_t value) override;
    int32_t RunFunction4(int32_t value) override;
    int32_t RunFunction9() override;              // 9 to 11: the rerouting root
    int32_t RunFunction10() override;
    int32_t RunFunction11() override;
    // 13 and 15: the first time, while functions 19 and 18 read 0, the view
    // hook runs with 0 and then 1; in every case a redraw.
    int32_t RunFunction13() override;
    int32_t RunFunction15() override;
    // 37: the trace panel's redraw flag while function 18 reads 1.
    int32_t SetFunction37(uint16_t value) override;

    // Settings that redraw the root on show (17 to 21, 27 to 29, 40 to 47, 49,
    // the column entries 51 to 53).
    int32_t SetFunction17(uint16_t value) override;
    int32_t SetFunction18(uint16_t value) override;
    int32_t SetFunction19(uint16_t value) override;
    int32_t SetFunction21(uint16_t value) override;
    int32_t SetFirstFiberNumber(int32_t value) override;
    int32_t SetFiberCount(int32_t value) override;
    int32_t SetFunction29(uint16_t value) override;
    int32_t SetFunction40(int32_t value) override;
    int32_t SetFunction41(int32_t value) override;
    int32_t SetFunction42(uint16_t value) override;
    int32_t SetFunction43(uint16_t value) override;
    int32_t SetFunction44(uint16_t value) override;
    int32_t SetFunction45(uint16_t value) override;
    int32_t SetFunction46(uint16_t value) override;
    int32_t SetFunction47(int32_t value) override;
    int32_t RunFunction49() override;
    int32_t SetColumnEntry2(uint16_t index, uint16_t value) override;
    int32_t SetColumnEntry1(uint16_t index, uint16_t value) override;
    int32_t SetColumnEntry0(uint16_t index, uint16_t value) override;

    uint8_t HasViewStepRun() const { return viewStepDone_; }

private:
    template <typename Next>
    int32_t RunFirstView(Next next);

    uint8_t viewStepDone_ = 0;
};
