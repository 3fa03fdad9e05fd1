#include "grams/menu/AcquisitionMenuGram.h"

#include "grams/menu/MenuKindSupport.h"
#include "params/GramDispatchRows.h"

namespace {

constexpr uint16_t kAcquisitionMenuCurrentStep = 104;

constexpr uint16_t kAcquisitionMenuMasterReads[] = {
    11, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42,
    43, 45, 46, 47, 49, 51, 52, 53, 54, 55, 57, 58, 59, 62, 63, 104,
};

} // namespace

int32_t CAcquisitionMenuGram::Dispatch(GramFunctionRequest* request)
{
    int32_t result = 0;
    if (DispatchMenuMasterRead(GetOwner(), kAreaAcquisition, kAcquisitionMenuMasterReads, request, &result)) {
        return result;
    }
    if (gram_rows::IsSetOrRun(*request) && request->Function16() == kAcquisitionMenuCurrentStep) {
        return kGramDone;
    }
    return CAcquisitionValidGram::Dispatch(request);
}

uint16_t CAcquisitionMenuGram::GetCurrentWavelengthGroup()
{
    const auto master = ReadMenuMaster(GetOwner(), &CGram::GetAcquisitionGram);
    return master.gram != nullptr ? master.gram->GetCurrentWavelengthGroup()
                                  : CAcquisitionValidGram::GetCurrentWavelengthGroup();
}

int32_t CAcquisitionMenuGram::GetBackscatterCoefficientFor(uint16_t wavelength)
{
    const auto master = ReadMenuMaster(GetOwner(), &CGram::GetAcquisitionGram);
    return master.gram != nullptr ? master.gram->GetBackscatterCoefficientFor(wavelength)
                                  : CAcquisitionValidGram::GetBackscatterCoefficientFor(wavelength);
}

int32_t CAcquisitionMenuGram::GetIndexOfRefractionFor(uint16_t wavelength)
{
    const auto master = ReadMenuMaster(GetOwner(), &CGram::GetAcquisitionGram);
    return master.gram != nullptr ? master.gram->GetIndexOfRefractionFor(wavelength)
                                  : CAcquisitionValidGram::GetIndexOfRefractionFor(wavelength);
}

int32_t CAcquisitionMenuGram::RunValidPart(uint16_t function)
{
    return function == 61 ? CAcquisitionValidGram::RunFunction61() : CAcquisitionValidGram::RunFunction60();
}

int32_t CAcquisitionMenuGram::RunFunction60()
{
    if (const int32_t valid = RunValidPart(60); valid != 0) {
        return valid;
    }
    ResetStartStopKeys();
    OpenMenuView(MenuViewRole::WarmUpMenu);
    return 0;
}

int32_t CAcquisitionMenuGram::RunFunction61()
{
    if (const int32_t valid = RunValidPart(61); valid != 0) {
        return valid;
    }
    if (IsActiveMenuView(MenuViewRole::WarmUpMenu)) {
        CancelActiveMenuView();
    }
    return 0;
}
