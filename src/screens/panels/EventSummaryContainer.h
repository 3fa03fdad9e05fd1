#pragma once
// The event summary box in the trace panel's bottom left corner: the
// judgement (PASS or FAIL) as its title, then the number of fault events,
// the total loss and the total return loss. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstdint>
#include <memory>

class CWaveManagementContainer;

inline constexpr int32_t kEventSummaryRows = 3;

// The frame and total-loss value colours and the title of the box.
struct EventSummaryJudgement {
    SchemeEntry frameEntry;
    SchemeEntry lossEntry;
    int32_t titleMessage;
};
EventSummaryJudgement JudgeEventSummary(int32_t faultEvents, bool totalLossFails);

class CEventSummaryContainer : public cGTContainer {
public:
    CEventSummaryContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                           ColourScheme* scheme, CWaveManagementContainer* panel);

    void BuildRows();
    void ApplyColours();
    void UpdateTexts();
    void Redraw() override;
    cGTLumpLabelSet* GetRow(int32_t row) const;
    // Not drawn while fault-event detection or the summary switch is off.
    bool IsShownBySettings() const;
    // In the multi-trace view against the total-loss threshold, otherwise
    // the current table's test.
    bool IsTotalLossFailed() const;

private:
    GtColourRef SchemeRef(SchemeEntry entry) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    CWaveManagementContainer* panel_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kEventSummaryRows> rows_;
};
