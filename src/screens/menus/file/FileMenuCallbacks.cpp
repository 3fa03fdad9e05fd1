/*
 * Answers the file menus' widgets with small reads and writes: the callbacks fetch a dialog, a
 * setting or the first file accessor when called, then return a number or fill the caller's text
 * buffer. The text callbacks return the length of what they wrote and need a buffer of at least
 * kCallbackTextBytes. Nothing is kept here between calls: the route choice lives in the dialog and
 * the listing in the accessor.
 */
#include "screens/menus/file/FileMenuCallbacks.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProjectMenuPaths.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/util/DirectoryTable.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/LocalTextBytes.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/RouteSelectDialogView.h"

#include <array>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr uint16_t kFileCallbacksDetailedList = 2;
constexpr size_t kFileCallbacksLongPath = 36;
constexpr size_t kFileCallbacksShownTail = 34;

// The registry is asked on every call, and the cast gives null when no view or a view of another
// type is registered, so callers must test the result.
TRouteSelectDialogView* FileCallbacksRouteDialog()
{
    return dynamic_cast<TRouteSelectDialogView*>(GetMenuView(MenuViewRole::RouteSelectDialog));
}

} // namespace

void SetRouteChoice(uint16_t route)
{
    if (TRouteSelectDialogView* const dialog = FileCallbacksRouteDialog()) {
        dialog->SelectRoute(route);
    }
}

uint16_t GetRouteChoice()
{
    const TRouteSelectDialogView* const dialog = FileCallbacksRouteDialog();
    return dialog != nullptr ? dialog->GetSelectedRoute() : 0;
}

int32_t FormatRouteLine(char* buffer)
{
    buffer[0] = '\0';
    const TRouteSelectDialogView* const dialog = FileCallbacksRouteDialog();
    // Without a dialog the route becomes kRouteChoices, one past the last valid route, so the
    // range test below fails and the line stays empty.
    const uint16_t route = dialog != nullptr ? dialog->GetSelectedRoute() : TRouteSelectDialogView::kRouteChoices;
    if (route < TRouteSelectDialogView::kRouteChoices) {
        CopyMessageText(kMsgRouteDescription + route, buffer, kCallbackTextBytes);
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t FormatFileListPathLine(char* buffer)
{
    std::array<char, kAccessorPathSize> current{};
    std::array<char, kAccessorPathSize> mounted{};
    GetFirstFileAccessor()->CopyCurrentPath(current.data(), current.size());
    // A result of zero or less means there is no mount name to show, so the raw path takes its
    // place.
    if (TFileAccessor::MapPathToMountName(current.data(), mounted.data(), mounted.size()) <= 0) {
        CopyCallbackText(mounted.data(), mounted.size(), current.data());
    }
    const char* shown = mounted.data();
    const size_t length = std::strlen(shown);
    if (length >= kFileCallbacksLongPath) {
        // A path of 40 bytes starts at byte 6 and shows 34; if that cut lands inside a two-byte
        // character, it starts at 7 and shows 33.
        size_t start = length - kFileCallbacksShownTail;
        if (IsLastCharSingleByte(shown + start, shown) == 0) {
            ++start;
        }
        shown += start;
    }
    CopyCallbackText(buffer, kCallbackTextBytes, shown);
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t IsFileListDetailEnabled()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::FileListDisplayType) == kFileCallbacksDetailedList ? 1 : 0;
}

uint16_t GetFileListTapeNumber()
{
    return static_cast<uint16_t>(ReadSettingInt(kAreaFile, FileFunction::SubNumber) & 0xFFFF);
}

int32_t ProjectFileExists(const char* name)
{
    std::array<char, kProjectPathBytes> path{};
    if (!FormatProjectFilePath(lumidoc::util::GetProjectFolder(), name, path.data(), path.size())) {
        return 0;
    }
    return GetFirstFileAccessor()->Exists(path.data()) ? 1 : 0;
}

int32_t ListProjectFolder()
{
    std::array<char, kProjectPathBytes> folder{};
    if (!FormatProjectDataPath(folder.data(), folder.size())) {
        return 0;
    }
    // The outcome of the listing is not looked at: the 1 returned below tells only that the path
    // could be formed.
    GetFirstFileAccessor()->ListDirectory(folder.data());
    return 1;
}

int32_t ProjectFolderHoldsMeasurementFiles()
{
    return ProjectFolderHoldsMeasurements() ? 1 : 0;
}

int32_t FormatProjectNameBox(char* buffer)
{
    GetGramText({kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, 0}, buffer, kCallbackTextBytes);
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t IsFiberScopeSaveEnabled()
{
    return GetFiberScopeMenuState() != 0 ? 1 : 0;
}

uint16_t GetFiberScopeCaptured()
{
    const uint8_t state = GetFiberScopeMenuState();
    return state == 1 || state == 2 ? 1 : 0;
}

int32_t IsFiberScopeJudgeEnabled()
{
    return 1;
}
