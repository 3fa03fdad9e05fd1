#pragma once
// The launcher's power-meter (OPM) and power-checker (OPC) panels: the
// reading in digits and as a range bar with its scale ends, and in the full
// layout detail rows that open the menu layer's selectors for the tool's
// settings. CUtilPowerPanel draws and routes both; the two subclasses name
// where each reads its values and what each row does.

#include "gfx/toolkit/GTLabel.h"
#include "screens/display/ColourScheme.h"
#include "screens/tools/OpticalPowerRangeBarContainer.h"
#include "screens/tools/OpticalPowerValueContainer.h"
#include "screens/tools/UtilToolPanel.h"

#include <cstdint>

// The values one redraw shows.
struct UtilPowerReading {
    int32_t value;
    uint16_t unit;
    int32_t reference;
    int32_t maximum;
    int32_t minimum;
    int32_t upper;
    int32_t lower;
};

class CUtilPowerPanel : public CUtilDetailToolPanel {
public:
    void Redraw() override;
    void ApplyLayout(bool full) override;

    COpticalPowerValueContainer& GetValuePanel() { return value_; }
    COpticalPowerRangeBarContainer& GetRangeBar() { return rangeBar_; }
    cGTTitleLabel& GetLeftScaleLabel() { return leftScale_; }
    cGTTitleLabel& GetRightScaleLabel() { return rightScale_; }

protected:
    // Style 2 for OPM, 1 for OPC; the height with details shown.
    CUtilPowerPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                    ColourScheme* scheme, cGTContainer* parent, SchemeEntry backgroundWord, int32_t style,
                    int32_t detailHeight);

    virtual const char* Title() const = 0;
    virtual UtilPowerReading ReadPower() const = 0;
    // Label-set items of the right and left scale ends.
    virtual int32_t RightScaleItem() const = 0;
    virtual int32_t LeftScaleItem() const = 0;
    // What the panel draws after the scale labels, and the detail rows.
    virtual void DrawExtras() {}
    virtual void DrawDetails() = 0;
    // The stop of the tool, by the close box.
    virtual void StopTool() = 0;
    // A release on a detail row (details shown).
    virtual void OnDetailRelease(int32_t x, int32_t y) = 0;
    void OnRelease(int32_t x, int32_t y) override;
    void DrawScaleLabel(cGTTitleLabel& label, int32_t item);

private:
    COpticalPowerValueContainer value_;
    COpticalPowerRangeBarContainer rangeBar_;
    cGTTitleLabel leftScale_;
    cGTTitleLabel rightScale_;
};

class CUtilOpmPanel : public CUtilPowerPanel {
public:
    CUtilOpmPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                  ColourScheme* scheme, cGTContainer* parent);

protected:
    const char* Title() const override { return "OPM"; }
    UtilPowerReading ReadPower() const override;
    int32_t RightScaleItem() const override { return 120; }
    int32_t LeftScaleItem() const override { return 121; }
    void DrawExtras() override;
    void DrawDetails() override;
    void StopTool() override;
    void OnDetailRelease(int32_t x, int32_t y) override;

private:
    // The wavelength line's text: the code's name, or "%4dnm".
    void FormatWavelength(char* buffer, size_t size) const;
};

class CUtilOpcPanel : public CUtilPowerPanel {
public:
    CUtilOpcPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                  ColourScheme* scheme, cGTContainer* parent);

protected:
    const char* Title() const override { return "OPC"; }
    UtilPowerReading ReadPower() const override;
    int32_t RightScaleItem() const override { return 94; }
    int32_t LeftScaleItem() const override { return 95; }
    void DrawDetails() override;
    void StopTool() override;
    void OnDetailRelease(int32_t x, int32_t y) override;
};
