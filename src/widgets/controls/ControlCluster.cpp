/*
 * Keeps one control list of a table on screen, routes keys and touches to it, and draws it with an
 * optional sub-view. RunListSelector refreshes the index variable from which GetControlList picks
 * a list; bound_ remembers the list in use, and when the two differ, drawing erases the old
 * content before it rebinds. focused_ is offered events that hit no soft key of the list, and
 * addressed_ is the control a key or touch reached. For sub-views, GetSelectedSubView compares the
 * choice with shown_ and queues the old area in pendingErase_, which ServeSubView clears before
 * drawing. TCluster2 substitutes a two-level table by overriding the two list methods.
 */
#include "widgets/controls/ControlCluster.h"

#include "widgets/core/BaseWindow.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetPaint.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t kClusterLastPanelType = 10;
constexpr uint32_t kClusterRotaryBit = 0x200;
constexpr int32_t kClusterKeyPositions = 8;
constexpr std::array<int16_t, kClusterKeyPositions> kClusterRowTops = {62, 143, 223, 303, 383, 463, 543, 622};
constexpr std::array<int16_t, kClusterKeyPositions> kClusterColumnLefts = {680, 680, 680, 680, 680, 680, 680, 799};
constexpr int16_t kClusterColumnRight = 799;
constexpr int16_t kClusterRowTop = 62;
constexpr int16_t kClusterRowBottom = 142;

std::array<std::array<char, kWidgetTextBytes>, 2>& ClusterCaptionBuffers()
{
    static std::array<std::array<char, kWidgetTextBytes>, 2> buffers{};
    return buffers;
}

// An index from a variable or a selector, checked against its table.
uint8_t CheckedClusterIndex(uint32_t index, uint32_t count)
{
    // Index 3 of a 3-entry table gives 0, and so does any index when count is 0, so a caller that
    // then reads the entry needs at least one. Comparing before the cast matters: with 10 entries,
    // 257 gives 0 and not 1.
    return index < count ? static_cast<uint8_t>(index) : 0;
}

// Calls fn for each control of the list, a run of equal entries once.
template <typename Fn>
void ForEachClusterControl(const ClusterControlList* list, Fn fn)
{
    if (list == nullptr || list->controls == nullptr) {
        return;
    }
    const TControl* previous = nullptr;
    for (int32_t index = 0; index < list->controlCount; ++index) {
        TControl* const control = list->controls[index];
        // A null entry does not reset previous, so {A, null, A} calls fn once, while {A, B, A}
        // calls it twice for A.
        if (control == nullptr || control == previous) {
            continue;
        }
        previous = control;
        fn(*control);
    }
}

bool ClusterListHolds(const ClusterControlList* list, const TView* view)
{
    bool found = false;
    ForEachClusterControl(list, [&](TControl& control) { found = found || &control == view; });
    return found;
}

TControl* FirstRotaryControl(const ClusterControlList* list)
{
    TControl* first = nullptr;
    ForEachClusterControl(list, [&](TControl& control) {
        // The walk cannot stop early, so the first match is kept and later controls are no longer
        // asked.
        if (first == nullptr && control.AcceptsRotary() == 1) {
            first = &control;
        }
    });
    return first;
}

// One run of set soft-key bits from `position` on: its rectangle.
WidgetRect ClusterKeyRunRect(uint32_t bits, int32_t* position, bool column)
{
    // The search stops at position 7 even if that bit is clear, which keeps start inside the
    // tables. *position ends just past the run, so a second call carries on from there. In column
    // layout, bits 0x0F give start 0 and end 4, a rectangle from 62 down to 383.
    while (*position < kClusterKeyPositions - 1 && ((bits >> *position) & 1u) == 0) {
        ++*position;
    }
    const int32_t start = *position;
    while (*position < kClusterKeyPositions && ((bits >> *position) & 1u) != 0) {
        ++*position;
    }
    // A run through the last position ends on its own edge.
    const auto end = static_cast<size_t>(std::min(*position, kClusterKeyPositions - 1));
    const auto first = static_cast<size_t>(start);
    if (column) {
        return {kClusterColumnLefts[0], kClusterRowTops[first], kClusterColumnRight, kClusterRowTops[end]};
    }
    return {kClusterColumnLefts[first], kClusterRowTop, kClusterColumnLefts[end], kClusterRowBottom};
}

} // namespace

