/*
 * Sends each setting through its area step and then down one of three routes: RestartRequests,
 * Redraw or NoSequence. The step is evaluated as the argument, so the new setting is in place
 * before the requests change. Some steps come from the Valid gram and others straight from the
 * base gram, so the class named in each call matters.
 */
#include "grams/seq/MiscSeqGram.h"

#include "platform/status/InstrumentStatus.h"

// After a refused step neither the status nor the requests are touched. After a successful one the
// clear must come before the raise, because it removes the gram sequence's request as well.
int32_t CMiscSeqGram::RestartRequests(int32_t stepResult)
{
    if (stepResult == 0) {
        GetInstrumentStatus().Reset();
        ClearRequest(0, kAllSequenceTables);
        RaiseRequest(kGramSequenceRequest, kAllSequenceTables);
    }
    return 0;
}

int32_t CMiscSeqGram::InitializeSetup() { return RestartRequests(CMiscValidGram::InitializeSetup()); }
int32_t CMiscSeqGram::ResetSettings() { return RestartRequests(CMiscValidGram::ResetSettings()); }

int32_t CMiscSeqGram::SetDateMode(uint16_t value) { return Redraw(CMiscBaseGram::SetDateMode(value)); }
int32_t CMiscSeqGram::SetDate() { return Redraw(CMiscValidGram::SetDate()); }
int32_t CMiscSeqGram::SetLanguage(uint16_t value) { return Redraw(CMiscValidGram::SetLanguage(value)); }

int32_t CMiscSeqGram::RunFunction18()
{
    // The result of Redraw is dropped and 0 returned, unlike SetLanguage, which passes it on;
    // RunFunction25 does the same.
    Redraw(CMiscBaseGram::RunFunction18());
    return 0;
}

int32_t CMiscSeqGram::RunFunction25()
{
    Redraw(CMiscBaseGram::RunFunction25());
    return 0;
}

// The date parts go through the Valid step, and the answer of SwitchTo goes back to the caller.
int32_t CMiscSeqGram::SetYear(int32_t value) { return NoSequence(CMiscValidGram::SetYear(value)); }
int32_t CMiscSeqGram::SetMonth(int32_t value) { return NoSequence(CMiscValidGram::SetMonth(value)); }
int32_t CMiscSeqGram::SetDay(int32_t value) { return NoSequence(CMiscValidGram::SetDay(value)); }
int32_t CMiscSeqGram::SetHour(int32_t value) { return NoSequence(CMiscValidGram::SetHour(value)); }
int32_t CMiscSeqGram::SetMinute(int32_t value) { return NoSequence(CMiscValidGram::SetMinute(value)); }
int32_t CMiscSeqGram::SetSecond(int32_t value) { return NoSequence(CMiscValidGram::SetSecond(value)); }
int32_t CMiscSeqGram::SetAlarmSound(uint16_t value) { return NoSequence(CMiscValidGram::SetAlarmSound(value)); }

// From here on the steps are the base gram's, so nothing the Valid gram adds to them would run.
int32_t CMiscSeqGram::RunFunction17() { return NoSequence(CMiscBaseGram::RunFunction17()); }

int32_t CMiscSeqGram::SetBatteryPowerSave(uint16_t value)
{
    return NoSequence(CMiscBaseGram::SetBatteryPowerSave(value));
}

int32_t CMiscSeqGram::SetAcBrightness(uint16_t value) { return NoSequence(CMiscBaseGram::SetAcBrightness(value)); }

int32_t CMiscSeqGram::SetBatteryBrightness(uint16_t value)
{
    return NoSequence(CMiscBaseGram::SetBatteryBrightness(value));
}

int32_t CMiscSeqGram::SetFunction29(uint16_t value) { return NoSequence(CMiscBaseGram::SetFunction29(value)); }
int32_t CMiscSeqGram::SetFunction30(uint16_t value) { return NoSequence(CMiscBaseGram::SetFunction30(value)); }
int32_t CMiscSeqGram::SetBacklightOff(uint16_t value) { return NoSequence(CMiscBaseGram::SetBacklightOff(value)); }
