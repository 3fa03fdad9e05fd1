#pragma once
// The event map screen: the status bar, the summary of the trace, the
// distance strip, the sliding cell row of the map items, a six-row event
// table, the overview and the two touch-key pictures. The display task draws
// it; the cell row's touch runs on the menu task.

#include "screens/display/SchemedRootContainer.h"
#include "screens/otdr/trace/NormalEventListContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/SummaryInformationPanel.h"
#include "screens/panels/EventMappingContainer.h"
#include "screens/panels/EventMappingOverViewContainer.h"

#include <cstdint>
#include <memory>

class CStatusContainer;

class CEventMappingRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 55;
    static constexpr int32_t kCellRowId = 56;
    static constexpr int32_t kStripId = 57;
    static constexpr int32_t kEventListId = 15;
    static constexpr int32_t kOverviewId = 12;
    static constexpr int32_t kSummaryId = 62;

    using CSchemedRootContainer::CSchemedRootContainer;
    ~CEventMappingRootContainer() override;

    // Creates the children once.
    void BuildChildren();
    // Colours, the event table's columns and the overview's defaults.
    void InitialiseRoot() override;
    void ApplyColours();

    void Redraw() override;
    // A new trace: the overview of the trace in use is taken and the screen
    // redrawn.
    void OnTraceLoaded() override;
    // The blink tick.
    void OnPeriodicUpdate() override;

    CStatusContainer* GetStatusBar() const { return status_; }
    CEventMappingContainer* GetCellRow() const { return row_.get(); }
    CEventMappingOverViewContainer* GetStrip() const { return strip_.get(); }
    CNormalEventListContainer* GetEventList() const { return list_.get(); }
    COverViewManagementContainer* GetOverview() const { return overview_.get(); }
    CSummaryInformationPanel* GetSummary() const { return summary_.get(); }

private:
    void DrawKeyPictures();

    // The root owns its children.
    CStatusContainer* status_ = nullptr;
    std::unique_ptr<CEventMappingContainer> row_;
    std::unique_ptr<CEventMappingOverViewContainer> strip_;
    std::unique_ptr<CNormalEventListContainer> list_;
    std::unique_ptr<COverViewManagementContainer> overview_;
    std::unique_ptr<CSummaryInformationPanel> summary_;
};
