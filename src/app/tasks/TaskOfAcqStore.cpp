// The hand-over of a finished measurement into the trace in use.

#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "fileio/SorSupParams.h"
#include "fileio/translate/TranslateIdentity.h"
#include "params/Gram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"
#include "platform/values/CodeTables.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"
#include "trace/SystemInformation.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr char kAcqStoreModel[] = "KM5510";
constexpr char kAcqStoreDefaultLanguage[] = "EN";
constexpr int32_t kAcqStoreExtraListSize = 6;
constexpr size_t kAcqStoreModuleSerialSize = 11;

} // namespace

int16_t CTaskOfAcq::ReadTemperature(TemperatureReader reader)
{
    // The driver answers -1 until it has a value; a driver that never has one
    // must not hold the semaphore for ever.
    for (int32_t attempt = 0; attempt < kTemperatureAttempts; ++attempt) {
        int32_t value = 0;
        if (reader(&value) != -1) {
            return static_cast<int16_t>(value / 1000);
        }
        Sleep(kTemperatureRetryMs);
    }
    return kNoTemperature;
}

void CTaskOfAcq::WriteFileParameters()
{
    IWaveformViewer* viewer = container_->GetCurrentWaveformViewer();
    CSystemInformation* record = viewer != nullptr ? viewer->GetSystemInformation() : nullptr;
    if (record == nullptr) {
        return;
    }
    char language[3] = {};
    CMiscBaseGram* misc = container_->GetMiscGram();
    if (misc == nullptr || !lumidoc::values::GetLanguageAbbreviation(misc->GetLanguage(), language, sizeof language)) {
        std::snprintf(language, sizeof language, "%s", kAcqStoreDefaultLanguage);
    }
    record->SetLanguageCode(language);
    record->SetSupplierName(kSorMakerCompanyName);
    record->SetMainframeId(kAcqStoreModel);
    record->SetMainframeSerialNumber(GetSystemManager().GetSerial());

    // The identity is over a kilobyte: keep it off the task stack.
    auto identity = std::make_unique<translate_identity::InstrumentIdentity>();
    translate_identity::ReadInstrumentIdentity(*container_, *identity);
    record->SetOpticalModuleId(identity->unitName);
    char moduleSerial[kAcqStoreModuleSerialSize] = {};
    if (CCalibrateOTDRBaseGram* calibrate = container_->GetCalibrateOTDRGram()) {
        calibrate->GetSerialNumber(moduleSerial, sizeof moduleSerial);
    }
    record->SetOpticalModuleSerialNumber(moduleSerial);
    record->SetSoftwareRevision(identity->firmwareVersion);
    record->SetSystemCode(1);
    const uint32_t config = GetInstrumentStatus().GetConfigCode();
    char version[16] = {};
    std::snprintf(version, sizeof version, "%d.%01d", static_cast<int>((config >> 4) & 0xFu),
                  static_cast<int>(config & 0xFu));
    record->SetSystemTextA(version);
    record->SetSystemTextB(identity->secondVersion);
    record->SetSystemTextC(identity->parts[0]);
    record->SetSystemTextD(identity->parts[1]);
    record->SetSystemTextE(identity->parts[2]);
    record->SetSystemTextF(identity->parts[3]);
    record->SetSystemTextG(identity->optionText);
}

int32_t CTaskOfAcq::StoreMeasuredTrace()
{
    if (GetInstrumentStatus().IsAnalysisPending()) {
        Sleep(10);
        ++skipCount_;
        UserLogTrace(24, static_cast<int32_t>(skipCount_));
        return 1;
    }
    UserLogTrace(24, 0);
    cSemaphore& guard = GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore);
    guard.Wait(-1);
    CIdleAcqEngine* engine = GetEngine();
    int32_t count = 0;
    const uint16_t* points = nullptr;
    int32_t furtherValue = 0;
    if (!engine->GetTraceData(count, points) || !engine->GetTraceValue(furtherValue) || points == nullptr) {
        guard.Signal();
        return 0;
    }
    IWaveform* trace = container_ ? container_->GetCurrentWaveform() : nullptr;
    if (trace != nullptr) {
        AcqRunParameters run;
        engine->CopyRunParameters(run);
        trace->SetWavelength(run.wavelength);
        trace->SetAcquisitionRange(run.range);
        trace->SetPulseWidth(run.pulseWidth);
        trace->SetSamplingInterval(run.samplingInterval);
        trace->SetAverageCount(run.averageCount);
        trace->SetAveragingTime(run.averagingTime);
        trace->SetAcquisitionMode(run.acquisitionMode);
        trace->SetAcquisitionOffset(run.acquisitionOffset);
        trace->SetDataPointCount(count);
        trace->SetDataPoints(0, count, points);
        trace->SetExtraValueA(engine->GetRunResultWord1());
        trace->SetExtraValueB(engine->GetRunResultWord2());
        trace->SetExtraValueC(engine->GetRunResultWord3());
        trace->SetExtraIndex(furtherValue);
        trace->SetDateTime(engine->GetRunTimeStamp());

        trace->SetExtraShortA(ReadTemperature(internalTemperature_ != nullptr ? internalTemperature_
                                                                              : &FuncDrvReadTemperature));
        trace->SetExtraShortB(ReadTemperature(secondTemperature_ != nullptr ? secondTemperature_
                                                                            : &PowerManagerReadTemperature));

        AcqSubMeasurement parts[CIdleAcqEngine::kMaxSubMeasurements];
        const int32_t present = std::clamp(engine->GetSubMeasurements(parts), 0, CIdleAcqEngine::kMaxSubMeasurements);
        int32_t list[kAcqStoreExtraListSize] = {};
        int32_t listed = 0;
        for (int32_t i = 0; i < present && listed < kAcqStoreExtraListSize; ++i) {
            if (parts[i].count != 0) {
                list[listed++] = parts[i].baseValue + parts[i].count;
            }
        }
        trace->SetExtraListCount(listed);
        trace->SetExtraList(list);
    }
    if (container_) {
        WriteFileParameters();
    }
    guard.Signal();
    DisplayRefreshPending.store(1);
    return 1;
}
