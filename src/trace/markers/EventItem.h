#pragma once
// An event of an event table: bound to its event marker for the whole run,
// with the entry mode and the comment of the event. The judgement operations
// forward to the marker.

#include "trace/markers/IEventItem.h"

#include <cstdint>

class CEventItem : public IEventItem {
public:
    CEventItem() = default;
    virtual ~CEventItem() = default;
    CEventItem(const CEventItem&) = delete;
    CEventItem& operator=(const CEventItem&) = delete;

    void Initialise() override;
    void CopyFrom(const IEventItem* source) override;
    CStandardEventMarker* GetMarker() const override { return marker_; }
    bool SetEventType(int32_t type) override;
    int32_t ClassifyEvent(int32_t method, int32_t splitterLimit) override;
    bool IsPeakOverLimit() override;
    bool SetEntryMode(int32_t mode) override;
    int32_t GetEntryMode() const override { return entryMode_; }
    bool SetComment(const char* text) override;
    const char* GetComment() const override { return comment_; }
    bool IsLossOverThreshold(int32_t method, int32_t spliceThreshold, int32_t splitterLimit,
                             int32_t reflectiveThreshold) override;
    bool IsReturnLossAtOrBelow(int32_t method, int32_t threshold) override;
    bool IsSplitterLossOverThreshold(int32_t method, int32_t threshold) override;
    void AttachMarker(CStandardEventMarker* marker) override;

private:
    static constexpr int32_t kDefaultEntryMode = 3;

    CStandardEventMarker* marker_ = nullptr;
    int32_t entryMode_ = kDefaultEntryMode;
    char comment_[kCommentSize] = {};
};
