#pragma once
// The display kind's Misc gram: the screens follow the date display, the
// language (fonts and panel texts), the marker texts and the scale step.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/MiscValidGram.h"

#include <cstdint>

class CMiscDisplayGram : public CDisplayKindGram<CMiscValidGram> {
public:
    explicit CMiscDisplayGram(CGram* owner) : CDisplayKindGram<CMiscValidGram>(owner) {}

    // The font-language code of a language code (0 to 23; any other: 0).
    static int32_t FontLanguageCodeForLanguage(uint16_t language);

    int32_t SetDateMode(uint16_t value) override;         // 8
    int32_t SetDate() override;                           // 15
    int32_t RunFunction18() override;                     // 18
    // 19: fonts, the OTDR, event-list and fault-locator panel texts, then
    // the root on show; a refused language changes nothing.
    int32_t SetLanguage(uint16_t value) override;
    int32_t RunFunction25() override;                     // 25
    int32_t SetReturnLossMode(uint16_t value) override;   // 28: the marker texts
    int32_t SetFunction74(uint16_t value) override;       // 74: redraw, then the scale step
};