// Resets shown_ but leaves focused_ and addressed_ as they were; Open sets those two for the new
// list.
void TCluster1::BindCommon(const WidgetStyle* style, TWindow* window, ClusterControlList* list,
                           const SubViewSwitch* subViews)
{
    style_ = style;
    SetOwner(window);
    bound_ = list;
    switch_ = subViews;
    shown_ = nullptr;
}

void TCluster1::Bind(FlatClusterDescriptor* descriptor, TWindow* window, const SubViewSwitch* subViews)
{
    // flat_ must be set before GetControlList, which reads it. The style comes from the list
    // selected now, while bound_ starts at the first list of the table until Open, a draw or a
    // caption query moves it.
    flat_ = descriptor;
    ClusterControlList* const current = GetControlList();
    BindCommon(GetWidgetStyle(current != nullptr ? current->typeCode : 0), window,
               descriptor != nullptr ? descriptor->lists : nullptr, subViews);
    pendingErase_ = {};
}

// Updates the index variable and rebinds nothing. It has to run before GetControlList for a new
// choice to be seen; without a selector the index stays as other code left it.
void TCluster1::RunListSelector()
{
    if (flat_ != nullptr && flat_->listSelector != nullptr && flat_->listIndex != nullptr) {
        *flat_->listIndex = CheckedClusterIndex(flat_->listSelector(), flat_->listCount);
    }
}

// Reads the index without running the selector, so asking does not change the choice. Without a
// table it returns bound_, and the cluster then never appears to have changed its list.
ClusterControlList* TCluster1::GetControlList()
{
    if (flat_ == nullptr || flat_->lists == nullptr) {
        return bound_;
    }
    const uint8_t index = flat_->listIndex != nullptr ? *flat_->listIndex : 0;
    return &flat_->lists[CheckedClusterIndex(index, flat_->listCount)];
}

TControl* TCluster1::ControlAtKey(const ClusterControlList* list, uint32_t keyBits) const
{
    if (list == nullptr || list->controls == nullptr) {
        return nullptr;
    }
    // The mask limits the index to 0 to 255, so the signed comparison cannot meet a negative
    // value; an index at or past controlCount gives null.
    const uint32_t index = KeyIndexInMask(list->keyMask & kClusterSoftKeyBits, keyBits & kClusterSoftKeyBits, 0) &
                           kClusterSoftKeyBits;
    return static_cast<int32_t>(index) < list->controlCount ? list->controls[index] : nullptr;
}

uint32_t TCluster1::HandleEvent(const UiEvent& event)
{
    const ClusterControlList* const current = GetControlList();
    const uint32_t hit = current != nullptr ? (current->keyMask & event.code) : 0;
    // The current list's mask decides whether the key belongs here, while the control is looked up
    // in bound_. The hit is returned even if no control stands at that key, so a soft key of the
    // list does not fall through to the focused control or the sub-view.
    if (hit != 0 && (event.code & kClusterSoftKeyBits) != 0) {
        addressed_ = ControlAtKey(bound_, event.code);
        if (addressed_ != nullptr) {
            addressed_->SetParent(this);
            addressed_->HandleEvent(event);
            // Focus moves after the control has handled the press, and only to one that takes the
            // knob. Storing the index lets ChooseFocus find it again at the next draw.
            if (addressed_->AcceptsRotary() == 1 && addressed_ != focused_) {
                focused_ = addressed_;
                StoreFocusIndex(bound_, focused_);
            }
        }
        return hit;
    }
    const uint32_t result = focused_ != nullptr ? focused_->HandleEvent(event) : 0;
    if (result != 0) {
        return result;
    }
    if (switch_ != nullptr) {
        // With shown_ null, GetSelectedSubView has no earlier view to compare with and queues no
        // area for clearing.
        shown_ = nullptr;
        shown_ = GetSelectedSubView();
        if (shown_ != nullptr) {
            return shown_->HandleEvent(event);
        }
    }
    addressed_ = nullptr;
    return result;
}

