#pragma once
// An invisible control that stands for one of several child controls and
// forwards every operation to the one a setting selects at the moment of the
// call, so a change of the setting shows at the next event or draw.

#include "widgets/core/View.h"
#include "widgets/core/WidgetRequests.h"

#include <cstdint>

struct SwitchRecord {
    TControl* const* children;
    uint8_t* selection;       // the selection byte
    GramFunctionKey key;      // area -1: the selection byte chooses
    uint8_t (*selector)();    // stores its answer into the selection byte, or null
};

class TSwitcher : public TControl {
public:
    // The owner is the screen-wide base window.
    explicit TSwitcher(SwitchRecord* record, TWindow* baseWindow = nullptr);

    // Runs the selector, then the child chosen by the key or the selection byte.
    TControl* GetActiveChild();
    void UpdateSelection();

    uint32_t HandleEvent(const UiEvent& event) override;
    bool RequestClose() override;
    void Open(uint32_t argument) override;
    void Execute() override;
    void OnAlertAnswer(uint16_t answer, uint16_t alertKind) override;
    void Cancel() override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Close() override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    const char* GetValueText() override;
    intptr_t GetSelectedItemText() override;
    int32_t QueryValue() override;
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    void RefreshValue() override;
    void ApplyValueRecord(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3) override;
    int32_t SetText(const char* text) override;
    TControl* GetFocusedControl() override;
    int32_t GetCurrentIndex() override;
    void SetParent(TView* cluster) override;
    GramFunctionKey* GetGramRequest() override;
    void SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex) override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t IsEnabled() override;
    int32_t Contains(const TView* view) override;
    int32_t GetStopMark() override;
    void ShowSelected() override;
    int32_t AcceptsRotary() override;

    SwitchRecord* GetRecord() const { return descriptor_; }

private:
    SwitchRecord* descriptor_;
};
