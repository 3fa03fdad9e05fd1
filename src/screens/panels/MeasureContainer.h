#pragma once
// The acquisition conditions of the trace in use beside the trace: wavelength,
// distance range, pulse width, averaging, attenuation and index of
// refraction, with the rows the user can change marked. CMeasureContainer is
// one column of six rows; CMeasureContainerWide puts three rows on the left
// and the cursor line, averaging and IOR on the right (no attenuation).

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/DisplayManager.h"
#include "screens/panels/CursorInfomationContainer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class TView;

enum MeasureRow : int32_t {
    kMeasureWavelengthRow,
    kMeasureRangeRow,
    kMeasurePulseRow,
    kMeasureAveragingRow,
    kMeasureAttenuationRow,
    kMeasureIorRow,
    kMeasureRowCount,
};

// The label ids of one row; -1 where the row has no such label.
struct MeasureRowIds {
    int32_t caption;
    int32_t spacer;
    int32_t autoOrIcon;
    int32_t value;
    int32_t unit;
};
using MeasureRowTable = std::array<MeasureRowIds, kMeasureRowCount>;

class CMeasureContainer : public cGTContainer, public cGTMouseListener {
public:
    static constexpr int32_t kLabelCount = 28;

    CMeasureContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                      ColourScheme* scheme, cGTContainer* parent);

    // The labels from the origin (x0, y0); width and height are not used.
    virtual void CreateLabels(int32_t x0, int32_t y0, int32_t width, int32_t height, cGTContainer* parent);
    virtual void UpdateTexts();
    virtual void UpdateValues();
    virtual void UpdateLayout();
    // Stores the height; a row is shown while its value label's y is below it.
    cGTComponent* SetHeight(int32_t height) override;
    void Redraw() override;

    // The listener's operation: the tap handling below.
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;
    // A pointer event in panel coordinates (menu task): opens the row's
    // selector, toggles Auto or PON, or shows the next wavelength's trace,
    // through requests only. 1 when the event is taken.
    virtual int32_t OnPointerEvent(int32_t x, int32_t y, int32_t kind);

    cGTTitleLabel* GetLabel(int32_t id) const;
    // The row's label of one kind (0 caption ... 4 unit); null when absent.
    cGTTitleLabel* GetRowLabel(int32_t row, int32_t part) const;
    bool IsRowShown(int32_t row) const;

protected:
    CMeasureContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                      ColourScheme* scheme, cGTContainer* parent, const MeasureRowTable& rows, bool attenuation);

    // A label at (x, y, width, 30) with the alignment, under the id.
    void AddLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t hAlign);
    // The colour pass: panel fill and frame, then the row rules; `menuRule`
    // adds the multi-fibre function to read-only.
    void ApplyRowColours(bool menuRule);
    // The row decorations of the redraw (after the container's own redraw).
    void DrawRowDecorations();
    // The standard panel's top border; the wide panel's dividing lines.
    virtual void DrawPanelLines();
    uint32_t SchemeWord(SchemeEntry entry) const;
    // The value Acquisition function 20 (21) gets when a tap switches its
    // Auto off: the code of the range (pulse width) in use.
    virtual int32_t RangeAutoOffCode() const;
    virtual int32_t PulseAutoOffCode() const;

    LabelSet* labels_;
    ColourScheme* scheme_;

private:
    // Tap zones (strict comparisons, panel coordinates); none on a hidden row.
    bool InValueZone(int32_t row, int32_t x, int32_t y) const;
    bool InAutoZone(int32_t row, int32_t x, int32_t y) const;
    bool InIconZone(int32_t x, int32_t y) const;
    bool InPonZone(int32_t x, int32_t y) const;
    // Steps 4 to 13 of a tap on an editable panel; 0 when no zone is hit.
    int32_t HandleRowTap(int32_t x, int32_t y);
    void ShowNextWavelengthTrace() const;
    // Anchors the selector one pixel high at the row's value, right to the
    // unit label's right end + 20 (or the value label's), then opens it
    // when `open`.
    void AnchorSelector(TView* selector, int32_t row, bool open) const;

    void SetRowCaption(int32_t row, int32_t item);
    void SetRowValue(int32_t row, int32_t item);
    void UpdateWavelengthIcon();
    void UpdateAveraging();
    void DrawEditMarker(int32_t row);
    void DrawAutoPicture(int32_t row, int32_t setting);
    void DrawPonPicture();

    const MeasureRowTable& rows_;
    bool attenuation_;
    std::array<std::unique_ptr<cGTTitleLabel>, kLabelCount> labelItems_;
};

class CMeasureContainerWide : public CMeasureContainer {
public:
    static constexpr int32_t kCursorPanelId = 25;

    CMeasureContainerWide(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                          ColourScheme* scheme, cGTContainer* parent);

    void CreateLabels(int32_t x0, int32_t y0, int32_t width, int32_t height, cGTContainer* parent) override;
    void UpdateTexts() override;
    void UpdateValues() override;
    void UpdateLayout() override;

    CCursorInfomationContainer* GetCursorPanel() const { return cursor_.get(); }

protected:
    // Leaving Auto sets 500 m and 3 ns.
    int32_t RangeAutoOffCode() const override { return 5; }
    int32_t PulseAutoOffCode() const override { return 3; }

private:
    void DrawPanelLines() override;

    std::unique_ptr<CCursorInfomationContainer> cursor_;
};

// The value and unit parts of a label-set item; a value text shorter than
// its unit (an empty one too) is given whole with an empty unit, never with
// the unit of an earlier reading.
void GetMeasureValueAndUnit(LabelSet& labels, int32_t item, char* value, size_t valueSize, char* unit,
                            size_t unitSize);
// One setting through the display manager's reader.
int32_t ReadMeasureSetting(DisplaySetting setting);
// The distance range (Acquisition function 20), the pulse width (21) set to Auto.
bool IsMeasureRangeAuto();
bool IsMeasurePulseAuto();
// Setting mode 5 (PON) with the range Auto: averaging is fixed.
bool IsMeasureAveragingFixed();
// Whether the panels show the conditions read-only: averaging running, a
// schedule measurement on, the trace processing (Analysis function 56) 1 to 6
// or, with `menuRule`, the multi-fibre function.
bool IsMeasurePanelReadOnly(bool menuRule);
// Not read-only and the setting mode (Acquisition function 15) is not 0.
bool IsMeasurePanelEditable(bool menuRule);
