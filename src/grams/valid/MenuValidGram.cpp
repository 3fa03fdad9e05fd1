/*
 * Runs the instrument's menu function and carries its changes over to the other areas.
 * SetMenuFunction first does the steps for leaving the old function and preparing the new one,
 * then stores the value, and only after a successful store lets EnterMenuFunction set up the areas
 * the new function uses. Remote mode acts as a lock on function 121, which many methods here try
 * to clear. Marker mode and some display choices are read from the CONFIG values instead of the
 * base gram.
 */
#include "grams/valid/MenuValidGram.h"

#include "grams/system/SyncSystemManager.h"
#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/RomContainer.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/values/CodeTables.h"
#include "trace/managers/INormalWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>

namespace {

// Instrument functions (Menu function 21).
enum MenuValidFunction : uint16_t {
    kMenuValidTop = 0,
    kMenuValidOtdr = 1,
    kMenuValidPowerMeter = 5,
    kMenuValidMultiFiber = 7,
    kMenuValidFiberScope = 8,
    kMenuValidFunction9 = 9,
    kMenuValidRerouting = 10,
    kMenuValidFunction11 = 11,
    kMenuValidEventMap = 13,
    kMenuValidSchedule = 14,
};

// Acquisition settings (Acquisition function 15).
constexpr uint16_t kMenuValidSettingAuto = 0;
constexpr uint16_t kMenuValidSettingSingle = 1;
constexpr uint16_t kMenuValidSettingMulti = 3;
constexpr uint16_t kMenuValidSettingPresets = 5;
constexpr uint16_t kMenuValidAllWavelengths = 0xFFFE;
constexpr uint16_t kMenuValidAutomatic = 1;
// The Analysis trace mode of the rerouting function (Analysis function 56).
constexpr uint16_t kMenuValidReroutingMode = 5;
// File operation codes (File function 23).
constexpr uint16_t kMenuValidFileScheduleOperation = 1;
constexpr uint16_t kMenuValidFileOperation7 = 7;

// The CONFIG keys of Menu functions 49 to 55, in function order.
constexpr SyncConfigKey kMenuValidFileListKeys[] = {
    SyncConfigKey::FileSizeVisible, SyncConfigKey::FileDateVisible, SyncConfigKey::FileDateFormat,
    SyncConfigKey::FileSortKind,    SyncConfigKey::FileSortDirection, SyncConfigKey::FileTreeView,
    SyncConfigKey::FileFreeSpaceVisible,
};

// Narrows the CONFIG value to the 16-bit word the gram's functions use; higher bits are lost.
uint16_t MenuConfigWord(SyncConfigKey key)
{
    return static_cast<uint16_t>(ReadSyncConfigValue(key));
}

} // namespace

void RegisterMenuValidGram()
{
    // Six kinds share this one class, so a change to its behaviour reaches all of them.
    RegisterGramForKinds(kAreaMenu,
                         {GramKind::Valid, GramKind::Seq, GramKind::Acq, GramKind::FiberScope,
                          GramKind::PowerMeterManager, GramKind::OpticalPowerMeterAcq},
                         &MakeGram<CMenuValidGram>);
}

void ApplyKeptFileListSettings(CMenuBaseGram& menu)
{
    using Set = int32_t (CMenuBaseGram::*)(uint16_t);
    static constexpr Set kSets[] = {&CMenuBaseGram::SetFunction49, &CMenuBaseGram::SetFunction50,
                                    &CMenuBaseGram::SetFunction51, &CMenuBaseGram::SetFunction52,
                                    &CMenuBaseGram::SetFunction53, &CMenuBaseGram::SetFunction54,
                                    &CMenuBaseGram::SetFunction55};
    static_assert(std::size(kSets) == std::size(kMenuValidFileListKeys));
    // Setters and keys are paired by position: n = 0 gives function 49 the FileSizeVisible value,
    // n = 6 gives function 55 FileFreeSpaceVisible. The static_assert catches a difference in
    // length but not in order, so both tables must be changed together.
    for (size_t n = 0; n < std::size(kSets); ++n) {
        (menu.*kSets[n])(MenuConfigWord(kMenuValidFileListKeys[n]));
    }
}

