#pragma once
// What the instrument application is doing at the moment: 64 numbered status
// bits in two words (bit n is bit n % 32 of word n / 32) plus a few flags and
// codes. Every task, gram, screen and remote command tests and sets it, so
// every field is atomic and bits change with fetch_or / fetch_and: two tasks
// changing different bits of one word never lose each other's change.
// Bits 0 to 15 are mirrored into the remote-control status registers.

#include <atomic>
#include <cstdint>

// Receives bits 0 to 15 of word 0 after every bit change (the other bits of
// the argument are clear). The remote-control core installs its status update
// here; without a hook nothing is mirrored.
using RemoteStatusHook = int32_t (*)(uint32_t word);
void SetRemoteStatusHook(RemoteStatusHook hook);

class CInstrumentStatus {
public:
    constexpr CInstrumentStatus() = default;
    CInstrumentStatus(const CInstrumentStatus&) = delete;
    CInstrumentStatus& operator=(const CInstrumentStatus&) = delete;

    // ---- Generic bit operations (bit numbers 0 to 63; others are ignored) ----
    bool TestBit(uint32_t bit) const;
    // Change one bit, then mirror bits 0 to 15 to the remote registers.
    void SetBit(uint32_t bit);
    void ClearBit(uint32_t bit);
    void WriteBit(uint32_t bit, bool value);

    // Clears both status words, the deferred-alert and file-access flags and
    // sets the operation-end alarm flag; the acquisition bytes, calibration
    // mode and configuration code stay. The remote registers are not updated.
    void Reset();

    // ---- Named bits; setters of bits 0 to 6 and 37 log a trace point ----
    bool IsRealtimeRunning() const { return TestBit(0); }
    void SetRealtimeRunning(bool on) { WriteLogged(0, 7, on); }
    bool IsAveragingRunning() const { return TestBit(1); }
    void SetAveragingRunning(bool on) { WriteLogged(1, 8, on); }
    void SetFileAccessBusy(bool on) { WriteLogged(2, 9, on); }
    bool IsEventSearchRunning() const { return TestBit(3); }
    void SetEventSearchRunning(bool on) { WriteLogged(3, 11, on); }
    bool IsFiberInUseCheckRunning() const { return TestBit(4); }
    void SetFiberInUseCheckRunning(bool on) { WriteLogged(4, 13, on); }
    bool IsPlugCheckRunning() const { return TestBit(5); }
    void SetPlugCheckRunning(bool on) { WriteLogged(5, 14, on); }
    bool IsAutoRangeRunning() const { return TestBit(6); }
    void SetAutoRangeRunning(bool on) { WriteLogged(6, 12, on); }
    bool IsBit7Set() const { return TestBit(7); }
    void SetBit7(bool on) { WriteBit(7, on); }
    bool IsOpticalPowerMeterRunning() const { return TestBit(8); }
    void SetOpticalPowerMeterRunning(bool on) { WriteBit(8, on); }
    bool IsOpticalPowerMeterZeroSet() const { return TestBit(9); }
    void SetOpticalPowerMeterZeroSet(bool on) { WriteBit(9, on); }
    bool IsBit10Set() const { return TestBit(10); }
    void SetBit10(bool on) { WriteBit(10, on); }
    // Bit 11: some light-source output is on (bit 39 or bit 40).
    void UpdateLightSourceOn();
    bool IsPrinting() const { return TestBit(12); }
    void SetPrinting(bool on) { WriteBit(12, on); }
    bool IsBit13Set() const { return TestBit(13); }
    void SetBit13(bool on) { WriteBit(13, on); }
    bool IsWarmUpRunning() const { return TestBit(14); }
    void SetWarmUpRunning(bool on) { WriteBit(14, on); }
    void SetBit15(bool on) { WriteBit(15, on); }
    bool IsOpmRunning() const { return TestBit(16); }
    void SetOpmRunning(bool on) { WriteBit(16, on); }
    bool IsOpmZeroSet() const { return TestBit(17); }
    void SetOpmZeroSet(bool on) { WriteBit(17, on); }
    void SetBit18(bool on) { WriteBit(18, on); }
    bool IsBit32Set() const { return TestBit(32); }
    void SetBit32(bool on) { WriteBit(32, on); }
    bool IsBit33Set() const { return TestBit(33); }
    bool IsSelfTestRunning() const { return TestBit(34); }
    void SetSelfTestRunning(bool on) { WriteBit(34, on); }
    bool IsBit35Set() const { return TestBit(35); }
    void SetBit35(bool on) { WriteBit(35, on); }
    bool IsFilePrinting() const { return TestBit(36); }
    void SetFilePrinting(bool on) { WriteBit(36, on); }
    bool IsBit37Set() const { return TestBit(37); }
    void SetBit37(bool on) { WriteLogged(37, 10, on); }
    bool IsAnalysisPending() const { return TestBit(38); }
    void SetAnalysisPending(bool on) { WriteBit(38, on); }
    bool IsOpticalLightSourceOn() const { return TestBit(39); }
    void SetOpticalLightSourceOn(bool on);
    bool IsVisibleLightSourceOn() const { return TestBit(40); }
    void SetVisibleLightSourceOn(bool on);
    bool IsMdocAnalysisHold() const { return TestBit(41); }
    void SetMdocAnalysisHold(bool on) { WriteBit(41, on); }
    // At most one of the multi-fibre states 42, 50 and 51 is set: setting one
    // clears the other two; clearing one touches only its own bit.
    bool IsMultiFiberState1() const { return TestBit(42); }
    void SetMultiFiberState1(bool on) { WriteExclusive(42, 50, 51, on); }
    bool IsOpticalPowerMeterLogging() const { return TestBit(43); }
    void SetOpticalPowerMeterLogging(bool on) { WriteBit(43, on); }
    bool IsBit44Set() const { return TestBit(44); }
    void SetBit44(bool on) { WriteBit(44, on); }
    bool IsNetworkBusy() const { return TestBit(45); }
    void SetNetworkBusy(bool on) { WriteBit(45, on); }
    bool IsFiberScopeActive() const { return TestBit(46); }
    void SetFiberScopeActive(bool on) { WriteBit(46, on); }
    bool IsLightSourceBusy() const { return TestBit(47); }
    void SetLightSourceBusy(bool on) { WriteBit(47, on); }
    bool IsFileListUpdating() const { return TestBit(49); }
    void SetFileListUpdating(bool on) { WriteBit(49, on); }
    bool IsMultiFiberState2() const { return TestBit(50); }
    void SetMultiFiberState2(bool on) { WriteExclusive(50, 42, 51, on); }
    bool IsMultiFiberState3() const { return TestBit(51); }
    void SetMultiFiberState3(bool on) { WriteExclusive(51, 42, 50, on); }
    bool IsScheduleMeasurement() const { return TestBit(52); }
    void SetScheduleMeasurement(bool on) { WriteBit(52, on); }
    bool IsBit53Set() const { return TestBit(53); }
    void SetBit53(bool on) { WriteBit(53, on); }
    // Bit 54 is what the PC shell polls to learn that a report run has ended.
    bool IsFileOperationPending() const { return TestBit(54); }
    // Wakes the report-job waiters (ReportJobSignal.h); a clear of a set bit
    // counts as the end of a file operation.
    void SetFileOperationPending(bool on);
    // Bit 2 (file access busy) or bit 54.
    bool IsFileAccessOrOperationPending() const { return TestBit(2) || TestBit(54); }

