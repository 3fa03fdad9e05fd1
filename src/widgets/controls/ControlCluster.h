#pragma once
// Control clusters: the controls one soft-key menu or control panel shows at
// a time, and the unit the menu manager stacks. A soft-key press goes to the
// control at that key position; every other event to the focused control and
// then to the selected sub-view. A cluster chooses its current control list
// among alternatives through index variables and an optional selector, and
// may carry a sub-view switch whose selected view it serves and draws with
// it. Clusters own nothing: lists, controls, views and index variables are
// static. Every index read from a variable or a selector is checked against
// its table and falls back to 0.

#include "widgets/core/View.h"
#include "widgets/core/WidgetStyle.h"

#include <cstddef>
#include <cstdint>

// Where a list takes its caption from.
struct CaptionSource {
    uint32_t unused[2];
    uint16_t (*indexSelector)();      // index into captionIds, or null
    const uint32_t* captionIds;
    const char* (*textCallback)();    // a text in the local code, or null
    uint16_t captionCount;            // entries of captionIds
};

// Key-mask bits: the soft keys (bit 0 the top one) and the event kinds.
inline constexpr uint32_t kClusterSoftKeyBits = 0xFF;
// List option flag: the soft keys stand in the right-hand column.
inline constexpr uint32_t kClusterColumnLayout = 0x1;

// One alternative content of a cluster.
struct ClusterControlList {
    uint32_t typeCode;      // low byte; 0 to 10 are soft-key panels
    uint32_t captionId;     // 0 for none
    uint32_t keyMask;       // 16 bits used
    uint32_t flags;
    uint32_t topLeft;       // x | y << 16, owner coordinates
    uint32_t bottomRight;
    int32_t controlCount;   // at most 127
    TControl* const* controls;      // entry i: the control of the i-th soft-key bit
    uint32_t unused[2];
    uint32_t altGuideTextId;
    uint32_t guideTextId;
    uint8_t* focusIndex;            // or null; may be shared by several lists
    TControl* const* focusCandidates; // null-terminated, or null
    TView* softKeyCluster;          // or null
    const CaptionSource* captionSource; // or null
    uint32_t stopMark;
};

// The cluster's list table of TCluster1.
struct FlatClusterDescriptor {
    uint8_t* listIndex;
    ClusterControlList* lists;
    uint8_t (*listSelector)();  // or null
    uint8_t listCount;
};

// The two-level list table of TCluster2: groups[group index][list index].
struct ClusterDescriptor {
    uint8_t* listIndex;
    uint8_t* groupIndex;
    ClusterControlList* const* groups;
    uint8_t (*listSelector)();  // writes the list index only; or null
    uint8_t groupCount;
    const uint8_t* listCounts;  // lists of each group
};

// A table of views of which one is shown and served with the cluster.
struct SubViewSwitch {
    uint8_t* index;
    TView* const* views;
    uint8_t (*selector)();  // or null
    uint8_t viewCount;
};

// Which of the two shared caption buffers a caption text goes to.
enum class CaptionBuffer : uint8_t { Cluster, Derived };

class TCluster1 : public TControl {
public:
    TCluster1() = default;
    TCluster1(const TCluster1&) = delete;
    TCluster1& operator=(const TCluster1&) = delete;

    uint32_t HandleEvent(const UiEvent& event) override;
    // The soft-key rows or columns of the bound list's key mask (up to two
    // rectangles), or its own rectangle; the first moved by the stack depth.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Close() override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    void Erase() override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    // The caption id.
    intptr_t GetSelectedItemText() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    // 1 while a control is addressed (GetAddressedControl), else 0.
    uint32_t GetExtraValue() override;
    TControl* GetFocusedControl() override;
    TView* GetSoftKeyCluster() override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t GetRedrawMode(uint8_t phase, uint16_t key) override;
    int32_t IsEnabled() override;
    int32_t Contains(const TView* view) override;
    int32_t GetStopMark() override;

    virtual void Bind(FlatClusterDescriptor* descriptor, TWindow* window, const SubViewSwitch* subViews);
    virtual void RunListSelector();
    virtual void DrawControls();
    // The list the index variables select now (not necessarily the bound one).
    virtual ClusterControlList* GetControlList();

    // Binds the current list; its caption message id.
    uint32_t GetCaptionId();
    // Binds the current list; its caption text in UTF-8 in a shared 768-byte
    // buffer, or the empty text.
    const char* GetCaptionText(CaptionBuffer buffer = CaptionBuffer::Cluster);
    // The switch's selected view (running its selector); when it replaces the
    // view shown before, that view's area is kept to be cleared once.
    TView* GetSelectedSubView();
    int32_t HasSelectedSubView();
    // Stores the index in the sub-view switch's index byte (nothing without
    // a switch or byte); a selector that reads the same byte then follows it.
    void SetSubViewIndex(uint8_t index);
    // The focus candidate of the list, or its first control taking the knob.
    TControl* ChooseFocus(const ClusterControlList* list);
    void StoreFocusIndex(const ClusterControlList* list, const TControl* control);

    ClusterControlList* GetBoundList() const { return bound_; }
    TControl* GetAddressedControl() const { return addressed_; }
    TView* GetShownSubView() const { return shown_; }
    // The style of the first list's type code, taken when the cluster binds.
    const WidgetStyle* GetClusterStyle() const { return style_; }

protected:
    void BindList(ClusterControlList* list) { bound_ = list; }
    void BindCommon(const WidgetStyle* style, TWindow* window, ClusterControlList* list,
                    const SubViewSwitch* subViews);
    // The control at the soft-key index of the key bits, or null.
    TControl* ControlAtKey(const ClusterControlList* list, uint32_t keyBits) const;
    // The bound list's panel behind its controls: state 0 from Draw and
    // DrawFocused, 2 from DrawSelected.
    virtual void DrawListPanel(int32_t state);
    // The bound list's rounded panel over the rectangle with rowCount
    // soft-key rows, with the list's caption or without any.
    void PaintListPanel(const WidgetRect& rect, int32_t rowCount, bool captioned, int32_t state);

private:
    void ServeSubView(void (TView::*draw)());
    TView* PeekSubView() const;
    uint32_t CaptionIdOf(const ClusterControlList* list) const;
    const char* CaptionTextOf(const ClusterControlList* list, CaptionBuffer buffer) const;

    TControl* focused_ = nullptr;
    WidgetRect pendingErase_{};
    ClusterControlList* bound_ = nullptr;
    const SubViewSwitch* switch_ = nullptr;
    TView* shown_ = nullptr;
    FlatClusterDescriptor* flat_ = nullptr;
    const WidgetStyle* style_ = nullptr;
    TControl* addressed_ = nullptr;
};

class TCluster2 : public TCluster1 {
public:
    TCluster2(ClusterDescriptor* descriptor, const SubViewSwitch* subViews);
    explicit TCluster2(ClusterDescriptor* descriptor);

    void RunListSelector() override;
    ClusterControlList* GetControlList() override;

    ClusterDescriptor* GetDescriptor() const { return descriptor_; }

private:
    ClusterDescriptor* descriptor_;
};
