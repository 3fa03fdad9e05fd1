/*
 * Carries out the File kind's work for the system, misc, self-test, schedule and menu areas, and
 * registers the factories for these and three further areas. Most methods first call the same
 * method of their base class and stop if it refuses; only then do they write settings, remove
 * files or run a task. Work on files that belongs to the file area is reached through the owner's
 * file gram. Results are message numbers, and success is not the same number everywhere: some
 * methods answer 0, others 18 or 19.
 */
#include "grams/file/FileKindGrams.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FiberScopeFileGram.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/FileTaskServices.h"
#include "grams/file/MultiFiberFileGram.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr int32_t kFileKindSuccess = 19;
constexpr uint16_t kFileKindPowerMeterMode = 5;
constexpr uint16_t kFileKindLossTestMode = 11;

} // namespace

int32_t CSystemFileGram::SetFlowControl(uint32_t value)
{
    // The base step comes first, so a refused value returns before the settings are written.
    const int32_t stored = CSystemValidGram::SetFlowControl(value);
    if (stored != 0) {
        return stored;
    }
    // Any write error becomes 1. The value accepted above is not taken back in that case.
    return WriteSystemSettings() != 0 ? 1 : 0;
}

int32_t CSystemFileGram::SetPzrFlag(uint16_t value)
{
    const int32_t stored = CSystemValidGram::SetPzrFlag(value);
    if (stored != 0) {
        return stored;
    }
    return WriteSystemSettings() != 0 ? 1 : 0;
}

int32_t CMiscFileGram::InitializeSetup()
{
    const int32_t valid = CMiscValidGram::InitializeSetup();
    if (valid != 0) {
        return valid;
    }
    // The power-meter and loss-test result texts of the settings backup.
    for (const uint16_t mode : {kFileKindPowerMeterMode, kFileKindLossTestMode}) {
        // The lock belongs to one mode and is released at the end of each pass, so the two locks
        // are never held together. Clearing under it keeps another holder of the lock from meeting
        // a half-cleared text.
        const std::lock_guard held(GetPowerMeterCsvTextLock(mode));
        std::memset(GetPowerMeterCsvTextArea(mode), 0, kPowerMeterCsvTextSize);
    }
    char path[CFileFileGram::kPathBufferSize];
    std::snprintf(path, sizeof path, "%s\\NewProject.MPJ", lumidoc::util::GetProjectFolder());
    lumidoc::util::RemoveFile(path);
    // The project file and the folder of the same base name are removed separately, reusing one
    // buffer. Neither result is checked, so the reset carries on whatever they answer.
    std::snprintf(path, sizeof path, "%s\\NewProject", lumidoc::util::GetProjectFolder());
    lumidoc::util::RemoveTree(path);
    GetFirstFileAccessor()->ListDirectory(lumidoc::util::GetDataFolder());
    GetFileTaskServices().DeleteSettingsBackup();
    // Success is 19 here, not 0, so a caller must not take every nonzero answer as a refusal.
    return kFileKindSuccess;
}

int32_t CMiscFileGram::InitializeAllSettings()
{
    const int32_t valid = CMiscValidGram::InitializeAllSettings();
    // The validation step answers 0 when it accepted the reset (19 when a
    // kind's own step answers with its success text).
    if (valid != kFileKindSuccess && valid != 0) {
        return valid;
    }
    // Without an owner or a file gram the reset ends here, and the validation answer, 0 or 19, is
    // passed on.
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    return file != nullptr ? file->RunFunction20() : valid;
}

// The numbers do not follow the order of the results: 1 gives 820 but 2 gives 819, so an offset
// cannot replace the table. An unknown result shares 820 with result 1.
int32_t CSelfTestFileGram::MapSelfTestResult(int32_t result)
{
    switch (result) {
    case 0: return 18;
    case 1: return 820;
    case 2: return 819;
    case 3: return 821;
    case 4: return 822;
    case 5: return 823;
    default: return 820;
    }
}

int32_t CSelfTestFileGram::StartSelfTest()
{
    const int32_t valid = CSelfTestBaseGram::StartSelfTest();
    if (valid != 0) {
        return valid;
    }
    // The flag covers just the run itself and is cleared before the result is turned into a
    // message.
    GetInstrumentStatus().SetSelfTestRunning(true);
    const int32_t result = GetFileTaskServices().RunSelfTest();
    GetInstrumentStatus().SetSelfTestRunning(false);
    return MapSelfTestResult(result);
}

int32_t CScheduleFileGram::SetScheduleState(uint16_t value)
{
    const int32_t valid = CScheduleValidGram::SetScheduleState(value);
    // The file is saved only when the value was accepted, the state reads back as 0 and the timer
    // is not armed. In the other cases the validation answer is returned as it is.
    if (valid != 0 || GetScheduleState() != 0 || GetScheduleTimerHolder().IsArmed()) {
        return valid;
    }
    // The cast gives null for a missing file gram or one of another kind; the answer is then
    // valid, which is 0 at this point.
    auto* file = GetOwner() != nullptr ? dynamic_cast<CFileFileGram*>(GetOwner()->GetFileGram()) : nullptr;
    return file != nullptr ? file->SaveScheduleFile() : valid;
}

int32_t CMenuFileGram::SetMenuFunction(uint16_t value)
{
    // The base answer is dropped on purpose of the fixed return below, so callers see 0 even for a
    // value the base step refuses.
    CMenuValidGram::SetMenuFunction(value);
    return 0;
}

// Ties each area id to the factory for its File kind. A new gram of this kind needs its own entry
// here, with an id and class that belong together.
void RegisterFileKindGrams()
{
    RegisterGramKind(kAreaFile, GramKind::File, &MakeGram<CFileFileGram>);
    RegisterGramKind(kAreaSystem, GramKind::File, &MakeGram<CSystemFileGram>);
    RegisterGramKind(kAreaMisc, GramKind::File, &MakeGram<CMiscFileGram>);
    RegisterGramKind(kAreaSelfTest, GramKind::File, &MakeGram<CSelfTestFileGram>);
    RegisterGramKind(kAreaSchedule, GramKind::File, &MakeGram<CScheduleFileGram>);
    RegisterGramKind(kAreaMenu, GramKind::File, &MakeGram<CMenuFileGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::File, &MakeGram<CMultiFiberFileGram>);
    RegisterGramKind(kAreaFiberScope, GramKind::File, &MakeGram<CFiberScopeFileGram>);
}