int32_t TCluster1::GetLocalRect(WidgetRect* first, WidgetRect* second)
{
    if (bound_ == nullptr || first == nullptr) {
        return 0;
    }
    int32_t count = 1;
    if (static_cast<uint8_t>(bound_->typeCode) <= kClusterLastPanelType) {
        const uint32_t bits = bound_->keyMask & kClusterSoftKeyBits;
        if (bits == 0) {
            return 0;
        }
        const bool column = (bound_->flags & kClusterColumnLayout) != 0;
        int32_t position = 0;
        *first = ClusterKeyRunRect(bits, &position, column);
        // Looks for a second run behind the first. In column layout, mask 0x33 gives 62 to 223 for
        // bits 0 and 1, then 383 to 543 for bits 4 and 5, and the count becomes 2. A second run
        // that begins at position 7 is not counted, nor is a third run.
        while (position < kClusterKeyPositions - 1 && ((bits >> position) & 1u) == 0) {
            ++position;
        }
        if (position < kClusterKeyPositions - 1 && ((bits >> position) & 1u) != 0) {
            const WidgetRect run = ClusterKeyRunRect(bits, &position, column);
            if (second != nullptr) {
                *second = run;
            }
            count = 2;
        }
    } else {
        *first = RectFromCorners(bound_->topLeft, bound_->bottomRight);
    }
    ShiftRectForStackDepth(GetMenuHost().GetStackDepthOf(this), first);
    return count;
}

void TCluster1::Open(uint32_t)
{
    // The selector runs first so that GetControlList below sees the fresh index. addressed_ is
    // cleared because it may still point at a control of an earlier list.
    RunListSelector();
    GetMenuHost().OpenView(this);
    bound_ = GetControlList();
    addressed_ = nullptr;
    focused_ = ChooseFocus(bound_);
    StoreFocusIndex(bound_, focused_);
    if (switch_ != nullptr) {
        shown_ = GetSelectedSubView();
    }
}

void TCluster1::ResetState()
{
    ForEachClusterControl(bound_, [](TControl& control) { control.ResetState(); });
    if (switch_ != nullptr) {
        if (TView* const view = GetSelectedSubView(); view != nullptr) {
            view->ResetState();
        }
    }
}

// Controls are asked until one reports pressed. The sub-view is asked only when none does, so its
// selector does not run while a control is held.
int32_t TCluster1::IsPressed()
{
    bool pressed = false;
    ForEachClusterControl(bound_, [&](TControl& control) { pressed = pressed || control.IsPressed() == 1; });
    if (pressed) {
        return 1;
    }
    if (switch_ != nullptr) {
        TView* const view = GetSelectedSubView();
        return view != nullptr ? view->IsPressed() : 0;
    }
    return 0;
}

void TCluster1::Close()
{
    TView::Close();
}

