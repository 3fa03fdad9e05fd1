#pragma once
// The acquisition and analysis settings of one multicore fibre trace, each
// with a backup copy for a cancelled edit.

#include "trace/model/AcquisitionValues.h"
#include "trace/model/AnalysisPointValues.h"

#include <cstdint>

class CMulticoreFiberAcquisitionParameter : public CAcquisitionValues {
public:
    void Initialise() { SetDefaults(); }
    void CopyFrom(const CMulticoreFiberAcquisitionParameter& other) { CopyValuesFrom(other); }
    void Backup() { backup_ = *this; }
    void Restore() { static_cast<CAcquisitionValues&>(*this) = backup_; }

private:
    CAcquisitionValues backup_;
};

// Values of the analysis settings after the point values: the event-table
// method, the search thresholds of the analysis adapter and the event
// table's pass/fail thresholds, with their rules.
struct MulticoreAnalysisValues {
    int32_t eventTableMethod = 1;
    int32_t searchSplice = 100;
    int32_t searchReturnLoss = 70000;
    int32_t searchEndOfFiber = 3000;
    int32_t searchSplitter = 3000;
    uint8_t fixedMaximum = 0;
    uint8_t optionFlag = 0;
    int32_t passSplice = 1000;
    int32_t passReturnLoss = 40000;
    int32_t passSplitter = 20000;
    int32_t passSection = 1000;
    int32_t passTotal = 10000;
    int32_t passReflective = 1000;
};

class CMulticoreFiberAnalysisParameter : public CAnalysisPointValues {
public:
    void Initialise();

    // Values 1 to 5 (group index to free-marker method) come from the base.
    bool SetEventTableMethod(int32_t method); // 0 or 1
    int32_t GetEventTableMethod() const { return values_.eventTableMethod; }
    bool SetSearchSpliceLossThreshold(int32_t milliDb);
    int32_t GetSearchSpliceLossThreshold() const { return values_.searchSplice; }
    bool SetSearchReturnLossThreshold(int32_t milliDb);
    int32_t GetSearchReturnLossThreshold() const { return values_.searchReturnLoss; }
    bool SetSearchEndOfFiberThreshold(int32_t milliDb);
    int32_t GetSearchEndOfFiberThreshold() const { return values_.searchEndOfFiber; }
    bool SetSearchSplitterLossThreshold(int32_t milliDb);
    int32_t GetSearchSplitterLossThreshold() const { return values_.searchSplitter; }
    uint8_t GetFixedMaximumFlag() const { return values_.fixedMaximum; }
    bool SetFixedMaximumFlag(int32_t flag);
    uint8_t GetOptionFlag() const { return values_.optionFlag; }
    bool SetOptionFlag(int32_t flag);
    bool SetSpliceLossThreshold(int32_t milliDb);
    int32_t GetSpliceLossThreshold() const { return values_.passSplice; }
    bool SetReturnLossThreshold(int32_t milliDb);
    int32_t GetReturnLossThreshold() const { return values_.passReturnLoss; }
    bool SetSplitterLossThreshold(int32_t milliDb);
    int32_t GetSplitterLossThreshold() const { return values_.passSplitter; }
    bool SetSectionLossThreshold(int32_t milliDb);
    int32_t GetSectionLossThreshold() const { return values_.passSection; }
    bool SetTotalLossThreshold(int32_t milliDb);
    int32_t GetTotalLossThreshold() const { return values_.passTotal; }
    bool SetReflectiveLossThreshold(int32_t milliDb);
    int32_t GetReflectiveLossThreshold() const { return values_.passReflective; }

    // The other record's values are valid already: copied as they are, so
    // that the point flag survives whatever this record's point index was.
    void CopyFrom(const CMulticoreFiberAnalysisParameter& other);
    void Backup();
    void Restore();

private:
    MulticoreAnalysisValues values_;
    CAnalysisPointValues pointBackup_;
    MulticoreAnalysisValues backup_;
};
