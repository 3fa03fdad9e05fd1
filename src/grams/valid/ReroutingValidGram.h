#pragma once
// The Valid gram of the Rerouting area (23): the rerouting project as the
// rerouting data manager and trace record hold it. Several getters read the
// manager instead of the block, the fibre, core and group values derive one
// another (rules 1 to 3 below), the three list-column tables end at the
// mark 11, and a change of the shown phase reaches the Analysis area's trace
// number. Every kind of the area derives from it.
//
// Rule 1: function 6 reads function 29 + 1, or 10 while 29 is 0.
// Rule 2 (after every set of 40 or 46): 29 := 0 while 46 is 0, else 40 - 1
//   for 40 in 2..10, else 0.
// Rule 3 (set of 28 with v): while 29 is 0, 5 := v / 6 rounded up; then
//   0 := 27, 1 := 0 and the base setter stores v. A stored 29 sets 28 again.

#include "params/areas/ReroutingBaseGram.h"

#include <cstdint>

class CReroutingDataManager;
class CReroutingWaveformViewer;

class CReroutingValidGram : public CReroutingBaseGram {
public:
    using CReroutingBaseGram::CReroutingBaseGram;

    // The end mark of a list-column table and its last index.
    static constexpr uint16_t kColumnEnd = 11;
    static constexpr uint16_t kLastColumnIndex = 7;
    static constexpr int32_t kColumnRefused = 1;
    static constexpr uint16_t kNoCurrentIndex = 255;

    // The area from the manager: 0 from the first fibre, the multicore
    // record's core to 0, 28 and 29 from the manager (rules 3 and 2).
    int32_t SyncFromManager();
    // Further manager values: the traces of a phase, the last fibre number.
    int32_t GetPhaseTraceCount();
    int32_t GetLastFiberNumber();

    int32_t GetFunction0() override;   // the trace record's fibre
    int32_t GetFunction1() override;   // the trace record's core
    int32_t SetFunction5(uint16_t value) override;
    uint16_t GetFunction6() override;
    int32_t SetFunction7(uint16_t value) override;
    uint16_t GetFunction12() override;
    int32_t RunFunction13() override;
    int32_t RunFunction14() override;
    uint16_t GetFunction17() override; // the trace record's phase
    int32_t SetFunction18(uint16_t value) override;
    int32_t SetFunction19(uint16_t value) override;
    uint16_t GetFunction20() override;
    uint16_t GetFunction21() override;
    int32_t GetFunction22() override;
    int32_t SetFunction23(uint16_t value) override;
    uint16_t GetFunction23() override { return GetFunction17(); }
    uint16_t GetFunction24() override { return 0; }
    uint16_t GetFunction25() override;
    int32_t GetFirstFiberNumber() override;  // 27
    int32_t SetFiberCount(int32_t value) override; // 28: rule 3
    int32_t GetFiberCount() override;        // 28
    int32_t SetFunction29(uint16_t value) override;
    uint16_t GetFunction29() override;
    uint16_t GetFunction36() override;
    int32_t SetFunction38(uint16_t value) override;
    int32_t SetFunction40(int32_t value) override;
    int32_t GetFunction40() override;
    int32_t GetFunction41() override;
    uint16_t GetFunction42() override;
    uint16_t GetFunction43() override;
    uint16_t GetFunction44() override;
    uint16_t GetFunction45() override;
    int32_t SetFunction46(uint16_t value) override;
    uint16_t GetFunction46() override;
    int32_t GetFunction47() override;
    // 51, 52, 53: tables 0, 1 and 2 of the manager's list columns, index 0..7
    // (the base's slot names count the tables from the other end).
    int32_t SetColumnEntry2(uint16_t index, uint16_t value) override { return SetColumnEntry(0, index, value); }
    uint16_t GetColumnEntry2(uint16_t index) override { return GetColumnEntry(0, index); }
    int32_t SetColumnEntry1(uint16_t index, uint16_t value) override { return SetColumnEntry(1, index, value); }
    uint16_t GetColumnEntry1(uint16_t index) override { return GetColumnEntry(1, index); }
    int32_t SetColumnEntry0(uint16_t index, uint16_t value) override { return SetColumnEntry(2, index, value); }
    uint16_t GetColumnEntry0(uint16_t index) override { return GetColumnEntry(2, index); }

private:
    CReroutingDataManager* Manager() const;
    CReroutingWaveformViewer* TraceRecord() const;
    // 11 when the index or a lower one of the table holds the end mark; an
    // index beyond 7 reads 11.
    uint16_t GetColumnEntry(int32_t table, uint16_t index);
    // Stores the value at the index (an index beyond 7 is refused with 1);
    // the end mark fills every later index too.
    int32_t SetColumnEntry(int32_t table, uint16_t index, uint16_t value);
    void ApplyFunction40();
    // Analysis function 55 := 1 when the shown phase (17) is not 0, else 0;
    // without a Rerouting gram in the container, noGram.
    void SelectAnalysisTrace(uint16_t noGram);
    // After a stored 23 or 38: the phase shown (17) and the Analysis trace
    // number of it.
    int32_t ShowPhase(int32_t stored, uint16_t value);
};

// Registers the Rerouting Valid gram for every kind of the area and its ROM
// gram for the ROM kind.
void RegisterReroutingValidGram();
