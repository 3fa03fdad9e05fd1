#pragma once
// The Acquisition area (9) in the sequence container: which measurement
// sequence a start, stop or check step leads to. A measurement start first
// chooses its preparations (fibre-in-use check, plug check, auto range); a
// cold unit runs the warm-up acquisition instead of the requested one.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/AcquisitionValidGram.h"

#include <cstdint>

class CAcquisitionSeqGram : public CSeqKindGram<CAcquisitionValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // The message id of "Fiber In Use Alarm  Error 1".
    static constexpr uint16_t kFiberInUseAlarm = 516;
    // "Operation is stopped outside of operating environmental conditions".
    static constexpr int32_t kOutsideOperatingConditions = 521;

    // The area's own status word, tested by function 13 (written by whoever
    // reports a fibre-in-use alarm to this container).
    uint16_t GetOwnStatus() const { return ownStatus_; }
    void SetOwnStatus(uint16_t status) { ownStatus_ = status; }
    // The start/stop key record: the check result a fibre-in-use check end
    // (Notify 8) handed over, kept as the full pointer; never dereferenced here.
    const void* GetStartStopKeyRecord() const { return startStopKeyRecord_; }
    void SetStartStopKeyRecord(const void* checkResult) { startStopKeyRecord_ = checkResult; }

    // The preparations of a measurement start; each is false while the real
    // time measurement is requested (1:18).
    bool WantsFiberInUseCheck();
    bool WantsPlugCheck();
    bool WantsAutoRange();

    int32_t StartAveraging() override;   // 1
    int32_t StopAveraging() override;    // 2
    int32_t RunFunction3() override;
    int32_t StartRealtime() override;    // 4
    int32_t StopRealtime() override;     // 5
    int32_t RunFunction6() override;
    int32_t StartAutoRange() override;   // 8
    int32_t RunFunction9() override;
    int32_t RunFunction10(uint16_t value) override;
    int32_t RunFunction12() override;
    int32_t RunFunction13(uint16_t value) override;
    int32_t SetFunction68(uint16_t value) override;
    int32_t RunFunction91(uint16_t value) override;
    int32_t RunFunction103(uint16_t value) override;

private:
    // Raises the preparation requests that are wanted, in order.
    void RaisePreparations();
    // The averaging requests after the preparations: real time off, average on.
    void RequestAveraging();
    // Every request of every table cleared and the acquisition error end
    // raised (a failed check step).
    void EndWithAcquisitionError();
    // A cold unit: the warm-up acquisition instead of the measurement, with
    // the measurement's running bit (real time or averaging) and the
    // acquisition request flags cleared and, for a multi-wavelength start,
    // its request withdrawn.
    void StartWarmUp(bool realtime, bool multiWavelength);
    // Functions 1 and 91 on a cold unit: refused with 521 during a schedule
    // measurement (acquisition error end), else the warm-up; true when cold.
    bool TemperatureStepStops(bool multiWavelength, int32_t& result);
    bool RealTimeRequested();

    uint16_t ownStatus_ = 0;
    const void* startStopKeyRecord_ = nullptr;
};
