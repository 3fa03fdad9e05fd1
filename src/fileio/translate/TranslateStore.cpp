// The entry points of the store direction and its four settings groups: a
// cleared file image is filled from the settings and the instrument's
// identity first, then from the trace of one viewer.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorVer2.h"
#include "fileio/translate/TranslateIdentity.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/values/CodeTables.h"
#include "platform/values/UnitTypes.h"
#include "platform/values/ValueTexts.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

#include <cstddef>
#include <cstdint>

namespace {

// Wavelength codes 1 to 9 of the Acquisition wavelength list: the wavelength
// index in the high 16 bits, the fibre kind (1 single mode, 2 graded index)
// in the low 16 bits. Code 0 has no entry.
constexpr uint32_t kWavelengthCodeEntries[10] = {
    0,
    (1u << 16) | 2, (2u << 16) | 2, (3u << 16) | 1, (4u << 16) | 1, (5u << 16) | 1,
    (6u << 16) | 1, (7u << 16) | 1, (8u << 16) | 1, (9u << 16) | 1,
};
// Counts code 0 as well, so the count is 10 and the usable codes are 1 to 9.
constexpr uint32_t kWavelengthCodeCount = sizeof kWavelengthCodeEntries / sizeof kWavelengthCodeEntries[0];
constexpr uint32_t kSingleModeKind = 1;

// The settings of one wavelength-list entry i: group index (Acquisition
// 41 + i), backscatter coefficient (36 + i), thresholds 4 and 5 (Analysis
// 147 + i and 152 + i).
struct ListEntrySettings {
    int32_t groupIndex = 0;
    // Negated when it is written to the block: a held -50000 goes into the file as 50000.
    int32_t backscatter = 0;
    int32_t threshold4 = 0;
    int32_t threshold5 = 0;
};

// Every list entry has its own named getters, so the switch maps the index to them. The
// acquisition settings come as a reference because the caller has already checked them; the
// analysis settings may still be null here and go through ReadSetting.
ListEntrySettings ReadListEntry(CAcquisitionBaseGram& acquisition, CAnalysisBaseGram* analysis, uint16_t i)
{
    using A = CAnalysisBaseGram;
    switch (i) {
    case 0:
        return {acquisition.GetListIndexOfRefraction0(), acquisition.GetListBackscatterCoefficient0(),
                ReadSetting(analysis, &A::GetFunction147), ReadSetting(analysis, &A::GetFunction152)};
    case 1:
        return {acquisition.GetListIndexOfRefraction1(), acquisition.GetListBackscatterCoefficient1(),
                ReadSetting(analysis, &A::GetFunction148), ReadSetting(analysis, &A::GetFunction153)};
    case 2:
        return {acquisition.GetListIndexOfRefraction2(), acquisition.GetListBackscatterCoefficient2(),
                ReadSetting(analysis, &A::GetFunction149), ReadSetting(analysis, &A::GetFunction154)};
    // Entry 3. A larger index would also land here and read entry 3's settings, so a longer list
    // needs new cases.
    default:
        return {acquisition.GetListIndexOfRefraction3(), acquisition.GetListBackscatterCoefficient3(),
                ReadSetting(analysis, &A::GetFunction150), ReadSetting(analysis, &A::GetFunction155)};
    }
}

// The instrument's identity: language, supplier texts, variant, system texts.
void StoreInstrumentIdentity(CGram& gram, CSorVer2& fileData)
{
    CMiscBaseGram* misc = gram.GetMiscGram();
    // Room for two letters and the terminator.
    char language[3] = {};
    // Without misc settings, or when the lookup finds no abbreviation, the language code of the
    // image stays as it is.
    if (misc != nullptr && lumidoc::values::GetLanguageAbbreviation(misc->GetLanguage(), language, sizeof language)) {
        fileData.GetGeneralParametersBlock()->SetLanguageCode(language);
    }
    translate_identity::InstrumentIdentity identity;
    translate_identity::ReadInstrumentIdentity(gram, identity);

    CSorSupplierParametersBlock& supplier = *fileData.GetSupplierParametersBlock();
    // The fields set from here on are the ones StoreSystemInformation also writes. When a trace is
    // stored afterwards with copyInformation 1, the values of its own system record replace these.
    supplier.SetSupplierName("");
    supplier.SetMainframeId("");
    supplier.SetMainframeSerialNumber(identity.serialNumber);
    // Without a unit name the module id is not touched, so a cleared image keeps it cleared.
    if (identity.hasUnitName) {
        supplier.SetOpticalModuleId(identity.unitName);
    }
    supplier.SetOpticalModuleSerialNumber("0");
    supplier.SetSoftwareRevision(identity.firmwareVersion);

    CSorQuentaraSpecialBlock& special = *fileData.GetSpecialBlock();
    // Fixed variant index 1 for a file that carries the instrument's own identity;
    // StoreSystemInformation derives the index from the trace's system code instead.
    special.GetMiscParametersBlock()->SetInstrumentVariant(CSorQuentaraSpecialMiscParametersBlock::IndexToInstrumentVariant(1));

    CSorQuentaraSpecialSystemParametersBlock& systemBlock = *special.GetSystemParametersBlock();
    systemBlock.SetSystemIdText1(identity.firstVersion);
    systemBlock.SetSystemIdText2(identity.secondVersion);
    // The four parts follow the two versions, so parts[0] belongs to text 3 and parts[3] to text
    // 6.
    systemBlock.SetSystemIdText3(identity.parts[0]);
    systemBlock.SetSystemIdText4(identity.parts[1]);
    systemBlock.SetSystemIdText5(identity.parts[2]);
    systemBlock.SetSystemIdText6(identity.parts[3]);
    systemBlock.SetSystemNote(identity.optionText);
}

// The view values of the viewer: cursor, zoom, start point and level axis.
void StoreViewValues(const IWaveformViewer& viewer, CSorVer2& fileData)
{
    CSorQuentaraSpecialAnalysisParametersBlock& analysis =
        *fileData.GetSpecialBlock()->GetAnalysisParametersBlock();
    const int32_t cursor = viewer.GetCursorPoint();
    analysis.SetCursorPoint(cursor);
    // -1 means that no cursor is set. Point 0 is a real position and gives flag 1.
    analysis.SetHasCursor(cursor != -1 ? 1 : 0);

    CSorQuentaraSpecialViewParametersBlock& view = *fileData.GetSpecialBlock()->GetViewParametersBlock();
    view.SetZoomSpan(viewer.GetZoomSpan());
    view.SetStartPoint(viewer.GetStartPoint());
    view.SetLevelRange(viewer.GetLevelRange());
    view.SetLevelScale(viewer.GetLevelScale());
    view.SetLevelPosition(viewer.GetLevelPosition());

    // Window coordinates 1 and 3: the upper and the lower level of the view,
    // as 65535 minus the level like the data points.
    CSorFixedParametersBlock& fixed = *fileData.GetFixedParametersBlock();
    const int32_t position = viewer.GetLevelPosition();
    // The subtraction turns the axis round, so the upper level gets the smaller number. Position
    // 20000 with scale 1000 gives 65535 - 20000 = 45535 here, and for the lower level, eight scale
    // steps down at 12000, 65535 - 12000 = 53535.
    fixed.SetWindowCoordinate(1, 65535 - position);
    fixed.SetWindowCoordinate(3, 65535 - (position - 8 * viewer.GetLevelScale()));
}

} // namespace

