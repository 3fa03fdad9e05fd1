#pragma once
// An optical power reading as a horizontal bar on the measurable range, with
// the two judgement thresholds marked. Setters store and return the panel;
// Redraw draws from the stored fields only. Display task.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

class COpticalPowerRangeBarContainer : public cGTContainer {
public:
    COpticalPowerRangeBarContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                   ColourScheme* scheme, cGTContainer* parent);

    COpticalPowerRangeBarContainer* SetValue(int32_t value);
    COpticalPowerRangeBarContainer* SetRangeMaximum(int32_t value);
    COpticalPowerRangeBarContainer* SetRangeMinimum(int32_t value);
    COpticalPowerRangeBarContainer* SetUpperThreshold(int32_t value);
    COpticalPowerRangeBarContainer* SetLowerThreshold(int32_t value);
    // Colour-scheme entries of the bar inside and outside the thresholds and
    // of the marks.
    COpticalPowerRangeBarContainer* SetInsideBarImage(SchemeEntry entry);
    COpticalPowerRangeBarContainer* SetOutsideBarImage(SchemeEntry entry);
    COpticalPowerRangeBarContainer* SetThresholdMarkImage(SchemeEntry entry);
    void Redraw() override;

    // The pixel column of a level: (level - minimum) x width / (maximum -
    // minimum) in 64 bits, held within 0 to the width; 0 for an empty range.
    int32_t LevelPosition(int32_t level) const;
    LabelSet* GetLabelSet() const { return labels_; }

private:
    uint32_t SchemeColour(SchemeEntry entry) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    int32_t value_ = -99990;
    int32_t maximum_ = 0;
    int32_t minimum_ = 0;
    int32_t upper_ = 0;
    int32_t lower_ = 0;
    SchemeEntry insideEntry_ = SchemeEntry::Text;
    SchemeEntry outsideEntry_ = SchemeEntry::Text;
    SchemeEntry markEntry_ = SchemeEntry::Text;
};