void TCluster1::DrawListPanel(int32_t state)
{
    WidgetRect rect{};
    if (bound_ == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintListPanel(rect, bound_->controlCount, true, state);
}

void TCluster1::PaintListPanel(const WidgetRect& rect, int32_t rowCount, bool captioned, int32_t state)
{
    if (bound_ == nullptr) {
        return;
    }
    PaintDescriptor panel;
    panel.typeCode = static_cast<uint16_t>(bound_->typeCode);
    panel.flags = bound_->flags;
    panel.rowCount = rowCount;
    // A nonzero caption id wins over the caption text. With captioned false neither is looked up,
    // and the panel gets an empty text.
    const uint32_t captionId = captioned ? CaptionIdOf(bound_) : 0;
    if (captionId != 0) {
        DrawRoundedPanelWithMessage(panel, rect, static_cast<int32_t>(captionId), state);
    } else {
        DrawRoundedPanel(panel, rect, captioned ? CaptionTextOf(bound_, CaptionBuffer::Cluster) : "", state);
    }
}

void TCluster1::DrawControls()
{
    ClusterControlList* const remembered = bound_;
    RunListSelector();
    ClusterControlList* const current = GetControlList();
    // bound_ must still name the old list while Erase runs, since Erase works on bound_; rebinding
    // first would leave the old controls on screen.
    if (current != remembered) {
        Erase();
        bound_ = current;
    }
    // Focus is chosen afresh at each draw, so a focus index changed by other code takes effect
    // here without an event.
    focused_ = ChooseFocus(bound_);
    StoreFocusIndex(bound_, focused_);
    DrawListPanel(0);
    ForEachClusterControl(bound_, [this](TControl& control) {
        if (&control == focused_) {
            control.DrawFocused();
        } else {
            control.Draw();
        }
    });
}

void TCluster1::ServeSubView(void (TView::*draw)())
{
    if (switch_ == nullptr) {
        return;
    }
    // The order matters: GetSelectedSubView compares with the old shown_ and may queue its area,
    // that area is cleared, and only then is the new view drawn, so the clearing cannot wipe it. A
    // right edge of 0 means nothing is queued.
    TView* const view = GetSelectedSubView();
    if (pendingErase_.right != 0) {
        ClearMenuRect(pendingErase_);
        pendingErase_ = {};
    }
    shown_ = view;
    if (view != nullptr) {
        (view->*draw)();
    }
}

void TCluster1::Draw()
{
    DrawControls();
    ServeSubView(&TView::Draw);
}

void TCluster1::DrawFocused()
{
    DrawControls();
    ServeSubView(&TView::DrawFocused);
}

// Works on bound_ and addressed_ as they stand: the list selector is not run and focus is not
// chosen again, though the sub-view's selector still runs.
void TCluster1::DrawSelected()
{
    DrawListPanel(2);
    ForEachClusterControl(bound_, [this](TControl& control) {
        if (&control == addressed_) {
            control.ShowSelected();
        } else {
            control.DrawSelected();
        }
    });
    ServeSubView(&TView::DrawSelected);
}

void TCluster1::Redraw()
{
    ClusterControlList* const current = GetControlList();
    // Besides a changed list, a focused control that does not accept the knob also forces an erase
    // and a new choice of focus.
    if (current != bound_ || (focused_ != nullptr && focused_->AcceptsRotary() != 1)) {
        Erase();
        bound_ = current;
        TControl* focus = ChooseFocus(bound_);
        // ChooseFocus may return the list's soft-key cluster, which need not be among the
        // controls; here such a result gives way to the first control that takes the knob.
        if (focus == nullptr || !ClusterListHolds(bound_, focus) || focus->AcceptsRotary() != 1) {
            focus = FirstRotaryControl(bound_);
        }
        focused_ = focus;
        StoreFocusIndex(bound_, focused_);
    }
    Draw();
}

void TCluster1::NotifyKeyEvent(const UiEvent& event)
{
    if (event.phase != 1) {
        return;
    }
    const ClusterControlList* const current = GetControlList();
    const uint32_t hit = current != nullptr ? (current->keyMask & event.code) : 0;
    if (hit == 0) {
        return;
    }
    // Soft-key bits take precedence: code 0x200 goes to the focused control, but 0x201 goes to the
    // control at the soft key.
    if ((event.code & kClusterSoftKeyBits) != 0) {
        if (TControl* const control = ControlAtKey(bound_, event.code); control != nullptr) {
            control->NotifyKeyEvent(event);
        }
    } else if ((event.code & kClusterRotaryBit) != 0 && focused_ != nullptr) {
        focused_->NotifyKeyEvent(event);
    }
}

void TCluster1::Erase()
{
    if (bound_ == nullptr) {
        return;
    }
    // The title band is cleared only for a list with a caption, by id or by text. Fetching the
    // text overwrites the shared Cluster buffer, so a pointer obtained from it earlier now shows
    // this list's text.
    const char* const caption = CaptionTextOf(bound_, CaptionBuffer::Cluster);
    if (CaptionIdOf(bound_) != 0 || caption[0] != '\0') {
        WidgetRect rect{};
        if (GetScreenRect(&rect, nullptr) != 0) {
            ClearClusterTitleBand(rect);
        }
    }
    ForEachClusterControl(bound_, [](TControl& control) { control.Erase(); });
    if (bound_->softKeyCluster != nullptr) {
        bound_->softKeyCluster->Erase();
    }
    if (switch_ != nullptr && shown_ != nullptr) {
        shown_->Erase();
        // Forgetting the erased view keeps GetSelectedSubView from queueing the same area again.
        shown_ = nullptr;
    }
}

uint16_t TCluster1::GetEventMask()
{
    const ClusterControlList* const current = GetControlList();
    uint32_t mask = current != nullptr ? current->keyMask : 0;
    // Counts the keys of the view in shown_, not of the one the switch selects, so a newly
    // selected view adds its keys once an event, Open or a draw has stored it there.
    if (switch_ != nullptr && shown_ != nullptr) {
        mask |= shown_->GetEventMask();
    }
    return static_cast<uint16_t>(mask);
}

uint8_t TCluster1::GetControlType()
{
    const ClusterControlList* const current = GetControlList();
    return current != nullptr ? static_cast<uint8_t>(current->typeCode) : TView::GetControlType();
}

uint32_t TCluster1::GetFlags()
{
    const ClusterControlList* const current = GetControlList();
    return current != nullptr ? current->flags : 0;
}

int32_t TCluster1::GetStopMark()
{
    const ClusterControlList* const current = GetControlList();
    return current != nullptr ? static_cast<int32_t>(current->stopMark) : 0;
}

TView* TCluster1::GetSoftKeyCluster()
{
    const ClusterControlList* const current = GetControlList();
    return current != nullptr ? current->softKeyCluster : nullptr;
}

// Goes through GetCaptionId and therefore also moves bound_ to the current list.
intptr_t TCluster1::GetSelectedItemText()
{
    return static_cast<intptr_t>(GetCaptionId());
}

void TCluster1::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    // The corners are written into the list itself, so they outlast this binding and reach any
    // other cluster using the same list. GetLocalRect ignores them for types 0 to 10.
    if (bound_ != nullptr) {
        bound_->topLeft = topLeft;
        bound_->bottomRight = bottomRight;
    }
}

