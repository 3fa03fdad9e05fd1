#include "app/state/TraceSlotBackup.h"

#include "analysis/record/OtdrFactory.h"
#include "params/areas/GramText.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/MiscInformation.h"

#include <cstring>

namespace {

using SlotValues = TraceSlotBackupValues;

// A label text and its field in the record, by offset.
struct SlotLabelText {
    size_t offset;
    const char* (CMiscInformation::*get)() const;
    bool (CMiscInformation::*set)(const char*);
};

constexpr SlotLabelText kSlotLabelTexts[] = {
    {offsetof(SlotValues, operatorName), &CMiscInformation::GetOperator, &CMiscInformation::SetOperator},
    {offsetof(SlotValues, company), &CMiscInformation::GetMakerText, &CMiscInformation::SetMakerText},
    {offsetof(SlotValues, cableId), &CMiscInformation::GetCableId, &CMiscInformation::SetCableId},
    {offsetof(SlotValues, fiberId), &CMiscInformation::GetFiberId, &CMiscInformation::SetFiberId},
    {offsetof(SlotValues, originatingLocation), &CMiscInformation::GetOriginatingLocation,
     &CMiscInformation::SetOriginatingLocation},
    {offsetof(SlotValues, terminatingLocation), &CMiscInformation::GetTerminatingLocation,
     &CMiscInformation::SetTerminatingLocation},
    {offsetof(SlotValues, cableCode), &CMiscInformation::GetCableCode, &CMiscInformation::SetCableCode},
    {offsetof(SlotValues, comment), &CMiscInformation::GetComment, &CMiscInformation::SetComment},
    {offsetof(SlotValues, label), &CMiscInformation::GetMakerText2, &CMiscInformation::SetMakerText2},
};

char* SlotTextField(SlotValues& values, const SlotLabelText& text)
{
    return reinterpret_cast<char*>(&values) + text.offset;
}

const char* SlotTextField(const SlotValues& values, const SlotLabelText& text)
{
    return reinterpret_cast<const char*>(&values) + text.offset;
}

// The acquisition flags A to G in record order.
struct SlotAcquisitionFlag {
    uint8_t (CAcquisitionParameter::*get)() const;
    bool (CAcquisitionParameter::*set)(int32_t);
};

constexpr SlotAcquisitionFlag kSlotAcquisitionFlags[SlotValues::kFlagCount] = {
    {&CAcquisitionParameter::GetFlagA, &CAcquisitionParameter::SetFlagA},
    {&CAcquisitionParameter::GetFlagB, &CAcquisitionParameter::SetFlagB},
    {&CAcquisitionParameter::GetFlagC, &CAcquisitionParameter::SetFlagC},
    {&CAcquisitionParameter::GetFlagD, &CAcquisitionParameter::SetFlagD},
    {&CAcquisitionParameter::GetFlagE, &CAcquisitionParameter::SetFlagE},
    {&CAcquisitionParameter::GetFlagF, &CAcquisitionParameter::SetFlagF},
    {&CAcquisitionParameter::GetFlagG, &CAcquisitionParameter::SetFlagG},
};

void SaveSlotValues(const IWaveformViewer& viewer, SlotValues& values)
{
    if (const IAutoSearchAdapter* adapter = viewer.GetAutoSearchAdapter()) {
        values.spliceLoss = adapter->GetSpliceLossThreshold();
        values.returnLoss = adapter->GetReturnLossThreshold();
        values.splitterLoss = adapter->GetSplitterLossThreshold();
        values.splitterSearch = adapter->GetFixedMaximumFlag() != 0 ? 1 : 0;
    }
    if (const IEventList* events = viewer.GetEventList()) {
        values.failEventDetection = events->GetOptionFlag() ? 1 : 0;
        values.failSpliceLoss = events->GetSpliceLossThreshold();
        values.failReturnLoss = events->GetReturnLossThreshold();
        values.failSplitterLoss = events->GetSplitterLossThreshold();
        values.failReflectiveLoss = events->GetReflectiveLossThreshold();
    }
    if (const IWaveform* trace = viewer.GetWaveform()) {
        values.backscatterCoefficient = trace->GetBackscatterCoefficient();
        values.groupIndex = trace->GetGroupIndex();
        values.acquisitionRange = trace->GetAcquisitionRange();
        values.pulseWidth = trace->GetPulseWidth();
    }
    if (const CAcquisitionParameter* conditions = viewer.GetAcquisitionParameter()) {
        values.settingCode = conditions->GetSettingCode();
        values.searchValue = conditions->GetSearchValue();
        values.measurementMode = conditions->GetMeasurementMode();
        values.averagingUnit = conditions->GetAveragingUnit();
        values.averageCountCode = conditions->GetAverageCountCode();
        values.averagingTimeCode = conditions->GetAveragingTimeCode();
        for (size_t i = 0; i < SlotValues::kFlagCount; ++i) {
            values.flags[i] = (conditions->*kSlotAcquisitionFlags[i].get)();
        }
    }
    if (const CMiscInformation* labels = viewer.GetMiscInformation()) {
        values.fiberTypeCode = labels->GetFiberTypeCode();
        values.currentDataCode = labels->GetCurrentDataCode();
        values.makerNumber = labels->GetMakerNumber();
        values.itemIndex = labels->GetItemIndex();
        values.makerCode = labels->GetMakerCode();
        values.itemCount = labels->GetItemCount();
        for (const SlotLabelText& text : kSlotLabelTexts) {
            CopyGramText(SlotTextField(values, text), SlotValues::kTextSize, (labels->*text.get)(), SlotValues::kTextSize);
        }
    }
}

// Through the objects' own setters, so a value they refuse leaves the
// default the linking gave.
void RestoreSlotValues(const SlotValues& values, IWaveformViewer& viewer)
{
    if (IAutoSearchAdapter* adapter = viewer.GetAutoSearchAdapter()) {
        adapter->SetSpliceLossThreshold(values.spliceLoss);
        adapter->SetReturnLossThreshold(values.returnLoss);
        adapter->SetSplitterLossThreshold(values.splitterLoss);
        adapter->SetFixedMaximumFlag(values.splitterSearch != 0 ? 1 : 0);
    }
    if (IEventList* events = viewer.GetEventList()) {
        events->SetOptionFlag(values.failEventDetection != 0);
        events->SetSpliceLossThreshold(values.failSpliceLoss);
        events->SetReturnLossThreshold(values.failReturnLoss);
        events->SetSplitterLossThreshold(values.failSplitterLoss);
        events->SetReflectiveLossThreshold(values.failReflectiveLoss);
    }
    if (IWaveform* trace = viewer.GetWaveform()) {
        trace->SetBackscatterCoefficient(values.backscatterCoefficient);
        trace->SetGroupIndex(values.groupIndex);
        trace->SetAcquisitionRange(values.acquisitionRange);
        trace->SetPulseWidth(values.pulseWidth);
    }
    if (CAcquisitionParameter* conditions = viewer.GetAcquisitionParameter()) {
        conditions->SetSettingCode(values.settingCode);
        conditions->SetSearchValue(values.searchValue);
        conditions->SetMeasurementMode(values.measurementMode);
        conditions->SetAveragingUnit(values.averagingUnit);
        conditions->SetAverageCountCode(values.averageCountCode);
        conditions->SetAveragingTimeCode(values.averagingTimeCode);
        for (size_t i = 0; i < SlotValues::kFlagCount; ++i) {
            (conditions->*kSlotAcquisitionFlags[i].set)(values.flags[i]);
        }
    }
    if (CMiscInformation* labels = viewer.GetMiscInformation()) {
        labels->SetFiberTypeCode(values.fiberTypeCode);
        labels->SetCurrentDataCode(values.currentDataCode);
        labels->SetMakerNumber(values.makerNumber);
        labels->SetMakerCode(values.makerCode);
        // The count first: setting it resets the index.
        labels->SetItemCount(values.itemCount);
        labels->SetItemIndex(values.itemIndex);
        for (const SlotLabelText& text : kSlotLabelTexts) {
            (labels->*text.set)(SlotTextField(values, text));
        }
    }
}

TraceSlotBackupRecord ReadSlotRecord(const uint8_t* bytes)
{
    TraceSlotBackupRecord record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

} // namespace

void CTraceSlotBackup::SaveBackupRecord(uint8_t* record) const
{
    TraceSlotBackupRecord values{};
    for (size_t n = 0; n < TraceSlotBackupRecord::kSlotCount; ++n) {
        if (const IWaveformViewer* viewer = record_.GetTraceSlot(static_cast<int32_t>(n))) {
            SaveSlotValues(*viewer, values.slots[n]);
        }
    }
    std::memcpy(record, &values, sizeof values);
}

bool CTraceSlotBackup::CheckBackupRecord(const uint8_t* record) const
{
    const TraceSlotBackupRecord values = ReadSlotRecord(record);
    for (const SlotValues& slot : values.slots) {
        for (const SlotLabelText& text : kSlotLabelTexts) {
            if (strnlen(SlotTextField(slot, text), SlotValues::kTextSize) == SlotValues::kTextSize) {
                return false;
            }
        }
    }
    return true;
}

void CTraceSlotBackup::RestoreBackupRecord(const uint8_t* record)
{
    staged_ = ReadSlotRecord(record);
    hasStaged_ = true;
}

bool CTraceSlotBackup::ApplyRestored()
{
    if (!hasStaged_) {
        return false;
    }
    hasStaged_ = false;
    for (size_t n = 0; n < TraceSlotBackupRecord::kSlotCount; ++n) {
        if (IWaveformViewer* viewer = record_.GetTraceSlot(static_cast<int32_t>(n))) {
            RestoreSlotValues(staged_.slots[n], *viewer);
        }
    }
    return true;
}

CTraceSlotBackup& GetTraceSlotBackup()
{
    static CTraceSlotBackup backup(GetApplicationRecord());
    return backup;
}
