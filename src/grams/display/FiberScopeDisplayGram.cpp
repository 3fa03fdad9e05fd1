/*
 * Keeps the fibre-scope screen and the probe manager's drawing rectangle in step with the
 * FiberScope settings. Most slots run the Valid handler first and go on only when it returns 0 and
 * a display manager is bound; they then update the root and request a refresh. The file name is
 * built after the handler, so it reflects the settings just stored. The view size slot differs: it
 * starts from the base handler and redraws whatever the result. Several slots also depend on
 * whether the fibre-scope menu is the current instrument function.
 */
#include "grams/display/FiberScopeDisplayGram.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/status/DisplayFlags.h"
#include "screens/tools/FiberScopeRootContainer.h"
#include "widgets/filedialog/FileScreens.h"

namespace {

// Menu 8 decides whether the fibre-scope root or the root on show is updated. Menu 7 counts only
// for the position of the normal-size picture.
constexpr uint16_t kFiberScopeGramMenu = 8;
constexpr uint16_t kFiberScopeGramMultiFiberMenu = 7;
constexpr int32_t kFiberScopeGramRefused = 1;

// The probe picture's rectangle of each view size.
struct FiberScopeGramRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
// The two normal rectangles have the same size and differ only in position. All four keep a 4:3
// shape and fit in 800 by 600: the enlarged one, for example, ends at x 660 and y 530.
constexpr FiberScopeGramRect kFiberScopeNormalRect{64, 280, 320, 240};
constexpr FiberScopeGramRect kFiberScopeNormalFullRect{180, 110, 320, 240};
constexpr FiberScopeGramRect kFiberScopeEnlargedRect{20, 50, 640, 480};
constexpr FiberScopeGramRect kFiberScopeScreenRect{0, 0, 800, 600};

void SetProbeRect(const FiberScopeGramRect& rect)
{
    GetFiberScopeManager().SetDisplayRect(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

bool CFiberScopeDisplayGram::IsFiberScopeMenu() const
{
    // Read from the owner container at every call, so a menu change takes effect at once. Without
    // an owner the value reads as 0 and the answer is false.
    return ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction) == kFiberScopeGramMenu;
}

CFiberScopeRootContainer* CFiberScopeDisplayGram::Root() const
{
    CDisplayManager* manager = GetDisplayContext();
    // The cast is unchecked, so the manager's fibre-scope root must really be a
    // CFiberScopeRootContainer. The result can be null, and callers either go through TellRoot or
    // test it.
    return manager != nullptr ? static_cast<CFiberScopeRootContainer*>(manager->GetFiberScopeRoot()) : nullptr;
}

void CFiberScopeDisplayGram::ShowNextName()
{
    char text[kFileNameTextSize] = {};
    BuildImageFileName(text, sizeof text);
    TellRoot(Root(), &CFiberScopeRootContainer::SetMessageText, static_cast<const char*>(text));
}

void CFiberScopeDisplayGram::ShowNextNameAndRedraw()
{
    ShowNextName();
    TellRoot(Root(), &CFiberScopeRootContainer::Redraw);
}

// Must run after the new type is stored, since it reads the type back through GetImageFileType.
// The filter is set before the listing is read again, otherwise the list would still follow the
// old type.
void CFiberScopeDisplayGram::ApplyFileTypeFilter()
{
    if (TFileAccessor* accessor = GetFirstFileAccessor()) {
        char pattern[kFileNameTextSize];
        lumidoc::messages::CopyFileTypeText(GetImageFileType(), pattern, sizeof pattern);
        accessor->SetNameFilter(pattern);
        accessor->RelistCurrentDirectory();
    }
    // The file dialog is the menu task's: the refresh flag set with the type
    // has the display task ask for its reset (cursor on top) there.
}

int32_t CFiberScopeDisplayGram::SetFunction0(uint16_t value)
{
    // Calls the base gram directly and so skips the Valid gram's version of this slot. It runs
    // before the value is checked: with value 3 the base step is still made, the view flag and
    // rectangle stay as they are, the screen redraws and the answer is 1.
    int32_t result = CFiberScopeBaseGram::SetFunction0(value);
    CFiberScopeRootContainer* root = Root();
    const uint16_t menu = ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
    switch (value) {
    case 0:
        TellRoot(root, &CFiberScopeRootContainer::SetEnlargedView, static_cast<uint8_t>(0));
        // The same size is placed by menu: under menu 8 or 7 the picture starts at 180, 110, under
        // any other at 64, 280.
        SetProbeRect(menu == kFiberScopeGramMenu || menu == kFiberScopeGramMultiFiberMenu ? kFiberScopeNormalFullRect
                                                                                           : kFiberScopeNormalRect);
        break;
    case 1:
    case 2:
        // The screen has one enlarged flag for both sizes, so the rectangle alone tells them
        // apart: 640 by 480 for value 1, 800 by 600 for value 2. It is set even when no manager is
        // bound.
        TellRoot(root, &CFiberScopeRootContainer::SetEnlargedView, static_cast<uint8_t>(1));
        SetProbeRect(value == 1 ? kFiberScopeEnlargedRect : kFiberScopeScreenRect);
        break;
    default:
        result = kFiberScopeGramRefused;
        break;
    }
    // Not made through RunDisplayRefresh, because the redraw must also follow a non-zero result.
    if (CDisplayManager* manager = GetDisplayContext()) {
        TellRoot(root, &CFiberScopeRootContainer::Redraw);
        manager->SetRefreshRequest(1);
    }
    return result;
}

int32_t CFiberScopeDisplayGram::SetFunction1(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CFiberScopeValidGram::SetFunction1(value); },
                             [this](CDisplayManager& manager) {
                                 if (IsFiberScopeMenu()) {
                                     // Reads the value back after the handler has stored it. When
                                     // it is 1, the screen leaves the enlarged view and the menu
                                     // state is cleared before the redraw; this step sets no probe
                                     // rectangle.
                                     if (GetFunction1() == 1) {
                                         TellRoot(Root(), &CFiberScopeRootContainer::SetEnlargedView,
                                                  static_cast<uint8_t>(0));
                                         ClearFiberScopeMenuState();
                                     }
                                     TellRoot(Root(), &CFiberScopeRootContainer::Redraw);
                                 } else {
                                     RedrawCurrentRoot(manager);
                                 }
                                 // Done for either branch, so the fibre-scope root holds the
                                 // current name even while another root is on show.
                                 ShowNextName();
                             });
}

