#pragma once
// One event of an event table as its readers see it: its event marker, the
// entry mode and comment that come with the event, and the marker operations
// the table's judgement calls through the item.

#include <cstdint>

class CStandardEventMarker;

class IEventItem {
public:
    static constexpr int32_t kCommentSize = 112;
    static constexpr int32_t kMaxCommentLength = 110;

    // Entry mode 3, empty comment.
    virtual void Initialise() = 0;
    // Entry mode and comment of the source; nothing for none or the item itself.
    virtual void CopyFrom(const IEventItem* source) = 0;
    virtual CStandardEventMarker* GetMarker() const = 0;
    virtual bool SetEventType(int32_t type) = 0;
    virtual int32_t ClassifyEvent(int32_t method, int32_t splitterLimit) = 0;
    // False without a peak; otherwise whether the trace's point at the peak
    // lies above the trace's level limit.
    virtual bool IsPeakOverLimit() = 0;
    // The entry mode is stored and copied only.
    virtual bool SetEntryMode(int32_t mode) = 0;
    virtual int32_t GetEntryMode() const = 0;
    // Keeps at most kMaxCommentLength characters.
    virtual bool SetComment(const char* text) = 0;
    virtual const char* GetComment() const = 0;
    virtual bool IsLossOverThreshold(int32_t method, int32_t spliceThreshold, int32_t splitterLimit,
                                     int32_t reflectiveThreshold) = 0;
    virtual bool IsReturnLossAtOrBelow(int32_t method, int32_t threshold) = 0;
    virtual bool IsSplitterLossOverThreshold(int32_t method, int32_t threshold) = 0;
    // Binds the marker, then Initialise.
    virtual void AttachMarker(CStandardEventMarker* marker) = 0;

protected:
    ~IEventItem() = default;
};