uint32_t TCluster1::GetExtraValue()
{
    return addressed_ != nullptr ? 1 : 0;
}

TControl* TCluster1::GetFocusedControl()
{
    // Asks about the list selected now, which may differ from bound_; focused_ answers only when
    // that list offers no focus.
    TControl* const chosen = ChooseFocus(GetControlList());
    return chosen != nullptr ? chosen : focused_;
}

int32_t TCluster1::GetGuideTextId()
{
    if (switch_ != nullptr && shown_ != nullptr) {
        // An id of 0 from the sub-view counts as none and lets the list's own text through.
        if (const int32_t id = shown_->GetGuideTextId(); id != 0) {
            return id;
        }
    }
    const ClusterControlList* const current = GetControlList();
    return current != nullptr ? static_cast<int32_t>(current->guideTextId) : 0;
}

int32_t TCluster1::GetAltGuideTextId()
{
    if (switch_ != nullptr && shown_ != nullptr) {
        if (const int32_t id = shown_->GetAltGuideTextId(); id != 0) {
            return id;
        }
    }
    const ClusterControlList* const current = GetControlList();
    return current != nullptr ? static_cast<int32_t>(current->altGuideTextId) : 0;
}

TView* TCluster1::HitTest(int32_t x, int32_t y, HitResult* result)
{
    TControl* reached = nullptr;
    ForEachClusterControl(bound_, [&](TControl& control) {
        // After the first hit the other controls are not tested, so they cannot overwrite result.
        if (reached == nullptr && control.HitTest(x, y, result) != nullptr) {
            reached = &control;
        }
    });
    // The focused control may be the soft-key cluster, which the walk over the list need not
    // reach, so it gets its own test.
    if (reached == nullptr && focused_ != nullptr && focused_->HitTest(x, y, result) != nullptr) {
        reached = focused_;
    }
    if (reached != nullptr) {
        addressed_ = reached;
        // The action comes from the control's top-left corner rather than the touched point, so a
        // touch anywhere on the control names the same key.
        if (reached->AcceptsRotary() == 1 && reached != focused_ && result != nullptr) {
            WidgetRect rect{};
            reached->GetScreenRect(&rect, nullptr);
            result->action = static_cast<uint16_t>(SoftKeyPositionAt(PackPoint(rect.left, rect.top)) + kHitSoftKeyBase);
        }
        // The cluster returns itself; addressed_ tells which control was hit.
        return this;
    }
    if (switch_ != nullptr && shown_ != nullptr) {
        return shown_->HitTest(x, y, result) != nullptr ? this : nullptr;
    }
    return nullptr;
}

