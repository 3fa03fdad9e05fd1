#pragma once
// The IP test screen (id 44): the status bar and the IP test panel with the
// destination address and the ping counters. The counts come from the
// IP-test task's ping manager through the readers start-up installs.
// Display task only.

#include "screens/display/SchemedRootContainer.h"

#include <cstdint>
#include <memory>

class CIPTestContainer;
class CStatusContainer;

// The ping manager's counts; a reader not installed reads 0.
struct IPTestPingCounters {
    uint32_t (*sent)() = nullptr;
    uint32_t (*received)() = nullptr;
};
void SetIPTestPingCounters(const IPTestPingCounters& counters);

class CIPTestRootContainer : public CSchemedRootContainer {
public:
    CIPTestRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                         ColourScheme* scheme, cGTContainer* parent);
    ~CIPTestRootContainer() override;

    void BuildChildren();
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }
    virtual void SetResultText(const char* address);
    // Sent, received, lost and loss (percent, truncated; 100 without a sent
    // packet) into the counter texts.
    virtual void UpdateCounters();
    virtual void ResetCounters();

    void OnLanguageChanged() override { Redraw(); }
    // The status bar's blink phase flips, then the whole screen redraws.
    void OnToolStateChanged() override;
    // Only the status bar redraws.
    void OnPowerMeterChanged() override;

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CIPTestContainer* GetPanel() const { return panel_.get(); }

private:
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CIPTestContainer> panel_;
};
