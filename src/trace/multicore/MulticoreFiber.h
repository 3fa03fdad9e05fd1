#pragma once
// One entry of a multicore project: one core of one fibre number, with a
// trace per wavelength, the end-face inspection, three power-meter readings
// and a label. Walks over the traces use the project's wavelength count.

#include "trace/multicore/MulticoreFiberRecords.h"
#include "trace/multicore/MulticoreFiberTrace.h"

#include <array>
#include <cstdint>

class CMulticoreFiberProjectDataBase;

class CMulticoreFiber {
public:
    static constexpr int32_t kTraceCount = 4;
    static constexpr int32_t kPowerMeterCount = 3;

    void Initialise();
    CMulticoreFiberTrace* GetTrace(int32_t n); // 0 .. 3, else null
    const CMulticoreFiberTrace* GetTrace(int32_t n) const;
    CMulticoreFiberInspecProbe* GetInspecProbe() { return &inspection_; }
    CMulticorePowerMeterData* GetPowerMeterData(int32_t n); // 0 .. 2, else null
    CMulticoreLabelData* GetLabelData() { return &label_; }
    // Data flag 0 on the traces in use.
    void ClearTraceData();
    bool IsFullyMeasured() const;
    // Traces in use whose data are stored; 0 means the fibre has no data.
    int32_t CountStoredTraces() const;
    // 1 also clears the traces' data flags.
    bool SetMeasured(int32_t flag);
    uint8_t GetMeasured() const { return values_.measured; }
    // 2 when a trace in use fails, 1 when all pass, else 0.
    int32_t GetJudgement() const;
    bool SetGroupNumber(int32_t group); // 0 .. 9
    int32_t GetGroupNumber() const { return values_.group; }
    uint64_t GetLatestDateTime() const;
    // Compares the settings that decide a measurement over the first count traces.
    bool HasDifferentSettings(int32_t count, const CMulticoreFiber* other) const;
    int32_t CountPowerMeterReadings() const;
    void CopySettingsFrom(const CMulticoreFiber* other);
    // Trace b takes trace a's acquisition and analysis settings.
    bool CopyTraceSettings(int32_t a, int32_t b);
    void SetProjectDataBase(const CMulticoreFiberProjectDataBase* database) { database_ = database; }
    void Backup();
    void Restore();

private:
    struct Values {
        uint8_t measured = 0;
        int32_t group = 0;
        int32_t extraA = 0;
        int32_t extraB = 0;
    };

    // Traces in use: the project's wavelength count, at most four.
    int32_t TracesInUse() const;

    const CMulticoreFiberProjectDataBase* database_ = nullptr;
    Values values_;
    Values backup_;
    std::array<CMulticoreFiberTrace, kTraceCount> traces_{};
    CMulticoreFiberInspecProbe inspection_;
    std::array<CMulticorePowerMeterData, kPowerMeterCount> powerMeters_{};
    CMulticoreLabelData label_;
};
