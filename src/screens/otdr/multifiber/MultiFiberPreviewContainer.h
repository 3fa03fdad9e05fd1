#pragma once
// The multi-fibre screen's preview of the selected fibre (and core): file
// name or label, the project's wavelengths with their judgement icons, range
// and pulse width, the measurement date, the end-face picture, up to three
// power readings, two result boxes and the wave preview. Every redraw reads
// the record anew. Display task; its touch runs on the menu task.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CGram;
class CMulticoreFiber;
class CMultiFiberPreviewWaveContainer;

class CMultiFiberPreviewContainer : public cGTContainer, public cGTMouseListener {
public:
    static constexpr int32_t kWaveId = 1;
    static constexpr int32_t kReadings = 3;

    CMultiFiberPreviewContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                ColourScheme* scheme, cGTContainer* parent);
    ~CMultiFiberPreviewContainer() override;

    void SetSettings(CGram* settings) { settings_ = settings; }
    // Creates the wave preview.
    void Build();
    // Fill PreviewFill, frame Outline, then the wave preview's colours.
    void RefreshColours();
    void Redraw() override;
    // A press on the mode icon sends MultiFiber function 61 = 0.
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    // "%.2f" and the unit's text of a power reading already converted for
    // display (value / 1000); units outside 0-7 give the empty text.
    static void FormatPowerText(int32_t value, uint16_t unit, char* buffer, size_t size);
    CMultiFiberPreviewWaveContainer* GetWave() const { return wave_.get(); }

protected:
    // The record of the trace record's current fibre and core; null for none.
    CMulticoreFiber* CurrentEntry() const;
    int32_t WavelengthCount() const;

private:
    uint32_t SchemeWord(SchemeEntry entry) const;
    void DrawTitle(CMulticoreFiber* entry);
    void DrawWavelengthRows(CMulticoreFiber* entry, bool judgementOn);
    void DrawRangeRows(CMulticoreFiber* entry);
    void DrawDate(CMulticoreFiber* entry);
    void DrawPicture(CMulticoreFiber* entry);
    void DrawReadings(CMulticoreFiber* entry, bool judgementOn);
    void DrawSeparators();
    void DrawResultBoxes(CMulticoreFiber* entry);
    void DrawResultBox(int32_t x, int32_t y, int32_t judgement);

    LabelSet* labels_;
    ColourScheme* scheme_;
    CGram* settings_ = nullptr;
    std::unique_ptr<CMultiFiberPreviewWaveContainer> wave_;
};