int32_t TCluster1::GetRedrawMode(uint8_t phase, uint16_t key)
{
    if ((phase == 1 && key >= 3 && key <= 6) || (phase != 1 && key == 2)) {
        // PeekSubView only reads the index, so asking for the mode neither runs the selector nor
        // queues an area.
        return switch_ != nullptr && PeekSubView() != nullptr ? kRedrawInvalidated : kRedrawAll;
    }
    return TView::GetRedrawMode(phase, key);
}

int32_t TCluster1::IsEnabled()
{
    return TView::IsEnabled();
}

int32_t TCluster1::Contains(const TView* view)
{
    if (view == this) {
        return 1;
    }
    bool found = false;
    ForEachClusterControl(bound_, [&](TControl& control) { found = found || control.Contains(view) != 0; });
    if (found) {
        return 1;
    }
    TView* const subView = switch_ != nullptr ? PeekSubView() : nullptr;
    return subView != nullptr ? subView->Contains(view) : 0;
}

TView* TCluster1::PeekSubView() const
{
    if (switch_ == nullptr || switch_->views == nullptr) {
        return nullptr;
    }
    const uint8_t index = switch_->index != nullptr ? *switch_->index : 0;
    return switch_->views[CheckedClusterIndex(index, switch_->viewCount)];
}

TView* TCluster1::GetSelectedSubView()
{
    if (switch_ == nullptr || switch_->views == nullptr) {
        return nullptr;
    }
    if (switch_->selector != nullptr && switch_->index != nullptr) {
        *switch_->index = CheckedClusterIndex(switch_->selector(), switch_->viewCount);
    }
    TView* const view = PeekSubView();
    // Once an area is queued, later changes leave it alone until ServeSubView clears it. If A is
    // shown and the selector moves to B and then C with only queries in between, shown_ is still A
    // and A's area is the one cleared. shown_ is not updated here; that is left to the callers.
    if (shown_ != nullptr && shown_ != view && pendingErase_.right == 0) {
        WidgetRect rect{};
        if (shown_->GetScreenRect(&rect, nullptr) != 0) {
            pendingErase_ = rect;
        }
    }
    return view;
}

void TCluster1::SetSubViewIndex(uint8_t index)
{
    if (switch_ != nullptr && switch_->index != nullptr) {
        *switch_->index = index;
    }
}

// More than a query: it runs the selector, stores the index and may queue the old view's area.
int32_t TCluster1::HasSelectedSubView()
{
    return switch_ != nullptr && GetSelectedSubView() != nullptr ? 1 : 0;
}

TControl* TCluster1::ChooseFocus(const ClusterControlList* list)
{
    // A list without focus candidates gets no focus, even if some of its controls take the knob.
    if (list == nullptr || list->focusCandidates == nullptr) {
        return nullptr;
    }
    size_t candidates = 0;
    while (list->focusCandidates[candidates] != nullptr) {
        ++candidates;
    }
    const size_t index = list->focusIndex != nullptr ? *list->focusIndex : 0;
    // The index may come from another list that shares the variable. With 2 candidates and index
    // 4, or with a candidate that fails the test below, the first control that takes the knob is
    // used. The list's soft-key cluster is accepted without that test.
    if (index < candidates) {
        TControl* const candidate = list->focusCandidates[index];
        const bool isControl = ClusterListHolds(list, candidate) && candidate->AcceptsRotary() == 1;
        if (isControl || candidate == list->softKeyCluster) {
            return candidate;
        }
    }
    return FirstRotaryControl(list);
}

