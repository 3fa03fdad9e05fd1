/*
 * Shows the progress of file operations by setting the display manager's status mode after the
 * Valid handler has accepted the request. Load, copy, delete and similar slots share RunOperation,
 * which differs only in the mode number and informs the OTDR root. The save picks its mode from
 * the file type and informs the root on show instead. A refused request leaves the status mode
 * alone.
 */
#include "grams/display/FileDisplayGram.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"

namespace {

constexpr uint16_t kFileGramMultiTrace = 13;

// The file types whose save shows the saving status (mode 3).
bool IsSavingStatusType(uint16_t type)
{
    // A wider set than SetFunction42 uses: types 9, 10 and 11 count here but not there.
    return type == 0 || type == 1 || type == 4 || type == 5 || type == 9 || type == 10 || type == 11;
}

} // namespace

template <typename Next>
int32_t CFileDisplayGram::RunOperation(Next next, int32_t statusMode)
{
    // The mode is set before the event, so a root that reads it while handling OnStatusMessage
    // finds the new one. A missing OTDR root skips the event, but the refresh is still requested.
    return RunDisplayRefresh(GetDisplayContext(), next, [statusMode](CDisplayManager& manager) {
        manager.SetStatusMode(statusMode);
        TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnStatusMessage);
    });
}

int32_t CFileDisplayGram::ExecuteSave()
{
    // Type and menu are read before the handler runs and captured by value, so the screen step
    // follows the request as it was made even if saving changes them.
    const uint16_t type = ReadDisplayWord(GetOwner(), kAreaFile, FileFunction::FileType);
    const uint16_t menu = ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CFileValidGram::ExecuteSave(); },
        [type, menu](CDisplayManager& manager) {
            if (IsSavingStatusType(type)) {
                manager.SetStatusMode(3);
                TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnStatusMessage);
                return;
            }
            // Other types, such as 2, clear the status mode and the notice. The root redraws only
            // for menu 1 or 13; otherwise just the refresh is requested.
            manager.SetStatusMode(0);
            manager.SetNoticeKind(0);
            if (menu == 1 || menu == kFileGramMultiTrace) {
                RedrawCurrentRoot(manager);
            }
        });
}

int32_t CFileDisplayGram::SetFunction3()
{
    CDisplayManager* manager = GetDisplayContext();
    // This screen work comes before the save and does not depend on its result, so the joined
    // traces are in place when the base handler runs. It needs menu 13 and a step run value of 1.
    if (manager != nullptr &&
        ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction) == kFileGramMultiTrace &&
        ReadDisplayWord(GetOwner(), kAreaAcquisition, AcquisitionFunction::StepRun) == 1) {
        if (COtdrRootContainer* otdr = manager->GetOtdrRoot()) {
            otdr->JoinSteppedTraces();
        }
        RedrawCurrentRoot(*manager);
        manager->SetRefreshRequest(1);
    }
    // The base runs this gram's function 0 slot.
    return CFileValidGram::SetFunction3();
}

int32_t CFileDisplayGram::ExecuteLoad()
{
    return RunOperation([&] { return CFileValidGram::ExecuteLoad(); }, 4);
}

int32_t CFileDisplayGram::RunFunction6()
{
    return RunOperation([&] { return CFileValidGram::RunFunction6(); }, 4);
}

int32_t CFileDisplayGram::RunFunction7()
{
    return RunOperation([&] { return CFileValidGram::RunFunction7(); }, 4);
}

int32_t CFileDisplayGram::RunFunction8()
{
    return RunOperation([&] { return CFileValidGram::RunFunction8(); }, 4);
}

int32_t CFileDisplayGram::CopyFiles()
{
    return RunOperation([&] { return CFileValidGram::CopyFiles(); }, 6);
}

int32_t CFileDisplayGram::CopyFolder()
{
    return RunOperation([&] { return CFileValidGram::CopyFolder(); }, 9);
}

int32_t CFileDisplayGram::ExecuteDelete()
{
    return RunOperation([&] { return CFileValidGram::ExecuteDelete(); }, 5);
}

int32_t CFileDisplayGram::SetFunction15()
{
    return RunOperation([&] { return CFileValidGram::SetFunction15(); }, 10);
}

int32_t CFileDisplayGram::SetDrive(uint16_t value)
{
    // Redraws the root on show and leaves the status mode as it is, unlike the file operations
    // above.
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CFileValidGram::SetDrive(value); });
}

int32_t CFileDisplayGram::SetFunction42(uint16_t value)
{
    const uint16_t type = ReadDisplayWord(GetOwner(), kAreaFile, FileFunction::FileType);
    // Mode 3 needs a non-zero value and one of these four types: value 1 with type 4 gives 3,
    // while value 0, or type 9 with any value, gives 0. The type is read before the handler runs.
    const bool saving = value != 0 && (type == 0 || type == 1 || type == 4 || type == 5);
    return RunOperation([&] { return CFileValidGram::SetFunction42(value); }, saving ? 3 : 0);
}
