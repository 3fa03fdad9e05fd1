#pragma once
// The display kind's Notify gram: the end of a measurement, a search, a file
// operation, a print or a tool run puts the status bar and the notices back,
// steps the screens back and redraws the root that shows the result (the
// OTDR, multi-fibre, schedule, IP-test, fibre-scope and stored-readings
// screens).

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/NotifyValidGram.h"
#include "params/areas/MenuFunction.h"

#include <cstdint>

class CNotifyDisplayGram : public CDisplayKindGram<CNotifyValidGram> {
public:
    explicit CNotifyDisplayGram(CGram* owner) : CDisplayKindGram<CNotifyValidGram>(owner) {}

    int32_t OnNotification2(int32_t value) override;
    int32_t OnNotification3(int32_t value) override;
    // Averaging ended.
    int32_t OnAverageEnd(int32_t value) override;
    int32_t OnPlugCheckEnd(int32_t value) override;
    int32_t OnNotification8(const void* data) override;
    int32_t OnNotification9(int32_t value) override;
    int32_t OnNotification10(int32_t value) override;
    int32_t OnNotification11(int32_t value) override;
    int32_t OnAutoEventSearchEnd(int32_t value) override; // 12
    int32_t OnNotification20() override;
    int32_t OnNotification21() override;
    // File load ended.
    int32_t OnNotification22() override;
    int32_t OnNotification23() override;
    int32_t OnNotification25(int32_t value) override;
    int32_t OnNotification26(uint16_t index) override;
    int32_t OnNotification27() override;
    int32_t OnNotification28(uint16_t index) override;
    int32_t OnNotification29(uint16_t index) override;
    int32_t OnNotification32(int32_t value) override;
    int32_t OnNotification33(int32_t value) override;
    int32_t OnNotification37() override;
    // Print ended.
    int32_t OnNotification43(int32_t value) override;
    int32_t OnNotification70(int32_t value) override;
    int32_t OnNotification71(int32_t value) override;
    // IP test.
    int32_t OnNotification76(uint16_t value) override;
    int32_t OnNotification100(int32_t value) override; // warm-up ended
    int32_t OnNotification113(int32_t value) override;
    int32_t OnNotification115(int32_t value) override;
    int32_t OnNotification120(int32_t value) override;
    int32_t OnNotification121(int32_t value) override;
    // A refresh, then function 124's reaction.
    int32_t RunFunction123() override;
    int32_t OnNotification124() override;
    int32_t OnNotification127(int32_t value) override;

private:
    uint16_t ReadWord(int32_t area, uint16_t function) const { return ReadDisplayWord(GetOwner(), area, function); }
    uint16_t MenuFunction() const { return ReadWord(kAreaMenu, MenuFunction::InstrumentFunction); }
    bool IsRemoteMode() const { return ReadWord(kAreaMenu, MenuFunction::RemoteMode) != 0; }
    int32_t StepBackView();
    // Status mode 0, then the OTDR root's event.
    int32_t IdleThenOtdrEvent(int32_t result, void (CRedrawingContainer::*event)());
    // Averaging ended in the multi-trace view: the traces compared and the
    // last merged event made the current one here and in the analysis
    // task's container.
    void SelectLastMergedEvent(CDisplayManager& manager);
};
