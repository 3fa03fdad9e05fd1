#pragma once
// One cell of the multi-fibre grid: the fibre (or core) number in a framed
// label, a bar as long as the share of the project's wavelengths measured and
// coloured by the fibre's judgement, two corner marks for the end-face and
// power-meter results, and a focus frame on the current cell. The cell's own
// fill is always transparent. Display task.

#include "gfx/toolkit/GTLabel.h"
#include "screens/display/StatusSwitcherContainer.h"

#include <cstddef>
#include <cstdint>

class ColourScheme;

class CMultiFiberListCellContainer : public CStatusSwitcherContainer {
public:
    // Judgement and mark states.
    static constexpr uint8_t kStateNone = 0;
    static constexpr uint8_t kStateNoJudgement = 1;
    static constexpr uint8_t kStatePass = 2;
    static constexpr uint8_t kStateFail = 3;
    static constexpr uint8_t kStateOther = 4;
    static constexpr int32_t kLabelWidth = 40;
    static constexpr size_t kTextSize = 16;

    CMultiFiberListCellContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                 cGTContainer* parent);

    // The fill stays transparent on the cell and its label, whatever is asked.
    void SetFillColour(uint32_t colour) override;
    void SetFillColourRef(GtColourRef reference) override;
    cGTComponent* SetWidth(int32_t width) override;
    cGTComponent* SetHeight(int32_t height) override;
    // Frame ValueOutline on the cell and its label, label fill LabelFill.
    void ApplyColours(const ColourScheme* scheme);

    void SetNumberText(const char* text);
    const char* GetNumberText() const { return label_.GetText(); }
    void SetJudgementState(uint8_t state) { judgement_ = state; }
    uint8_t GetJudgementState() const { return judgement_; }
    void SetMeasuredPercent(int32_t percent) { percent_ = percent; }
    int32_t GetMeasuredPercent() const { return percent_; }
    void SetFirstMark(uint8_t state) { firstMark_ = state; }
    uint8_t GetFirstMark() const { return firstMark_; }
    void SetSecondMark(uint8_t state) { secondMark_ = state; }
    uint8_t GetSecondMark() const { return secondMark_; }
    void SetNotMeasured(uint8_t flag) { notMeasured_ = flag; }
    uint8_t GetNotMeasured() const { return notMeasured_; }
    // The focus byte the grid sets on its current cell.
    void SetSelected(uint8_t selected) { selected_ = selected; }
    uint8_t IsSelected() const { return selected_; }
    // The cell the switcher chose while the active flag is clear.
    void SetChosen(bool chosen) { chosen_ = chosen; }

    // The bar's colour word for a judgement state; transparent for none.
    static uint32_t BarColour(uint8_t state);
    // The bar's width in pixels (x 0 to width x percent / 100 - 1), 0 for
    // no bar.
    int32_t BarWidth() const;
    // The label text's colour word.
    uint32_t TextColour() const;

    void Redraw() override;

private:
    const ColourScheme* scheme_ = nullptr;
    cGTTitleLabel label_;
    uint8_t judgement_ = kStateNone;
    int32_t percent_ = 0;
    uint8_t firstMark_ = kStateNone;
    uint8_t secondMark_ = kStateNone;
    uint8_t notMeasured_ = 1;
    uint8_t selected_ = 0;
    bool chosen_ = false;
};