int32_t CMenuValidGram::RestoreSettings()
{
    CGram* rom = GetRomContainer();
    // Without a ROM container or its Menu gram the factory values are skipped, but the file list
    // settings below are still applied.
    if (CMenuBaseGram* factory = rom != nullptr ? rom->GetMenuGram() : nullptr) {
        SetFunction25(factory->GetFunction25());
        SetFunction26(factory->GetFunction26());
        // This goes through the class's own setter, with its side effects on the Analysis area and
        // function 121. It runs before SetMarkerMode, so its marker test sees the mode from before
        // that call.
        SetRemoteMode(factory->GetRemoteMode());
        SetMarkerMode(factory->GetMarkerMode());
        SetFunction30(factory->GetFunction30());
        SetMenuValue14(factory->GetMenuValue14());
        SetFunction32(factory->GetFunction32());
        SetFunction33(factory->GetFunction33());
        SetFunction34(factory->GetFunction34());
        SetFunction40(factory->GetFunction40());
        SetFunction48(factory->GetFunction48());
    }
    // The file list settings come from CONFIG and not from the factory gram, so a restore keeps
    // the user's choices.
    ApplyKeptFileListSettings(*this);
    return kGramDone;
}

int32_t CMenuValidGram::SetRemoteMode(uint16_t value)
{
    const int32_t stored = CMenuBaseGram::SetRemoteMode(value);
    if (stored != 0) {
        return stored;
    }
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    // This depends on the marker mode and not on the new remote value: switching remote mode off
    // also sets both functions to 10.
    if (GetMarkerMode() == 1 && analysis != nullptr) {
        analysis->SetFunction11(10);
        analysis->SetFunction22(10);
    }
    if (value == 1) {
        // Its own setter ignores every value from now on.
        CMenuBaseGram::SetFunction121(0);
    }
    return 0;
}

int32_t CMenuValidGram::RunFunction6()
{
    const int32_t plain = CMenuBaseGram::RunFunction6();
    // Only 2 and 3 fall back to 0; another value, such as 1, is kept. Nothing changes when the
    // base call reports a failure.
    if (plain == 0 && (GetFunction25() == 2 || GetFunction25() == 3)) {
        SetFunction25(0);
    }
    return plain;
}

int32_t CMenuValidGram::RunFunction9()
{
    const int32_t plain = CMenuBaseGram::RunFunction9();
    if (plain != 0) {
        return plain;
    }
    // Going to the top function comes before clearing 121 because leaving the schedule function
    // switches remote mode off. While remote mode still reads 1, the SetFunction121 below has no
    // effect.
    SetMenuFunction(kMenuValidTop);
    SetFunction121(0);
    return 0;
}

int32_t CMenuValidGram::RunFunction11()
{
    CGram* owner = GetOwner();
    CFileBaseGram* file = owner != nullptr ? owner->GetFileGram() : nullptr;
    if (file == nullptr || GetMenuFunction() == kMenuValidMultiFiber) {
        return 0;
    }
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    // A missing Analysis gram counts as mode 0, which leaves the File area untouched.
    const uint16_t mode = analysis != nullptr ? analysis->GetFunction56() : 0;
    uint16_t fileType = 0;
    // Modes 1, 2, 3 and 6 select file type 6, and mode 4 selects type 1. Others, such as the
    // rerouting mode 5, end the call without a change.
    if (mode == 1 || mode == 2 || mode == 3 || mode == 6) {
        fileType = 6;
    } else if (mode == 4) {
        fileType = 1;
    } else {
        return 0;
    }
    file->SetFunction23(0);
    file->SetFileType(fileType);
    return 0;
}

