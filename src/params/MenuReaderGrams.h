#pragma once
// The Menu-kind grams of the Acquisition and Display areas. The menu task's
// container is refreshed from the master copy only before each request, so
// these grams answer their reads (and a few runs) from the master copy's
// gram of the same area; every set stays on the menu container's own block.
// Without an announced master copy (MasterGram.h) they answer from their own.

#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"

#include <mutex>

// The gram a forwarded operation runs on, with the master copy's guard held
// while the operation runs (an empty lock when the gram is the caller itself).
template <typename Base>
struct MasterGramRead {
    std::unique_lock<std::recursive_mutex> lock;
    Base& gram;
};

class CAcquisitionMenuGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;

    int32_t RunFunction11(void* result) override;
    int32_t RunFunction14(void* result) override;
    int32_t RunFunction57(void* result) override;
    int32_t RunFunction58(void* result) override;
    int32_t RunFunction59(void* result) override;
    int32_t RunFunction62(void* result) override;
    uint16_t GetSetting() override;
    uint16_t GetCurrentWavelengthGroup() override;
    uint16_t GetWavelength() override;
    uint16_t GetDistanceRange() override;
    uint16_t GetPulseWidth() override;
    uint16_t GetAttenuation() override;
    uint16_t GetFunction23() override;
    uint16_t GetAverageMode() override;
    uint16_t GetAverageType() override;
    uint16_t GetAverageIndex() override;
    uint16_t GetAverageTime() override;
    uint16_t GetSamplingInterval() override;
    int32_t GetFunction31() override;
    int32_t GetOffset() override;
    uint16_t GetAutoEventSearch() override;
    uint16_t GetAutoDataSave() override;
    uint16_t GetSaveFolderMode() override;
    int32_t GetBackscatterCoefficient() override;
    int32_t GetListBackscatterCoefficient0() override;
    int32_t GetListBackscatterCoefficient1() override;
    int32_t GetListBackscatterCoefficient2() override;
    int32_t GetIndexOfRefraction() override;
    int32_t GetListIndexOfRefraction0() override;
    int32_t GetListIndexOfRefraction1() override;
    int32_t GetListIndexOfRefraction2() override;
    uint16_t GetFunction45() override;
    uint16_t GetPlugCheck() override;
    uint16_t GetFunction47() override;
    int32_t GetAverageCount() override;
    int32_t GetCurrentTraceWavelength() override;
    int32_t GetAutoDistanceRange() override;
    int32_t GetAutoPulseWidth() override;
    int32_t GetAutoAttenuation() override;
    int32_t GetSamplingIntervalValue() override;
    int32_t GetIndexOfRefractionFor(uint16_t wavelength) override;
    // The master copy's current coefficient, whatever wavelength is asked.
    int32_t GetBackscatterCoefficientFor(uint16_t wavelength) override;

private:
    MasterGramRead<CAcquisitionBaseGram> Master();
};

class CDisplayMenuGram : public CDisplayBaseGram {
public:
    using CDisplayBaseGram::CDisplayBaseGram;

    uint16_t GetFunction4() override;
    uint16_t GetFunction6() override;
    uint16_t GetFunction8() override;
    uint16_t GetCursorType() override;
    uint16_t GetFunction10() override;
    int32_t GetDistanceLeft() override;
    int32_t GetValue26() override;
    int32_t GetFunction16() override;
    int32_t GetDivideDistance() override;
    int32_t GetDecibelUpper() override;
    uint16_t GetDivideDecibel() override;
    uint16_t GetDigitDistance() override;
    uint16_t GetDigitDecibel() override;
    uint16_t GetFunction22() override;
    uint16_t GetFunction23() override;
    uint16_t GetAline() override;
    uint16_t GetSecondCursor() override;
    uint16_t GetFunction26() override;
    uint16_t GetOverviewDisplay() override;
    uint16_t GetFunction29() override;
    uint16_t GetMarkerInformation() override;
    uint16_t GetFunction31() override;
    uint16_t GetColor() override;
    uint16_t GetCursorDecibelValue() override;
    uint16_t GetEventAutoZoom() override;
    uint16_t GetFunction38() override;
    uint16_t GetFunction39() override;
    uint16_t GetFunction40() override;
    uint16_t GetFunction41() override;
    uint16_t GetScale() override;
    void QueryFunction33(void* result) override;

private:
    MasterGramRead<CDisplayBaseGram> Master();
};

// Registers both grams for the Menu kind; call after the base grams.
void RegisterMenuReaderGrams();
