#pragma once
// The fault-locator screen's large readout: the title "Faulty Point" over
// the distance of the last event of the trace in use (the fibre end or the
// fault) in seven-segment digits. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>
#include <memory>

class CGram;
class CEndPointValueContainer;
class cGTTitleLabel;

// The distance the readout shows for an event list of eventCount events:
// the distance of the last event, read by readDistance(index); -1 without
// events (index -1 would name the reference point, not an event).
using EndPointDistanceReader = int32_t (*)(const CGram& gram, int32_t index);
int32_t FaultLocatorEndDistance(const CGram& gram, int32_t eventCount, EndPointDistanceReader readDistance);

class CFaultLocatorEndPointContainer : public cGTContainer {
public:
    static constexpr int32_t kTitleId = 1;
    static constexpr int32_t kValueId = 30;

    CFaultLocatorEndPointContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                   ColourScheme* scheme, cGTContainer* parent);
    ~CFaultLocatorEndPointContainer() override;

    // The title at (x, y, titleWidth, 16) and the value panel below it
    // across the panel.
    void CreateLabels(int32_t x, int32_t y, int32_t titleWidth);
    // The container whose trace and Analysis area the values come from.
    void SetSettingsContainer(CGram* gram) { gram_ = gram; }
    void ApplyColours();
    // The title's caption, the last event's distance and the distance unit.
    void UpdateValues();
    void Redraw() override;

    cGTTitleLabel* GetTitle() const { return title_.get(); }
    CEndPointValueContainer* GetValuePanel() const { return value_.get(); }

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    CGram* gram_ = nullptr;
    std::unique_ptr<cGTTitleLabel> title_;
    std::unique_ptr<CEndPointValueContainer> value_;
};
