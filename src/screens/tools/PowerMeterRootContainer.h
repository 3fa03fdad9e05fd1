#pragma once
// The power meter's root screen (id 35): the status bar, the readout or the
// log view (PowerMeter function 98 chooses; exactly one is shown), the
// utility launcher and, in the multi-fibre function, the stored results of
// the current fibre of the multi-fibre project. Display task only; touches
// reach the launcher first, then the root's touch keys.

#include "screens/display/ColourScheme.h"
#include "screens/tools/ToolLauncherRootContainer.h"

#include <cstdint>
#include <memory>

class COpticalPowerContainer;
class COpticalPowerLogPanel;
class CStatusContainer;
class CMulticoreFiber;
class CMulticorePowerMeterData;

class CPowerMeterRootContainer : public CToolLauncherRootContainer {
public:
    CPowerMeterRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);
    ~CPowerMeterRootContainer() override;

    void Redraw() override;
    // The second touch key (function key) lives only in menu function 5.
    bool HasFunctionKeyArea() override;
    // Loads the scheme Display function 32 names, then redraws.
    void OnColourSchemeChanged() override;
    void OnLanguageChanged() override { Redraw(); }
    void OnPeriodicUpdate() override { OnPowerMeterChanged(); }
    // The blink phase flips; the status bar and the launcher redraw.
    void OnPowerMeterChanged() override;
    // The colours at start-up.
    void InitialiseRoot() override;

    void BuildChildren();
    void ApplyColours();
    bool IsLogView() const;
    // The operations the display grams call (virtual: the display-gram
    // tests record them).
    virtual void ApplyLogView();
    virtual void RedrawReadingPanel();
    virtual int32_t UpdateReading();
    bool CheckLogView() const { return IsLogView(); }
    virtual void SetHoldState(uint8_t hold);
    uint8_t GetHoldState() const { return hold_; }
    virtual void SetStatusBlinkOn();
    // Fits the log's level axis to the shown samples; the level step chosen,
    // 0 without a log panel.
    virtual int32_t AutoScaleLogLevel();
    virtual void CentreLogLevelAxis();
    virtual void RebuildLogPlot();
    virtual void CentreLogTimeAxis();
    virtual void ResetLogTimeAxis();

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    COpticalPowerContainer* GetReadingPanel() const { return readingPanel_.get(); }
    COpticalPowerLogPanel* GetLogPanel() const { return logPanel_.get(); }

protected:
    // The fibre record of the multi-fibre trace viewer's current fibre and
    // core; null when the project has none.
    virtual CMulticoreFiber* FindCurrentFibre(int32_t& fibre, int32_t& coreIndex) const;
    // The touch-key pictures (32 x 20 at 760, 466 and 40 x 20 at 690, 466).
    virtual void DrawTouchKeys(bool second);

private:
    void DrawFibreResults();
    void DrawFibreResultRow(int32_t row, const CMulticorePowerMeterData& entry, bool judged);
    void DrawCentred(int32_t left, int32_t width, int32_t y, const char* text, uint32_t colour);
    uint32_t SchemeColour(SchemeEntry entry) const;

    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<COpticalPowerContainer> readingPanel_;
    std::unique_ptr<COpticalPowerLogPanel> logPanel_;
    uint8_t hold_ = 0;
};
