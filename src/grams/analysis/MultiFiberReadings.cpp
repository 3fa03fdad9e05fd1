// CMultiFiberAnalysisGram: power-meter readings and end-face pictures
// stored into the current project entry.

#include "grams/analysis/MultiFiberAnalysisGram.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/os/Os.h"
#include "trace/multicore/MulticoreFiber.h"

#include <array>

namespace {

void StampNow(auto& record)
{
    const auto now = static_cast<uint64_t>(lumidoc::os::WallClockSeconds());
    record.SetDateTime(static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32));
}

} // namespace

bool CMultiFiberAnalysisGram::SampleThumbnail(const uint8_t* image, int32_t width, int32_t height,
                                              uint8_t* thumbnail)
{
    if (image == nullptr || thumbnail == nullptr || width < 1 || height < 1) {
        return false;
    }
    const double sx = static_cast<double>(width) / kThumbnailWidth;
    const double sy = static_cast<double>(height) / kThumbnailHeight;
    for (int32_t y = 0; y < kThumbnailHeight; ++y) {
        // trunc(y x sy) stays below the height for every y below 72.
        const auto row = static_cast<int64_t>(y * sy);
        for (int32_t x = 0; x < kThumbnailWidth; ++x) {
            const auto column = static_cast<int64_t>(x * sx);
            thumbnail[y * kThumbnailWidth + x] = image[column + row * width];
        }
    }
    return true;
}

int32_t CMultiFiberAnalysisGram::StorePowerMeterReading()
{
    CMulticoreFiber* entry = EntryOf(false);
    const CPowerMeterData* meter = GetOwner()->GetPowerMeterManager();
    for (int32_t n = 0; entry != nullptr && meter != nullptr && n < CMulticoreFiber::kPowerMeterCount; ++n) {
        CMulticorePowerMeterData* record = entry->GetPowerMeterData(n);
        if (record->GetDataFlag() != 0) {
            continue;
        }
        record->SetUnit(meter->GetUnit());
        StampNow(*record);
        record->SetModulation(meter->GetModulation());
        record->SetPower(meter->GetChannelPower(0));
        record->SetReference(meter->GetReference(0));
        record->SetWavelength(meter->GetSettingWavelength(0));
        record->SetCalibrationOffset(meter->GetCalibrationOffset(0));
        record->SetJudgement(0);
        record->SetDataFlag(1);
        break;
    }
    CMultiFiberValidGram::RunFunction(MultiFiberFunction::SavePowerMeterReading);
    return 0;
}

int32_t CMultiFiberAnalysisGram::ClearPowerMeterReading(uint16_t n)
{
    CMulticoreFiber* entry = EntryOf(false);
    if (entry == nullptr) {
        return 0;
    }
    for (int32_t k = 0; k < CMulticoreFiber::kPowerMeterCount; ++k) {
        if (n <= 2 && k != n) {
            continue;
        }
        CMulticorePowerMeterData* record = entry->GetPowerMeterData(k);
        record->SetUnit(0);
        record->SetDateTime(0, 0);
        record->SetModulation(0);
        record->SetPower(0);
        record->SetReference(0);
        record->SetWavelength(0);
        record->SetCalibrationOffset(0);
        record->SetJudgement(0);
        record->SetDataFlag(0);
    }
    return 0;
}

int32_t CMultiFiberAnalysisGram::StoreEndFacePicture()
{
    if (CMulticoreFiber* entry = EntryOf(false)) {
        auto* probe = entry->GetInspecProbe();
        StampNow(*probe);
        probe->SetJudgement(0);
        char name[kFiberFileNameSize] = {};
        BuildFiberFileName(name, sizeof name);
        probe->SetFileName(name);
        int32_t width = 0;
        int32_t height = 0;
        const uint8_t* image = GetFiberScopeManager().GetImageCall(width, height);
        std::array<uint8_t, kThumbnailWidth * kThumbnailHeight> thumbnail{};
        // Without an image the overview stays cleared and the flag 0.
        if (SampleThumbnail(image, width, height, thumbnail.data())) {
            probe->GetThumbnail()->SetData(thumbnail.data(), static_cast<int32_t>(thumbnail.size()));
            probe->SetDataFlag(1);
        } else {
            probe->GetThumbnail()->Initialise();
            probe->SetDataFlag(0);
        }
    }
    CMultiFiberValidGram::RunFunction(MultiFiberFunction::SaveEndFacePicture);
    return 0;
}

int32_t CMultiFiberAnalysisGram::ClearEndFacePicture()
{
    CMulticoreFiber* entry = EntryOf(false);
    if (entry == nullptr) {
        return 0;
    }
    auto* probe = entry->GetInspecProbe();
    probe->SetDateTime(0, 0);
    probe->SetJudgement(0);
    probe->SetFileName("");
    probe->SetDataFlag(0);
    return 0;
}
