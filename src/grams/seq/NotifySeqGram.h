#pragma once
// The Notify area (7) in the sequence container: after the Valid part of a
// notification, the sequence that follows a finished step (the averaging
// end's search and save, a plug-check failure's error end, the next file
// print, the next power-meter or light-source step). "File flags off" clears
// the file-access busy bit and the file-access byte flag.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/NotifyValidGram.h"

#include <cstdint>

class CNotifySeqGram : public CSeqKindGram<CNotifyValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // The plug-check error id.
    static constexpr int32_t kPlugCheckError = 510;
    // "No paper."
    static constexpr int32_t kNoPaper = 753;

    int32_t OnNotification0(int32_t value) override;
    int32_t OnNotification1(int32_t value) override;
    int32_t OnNotification3(int32_t value) override;
    int32_t OnNotification4(int32_t value) override;
    int32_t OnAverageEnd(int32_t value) override;
    int32_t OnPlugCheckEnd(int32_t value) override;
    int32_t OnAutoRangeEnd(int32_t value) override;
    int32_t OnNotification8(const void* checkResult) override;
    int32_t OnNotification9(int32_t value) override;
    int32_t OnNotification11(int32_t value) override;
    int32_t OnAutoEventSearchEnd(int32_t value) override;
    int32_t OnNotification20() override;
    int32_t OnNotification21() override;
    int32_t OnNotification22() override;
    int32_t OnNotification23() override;
    int32_t OnNotification24() override;
    int32_t OnNotification25(int32_t value) override;
    int32_t OnNotification26(uint16_t index) override;
    int32_t OnNotification30() override;
    int32_t OnNotification33(int32_t value) override;
    int32_t OnNotification40(int32_t result) override;
    int32_t OnNotification41(int32_t value) override;
    int32_t OnNotification43(int32_t value) override;
    int32_t OnNotification70(int32_t value) override;
    int32_t OnNotification71(int32_t value) override;
    int32_t OnNotification76(uint16_t value) override;
    int32_t OnNotification100(int32_t value) override;
    int32_t OnNotification110(int32_t value) override;
    int32_t OnNotification111(int32_t value) override;
    int32_t OnNotification120(int32_t value) override;
    int32_t OnNotification121(int32_t value) override;
    int32_t OnNotification122() override;
    int32_t RunFunction123() override;
    int32_t OnNotification127(int32_t value) override;
    int32_t OnNotification132() override;

private:
    // Clears file access busy and the file-access byte flag.
    static void FileFlagsOff();
    // FileFlagsOff when the Valid result is 0; passes it on.
    static int32_t FileFlagsOffAfter(int32_t validResult);
    bool IsRemote() const;
    // Another averaging of this measurement follows the one that ended.
    bool MeasurementGoesOn();
    // The power monitor restarts after a print in the optical power checker.
    void RestartPowerMonitor();
    // The auto-save sequence ends: the analysis runs next.
    void SwitchAutoSaveToAnalysis();
};