// The viewer may be null: it is used for the display group alone, which then stores the plain view
// flag. A false result can leave the groups before the failing one already written, so the caller
// should not use the image.
bool CTranslate::StoreSettingsToFile(CGram* gram, CSorVer2* fileData, IWaveformViewer* viewer, uint16_t settingsOnly)
{
    if (gram == nullptr || fileData == nullptr) {
        return false;
    }
    if (!StoreAcquisitionSettings(gram, fileData) || !StoreDisplaySettings(gram, fileData, viewer) ||
        !StoreAnalysisSettings(gram, fileData) || !StoreLabelSettings(gram, fileData)) {
        return false;
    }
    // A non-zero settingsOnly leaves the identity fields as they are in the image.
    if (settingsOnly == 0) {
        StoreInstrumentIdentity(*gram, *fileData);
    }
    return true;
}

// Stores one viewer's trace and everything attached to it. The groups run in order and stop at the
// first failure, and blocks written up to then keep their new values. Each group rejects a null
// source, so a viewer that lacks one of these objects fails the whole store.
bool CTranslate::StoreTraceToFile(IWaveformViewer* viewer, CSorVer2* fileData, int32_t distanceUnit,
                                  uint16_t copyInformation)
{
    if (viewer == nullptr || fileData == nullptr) {
        return false;
    }
    IWaveform* trace = viewer->GetWaveform();
    // Must stay the first group: it rejects a null trace, and the calls below use the trace
    // pointer without a further check.
    if (!StoreWaveform(trace, fileData, distanceUnit, copyInformation)) {
        return false;
    }
    // copyInformation is read in two ways. The data points and the events are stored for any
    // non-zero value, the system record for exactly 1, so a value of 2 gives points and events but
    // keeps the identity already in the image.
    if (!StoreEventList(viewer->GetEventList(), trace->GetAcquisitionOffset(), trace->GetSamplingInterval(), fileData,
                        distanceUnit, trace, copyInformation) ||
        !StoreMarker(viewer->GetMarker(), fileData) ||
        !StoreAcquisitionParameter(viewer->GetAcquisitionParameter(), fileData, trace->GetAcquisitionMode()) ||
        !StoreMiscInformation(viewer->GetMiscInformation(), fileData) ||
        !StoreSystemInformation(viewer->GetSystemInformation(), fileData, copyInformation) ||
        !StoreAnalysisThresholds(viewer->GetAutoSearchAdapter(), fileData) ||
        !StoreIntervalMarker(viewer->GetIntervalMarker(), fileData)) {
        return false;
    }
    // Runs last and cannot fail, so the cursor and view values are written only after all the
    // groups have succeeded.
    StoreViewValues(*viewer, *fileData);
    return true;
}

