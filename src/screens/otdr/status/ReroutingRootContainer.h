#pragma once
// The rerouting screen: a status bar, an empty list panel, the preview panel
// with its captioned rows and an empty judgement summary panel. The root
// draws nothing of its own; the rerouting display grams redraw the panels.

#include "screens/display/SchemedRootContainer.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/status/ReroutingPreviewContainer.h"

#include <cstdint>
#include <memory>

// The list panel of the rerouting screen: shows no data.
class CReroutingListContainer : public cGTContainer {
public:
    using cGTContainer::cGTContainer;
    void Redraw() override {}
};

// The judgement summary panel of the rerouting screen: shows no data.
class CReroutingJudgeSummaryPanel : public cGTComponent {
public:
    using cGTComponent::cGTComponent;
    void Redraw() override {}
};

class CReroutingRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kListId = 4;
    static constexpr int32_t kPreviewId = 6;
    static constexpr int32_t kSummaryId = 7;

    using CSchemedRootContainer::CSchemedRootContainer;

    // Creates the children once.
    void Build();
    // The list panel, then the preview panel.
    void RedrawPanels();
    void Redraw() override {}
    void OnPeriodicUpdate() override {}
    // The rerouting grams' list and item notices: nothing to draw.
    void OnReroutingListChanged() {}
    void OnReroutingItemChanged(int32_t /*item*/) {}

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CReroutingListContainer* GetList() const { return list_.get(); }
    CReroutingPreviewContainer* GetPreview() const { return preview_.get(); }
    CReroutingJudgeSummaryPanel* GetSummary() const { return summary_.get(); }

private:
    // Live as long as the root: never destroyed.
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CReroutingListContainer> list_;
    std::unique_ptr<CReroutingPreviewContainer> preview_;
    std::unique_ptr<CReroutingJudgeSummaryPanel> summary_;
};
