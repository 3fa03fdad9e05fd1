// The store groups of one trace slot's trace, free marker, information
// records, analysis thresholds and interval marker.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorVer2.h"
#include "fileio/translate/TranslateStoreValues.h"
#include "fileio/translate/TranslateTexts.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IIntervalAnalysisMarker.h"
#include "trace/markers/IMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"

#include <algorithm>
#include <cstdint>

namespace {

using translate_store::FileDistanceOf;
using translate_store::MilliDbOrZero;

// The optional groups of the acquisition block: all of them, values as held.
bool StoreOptionalAcquisitionValues(const IWaveform& trace, CSorQuentaraSpecialAcquisitionParametersBlock& acq)
{
    // Each optional group has a presence flag that is set together with its values. The flags are
    // set even when the trace holds zeros, so a reader can tell a stored 0 from a group that was
    // not written.
    acq.SetHasExtraValuesAB(1);
    acq.SetExtraValueA(static_cast<uint16_t>(trace.GetExtraValueA()));
    acq.SetExtraValueB(static_cast<uint16_t>(trace.GetExtraValueB()));
    acq.SetHasExtraValueC(1);
    acq.SetExtraValueC(trace.GetExtraValueC());
    acq.SetHasShortValueA(1);
    acq.SetShortValueA(static_cast<uint16_t>(trace.GetExtraShortA()));
    acq.SetHasShortValueB(1);
    acq.SetShortValueB(static_cast<uint16_t>(trace.GetExtraShortB()));
    acq.SetHasIndexValue(1);
    acq.SetIndexValue(trace.GetExtraIndex());
    // Set for an empty list too; the count of 0 then says that there are no entries.
    acq.SetHasValueList(1);
    // The block holds six values, as does the trace.
    const int32_t count = std::clamp(trace.GetExtraListCount(), 0,
                                     CSorQuentaraSpecialAcquisitionParametersBlock::kValueListCapacity);
    // The clamped count is also the loop limit below: a trace count of 9 is stored as 6, a
    // negative one as 0.
    acq.SetValueListCount(static_cast<uint16_t>(count));
    const int32_t* list = trace.GetExtraList();
    for (int32_t i = 0; i < count && list != nullptr; ++i) {
        if (!acq.SetValueListEntry(i, static_cast<uint16_t>(list[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Fills the standard blocks and, beside them, the special block with what the standard fields
// cannot hold exactly. It has to run before the other trace groups, since StoreTraceToFile relies
// on its null check. A non-zero storePoints adds the data points.
bool CTranslate::StoreWaveform(IWaveform* trace, CSorVer2* fileData, int32_t distanceUnit, uint16_t storePoints)
{
    if (trace == nullptr || fileData == nullptr) {
        return false;
    }
    CSorGeneralParametersBlock& general = *fileData->GetGeneralParametersBlock();
    CSorFixedParametersBlock& fixed = *fileData->GetFixedParametersBlock();
    CSorDataPointsBlock& points = *fileData->GetDataPointsBlock();
    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    CSorQuentaraSpecialAnalysisParametersBlock& analysis = *special.GetAnalysisParametersBlock();

    const int32_t groupIndex = trace->GetGroupIndex();
    fixed.SetDateTimeStamp(static_cast<uint32_t>(trace->GetDateTime()));
    // Ten times the nominal value below: 1550 is stored as 15500 here and as 1550 in the general
    // block.
    fixed.SetActualWavelength(static_cast<uint16_t>(trace->GetWavelength() * 10));
    general.SetNominalWavelength(static_cast<uint16_t>(trace->GetWavelength()));
    const int32_t range = trace->GetAcquisitionRange();
    // The integer division drops the last digit, 12345 becoming 1234. The distance on the next
    // line is therefore worked out from the undivided range.
    fixed.SetAcquisitionRange(range / 10);
    fixed.SetAcquisitionRangeDistance(FileDistanceOf(range, groupIndex, distanceUnit));
    fixed.SetPulseWidth(static_cast<uint16_t>(trace->GetPulseWidth()));
    // The trace holds the coefficient as negative thousandths of a dB.
    const int32_t backscatter = trace->GetBackscatterCoefficient();
    // Full resolution goes into the analysis block, a rounded form into the fixed block. A held
    // -50000 gives 50000 here; there it becomes 50000 / 100 = 500 tenths of a dB, plus 300, which
    // is 800.
    analysis.SetBackscatterCoefficient(static_cast<uint16_t>(-backscatter));
    fixed.SetBackscatterCoefficient(static_cast<uint16_t>(-backscatter / 100 + 300));
    fixed.SetGroupIndex(groupIndex);
    special.GetMiscParametersBlock()->SetFiberTypeText(
        CSorQuentaraSpecialMiscParametersBlock::IndexToFiberTypeText(trace->GetFiberType()));

    const int32_t count = trace->GetDataPointCount();
    // Without storePoints the three point counts of the standard blocks become 0 and the loop
    // below does nothing.
    const int32_t stored = storePoints != 0 ? count : 0;
    // Takes the trace's real point count even when no points are stored, so the length of the
    // trace is still known from a file without data.
    special.GetSetupParametersBlock()->SetPointCount(count);
    points.SetDataPointCount(stored);
    points.SetScaledPointCount(stored);
    fixed.SetDataPointCount(stored);

    const int32_t offset = trace->GetAcquisitionOffset();
    // Handled like the range: a tenth in the time field, while the distance comes from the
    // undivided offset.
    fixed.SetAcquisitionOffset(offset / 10);
    fixed.SetAcquisitionOffsetDistance(FileDistanceOf(offset, groupIndex, distanceUnit));
    // An interval of 5 gives 50000 / 10 = 5000. Multiplying first keeps the division exact.
    fixed.SetDataSpacing(trace->GetSamplingInterval() * 10000 / 10);
    for (int32_t i = 0; i < stored; ++i) {
        // The file holds 65535 minus the level; a point without value (-1)
        // becomes 0.
        const int32_t level = trace->GetDataPoint(i);
        // The subtraction turns the level axis round: level 0 is stored as 65535 and level 20000
        // as 45535. The test covers any negative level, not just -1, which would otherwise exceed
        // 65535 and wrap in the 16-bit field.
        if (!points.SetPoint(i, static_cast<uint16_t>(level < 0 ? 0 : 65535 - level))) {
            return false;
        }
    }

    fixed.SetAverageCount(trace->GetAverageCount());
    // Stored in tenths of the trace's unit, so 30 becomes 300.
    fixed.SetAveragingTime(static_cast<uint16_t>(trace->GetAveragingTime() * 10));
    analysis.SetLevelLimit(trace->GetLevelLimit());
    analysis.SetAnalysisLevel(trace->GetAnalysisLevel());
    CSorQuentaraSpecialAcquisitionParametersBlock& acq = *special.GetAcquisitionParametersBlock();
    acq.SetMeasurementMode(
        CSorQuentaraSpecialAcquisitionParametersBlock::IndexToMeasurementMode(trace->GetAcquisitionMode()));
    // The optional values come last, and their result is the result of the whole group.
    return StoreOptionalAcquisitionValues(*trace, acq);
}

bool CTranslate::StoreMarker(IMarker* marker, CSorVer2* fileData)
{
    if (marker == nullptr || fileData == nullptr) {
        return false;
    }
    CSorQuentaraSpecialAnalysisParametersBlock& analysis =
        *fileData->GetSpecialBlock()->GetAnalysisParametersBlock();
    // Collects over the loop whether at least one free marker is set.
    uint8_t anySet = 0;
    // The position in kFreeMarkerKinds is also the slot in the file, so reordering that table
    // would move the stored points to other slots.
    for (int32_t i = 0; i < static_cast<int32_t>(translate_texts::kFreeMarkerKinds.size()); ++i) {
        const int32_t point = marker->GetMarkerPoint(translate_texts::kFreeMarkerKinds[i]);
        if (!analysis.SetFreeMarkerPoint(i, point)) {
            return false;
        }
        // -1 marks an unset marker and is still written to its slot. Point 0 counts as set.
        anySet |= point != -1 ? 1 : 0;
    }
    analysis.SetHasFreeMarkerPoints(anySet);
    // The loading side reads the marker's method back from this text.
    return analysis.SetFreeMarkerApproximation(
        CSorQuentaraSpecialAnalysisParametersBlock::IndexToApproximation(marker->GetApproximationMethod()));
}

bool CTranslate::StoreAcquisitionParameter(CAcquisitionParameter* parameters, CSorVer2* fileData,
                                           int32_t /*traceMode*/)
{
    if (parameters == nullptr || fileData == nullptr) {
        return false;
    }
    using Acq = CSorQuentaraSpecialAcquisitionParametersBlock;
    Acq& acq = *fileData->GetSpecialBlock()->GetAcquisitionParametersBlock();
    acq.SetAcqFlag1(parameters->GetFlagA());
    acq.SetAcqFlag2(parameters->GetFlagB());
    const int32_t speedMode = parameters->GetMeasurementMode();
    // The block does not take the plain numbers for the modes, units and codes; the IndexTo
    // functions turn them into the file's form.
    acq.SetSpeedMode(Acq::IndexToSpeedMode(speedMode));
    acq.SetSettingMode(Acq::IndexToSettingMode(parameters->GetSettingCode()));
    acq.SetAcqValue1(parameters->GetSearchValue());
    // Speed mode 2 forces this flag to 1, whatever flag C holds; in the other modes flag C is
    // stored as it is.
    acq.SetAcqFlag3(speedMode == 2 ? 1 : parameters->GetFlagC());
    acq.SetAcqFlag4(parameters->GetFlagD());
    acq.SetAcqFlag5(parameters->GetFlagE());
    const int32_t unit = parameters->GetAveragingUnit();
    acq.SetAverageUnit(Acq::IndexToAverageUnit(unit));
    // Averaging is given either by count (unit 1) or by time. Only the code that matches the unit
    // is written, and the other one keeps the value it has in the image.
    if (unit == 1) {
        acq.SetAverageCountCode(Acq::IndexToAverageCountCode(parameters->GetAverageCountCode()));
    } else {
        acq.SetAverageTimeCode(Acq::IndexToAverageTimeCode(parameters->GetAveragingTimeCode()));
    }
    return acq.SetAcqFlag6(parameters->GetFlagG());
}

bool CTranslate::StoreMiscInformation(CMiscInformation* misc, CSorVer2* fileData)
{
    if (misc == nullptr || fileData == nullptr) {
        return false;
    }
    CSorGeneralParametersBlock& general = *fileData->GetGeneralParametersBlock();
    general.SetOperator(misc->GetOperator());
    general.SetCableId(misc->GetCableId());
    general.SetFiberId(misc->GetFiberId());
    // The misc record holds a fibre type code, while the general block wants a number, so the code
    // is translated first.
    general.SetFiberType(static_cast<uint16_t>(translate_texts::FiberTypeCodeToNumber(misc->GetFiberTypeCode())));
    general.SetOriginatingLocation(misc->GetOriginatingLocation());
    general.SetTerminatingLocation(misc->GetTerminatingLocation());
    general.SetCableCode(misc->GetCableCode());
    general.SetCurrentDataFlag(CSorGeneralParametersBlock::IndexToCurrentDataFlag(misc->GetCurrentDataCode()));
    general.SetComment(misc->GetComment());

    using Misc = CSorQuentaraSpecialMiscParametersBlock;
    Misc& block = *fileData->GetSpecialBlock()->GetMiscParametersBlock();
    // Every format keeps its own text, so the loader reads the same one back.
    block.SetLabelFormat(Misc::IndexToLabelFormat(misc->GetMakerCode()));
    block.SetLabelNumber(static_cast<uint16_t>(misc->GetMakerNumber()));
    // The item count serves as the kind of label suffix here: 0 means no suffix, and any other
    // value selects the suffix range.
    const int32_t suffixKind = misc->GetItemCount();
    block.SetHasLabelSuffix(suffixKind != 0 ? 1 : 0);
    // Without a suffix, the range and position are not written and the flag of 0 tells a reader to
    // expect none.
    if (suffixKind != 0) {
        block.SetLabelSuffixRange(Misc::IndexToLabelSuffixRange(suffixKind));
        block.SetLabelSuffixPosition(static_cast<uint16_t>(misc->GetItemIndex()));
    }
    // The two texts go in crosswise: the second maker text is the label, the first one the second
    // id. Swapping them would exchange the two in the file.
    block.SetLabelText(misc->GetMakerText2());
    return block.SetSecondIdText(misc->GetMakerText());
}

bool CTranslate::StoreSystemInformation(CSystemInformation* system, CSorVer2* fileData, uint16_t copyInformation)
{
    // Checked before copyInformation, so a null record fails even when nothing would be copied.
    if (system == nullptr || fileData == nullptr) {
        return false;
    }
    // Not copying counts as success. The identity fields then keep what the settings step has
    // stored in them.
    if (copyInformation != 1) {
        return true;
    }
    fileData->GetGeneralParametersBlock()->SetLanguageCode(system->GetLanguageCode());
    CSorSupplierParametersBlock& supplier = *fileData->GetSupplierParametersBlock();
    supplier.SetSupplierName(system->GetSupplierName());
    supplier.SetMainframeId(system->GetMainframeId());
    supplier.SetMainframeSerialNumber(system->GetMainframeSerialNumber());
    supplier.SetOpticalModuleId(system->GetOpticalModuleId());
    supplier.SetOpticalModuleSerialNumber(system->GetOpticalModuleSerialNumber());
    supplier.SetSoftwareRevision(system->GetSoftwareRevision());

    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    // The variant follows the system code of the record, so a trace from another instrument keeps
    // its own variant.
    special.GetMiscParametersBlock()->SetInstrumentVariant(
        CSorQuentaraSpecialMiscParametersBlock::IndexToInstrumentVariant(system->GetSystemCode()));
    CSorQuentaraSpecialSystemParametersBlock& block = *special.GetSystemParametersBlock();
    // Texts A to F go to the id texts 1 to 6 in order, and G becomes the note.
    block.SetSystemIdText1(system->GetSystemTextA());
    block.SetSystemIdText2(system->GetSystemTextB());
    block.SetSystemIdText3(system->GetSystemTextC());
    block.SetSystemIdText4(system->GetSystemTextD());
    block.SetSystemIdText5(system->GetSystemTextE());
    block.SetSystemIdText6(system->GetSystemTextF());
    return block.SetSystemNote(system->GetSystemTextG());
}

bool CTranslate::StoreAnalysisThresholds(IAutoSearchAdapter* adapter, CSorVer2* fileData)
{
    if (adapter == nullptr || fileData == nullptr) {
        return false;
    }
    CSorFixedParametersBlock& fixed = *fileData->GetFixedParametersBlock();
    CSorQuentaraSpecialAnalysisParametersBlock& analysis =
        *fileData->GetSpecialBlock()->GetAnalysisParametersBlock();
    fixed.SetLossThreshold(static_cast<uint16_t>(adapter->GetSpliceLossThreshold()));
    const int32_t returnLoss = adapter->GetReturnLossThreshold();
    // The analysis block takes the whole value. The fixed block's field has 16 bits, so there the
    // value is capped: 70000 is stored as 65535 instead of wrapping to 4464.
    analysis.SetReturnLossThreshold(returnLoss);
    fixed.SetReflectanceThreshold(static_cast<uint16_t>(std::min(returnLoss, 65535)));
    fixed.SetEndOfFiberThreshold(static_cast<uint16_t>(adapter->GetEndOfFiberThreshold()));
    const int32_t fixedMaximum = adapter->GetFixedMaximumFlag();
    // The adapter values are optional and written for a flag of exactly 1, so the switch is 1
    // whenever it is written. For any other flag the three fields are left alone.
    if (fixedMaximum == 1) {
        analysis.SetHasAdapterValues(1);
        analysis.SetAdapterValue(adapter->GetSplitterLossThreshold());
        analysis.SetAdapterSwitch(static_cast<uint8_t>(fixedMaximum));
    }
    return true;
}

bool CTranslate::StoreIntervalMarker(IIntervalAnalysisMarker* marker, CSorVer2* fileData)
{
    if (marker == nullptr || fileData == nullptr) {
        return false;
    }
    const int32_t start = marker->GetStart();
    const int32_t end = marker->GetEnd();
    // An interval needs both ends. With one of them unset there is nothing to store, which is not
    // an error, and the section block is not touched.
    if (start == -1 || end == -1) {
        return true;
    }
    CSorQuentaraSpecialSectionAnalysisParametersBlock& section =
        *fileData->GetSpecialBlock()->GetSectionAnalysisParametersBlock();
    section.SetSectionStart(start);
    section.SetSectionEnd(end);
    section.SetSectionApproximation(
        CSorQuentaraSpecialAnalysisParametersBlock::IndexToApproximation(marker->GetApproximationMethod()));
    bool lossValid = false;
    const double loss = marker->GetLoss(lossValid);
    // The flag is written in both cases, the value only when the loss could be computed, so a
    // reader must look at the flag first.
    section.SetHasSectionValue1(lossValid ? 1 : 0);
    if (lossValid) {
        // The validity is already known here, hence the fixed true.
        section.SetSectionValue1(MilliDbOrZero(loss, true));
    }
    // -1 stands for an interval without an origin, as it does for unset points elsewhere.
    section.SetSectionReferencePoint(marker->HasOrigin() ? marker->GetOrigin() : -1);
    bool returnLossValid = false;
    // Needed for the call below, but not stored.
    bool overLimit = false;
    const double returnLoss = marker->GetReturnLoss(returnLossValid, overLimit);
    // Same pairing of flag and value as for the loss. The two are independent, so an interval can
    // have a valid loss without a valid return loss.
    section.SetHasSectionValue2(returnLossValid ? 1 : 0);
    if (returnLossValid) {
        section.SetSectionValue2(MilliDbOrZero(returnLoss, true));
    }
    return true;
}