// Stores the value through the base alone, without the leaving and entering steps. SetMenuFunction
// relies on this to avoid calling itself.
int32_t CMenuValidGram::StoreMenuFunction(uint16_t value) { return CMenuBaseGram::SetMenuFunction(value); }

int32_t CMenuValidGram::SetMenuFunction(uint16_t value)
{
    // The old function has to be read before the store, since the leaving steps below are chosen
    // by it.
    const uint16_t old = GetMenuFunction();
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    // Leaving the OTDR function keeps its setting.
    if (old == kMenuValidOtdr && acquisition != nullptr) {
        // The setting must be saved before the steps below overwrite it. Going from 1 to 7 with
        // setting 0 saves 0 and then changes the setting to 3.
        acquisition->SetSavedSetting(acquisition->GetSetting());
    }
    if (value == kMenuValidMultiFiber && acquisition != nullptr) {
        acquisition->SetSetting(kMenuValidSettingMulti);
    }
    if (value == kMenuValidRerouting) {
        if (acquisition != nullptr) {
            acquisition->SetSetting(kMenuValidSettingSingle);
        }
        if (analysis != nullptr) {
            analysis->SetFunction56(kMenuValidReroutingMode);
        }
    }
    if (old == kMenuValidRerouting && analysis != nullptr) {
        analysis->SetFunction56(0);
    }
    if (old == kMenuValidEventMap && value != kMenuValidEventMap) {
        // Has no effect while remote mode is 1, as this class's setter then ignores the value.
        SetFunction121(0);
        if (acquisition != nullptr) {
            if (acquisition->GetSplitterStage() == 0) {
                acquisition->SetSetting(kMenuValidSettingSingle);
            }
            if (acquisition->GetStepRun() == 1) {
                acquisition->SetPulseWidth(kMenuValidAutomatic);
            }
        }
    }
    // Remote mode does not outlast the schedule function. Choosing schedule again while already in
    // it leaves the mode on.
    if (old == kMenuValidSchedule && value != kMenuValidSchedule && GetRemoteMode() == 1) {
        SetRemoteMode(0);
    }
    const int32_t stored = StoreMenuFunction(value);
    // If the store fails, its code is returned and the entering steps are skipped, but the leaving
    // steps above have already taken effect and are not undone.
    return stored != 0 ? stored : EnterMenuFunction(value);
}

