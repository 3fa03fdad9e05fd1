// Loading the acquisition conditions of a trace file into the settings: the
// wavelength list of the Acquisition area and, per wavelength, the group
// index, backscatter coefficient and two event-table thresholds.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorVer2.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/values/CodeTables.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"

namespace {

constexpr int32_t kMainTraceLoad = -1;
constexpr int32_t kListEntries = 4;

// The setting code of a wavelength in nm: its wavelength code when the
// installed unit offers it, else 0.
uint16_t WavelengthSettingCode(const CGram& gram, int32_t nanometres)
{
    const COtdrUnitSpec* unit = gram.GetOtdrUnitSpec();
    if (unit == nullptr) {
        return 0;
    }
    AcquisitionCondition wanted;
    wanted.wavelength = static_cast<uint16_t>(lumidoc::values::WavelengthToIndex(nanometres));
    AcquisitionCondition offered;
    unit->CorrectAcquisitionCondition(wanted, offered);
    return offered.wavelength;
}

// A single-wavelength file: list entry 0 and the list's first values.
bool LoadSingleWavelength(CSorVer2& fileData, CGram& gram, CAcquisitionBaseGram& acquisition)
{
    const CSorQuentaraSpecialAnalysisParametersBlock& analysis =
        *fileData.GetSpecialBlock()->GetAnalysisParametersBlock();
    const uint16_t code = WavelengthSettingCode(gram, fileData.GetGeneralParametersBlock()->GetNominalWavelength());
    if (acquisition.SetFunction85(0, code, 0) != kGramDone ||
        acquisition.SetListIndexOfRefraction0(fileData.GetFixedParametersBlock()->GetGroupIndex()) != kGramDone ||
        acquisition.SetListBackscatterCoefficient0(-int32_t{analysis.GetBackscatterCoefficient()}) != kGramDone) {
        return false;
    }
    CAnalysisBaseGram* analysisGram = gram.GetAnalysisGram();
    return analysisGram != nullptr && analysisGram->SetFunction147(analysis.GetEventTableThreshold4()) == kGramDone &&
           analysisGram->SetFunction152(analysis.GetEventTableThreshold5()) == kGramDone;
}

// A multi-wavelength file: each wavelength's list entry, and its values into
// the trace slot that holds that wavelength (or the first empty one).
bool LoadWavelengthList(CSorVer2& fileData, CGram& gram, CAcquisitionBaseGram& acquisition)
{
    const CSorQuentaraSpecialMultiAcquisitionParametersBlock& multi =
        *fileData.GetSpecialBlock()->GetMultiAcquisitionParametersBlock();
    const int32_t count = multi.GetWavelengthCount();
    for (int32_t i = 0; i < kListEntries && i < count; ++i) {
        const uint16_t code = WavelengthSettingCode(gram, multi.GetWavelength(i));
        if (acquisition.SetFunction85(static_cast<uint16_t>(i), code, 0) != kGramDone) {
            return false;
        }
        const int32_t slot = gram.FindTraceSlotById(lumidoc::values::WavelengthIndexToNm(code));
        IWaveform* trace = gram.GetWaveformAt(slot);
        IEventList* eventList = gram.GetEventListAt(slot);
        if (trace == nullptr || eventList == nullptr) {
            return false;
        }
        trace->SetGroupIndex(multi.GetGroupIndex(i));
        trace->SetBackscatterCoefficient(-int32_t{multi.GetBackscatterCoefficient(i)});
        eventList->SetSectionLossThreshold(multi.GetEventTableThreshold4(i));
        eventList->SetTotalLossThreshold(multi.GetEventTableThreshold5(i));
        // A first or second wavelength the unit does not offer ends the list.
        if (code == 0 && i < 2) {
            break;
        }
    }
    return true;
}

} // namespace

bool CTranslate::LoadAcquisitionSettings(CSorVer2* fileData, CGram* gram, int32_t traceIndex)
{
    if (fileData == nullptr || gram == nullptr) {
        return false;
    }
    CAcquisitionBaseGram* acquisition = gram->GetAcquisitionGram();
    // Only the main trace load in the setting mode takes acquisition settings.
    if (traceIndex != kMainTraceLoad || acquisition == nullptr || !acquisition->CheckSettingMode()) {
        return true;
    }
    for (uint16_t i = 0; i < kListEntries; ++i) {
        if (acquisition->SetFunction85(i, kAcquisitionNoEntry, 0) != kGramDone) {
            return false;
        }
    }
    if (fileData->GetSpecialBlock()->GetMultiAcquisitionParametersBlock()->GetWavelengthCount() < 1) {
        return LoadSingleWavelength(*fileData, *gram, *acquisition);
    }
    return LoadWavelengthList(*fileData, *gram, *acquisition);
}
