#pragma once
// The file name and twelve rows of acquisition and event-search settings of
// the event-list screen. The variants for one trace and for merged traces
// differ only in their row table of label items.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstdint>
#include <memory>

class CAutoSearchInfomationContainer : public cGTContainer {
public:
    static constexpr int32_t kRowCount = 12;
    static constexpr int32_t kTitleCaptionId = 0;
    static constexpr int32_t kTitleSeparatorId = 1;
    static constexpr int32_t kFileNameId = 2;
    static constexpr int32_t kFirstRowId = 4;
    static constexpr int32_t kAveragingRow = 4;
    static constexpr int32_t kTotalReflectanceRow = 10;
    using RowTable = std::array<int32_t, kRowCount>;

    CAutoSearchInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);

    void SetRowTable(const RowTable& table) { rowTable_ = table; }
    const RowTable& GetRowTable() const { return rowTable_; }
    // The title labels and rows at their fixed places in the parent (the
    // other arguments are not used).
    void CreateLabels(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    void ApplyColours();
    void UpdateCaptions();
    // Row 4 follows the averaging unit; the file name and every row's value.
    void UpdateValues();
    void Redraw() override;

    cGTTitleLabel* GetTitleLabel(int32_t id) const;
    cGTLumpLabelSet* GetRow(int32_t row) const;

private:
    void SetRowValue(int32_t row);

    LabelSet* labels_;
    ColourScheme* scheme_;
    RowTable rowTable_{};
    std::array<std::unique_ptr<cGTTitleLabel>, 3> titles_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kRowCount> rows_;
};

class CNormalAutoSearchInfomationContainer : public CAutoSearchInfomationContainer {
public:
    CNormalAutoSearchInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                         LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
};

class CMergeAutoSearchInfomationContainer : public CAutoSearchInfomationContainer {
public:
    CMergeAutoSearchInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                        LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
};
