#pragma once
// The Notify area in the menu task's container: what the menus do when a
// measurement, a plug check, a file operation, a print or a report run ends.
// Each handler runs the Valid part of its function first and, unless said
// otherwise, returns its refusal without touching the menus.

#include "grams/valid/NotifyValidGram.h"

#include <cstdint>

class CNotifyMenuGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;

    int32_t OnNotification2(int32_t code) override;
    int32_t OnAverageEnd(int32_t code) override;
    int32_t OnPlugCheckEnd(int32_t code) override;
    // The alert opens when the check reported a result.
    int32_t OnNotification8(const void* checkResult) override;
    int32_t OnNotification9(int32_t code) override;
    int32_t OnNotification10(int32_t code) override;
    int32_t OnNotification11(int32_t code) override;
    int32_t OnAutoEventSearchEnd(int32_t code) override;
    // End of a file operation: bit 54 cleared except while averaging runs.
    int32_t OnNotification20() override;
    int32_t OnNotification21() override;
    int32_t OnNotification22() override;
    int32_t OnNotification23() override;
    // Report and file-save questions; bits 37 and 53 cleared in every case. 0.
    int32_t OnNotification25(int32_t code) override;
    int32_t OnNotification26(uint16_t index) override;
    // Bit 54 cleared also when the base part fails.
    int32_t OnNotification27() override;
    int32_t OnNotification28(uint16_t index) override;
    int32_t OnNotification29(uint16_t index) override;
    int32_t OnNotification31() override;
    int32_t OnNotification33(int32_t code) override;
    int32_t OnNotification37() override;
    int32_t OnNotification40(int32_t code) override;
    int32_t OnNotification41(int32_t code) override;
    int32_t OnNotification42(int32_t code) override;
    int32_t OnNotification43(int32_t code) override;
    int32_t OnNotification81(int32_t code) override;
    int32_t OnNotification82(int32_t code) override;
    int32_t OnNotification100(int32_t code) override;
    int32_t OnNotification111(int32_t code) override;
    int32_t OnNotification112(int32_t code) override;
    int32_t OnNotification115(int32_t code) override;
    int32_t OnNotification120(int32_t code) override;
    int32_t OnNotification121(int32_t code) override;
    int32_t OnNotification125(uint16_t code) override;
    int32_t OnNotification127(int32_t code) override;

    // The menus after a measurement; 1 while averaging still runs, else 0.
    int32_t RestoreMenuAfterMeasurement();

    // Alert answers (0 OK, 1 Cancel), on the menu task.
    static void OnFiberInUseAnswer(uint16_t answer);
    static void OnFiberConnectionAnswer(uint16_t answer);
    static void OnMissingImageAnswer(uint16_t answer);
    // The answer to a pending file operation: 1 gives up, 0 continues.
    static void PostMenuReturnRequest(uint16_t answer);

protected:
    // The Valid handler of a Notify function (the base slot where the Valid
    // gram has none).
    virtual int32_t RunValidPart(uint16_t function, int32_t code);

private:
    void ClearStartRequest() const;
    void ShowCode(int32_t code) const;
    uint16_t Read(int32_t area, uint32_t function) const;
    void ApplyColourScheme() const;
    void RunPrintEndSteps() const;
    // The measurement-menu close of Notify functions 6 and 9.
    void CloseMeasurementMenus(bool stopped) const;
    void CheckPlug(int32_t code);
};

