#pragma once
// The display kind's Print gram: a print switches the screen to the print
// colour scheme before the print task copies it (the screen's own scheme is
// saved; the Notify display gram puts it back when the print ends).

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/PrintValidGram.h"

class CPrintDisplayGram : public CDisplayKindGram<CPrintValidGram> {
public:
    explicit CPrintDisplayGram(CGram* owner) : CDisplayKindGram<CPrintValidGram>(owner) {}

    // Print 2: after the Valid step (a refusal gives 1) the screen takes the
    // print colour scheme (GetOutputSelection) and is redrawn.
    int32_t ExecutePrint() override;
    // Print 4: nothing, no refresh.
    int32_t RunFunction4() override { return 0; }
};
