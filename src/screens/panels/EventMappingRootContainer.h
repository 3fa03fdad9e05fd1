#pragma once
// The event map screen: the status bar, the summary of the trace, the
// distance strip, the sliding cell row of the map items, a six-row event
// table, the overview and the two touch-key pictures. The display task draws
// it; the cell row's touch runs on the menu task.

#include "screens/display/SchemedRootContainer.h"

#include <cstdint>

class CStatusContainer;
class CEventMappingContainer;
class CEventMappingOverViewContainer;
class CNormalEventListContainer;
class COverViewManagementContainer;
class CSummaryInformationPanel;

class CEventMappingRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 55;
    static constexpr int32_t kCellRowId = 56;
    static constexpr int32_t kStripId = 57;
    static constexpr int32_t kEventListId = 15;
    static constexpr int32_t kOverviewId = 12;
    static constexpr int32_t kSummaryId = 62;

    using CSchemedRootContainer::CSchemedRootContainer;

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
    CEventMappingContainer* GetCellRow() const { return row_; }
    CEventMappingOverViewContainer* GetStrip() const { return strip_; }
    CNormalEventListContainer* GetEventList() const { return list_; }
    COverViewManagementContainer* GetOverview() const { return overview_; }
    CSummaryInformationPanel* GetSummary() const { return summary_; }

private:
    void DrawKeyPictures();

    // Children live as long as the root: never destroyed.
    CStatusContainer* status_ = nullptr;
    CEventMappingContainer* row_ = nullptr;
    CEventMappingOverViewContainer* strip_ = nullptr;
    CNormalEventListContainer* list_ = nullptr;
    COverViewManagementContainer* overview_ = nullptr;
    CSummaryInformationPanel* summary_ = nullptr;
};