// Runs once the new function is stored and needs an owner gram. The area grams may be missing, in
// which case their steps are skipped. Only the event map passes on a result; the other cases
// return 0 whatever their setters report.
int32_t CMenuValidGram::EnterMenuFunction(uint16_t value)
{
    CGram& owner = *GetOwner();
    CAcquisitionBaseGram* acquisition = owner.GetAcquisitionGram();
    CAnalysisBaseGram* analysis = owner.GetAnalysisGram();
    CFileBaseGram* file = owner.GetFileGram();
    switch (value) {
    case kMenuValidOtdr:
        if (analysis != nullptr) {
            analysis->SetFunction56(0);
        }
        break;
    case kMenuValidMultiFiber:
        if (CMultiFiberBaseGram* multiFiber = owner.GetMultiFiberGram()) {
            multiFiber->SetProjectState(0);
        }
        if (CLabelBaseGram* label = owner.GetLabelGram()) {
            label->SetFunction15(0);
        }
        if (CNormalWaveformManager* manager = owner.GetNormalWaveformManager()) {
            // Clears each slot viewer that exists; empty slots are passed over.
            for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
                if (CNormalWaveformViewer* viewer = manager->GetViewer(n)) {
                    viewer->Reset();
                }
            }
        }
        if (CMultiFiberBaseGram* multiFiber = owner.GetMultiFiberGram()) {
            multiFiber->SetFunction34(0);
        }
        break;
    case kMenuValidFunction9:
        if (acquisition != nullptr) {
            // Only the presets setting is replaced by single; other settings stay, and the fixed
            // measuring conditions below apply to them too.
            if (acquisition->GetSetting() == kMenuValidSettingPresets) {
                acquisition->SetSetting(kMenuValidSettingSingle);
            }
            acquisition->SetDistanceRange(kMenuValidAutomatic);
            acquisition->SetAverageType(2);
            acquisition->SetAverageTime(1);
            acquisition->SetAutoEventSearch(1);
            acquisition->SetAutoDataSave(0);
        }
        if (CDisplayBaseGram* display = owner.GetDisplayGram()) {
            display->SetFunction39(0);
        }
        if (analysis != nullptr) {
            analysis->SetSplitterState(0);
        }
        break;
    case kMenuValidPowerMeter:
    case kMenuValidFunction11:
        if (CPowerMeterBaseGram* powerMeter = owner.GetPowerMeterGram()) {
            powerMeter->SetFunction40(0);
        }
        break;
    case kMenuValidRerouting:
        if (CReroutingBaseGram* rerouting = owner.GetReroutingGram()) {
            rerouting->SetFunction0(rerouting->GetFirstFiberNumber());
            // Writes the value it has just read, so the number stays the same but the setter runs
            // again.
            rerouting->SetFunction46(rerouting->GetFunction46());
        }
        break;
    case kMenuValidFiberScope:
        if (file != nullptr) {
            file->SetFunction23(0);
        }
        break;
    case kMenuValidEventMap:
        return EnterEventMap();
    case kMenuValidSchedule:
        if (acquisition != nullptr) {
            // The setter is called only for a setting other than multi, so entering with multi
            // already chosen does not run it again.
            if (acquisition->GetSetting() != kMenuValidSettingMulti) {
                acquisition->SetSetting(kMenuValidSettingMulti);
            }
        }
        if (CScheduleBaseGram* schedule = owner.GetScheduleGram()) {
            schedule->RunSlot7Default();
        }
        // Average type 1 becomes 2 for the schedule; other types are kept.
        if (acquisition != nullptr && acquisition->GetAverageType() == 1) {
            acquisition->SetAverageType(2);
        }
        if (CMiscBaseGram* misc = owner.GetMiscGram()) {
            misc->SetFunction29(1);
        }
        // Only an idle value of 0 is replaced by the schedule operation, so a file operation
        // already chosen survives.
        if (file != nullptr && file->GetFunction23() == 0) {
            file->SetFunction23(kMenuValidFileScheduleOperation);
        }
        break;
    case kMenuValidTop:
        if (analysis != nullptr) {
            // The mode is handed back to its own setter unchanged, which runs the setter without
            // choosing a new mode.
            analysis->SetFunction56(analysis->GetFunction56());
        }
        // Of the file operations only 7 is dropped on return to the top; others stay as they are.
        if (file != nullptr && file->GetFunction23() == kMenuValidFileOperation7) {
            file->SetFunction23(0);
        }
        break;
    default:
        break;
    }
    return 0;
}