bool CTranslate::StoreAcquisitionSettings(CGram* gram, CSorVer2* fileData)
{
    if (gram == nullptr || fileData == nullptr) {
        return false;
    }
    CSorQuentaraSpecialMultiAcquisitionParametersBlock& multi =
        *fileData->GetSpecialBlock()->GetMultiAcquisitionParametersBlock();
    CAcquisitionBaseGram* acquisition = gram->GetAcquisitionGram();
    if (acquisition == nullptr || !acquisition->CheckSettingMode()) {
        // No usable acquisition settings is a valid state: the list is stored as empty and the
        // call succeeds.
        return multi.SetWavelengthCount(0);
    }
    CAnalysisBaseGram* analysis = gram->GetAnalysisGram();
    // Entries are packed: the reader takes entries 0 .. count - 1, so an empty
    // list entry between two set ones must not leave a hole in the block.
    int32_t written = 0;
    // Tells whether list entry 2 itself was written, not merely some entry before entry 3.
    bool entry2Written = false;
    for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
        // Entry 3 only follows a written entry 2.
        if (i == 3 && !entry2Written) {
            break;
        }
        const uint16_t code = acquisition->GetWavelengthListEntry(i);
        // Skips unset entries and codes from 10 up. The check also keeps the table access below
        // within its bounds.
        if (code == 0 || code >= kWavelengthCodeCount) {
            continue;
        }
        const uint32_t entry = kWavelengthCodeEntries[code];
        // Code 4 has the entry (4 << 16) | 1: the high half gives wavelength index 4, the low half
        // kind 1 and so "SM".
        const int32_t nm = lumidoc::values::WavelengthIndexToNm(static_cast<int32_t>(entry >> 16));
        const char* fiber = (entry & 0xFFFFu) == kSingleModeKind ? "SM" : "GI";
        const ListEntrySettings settings = ReadListEntry(*acquisition, analysis, i);
        // The target index is the packed one, while the settings come from list index i. With
        // codes 3, 0, 5 in entries 0 to 2, entry 2 is stored as block entry 1 but keeps the group
        // index, backscatter and thresholds of list entry 2.
        if (!multi.SetWavelength(written, static_cast<uint16_t>(nm)) || !multi.SetFiberTypeText(written, fiber) ||
            !multi.SetGroupIndex(written, settings.groupIndex) ||
            !multi.SetBackscatterCoefficient(written, static_cast<uint16_t>(-settings.backscatter)) ||
            !multi.SetEventTableThreshold4(written, settings.threshold4) ||
            !multi.SetEventTableThreshold5(written, settings.threshold5)) {
            return false;
        }
        // Skipped entries do not get here. If entry 2 is skipped, the flag keeps the false set by
        // entries 0 and 1, and the loop stops at entry 3.
        entry2Written = i == 2;
        ++written;
    }
    // The count is written after the entries it covers, so a refused entry leaves the old count in
    // place.
    return multi.SetWavelengthCount(written);
}

bool CTranslate::StoreDisplaySettings(CGram* gram, CSorVer2* fileData, IWaveformViewer* viewer)
{
    if (gram == nullptr || fileData == nullptr) {
        return false;
    }
    bool referenceView = false;
    // The reference view needs a viewer, a display setting of 0, a system record with its flag set
    // and an event list with a reference event. If one of these is not met, the plain view is
    // stored.
    if (viewer != nullptr && ReadSetting(gram->GetDisplayGram(), &CDisplayBaseGram::GetFunction38) == 0) {
        const CSystemInformation* system = viewer->GetSystemInformation();
        IEventList* eventList = viewer->GetEventList();
        referenceView = system != nullptr && system->GetSystemFlag() != 0 && eventList != nullptr &&
                        eventList->HasReferenceEvent();
    }
    // The flag is inverted: 0 stands for the reference view, 1 for the plain one.
    return fileData->GetSpecialBlock()->GetViewParametersBlock()->SetViewFlag(referenceView ? 0 : 1);
}

bool CTranslate::StoreAnalysisSettings(CGram* gram, CSorVer2* fileData)
{
    if (gram == nullptr || fileData == nullptr) {
        return false;
    }
    const uint16_t unit = ReadSetting(gram->GetAnalysisGram(), &CAnalysisBaseGram::GetDistanceUnit);
    // Unit 1 gives "mi" and 2 gives "kf"; 0 and all other values fall back to "km".
    const char* text = unit == 1 ? "mi" : unit == 2 ? "kf" : "km";
    return fileData->GetFixedParametersBlock()->SetUnitsOfDistance(text);
}

bool CTranslate::StoreLabelSettings(CGram* gram, CSorVer2* fileData)
{
    if (gram == nullptr || fileData == nullptr) {
        return false;
    }
    const uint16_t setting = ReadSetting(gram->GetLabelGram(), &CLabelBaseGram::GetFunction15);
    // Only setting 2 raises the flag; 0, 1 and any other value store 0.
    return fileData->GetSpecialBlock()->GetMiscParametersBlock()->SetHasLabelSettings(setting == 2 ? 1 : 0);
}
