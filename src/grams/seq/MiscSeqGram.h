#pragma once
// The Misc area (3) in the sequence container. The returns to the factory
// settings reset the instrument status and every request but the gram
// sequence; date and language changes redraw the screens; the date parts,
// the clock reading and the power, brightness and back-light settings take
// effect in this container only and start no sequence (the no-sequence
// request (1, 0) replaces the gram sequence).

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/MiscValidGram.h"

#include <cstdint>

class CMiscSeqGram : public CSeqKindGram<CMiscValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    int32_t InitializeSetup() override;             // 0
    int32_t ResetSettings() override;               // 5
    int32_t SetDateMode(uint16_t value) override;   // 8
    int32_t SetYear(int32_t value) override;        // 9
    int32_t SetMonth(int32_t value) override;       // 10
    int32_t SetDay(int32_t value) override;         // 11
    int32_t SetHour(int32_t value) override;        // 12
    int32_t SetMinute(int32_t value) override;      // 13
    int32_t SetSecond(int32_t value) override;      // 14
    int32_t SetDate() override;                     // 15
    int32_t RunFunction17() override;
    int32_t RunFunction18() override;
    int32_t SetLanguage(uint16_t value) override;   // 19
    int32_t SetAlarmSound(uint16_t value) override; // 21
    int32_t SetBatteryPowerSave(uint16_t value) override;   // 23
    int32_t RunFunction25() override;
    int32_t SetAcBrightness(uint16_t value) override;       // 26
    int32_t SetBatteryBrightness(uint16_t value) override;  // 27
    int32_t SetFunction29(uint16_t value) override;
    int32_t SetFunction30(uint16_t value) override;
    int32_t SetBacklightOff(uint16_t value) override;       // 32

private:
    // After a successful return to the factory settings: the instrument
    // status reset and only the gram sequence's request left raised. 0
    // whatever the step answered (the synchronisation container reported
    // any refusal).
    int32_t RestartRequests(int32_t stepResult);
    // The step took effect here; no sequence follows.
    int32_t NoSequence(int32_t stepResult) { return SwitchTo(stepResult, kRequestNoSequence, kAllSequenceTables); }
    int32_t Redraw(int32_t stepResult) { return SwitchTo(stepResult, kRequestDraw, kAllSequenceTables); }
};