// The event map measures with the unit's presets; its sampling follows the
// automatic distance range.
int32_t CMenuValidGram::EnterEventMap()
{
    CGram& owner = *GetOwner();
    // The steps below need members of the Valid class. With a missing gram or one of another class
    // the cast gives null, the measuring setup is skipped and only the Analysis part runs.
    auto* acquisition = dynamic_cast<CAcquisitionValidGram*>(owner.GetAcquisitionGram());
    int32_t result = 0;
    if (acquisition != nullptr) {
        const uint16_t setting = acquisition->GetSetting();
        // Three starting points lead to the presets. Setting 5 only needs its splitter stage
        // cleared, setting 0 has its measurement conditions reset first, and the rest go straight
        // on to the change of setting.
        if (setting == kMenuValidSettingPresets) {
            acquisition->SetSplitterStage(0);
        } else {
            if (setting == kMenuValidSettingAuto) {
                acquisition->ResetMeasurementConditions();
            }
            acquisition->SetSplitterStage(0);
            // Read before the change to presets, so that the wavelength chosen until then can be
            // handed to function 85 afterwards. For setting 0 it is the one left by the reset
            // above.
            const uint16_t wavelength = acquisition->GetWavelength();
            if (acquisition->GetAllWavelengthsRequest() == 1) {
                result = acquisition->SetSetting(kMenuValidSettingPresets);
                acquisition->SetWavelength(kMenuValidAllWavelengths);
                // The request is used up here, so the next entry does not select all wavelengths
                // again unless it is set anew.
                acquisition->SetAllWavelengthsRequest(0);
            } else {
                result = acquisition->SetSetting(kMenuValidSettingPresets);
                acquisition->SetFunction85(0, wavelength, 1);
            }
        }
        // This also runs when the presets were already active, so the sampling is matched to the
        // distance range on each entry with a Valid gram.
        const int32_t rangeCode = lumidoc::values::DistanceToDistanceRangeCode(acquisition->GetAutoDistanceRange());
        acquisition->ApplyMultiPulsePresetInFunction13(static_cast<uint16_t>(rangeCode));
    }
    if (CAnalysisBaseGram* analysis = owner.GetAnalysisGram()) {
        analysis->SetFunction158(0);
        analysis->SetDummyFiberStart(0);
        analysis->SetDummyFiberEnd(0);
        analysis->SetFunction161(0);
    }
    // Nonzero only if the change to presets reported a failure; results of the other setters are
    // not passed on.
    return result;
}

int32_t CMenuValidGram::SetMarkerMode(uint16_t value)
{
    const int32_t stored = CMenuBaseGram::SetMarkerMode(value);
    // In the event map the marker mode is stored and nothing else happens, so function 121 and the
    // Analysis mode keep their values there.
    if (stored != 0 || GetMenuFunction() == kMenuValidEventMap) {
        return stored;
    }
    SetFunction121(0);
    if (CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr) {
        analysis->SetFunction56(0);
    }
    return 0;
}

// Since this reads CONFIG, the marker test in SetRemoteMode also follows the CONFIG value and not
// the one held by the base gram.
uint16_t CMenuValidGram::GetMarkerMode() { return MenuConfigWord(SyncConfigKey::MarkerMode); }

// Limited on reading as well as on writing: a stored 5 reads as 2, however it got into the base
// gram.
uint16_t CMenuValidGram::GetFunction33() { return std::min<uint16_t>(CMenuBaseGram::GetFunction33(), 2); }
int32_t CMenuValidGram::SetFunction33(uint16_t value)
{
    return CMenuBaseGram::SetFunction33(std::min<uint16_t>(value, 2));
}

int32_t CMenuValidGram::RunFunction38()
{
    const int32_t plain = CMenuBaseGram::RunFunction38();
    if (plain == 0) {
        // Function 65 is cleared only after the base call succeeded and only if there is an
        // Analysis gram; the base result is returned either way.
        if (CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr) {
            analysis->SetFunction65(0);
        }
    }
    return plain;
}

uint16_t CMenuValidGram::GetFunction45()
{
    // The user's key assignment counts only in the OTDR function; everywhere else the answer is
    // the fixed 13.
    return GetMenuFunction() == kMenuValidOtdr ? MenuConfigWord(SyncConfigKey::UserAssignUtilityKey) : 13;
}

uint16_t CMenuValidGram::GetFunction55() { return MenuConfigWord(SyncConfigKey::FileFreeSpaceVisible); }

int32_t CMenuValidGram::RunFunction120()
{
    const int32_t plain = CMenuBaseGram::RunFunction120();
    if (plain == 0) {
        SetFunction121(0);
    }
    return plain;
}

int32_t CMenuValidGram::SetFunction121(uint16_t value)
{
    // While remote mode is 1 the value is dropped but 0 is still returned, so a caller cannot tell
    // this from a successful store. SetRemoteMode calls the base setter directly to get past this
    // lock.
    return GetRemoteMode() == 1 ? 0 : CMenuBaseGram::SetFunction121(value);
}
