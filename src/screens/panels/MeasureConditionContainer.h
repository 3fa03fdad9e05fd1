#pragma once
// The page of the measurement-condition screen: file name, label and date
// of the trace in use, then its acquisition conditions, analysis conditions,
// event-search thresholds and event-search results under four headings,
// each row a caption, " : ", a value and its unit. Every text is recomputed
// from the settings and the trace in use at each redraw.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// One row of the page: its origin in the page and its label-set item.
struct MeasureConditionRow {
    int32_t x;
    int32_t y;
    int32_t item;
};
inline constexpr int32_t kMeasureConditionRowCount = 20;
inline constexpr int32_t kMeasureConditionHeadingCount = 4;

// A heading: its rectangle in the page and its message.
struct MeasureConditionHeading {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t message;
};

extern const std::array<MeasureConditionHeading, kMeasureConditionHeadingCount> MeasureConditionHeadingTable;
extern const std::array<MeasureConditionRow, kMeasureConditionRowCount> MeasureConditionRowTable;

class CMeasureConditionContainer : public cGTContainer {
public:
    static constexpr int32_t kNoticeId = 4;
    static constexpr int32_t kFirstRowId = 5;
    static constexpr int32_t kAverageRow = 9;

    CMeasureConditionContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                               ColourScheme* scheme, cGTContainer* parent);

    // The headings, the notice and the twenty rows, once (the rectangle is
    // not used: the tables place them).
    void CreateLabels(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    void ApplyColours();
    void UpdateTexts();
    // While the page is shown: UpdateTexts, then the container's redraw.
    void Redraw() override;
    // The local measurement time of the trace in use in the date format of
    // Misc function 8; empty without a trace or a time.
    void FormatMeasuredDate(char* buffer, size_t size) const;

    cGTTitleLabel* GetHeading(int32_t index) const;
    cGTTitleLabel* GetNotice() const { return notice_.get(); }
    cGTLumpLabelSet* GetRow(int32_t row) const;
    // The label-set item the average row shows now (8 or 9).
    int32_t GetAverageItem() const { return averageItem_; }

private:
    void SetRowTexts(int32_t row, const char* caption, const char* value, const char* unit);
    void UpdateAverageRow();

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTTitleLabel>, kMeasureConditionHeadingCount> headings_;
    std::unique_ptr<cGTTitleLabel> notice_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kMeasureConditionRowCount> rows_;
    int32_t averageItem_;
};