// Function 13 redraws the root on show, function 4 also hands over a file name, and the rest
// return the Valid result with no screen work here.
int32_t CFiberScopeDisplayGram::RunFunction(uint16_t function)
{
    if (function == 13) {
        return RunDisplayRedraw(GetDisplayContext(), [&] { return CFiberScopeValidGram::RunFunction(function); });
    }
    if (function != 4) {
        return CFiberScopeValidGram::RunFunction(function);
    }
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CFiberScopeValidGram::RunFunction(function); },
                             [this](CDisplayManager& manager) {
                                 CFiberScopeRootContainer* root = Root();
                                 // Away from the fibre-scope menu, or without its root, the name
                                 // is not handed over and only the root on show redraws.
                                 if (!IsFiberScopeMenu() || root == nullptr) {
                                     RedrawCurrentRoot(manager);
                                     return;
                                 }
                                 root->SelectBackground(1);
                                 char saved[kFileNameTextSize] = {};
                                 // Built once the save handler has returned 0, and given to
                                 // SetFileName, not to the message text that carries the next
                                 // name.
                                 BuildImageFileName(saved, sizeof saved);
                                 root->SetFileName(saved);
                                 root->Redraw();
                             });
}

int32_t CFiberScopeDisplayGram::RunFunction11(uint16_t value)
{
    const int32_t result = CFiberScopeValidGram::RunFunction11(value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // Values 1 and 2 both select view size 1, anything else size 0, so value 2 does not lead to
    // the whole-screen view. Both sizes are accepted by SetFunction0, which is why its refusal
    // code cannot arise and its result is not used.
    SetFunction0(value == 1 || value == 2 ? 1 : 0);
    RedrawCurrentRoot(*manager);
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CFiberScopeDisplayGram::RunFunction14()
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CFiberScopeValidGram::RunFunction14(); });
}

int32_t CFiberScopeDisplayGram::SetImageFileType(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CFiberScopeValidGram::SetImageFileType(value); },
                             [this](CDisplayManager&) {
                                 // The filter and listing are renewed before the flag is raised,
                                 // so whoever sees the flag finds the list already matching the
                                 // new type.
                                 ApplyFileTypeFilter();
                                 ShowNextNameAndRedraw();
                                 FileListRefreshFlag.store(1);
                             });
}

int32_t CFiberScopeDisplayGram::SetFileNamingMode(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CFiberScopeValidGram::SetFileNamingMode(value); },
                             [this](CDisplayManager&) { ShowNextNameAndRedraw(); });
}

int32_t CFiberScopeDisplayGram::SetFileNumber(int32_t value)
{
    const int32_t result = CFiberScopeValidGram::SetFileNumber(value);
    CDisplayManager* manager = GetDisplayContext();
    // Unlike the neighbouring slots this one also needs the fibre-scope menu. Elsewhere the number
    // is stored and 0 returned without a new name or a refresh.
    if (result != 0 || manager == nullptr || !IsFiberScopeMenu()) {
        return result;
    }
    ShowNextNameAndRedraw();
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CFiberScopeDisplayGram::SetFileComment(const char* text)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CFiberScopeValidGram::SetFileComment(text); },
                             [this](CDisplayManager&) { ShowNextNameAndRedraw(); });
}

int32_t CFiberScopeDisplayGram::SetFunction10(int32_t value)
{
    // The name is shown after the handler, so the screen gets what BuildImageFileName makes of the
    // accepted value; a refused value leaves the old name in place.
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CFiberScopeValidGram::SetFunction10(value); },
                             [this](CDisplayManager&) { ShowNextNameAndRedraw(); });
}
