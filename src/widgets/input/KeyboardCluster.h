#pragma once
// The keyboard cluster: the soft-key cluster a screen opens to edit one text
// field. It shows the keyboards' soft keys and serves the full keyboard of the
// current language (its sub-view switch) instead of stacking it; for the
// conversion keyboards it opens their candidate list and moves the chosen
// candidate into the text. Menu task only.

#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/WidgetRequests.h"

#include <cstdint>

class TFullKeyboard;
class TNominateRotaryRB;

// The binding of the edited text box that SetAction and GetAction exchange:
// its capacity, gram function key, input filter, password word, key-word
// callbacks and character filter.
struct TextBoxContent {
    uint32_t capacity = 0;
    GramFunctionKey key{-1, -1, 0, 0};
    TextBoxInputFilter filter = nullptr;
    uint32_t password = 0;
    const TextBoxKeyCallbacks* keyCallbacks = nullptr;
    TextBoxCharFilter charFilter = nullptr;
};

class TKeyboardCluster : public TCluster2 {
public:
    // `kind` is kept for the screens; the cluster does not read it.
    TKeyboardCluster(ClusterDescriptor* descriptor, const SubViewSwitch* subViews, TTextBox* textBox, int32_t kind);

    using TCluster2::GetAction;
    using TCluster2::SetAction;

    // Owner of all keyboards, the cluster's Open, then the text box loads the
    // keyboard, which stays this cluster's sub-view instead of a stacked view.
    void Open(uint32_t argument) override;
    uint32_t HandleEvent(const UiEvent& event) override;
    // Closes the candidate list; else the cluster; during a conversion the
    // reading is taken over unconverted instead.
    void Close() override;
    void Draw() override;
    void DrawFocused() override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t GetRedrawMode(uint8_t phase, uint16_t key) override;
    // Empties the keyboard's text.
    void RefreshValue() override;

    virtual void SetAction(const TextBoxContent* content);
    virtual void GetAction(TextBoxContent* content);
    // The candidate list's answer to an event while it is open.
    virtual uint32_t ForwardToCandidateList(const UiEvent& event);
    // Converting: the keyboard's candidate list opens on its reading.
    virtual void OpenCandidateList();
    virtual void RefreshCandidateList();
    // Puts the cluster on top of the menu stack and closes it.
    virtual void CloseCluster();
    // The open candidate list closes (the keyboard keeps converting).
    void CloseCandidateList();

    // The keyboard the sub-view switch shows now, or null.
    TFullKeyboard* GetKeyboard();
    TTextBox* GetTextBox() const { return textBox_; }
    TNominateRotaryRB* GetCandidateList() const { return candidates_; }
    int32_t IsCandidateListOpen() const { return listOpen_; }
    int32_t GetKind() const { return kind_; }

private:
    void DrawCandidateList(void (TView::*draw)());

    TTextBox* textBox_;
    TNominateRotaryRB* candidates_ = nullptr;
    int32_t listOpen_ = 0;
    int32_t kind_;
    int32_t firstEvent_ = 0;
};
