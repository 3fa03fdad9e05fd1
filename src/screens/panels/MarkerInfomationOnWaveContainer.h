#pragma once
// The marker values over the trace's top right corner while the waveform is
// expanded: splice loss, return loss (or reflectance) and, for each section
// between marker points, its loss, distance and loss per distance unit. Rows
// without a value are hidden and the box shrinks to the rows shown; the
// trace shows through. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstdint>
#include <memory>

class CWaveManagementContainer;

inline constexpr int32_t kMarkerInformationEntries = 8;
inline constexpr int32_t kMarkerInformationLabels = 20;

// The label item of entry e0-e7: the marker's values or the current event's;
// e1 is the reflectance item when the reflection level is chosen.
int32_t MarkerInformationItem(int32_t entry, bool reflectionLevel, bool currentEvent);

class CMarkerInfomationOnWaveContainer : public cGTContainer {
public:
    static constexpr int32_t kRowHeight = 18;

    CMarkerInfomationOnWaveContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, CWaveManagementContainer* panel);

    void BuildLabels(int32_t x0, int32_t y0, int32_t width, int32_t height, cGTContainer* parent);
    void ApplyColours();
    void UpdateValueTexts();
    void LayOutRows();
    void AlignRight();
    void SetCaptions(const char* splice, const char* spliceGap, const char* ret, const char* retGap);
    // Drawn only while expanded, outside the fault locator and the alternate
    // layouts, with a free marker point set.
    bool IsDrawable() const;
    void Redraw() override;
    void DrawSectionIcons();
    cGTTitleLabel* GetLabel(int32_t n) const;
    // 0 splice loss, 1 return loss, 2 section 1, 3 section 2.
    bool IsGroupShown(int32_t group) const { return shown_[static_cast<size_t>(group & 3)] != 0; }
    void ShowGroup(int32_t group, bool shown);

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    CWaveManagementContainer* panel_;
    std::array<std::unique_ptr<cGTTitleLabel>, kMarkerInformationLabels> labels20_;
    std::array<uint8_t, 4> shown_{};
};
