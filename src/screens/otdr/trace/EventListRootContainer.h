#pragma once
// The event-list screen: the status bar, the event-search settings over the
// full-height event table, for one trace (list mode 0) or for two merged
// traces (list mode 1).

#include "screens/display/SchemedRootContainer.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/trace/MergeEventListContainer.h"
#include "screens/otdr/trace/NormalEventListContainer.h"
#include "screens/panels/AutoSearchInfomationContainer.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CEventListRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kNormalSearchId = 25;
    static constexpr int32_t kMergeSearchId = 26;
    static constexpr int32_t kNormalListId = 27;
    static constexpr int32_t kMergeListId = 17;
    static constexpr int32_t kVisibleLines = 17;

    using CSchemedRootContainer::CSchemedRootContainer;

    // Creates the status bar, both search panels and both lists once; the
    // merged pair starts hidden.
    void BuildChildren();
    // 0 single trace, 1 merged traces; other values are ignored.
    void SetListMode(int32_t mode);
    void ShowListMode(int32_t mode);
    int32_t GetListMode() const { return listMode_.load(); }
    CAutoSearchInfomationContainer* GetSearchPanel() const;
    CEventListContainer* GetListPanel() const;
    // Both lists back to their first line.
    void ScrollListsToTop();
    // Colours, captions and columns, list mode 0.
    void Reset();
    void InitialiseRoot() override { Reset(); }
    void ApplyColours();
    void SetUpPanels();

    void Redraw() override;
    void OnAnalysisResultChanged() override;
    void OnEventEdited() override;
    void OnPeriodicUpdate() override;

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CNormalEventListContainer* GetNormalList() const { return normalList_.get(); }
    CMergeEventListContainer* GetMergeList() const { return mergeList_.get(); }

private:
    // Written by the display task; the menu task reads it.
    std::atomic<int16_t> listMode_{0};
    // Live as long as the root: never destroyed.
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CNormalAutoSearchInfomationContainer> normalSearch_;
    std::unique_ptr<CMergeAutoSearchInfomationContainer> mergeSearch_;
    std::unique_ptr<CNormalEventListContainer> normalList_;
    std::unique_ptr<CMergeEventListContainer> mergeList_;
};
