#pragma once
// The settings the eight trace slots of the application record hold (event
// search thresholds and the splitter search, the fail-event judgement of the
// event list, fibre constants, acquisition conditions and labels) as
// one settings-backup record. The record itself holds pointers and every
// start links it afresh, so a restore only stages the values; the start-up
// applies them once the record is linked and set to the unit's defaults.

#include "app/state/BackupRecordObject.h"

#include <cstddef>
#include <cstdint>

class COtdrFactory;

// One slot's values; texts are terminated within their field.
struct TraceSlotBackupValues {
    static constexpr size_t kTextSize = 40;
    static constexpr size_t kFlagCount = 7;

    int32_t spliceLoss;
    int32_t returnLoss;
    int32_t splitterLoss;
    int32_t backscatterCoefficient;
    int32_t groupIndex;
    int32_t acquisitionRange;
    int32_t pulseWidth;
    int32_t settingCode;
    int32_t searchValue;
    int32_t measurementMode;
    int32_t averagingUnit;
    int32_t averageCountCode;
    int32_t averagingTimeCode;
    int32_t fiberTypeCode;
    int32_t currentDataCode;
    int32_t makerNumber;
    int32_t itemIndex;
    int16_t makerCode;
    int16_t itemCount;
    uint8_t flags[kFlagCount]; // acquisition flags A to G
    uint8_t splitterSearch;    // the search adapter's fixed-maximum flag (ANALysis:SPLitter:STATe)
    char operatorName[kTextSize];
    char company[kTextSize];
    char cableId[kTextSize];
    char fiberId[kTextSize];
    char originatingLocation[kTextSize];
    char terminatingLocation[kTextSize];
    char cableCode[kTextSize];
    char comment[kTextSize];
    char label[kTextSize];
    // The event list's fail-event judgement: detection on, then the splice,
    // return, splitter and reflective loss thresholds.
    int32_t failEventDetection;
    int32_t failSpliceLoss;
    int32_t failReturnLoss;
    int32_t failSplitterLoss;
    int32_t failReflectiveLoss;
};
static_assert(sizeof(TraceSlotBackupValues) == 460);
static_assert(offsetof(TraceSlotBackupValues, averagingTimeCode) == 48);
static_assert(offsetof(TraceSlotBackupValues, makerCode) == 68);
static_assert(offsetof(TraceSlotBackupValues, flags) == 72);
static_assert(offsetof(TraceSlotBackupValues, operatorName) == 80);
static_assert(offsetof(TraceSlotBackupValues, splitterSearch) == 79);
static_assert(offsetof(TraceSlotBackupValues, label) == 400);
static_assert(offsetof(TraceSlotBackupValues, failEventDetection) == 440);
static_assert(offsetof(TraceSlotBackupValues, failReflectiveLoss) == 456);

struct TraceSlotBackupRecord {
    static constexpr size_t kSlotCount = 8;
    TraceSlotBackupValues slots[kSlotCount];
};
static_assert(sizeof(TraceSlotBackupRecord) == 3680);
static_assert(offsetof(TraceSlotBackupRecord, slots[1]) == 460);

class CTraceSlotBackup final : public IBackupRecordObject {
public:
    explicit CTraceSlotBackup(COtdrFactory& record) : record_(record) {}

    uint32_t GetBackupRecordSize() const override { return sizeof(TraceSlotBackupRecord); }
    void SaveBackupRecord(uint8_t* record) const override;
    bool CheckBackupRecord(const uint8_t* record) const override;
    // Stages the values for ApplyRestored.
    void RestoreBackupRecord(const uint8_t* record) override;

    // Writes the staged values into the linked slots, once; false when no
    // restore staged any.
    bool ApplyRestored();

private:
    COtdrFactory& record_;
    TraceSlotBackupRecord staged_{};
    bool hasStaged_ = false;
};

// The backup of the run's application record.
CTraceSlotBackup& GetTraceSlotBackup();