void TCluster1::StoreFocusIndex(const ClusterControlList* list, const TControl* control)
{
    if (list == nullptr || list->focusIndex == nullptr) {
        return;
    }
    // Stays 0 when control is null or no candidate, so the variable then names the first candidate
    // instead of keeping an old value.
    uint8_t position = 0;
    for (size_t index = 0; list->focusCandidates != nullptr && list->focusCandidates[index] != nullptr; ++index) {
        if (list->focusCandidates[index] == control) {
            position = static_cast<uint8_t>(index);
            break;
        }
    }
    *list->focusIndex = position;
}

uint32_t TCluster1::CaptionIdOf(const ClusterControlList* list) const
{
    if (list == nullptr) {
        return 0;
    }
    const CaptionSource* const source = list->captionSource;
    // The selected id replaces the list's fixed captionId even when it is 0.
    if (source != nullptr && source->indexSelector != nullptr && source->captionIds != nullptr) {
        return source->captionIds[CheckedClusterIndex(source->indexSelector(), source->captionCount)];
    }
    return list->captionId;
}

const char* TCluster1::CaptionTextOf(const ClusterControlList* list, CaptionBuffer buffer) const
{
    auto& text = ClusterCaptionBuffers()[buffer == CaptionBuffer::Cluster ? 0 : 1];
    // Emptied first so that a list without a text callback yields an empty text and not the
    // previous caller's.
    text[0] = '\0';
    if (list != nullptr && list->captionSource != nullptr && list->captionSource->textCallback != nullptr) {
        LocalTextToUtf8ByLanguage(list->captionSource->textCallback(), text.data(), text.size());
    }
    return text.data();
}

uint32_t TCluster1::GetCaptionId()
{
    // bound_ moves here without an Erase; a later DrawControls compares the selected list with
    // this binding.
    bound_ = GetControlList();
    return CaptionIdOf(bound_);
}

const char* TCluster1::GetCaptionText(CaptionBuffer buffer)
{
    bound_ = GetControlList();
    return CaptionTextOf(bound_, buffer);
}

TCluster2::TCluster2(ClusterDescriptor* descriptor, const SubViewSwitch* subViews) : descriptor_(descriptor)
{
    // Binding starts from the first list of group 0; the index variables are not read yet. A
    // missing descriptor or group leaves bound_ null and takes the style for type 0.
    ClusterControlList* const first =
        descriptor != nullptr && descriptor->groups != nullptr ? descriptor->groups[0] : nullptr;
    BindCommon(GetWidgetStyle(first != nullptr ? first->typeCode : 0), &GetBaseWindow(), first, subViews);
}

TCluster2::TCluster2(ClusterDescriptor* descriptor) : TCluster2(descriptor, nullptr) {}

void TCluster2::RunListSelector()
{
    if (descriptor_ != nullptr && descriptor_->listSelector != nullptr && descriptor_->listIndex != nullptr) {
        const uint8_t group = descriptor_->groupIndex != nullptr ? *descriptor_->groupIndex : 0;
        // The group is settled first because it limits the list index. With listCounts {2, 4}, a
        // selector result of 3 stays 3 in group 1 but becomes 0 in group 0. Without listCounts the
        // index is always 0.
        const uint8_t checkedGroup = CheckedClusterIndex(group, descriptor_->groupCount);
        const uint32_t lists = descriptor_->listCounts != nullptr ? descriptor_->listCounts[checkedGroup] : 1;
        *descriptor_->listIndex = CheckedClusterIndex(descriptor_->listSelector(), lists);
    }
}

ClusterControlList* TCluster2::GetControlList()
{
    if (descriptor_ == nullptr || descriptor_->groups == nullptr) {
        return TCluster1::GetControlList();
    }
    const uint8_t group =
        CheckedClusterIndex(descriptor_->groupIndex != nullptr ? *descriptor_->groupIndex : 0, descriptor_->groupCount);
    const uint32_t lists = descriptor_->listCounts != nullptr ? descriptor_->listCounts[group] : 1;
    const uint8_t list = CheckedClusterIndex(descriptor_->listIndex != nullptr ? *descriptor_->listIndex : 0, lists);
    ClusterControlList* const table = descriptor_->groups[group];
    // For a null group the base version returns bound_, unless a flat table was bound as well, so
    // the cluster keeps its last list.
    return table != nullptr ? &table[list] : TCluster1::GetControlList();
}
