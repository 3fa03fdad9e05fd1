// The hand-over of a finished measurement into the trace in use.

#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "fileio/sor/SorSupParams.h"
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
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr char kAcqStoreDefaultLanguage[] = "EN";
constexpr int32_t kAcqStoreExtraListSize = 6;
constexpr size_t kAcqStoreModuleSerialSize = 11;
// The viewer lays a measured trace out in column mode 1 (a plain maximum per
// column).
constexpr uint32_t kAcqStoreColumnMode = 1;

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
    record->SetMainframeId(kSorMakerModelName);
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
    viewer->SetDrawMode(kAcqStoreColumnMode);
}

void CTaskOfAcq::FillMeasuredTrace(const CAcqContext& engine, IWaveform& trace, int32_t count, const uint16_t* points,
                                   const MeasuredTemperatures& temperatures)
{
    RunParameters run;
    engine.GetRunParameters(run);
    trace.SetWavelength(lumidoc::values::WavelengthIndexToNm(run.wavelength));
    trace.SetAcquisitionRange(lumidoc::values::DistanceRangeCodeToDistance(run.range));
    trace.SetPulseWidth(run.pulseWidth);
    trace.SetSamplingInterval(lumidoc::values::ResolutionToSpacing(run.samplingCode));
    trace.SetAcquisitionMode(run.measurementKind);
    trace.SetAcquisitionOffset(run.offset);
    trace.SetAverageCount(engine.GetAveragedCount());
    trace.SetAveragingTime(engine.GetElapsedSeconds());
    trace.SetLevelLimit(engine.GetLevelLimit());
    int32_t noise = 0;
    engine.GetNoiseLevel(noise);
    trace.SetAnalysisLevel(noise);
    trace.SetDataPointCount(count);
    trace.SetDataPoints(0, count, points);
    int64_t stamp = 0;
    engine.GetRunTimeStamp(stamp);
    trace.SetDateTime(stamp);

    // The end limit and the noise width, then the gain offsets of the
    // measured divisions 1 to 6 (none for a total average).
    trace.SetExtraValueA(engine.GetEndLimit());
    trace.SetExtraValueB(engine.GetNoiseWidth());
    trace.SetExtraValueC(0);
    trace.SetExtraIndex(-1);
    int32_t list[kAcqStoreExtraListSize] = {};
    int32_t listed = 0;
    const auto divisions = engine.GetDivisionRecords();
    for (size_t i = 1; i < divisions.size() && listed < kAcqStoreExtraListSize; ++i) {
        if (divisions[i].pointCount != 0) {
            list[listed++] = divisions[i].gainOffset;
        }
    }
    trace.SetExtraListCount(listed);
    trace.SetExtraList(list);

    trace.SetExtraShortA(temperatures.internal);
    trace.SetExtraShortB(temperatures.second);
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
    CAcqContext* engine = GetEngine();
    int32_t count = 0;
    const uint16_t* points = nullptr;
    const auto takeData = [&] {
        guard.Wait(-1);
        if (engine->GetAveragedData(count, points) && points != nullptr) {
            return true;
        }
        guard.Signal();
        return false;
    };
    if (!takeData()) {
        return 0;
    }
    guard.Signal();
    // The drivers may take a while to answer: asked before any lock.
    const MeasuredTemperatures temperatures{
        ReadTemperature(internalTemperature_ != nullptr ? internalTemperature_ : &FuncDrvReadTemperature),
        ReadTemperature(secondTemperature_ != nullptr ? secondTemperature_ : &PowerManagerReadTemperature)};
    // Drawing, the other tasks' dispatches and the SOR sent to a client read
    // the trace in use: it changes under the trace-data lock, taken before
    // the semaphore that guards the engine's data (as drawing takes them).
    const CGramLock held = LockGuardOf(container_.get());
    if (!takeData()) {
        return 0;
    }
    if (container_) {
        if (IWaveform* trace = container_->GetCurrentWaveform()) {
            FillMeasuredTrace(*engine, *trace, count, points, temperatures);
        }
        WriteFileParameters();
        // A measured trace carries no automatic search of a loaded file.
        IWaveformViewer* viewer = container_->GetCurrentWaveformViewer();
        if (CSystemInformation* record = viewer != nullptr ? viewer->GetSystemInformation() : nullptr) {
            record->SetSystemFlag(0);
        }
    }
    guard.Signal();
    DisplayRefreshPending.store(1);
    return 1;
}