    // ---- Flags and codes ----
    void SetAcqRequestA(uint8_t value) { acqRequestA_.store(value); }
    uint8_t GetAcqRequestA() const { return acqRequestA_.load(); }
    void SetAcqRequestB(uint8_t value) { acqRequestB_.store(value); }
    uint8_t GetAcqRequestB() const { return acqRequestB_.load(); }
    // Keeps the low 16 bits.
    void SetCalibrationMode(int32_t mode) { calibrationMode_.store(static_cast<uint16_t>(mode)); }
    uint16_t GetCalibrationMode() const { return calibrationMode_.load(); }
    void SetConfigCode(uint32_t code) { configCode_.store(code); }
    uint32_t GetConfigCode() const { return configCode_.load(); }
    void SetOperationEndAlarm(uint8_t value) { operationEndAlarm_.store(value); }
    uint8_t GetOperationEndAlarm() const { return operationEndAlarm_.load(); }
    void SetDeferredAlert(uint8_t value) { deferredAlert_.store(value); }
    uint8_t GetDeferredAlert() const { return deferredAlert_.load(); }
    void SetFileAccessFlag(uint8_t value) { fileAccessFlag_.store(value); }
    uint8_t GetFileAccessFlag() const { return fileAccessFlag_.load(); }

    static const char* GetVersionText();

private:
    void WriteLogged(uint32_t bit, int32_t category, bool on);
    void WriteExclusive(uint32_t bit, uint32_t partner1, uint32_t partner2, bool on);
    void MirrorToRemote(uint32_t word0) const;

    std::atomic<uint8_t> acqRequestA_{0};
    std::atomic<uint8_t> acqRequestB_{0};
    std::atomic<uint32_t> words_[2]{};
    std::atomic<uint16_t> calibrationMode_{0};
    std::atomic<uint32_t> configCode_{0};
    std::atomic<uint8_t> operationEndAlarm_{0};
    std::atomic<uint8_t> deferredAlert_{0};
    std::atomic<uint8_t> fileAccessFlag_{0};
};

// The process's one status object; it exists for the whole process.
CInstrumentStatus& GetInstrumentStatus();
