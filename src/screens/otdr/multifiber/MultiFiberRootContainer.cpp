/*
 * Lays out and draws the multi-fibre screen and turns touches into a new current fibre, a grid
 * scroll or a change of group project. Build creates the children once and SetSettings passes them
 * the data; Reinitialise then loads the grid's layout and current cell. A touch enters at
 * OnPointer, is offered to the group arrows, the touch keys and the grid cells in that order, and
 * after an arrow or cell touch the whole screen is redrawn with its window attached. The arrow and
 * switch states are file-wide atomics because the menu task and the display task both use them.
 */
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/values/DoubleByteText.h"
#include "screens/display/LumpLabelSet.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/multifiber/MultiFiberJudgementIcons.h"
#include "screens/otdr/multifiber/MultiFiberListContainer.h"
#include "screens/otdr/multifiber/MultiFiberPreviewContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Null until SetMultiFiberGroupSwitch is called. Callers load it once into a local, so the pointer
// they test is the one they call.
std::atomic<MultiFiberGroupSwitch> gMultiFiberGroupSwitch{nullptr};
std::atomic<bool> gMultiFiberGroupSwitchRunning{false};
// The pressed group arrows, shared with the grid's colour choice.
std::atomic<bool> gMultiFiberLeftArrowPressed{false};
std::atomic<bool> gMultiFiberRightArrowPressed{false};

constexpr int32_t kMultiFiberListX = 30;
constexpr int32_t kMultiFiberListY = 50;
constexpr int32_t kMultiFiberListWidth = 610;
constexpr int32_t kMultiFiberListHeight = 340;
constexpr int32_t kMultiFiberLeftArrowX = 5;
constexpr int32_t kMultiFiberRightArrowX = 645;
constexpr int32_t kMultiFiberArrowWidth = 20;
constexpr int32_t kMultiFiberCounterTop = 500;
constexpr int32_t kMultiFiberOperatePanelWidth = 240;
constexpr int32_t kMultiFiberOperatePanelHeight = 120;

// A negative direction selects the left arrow's flag, anything else the right one's.
std::atomic<bool>& MultiFiberArrowFlag(int32_t direction)
{
    return direction < 0 ? gMultiFiberLeftArrowPressed : gMultiFiberRightArrowPressed;
}

bool MultiFiberArrowPressed()
{
    return gMultiFiberLeftArrowPressed.load() || gMultiFiberRightArrowPressed.load();
}

} // namespace

void SetMultiFiberGroupSwitch(MultiFiberGroupSwitch groupSwitch)
{
    gMultiFiberGroupSwitch.store(groupSwitch);
}

void SetMultiFiberGroupSwitchRunning(bool running)
{
    gMultiFiberGroupSwitchRunning.store(running);
}

bool IsMultiFiberGroupSwitchRunning()
{
    return gMultiFiberGroupSwitchRunning.load();
}

CMultiFiberRootContainer::CMultiFiberRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent), listener_(*this)
{
    SetMouseListener(&listener_);
}

CMultiFiberRootContainer::~CMultiFiberRootContainer() = default;

void CMultiFiberRootContainer::SetSettings(CGram* settings)
{
    settings_ = settings;
    // The list and preview exist only after Build. Settings given earlier are kept in settings_,
    // and Build calls this again to pass them on.
    if (list_ != nullptr) {
        list_->SetProject(settings != nullptr ? settings->GetMulticoreProjectDataBase() : nullptr,
                          settings != nullptr ? settings->GetMulticoreTraceRecord() : nullptr);
    }
    if (preview_ != nullptr) {
        preview_->SetSettings(settings);
    }
}

void CMultiFiberRootContainer::Build()
{
    // The status bar marks a finished Build, so a second call keeps the existing children.
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    folderLine_ = std::make_unique<cGTLumpLabelSet>(kLabelSetId, 3, 26, 532, 16, this);
    // The three items adjoin: 3 + 112 = 115 for the separator, 115 + 16 = 131 for the path, which
    // ends at 531 within the line's width of 532.
    folderLine_->SetItemX(0, 3);
    folderLine_->SetItemWidth(0, 112);
    folderLine_->SetItemX(1, 115);
    folderLine_->SetItemWidth(1, 16);
    folderLine_->SetItemText(1, " : ");
    folderLine_->SetItemX(2, 131);
    folderLine_->SetItemWidth(2, 400);
    list_ =
        std::make_unique<CMultiFiberListContainer>(kListId, kMultiFiberListX, kMultiFiberListY, kMultiFiberListWidth,
                                                   kMultiFiberListHeight, GetColourScheme(), this);
    list_->Build(ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::CoresPerUnit));
    preview_ = std::make_unique<CMultiFiberPreviewContainer>(kPreviewId, 10, 400, 650, 180, GetLabelSet(),
                                                             GetColourScheme(), this);
    preview_->SetFrameShown(1);
    preview_->Build();
    SetSettings(settings_);
}

uint32_t CMultiFiberRootContainer::SchemeWord(SchemeEntry entry) const
{
    return ToolSchemeWord(GetColourScheme(), entry);
}

// Safe to call before Build or without a scheme, as each part is tested first. Redraw calls this
// every time, which is how a newly pressed group arrow reaches the list's colours.
void CMultiFiberRootContainer::RefreshColours()
{
    ColourScheme* scheme = GetColourScheme();
    if (scheme != nullptr) {
        SetFillColourRef(scheme->GetColourRef(SchemeEntry::RootFill));
    }
    if (folderLine_ != nullptr && scheme != nullptr) {
        folderLine_->SetAllItemsTextColourRef(scheme->GetColourRef(SchemeEntry::Text));
    }
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    if (list_ != nullptr) {
        list_->RefreshColours(MultiFiberArrowPressed());
    }
    if (preview_ != nullptr) {
        preview_->RefreshColours();
    }
}

void CMultiFiberRootContainer::Reinitialise()
{
    mode_ = kModeFull;
    RefreshColours();
    // The layout is set before the current cell, because the index below is worked out from the
    // list's column count.
    SetGridLayout(ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::GridRows),
                  ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::VisibleGridRows),
                  ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::GridColumns));
    if (list_ != nullptr) {
        const MultiFiberGridValues values = list_->ReadValues();
        const CMulticoreFiberProjectDataBase* project =
            settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
        // The fibre's distance from the project's first one, counting from 1 without a project.
        // With cores, each fibre takes one grid row: first fibre 1, current fibre 3, core 2 and 5
        // columns give 2 + 2 * 5 = cell 12. MakeCellCurrent does the reverse with k + 1 in place
        // of the column count, so the two must agree.
        const int32_t difference = values.currentFiber - (project != nullptr ? project->GetFirstFiberNumber() : 1);
        SetCurrentCell(values.cores != 0 ? values.currentCore + difference * list_->GetColumns() : difference);
    }
}

void CMultiFiberRootContainer::SetGridLayout(int32_t rows, int32_t visibleRows, int32_t columns)
{
    if (list_ != nullptr) {
        list_->SetLayout(rows, visibleRows, columns);
    }
}

bool CMultiFiberRootContainer::SetCurrentCell(int32_t index)
{
    return list_ != nullptr && list_->SetCurrentIndex(index);
}

bool CMultiFiberRootContainer::GetCurrentCellPosition(int32_t& x, int32_t& y) const
{
    return list_ != nullptr && list_->GetCurrentCellPosition(x, y);
}

void CMultiFiberRootContainer::RedrawStatusAndGrid()
{
    if (statusBar_ != nullptr) {
        statusBar_->Redraw();
    }
    if (list_ != nullptr) {
        list_->Redraw();
    }
}

void CMultiFiberRootContainer::RedrawPanels()
{
    if (list_ != nullptr) {
        list_->Redraw();
    }
    if (preview_ != nullptr) {
        preview_->Redraw();
    }
}

void CMultiFiberRootContainer::ApplyModeVisibility()
{
    // Build creates the other children together with the status bar, so this one null test covers
    // them all. A mode other than full or keep shows the status bar and leaves the rest as it was.
    if (mode_ == kModeKeep || statusBar_ == nullptr) {
        return;
    }
    statusBar_->SetVisible(1);
    if (mode_ == kModeFull) {
        folderLine_->SetVisible(1);
        list_->SetVisible(1);
        preview_->SetVisible(1);
    }
}

void CMultiFiberRootContainer::ToSlashPath(char* text)
{
    const int32_t language = lumidoc::messages::GetCodePageLanguage();
    for (char* p = text; *p != '\0'; ++p) {
        // A lead byte is skipped together with its second byte, because in encodings such as
        // Shift-JIS the second byte can be 0x5C, the code of the backslash. Replacing it would
        // corrupt the character.
        if (lumidoc::values::IsLeadByteForLanguage(static_cast<uint8_t>(*p), language)) {
            // A lead byte at the very end has no partner; stepping over it would carry p past the
            // terminator.
            if (p[1] == '\0') {
                break;
            }
            ++p;
        } else if (*p == '\\') {
            *p = '/';
        }
    }
}

void CMultiFiberRootContainer::FillFolderLine()
{
    LabelSet* labels = GetLabelSet();
    // A hidden line is not filled, so Redraw applies the mode's visibility before calling this.
    if (folderLine_ == nullptr || folderLine_->IsVisible() != 1 || labels == nullptr) {
        return;
    }
    char caption[64];
    GetLabelText(*labels, 140, kLabelCaption, caption, sizeof caption);
    folderLine_->SetItemText(0, caption);
    char drive[64];
    char folder[CMulticoreFiberProjectDataBase::kPathSize];
    GetLabelText(*labels, 139, kLabelValue, drive, sizeof drive);
    GetLabelText(*labels, 141, kLabelTextValue, folder, sizeof folder);
    // Room for both buffers in full, so the joined path is not cut.
    char path[sizeof drive + sizeof folder];
    std::snprintf(path, sizeof path, "%s%s", drive, folder);
    ToSlashPath(path);
    folderLine_->SetItemText(2, path);
}

void CMultiFiberRootContainer::Redraw()
{
    // Nothing is drawn while the project is being prepared, while the group switch runs, or before
    // Build.
    if (ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::ProjectPreparing) == 1 ||
        IsMultiFiberGroupSwitchRunning() || statusBar_ == nullptr) {
        return;
    }
    RefreshColours();
    ApplyModeVisibility();
    FillFolderLine();
    // The overlay is emptied before the children draw and the marks are drawn last, so counters or
    // arrows that no longer apply do not stay on the screen.
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 599);
    cGTContainer::Redraw();
    DrawOverlayMarks();
}

void CMultiFiberRootContainer::DrawCounters()
{
    const CMulticoreFiberProjectDataBase* project =
        settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
    if (project == nullptr) {
        return;
    }
    // The count methods are called through a non-const pointer, while the project is otherwise
    // only read here.
    auto* counts = const_cast<CMulticoreFiberProjectDataBase*>(project);
    const struct {
        MultiFiberIcon icon;
        const char* text;
        int32_t count;
    } rows[] = {{MultiFiberIcon::Pass, "Pass", counts->CountPassedFibers()},
                {MultiFiberIcon::Fail, "Fail", counts->CountFailedFibers()},
                {MultiFiberIcon::NoJudgement, "NoJudge", counts->CountUnjudgedFibers()}};
    int32_t y = kMultiFiberCounterTop;
    for (const auto& row : rows) {
        PutImageIn(670, y, kMultiFiberIconWidth, kMultiFiberIconHeight, GetMultiFiberIcon(row.icon));
        DrawTextIn(694, y + 1, row.text, 0, 0, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
        char count[16];
        // The count is padded to three places, so 7 becomes ":  7" and the colon keeps its
        // distance up to 999.
        std::snprintf(count, sizeof count, ":%3d", row.count);
        DrawTextIn(795, y + 1, count, 2, 0, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
        y += kMultiFiberIconHeight;
    }
}

void CMultiFiberRootContainer::DrawGroupArrow(int32_t direction)
{
    const int32_t left = direction < 0 ? kMultiFiberLeftArrowX : kMultiFiberRightArrowX;
    const int32_t h = kMultiFiberListHeight;
    const bool exists = HasGroupProject(direction);
    FillRectIn(left, kMultiFiberListY, kMultiFiberArrowWidth, h,
               exists ? SchemeWord(SchemeEntry::LabelFill) : 0x1000F, 0);
    DrawRectIn(left + 1, kMultiFiberListY + 1, kMultiFiberArrowWidth - 2, h - 2, exists ? kGtColourBlack : 0x10010,
               kGtSolidStyle, 0);
    const int32_t middle = kMultiFiberListY + h / 2;
    // Draws a filled triangle from the top and bottom rows towards the middle. For the left arrow
    // (left 5, middle 220), j = 0 sets single points at x 17 on rows 214 and 226, and j = 6 draws
    // x 11 to 17 on row 220, the tip. The right arrow mirrors this, from x 652 to its tip at 658.
    for (int32_t j = 0; j < 7; ++j) {
        const int32_t x0 = direction < 0 ? left + 12 - j : left + 7;
        const int32_t x1 = direction < 0 ? left + 12 : left + 7 + j;
        DrawLineIn(x0, middle - 6 + j, x1, middle - 6 + j, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(x0, middle + 6 - j, x1, middle + 6 - j, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    }
    // A press is recorded even without a project on that side, so the existence test is needed to
    // keep the highlight off. The three nested frames make a border three pixels thick.
    if (exists && MultiFiberArrowFlag(direction).load()) {
        const uint32_t pressed = SchemeWord(SchemeEntry::FocusHighlight);
        for (int32_t n = 0; n < 3; ++n) {
            DrawRectIn(left + n, kMultiFiberListY + n, kMultiFiberArrowWidth - 2 * n, h - 2 * n, pressed,
                       kGtSolidStyle, 0);
        }
    }
}

void CMultiFiberRootContainer::DrawOverlayMarks()
{
    if (ReadToolSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1) {
        DrawCounters();
    }
    // The arrows appear under the same condition under which OnPointer lets them take touches.
    if (HasGroupForm()) {
        DrawGroupArrow(-1);
        DrawGroupArrow(1);
    }
    DrawToolTouchKeys(*this, true);
}

bool CMultiFiberRootContainer::HasGroupForm() const
{
    CMultiFiberBaseGram* gram = settings_ != nullptr ? settings_->GetMultiFiberGram() : nullptr;
    return gram != nullptr && gram->HasFiberNumberSuffix();
}

bool CMultiFiberRootContainer::HasGroupProject(int32_t direction) const
{
    CMultiFiberBaseGram* gram = settings_ != nullptr ? settings_->GetMultiFiberGram() : nullptr;
    return gram != nullptr && gram->GroupProjectExists(direction);
}

int32_t CMultiFiberRootContainer::CoreSetting() const
{
    // Callers name this k: 0 means one cell per fibre, any other value means k + 1 cells per
    // fibre.
    return ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::TapeType);
}

void CMultiFiberRootContainer::RedrawHeld()
{
    // The window stays attached for the whole redraw, and the window task is signalled only after
    // it is released. Callers must have released their own attachment by then, as MakeCellCurrent
    // does.
    AttachWindow(kRootPlane);
    Redraw();
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
}

bool CMultiFiberRootContainer::HandleArrowTouch(int32_t x, int32_t y, int32_t kind)
{
    // The limits lie just inside the arrow frames: rows 50 to 390 leave 51 to 389, and columns 5
    // to 25 and 645 to 665 leave 6 to 24 and 646 to 664.
    if (y < 51 || y > 389) {
        return false;
    }
    int32_t direction = 0;
    if (x >= 6 && x <= 24) {
        direction = -1;
    } else if (x >= 646 && x <= 664) {
        direction = 1;
    } else {
        return false;
    }
    std::atomic<bool>& pressed = MultiFiberArrowFlag(direction);
    if (kind != kRootPointerRelease) {
        pressed.store(true);
        return true;
    }
    // Reading and clearing in one step lets a press count once. If SelectByKey has already used it
    // up, this release finds false and does not switch again.
    const bool wasPressed = pressed.exchange(false);
    const MultiFiberGroupSwitch groupSwitch = gMultiFiberGroupSwitch.load();
    if (wasPressed && groupSwitch != nullptr && HasGroupProject(direction)) {
        groupSwitch(direction);
    }
    // The touch counts as handled even when no switch took place, so it is not passed on to the
    // keys or cells.
    return true;
}

void CMultiFiberRootContainer::MakeCellCurrent(int32_t index, int32_t centreX, int32_t centreY, bool openPanel)
{
    CMulticoreFiberProjectDataBase* project =
        settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
    if (project == nullptr) {
        return;
    }
    const int32_t k = CoreSetting();
    // With k = 3 a fibre has 4 cells: index 9 gives core 9 % 4 = 1 and offset 9 / 4 = 2, so a
    // project starting at fibre 1 selects fibre 3. With k = 0 the index is the offset itself and
    // the records' core is left alone.
    const int32_t core = k != 0 ? index % (k + 1) : 0;
    const int32_t offset = k != 0 ? index / (k + 1) : index;
    const int32_t fiber = project->GetFirstFiberNumber() + offset;
    CGram* analysis = GetScreenServices().analysisContainer != nullptr ? GetScreenServices().analysisContainer()
                                                                      : nullptr;
    // The selection goes into two trace records, the analysis container's and the screen's own, so
    // that both name the same fibre. The screen's own is changed with the window attached, because
    // the display task draws from it.
    if (CMulticoreWaveformViewer* record = analysis != nullptr ? analysis->GetMulticoreTraceRecord() : nullptr) {
        if (k != 0) {
            record->SetSelectedCore(core);
        }
        record->SetSelectedFiber(fiber);
    }
    AttachWindow(kRootPlane);
    if (CMulticoreWaveformViewer* record = settings_->GetMulticoreTraceRecord()) {
        if (k != 0) {
            record->SetSelectedCore(core);
        }
        record->SetSelectedFiber(fiber);
    }
    DetachWindow(kRootPlane);
    const CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
    // A fibre without stored data opens the operate panel, skipped or not:
    // the Skip mark says nothing about data.
    if (openPanel && (entry == nullptr || entry->CountStoredTraces() == 0)) {
        OpenOperatePanelAt(list_->GetAbsoluteX() + centreX, list_->GetAbsoluteY() + centreY);
    }
}

void CMultiFiberRootContainer::OpenOperatePanelAt(int32_t x, int32_t y)
{
    TView* panel = GetMenuView(MenuViewRole::MultiFiberOperatePanel);
    if (panel == nullptr) {
        return;
    }
    // Centred on the point: (300, 200) gives a rectangle from (180, 140) to (420, 260). It is set
    // before the panel opens.
    const int32_t left = x - kMultiFiberOperatePanelWidth / 2;
    const int32_t top = y - kMultiFiberOperatePanelHeight / 2;
    panel->SetRect(PackPoint(left, top),
                   PackPoint(left + kMultiFiberOperatePanelWidth, top + kMultiFiberOperatePanelHeight));
    panel->Open(0);
}

void CMultiFiberRootContainer::SelectByKey()
{
    if (IsMultiFiberGroupSwitchRunning()) {
        return;
    }
    for (const int32_t direction : {-1, 1}) {
        // The left arrow is looked at first. Its press is cleared even when no switch can follow,
        // and the key then ends here without opening the panel.
        if (MultiFiberArrowFlag(direction).exchange(false)) {
            const MultiFiberGroupSwitch groupSwitch = gMultiFiberGroupSwitch.load();
            if (groupSwitch != nullptr && HasGroupProject(direction)) {
                groupSwitch(direction);
            }
            return;
        }
    }
    int32_t x = 0;
    int32_t y = 0;
    if (GetCurrentCellPosition(x, y)) {
        OpenOperatePanelAt(x, y);
    }
}

void CMultiFiberRootContainer::HandleCellTouch(int32_t x, int32_t y, int32_t kind)
{
    int32_t centreX = 0;
    int32_t centreY = 0;
    // The list expects coordinates relative to its own corner and returns a negative cell for a
    // point outside its cells. The centre it returns is relative too, so MakeCellCurrent adds the
    // corner back.
    const int32_t cell = list_->CellAtPoint(x - list_->GetAbsoluteX(), y - list_->GetAbsoluteY(), centreX, centreY);
    if (cell < 0) {
        return;
    }
    const bool groupForm = HasGroupForm();
    const int32_t k = CoreSetting();
    if (kind == kRootPointerRelease) {
        // In the group form, a release on a different cell than the pressed one is a swipe:
        // pressed at x 300 and released at 120 moves left and opens the next group.
        if (groupForm && pressedCell_ >= 0 && cell != pressedCell_) {
            if (const MultiFiberGroupSwitch groupSwitch = gMultiFiberGroupSwitch.load(); groupSwitch != nullptr) {
                groupSwitch(x < pressX_ ? 1 : -1);
            }
        } else if (scrolled_) {
            // The release that ends a scroll only clears the mark; it must not select the cell
            // under the finger.
            scrolled_ = false;
        } else {
            MakeCellCurrent(cell, centreX, centreY, true);
        }
        // Back to -1, so that the next contact counts as a new press.
        pressedCell_ = -1;
    } else if (pressedCell_ < 0) {
        // The start is remembered only where a swipe or scroll can follow. Without group form and
        // cores, a cell is chosen by the release alone.
        if (groupForm || k != 0) {
            pressedCell_ = cell;
            pressX_ = x;
        }
        // With cores the cell becomes current on the press already, but the operate panel waits
        // for the release.
        if (k != 0) {
            MakeCellCurrent(cell, centreX, centreY, false);
        }
    } else if (k != 0) {
        // A drag of a whole row (k + 1 cells) scrolls the grid by one row.
        if (pressedCell_ - (k + 1) >= cell) {
            list_->ScrollOneRow(-1);
            scrolled_ = true;
            pressedCell_ = cell;
        } else if (pressedCell_ + (k + 1) <= cell) {
            list_->ScrollOneRow(1);
            scrolled_ = true;
            pressedCell_ = cell;
        }
    }
}

void CMultiFiberRootContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    // An open project is one whose data the project database holds; the
    // MultiFiber project state only names the measurement running in it
    // (0 none), so it does not tell whether a project is open.
    const CMulticoreFiberProjectDataBase* project =
        settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
    if (project == nullptr || project->GetDataPresent() == 0 || IsMultiFiberGroupSwitchRunning() || list_ == nullptr) {
        return;
    }
    // Arrow touches are tried only in the group form; otherwise the same area falls through to the
    // keys and cells.
    if (HasGroupForm() && HandleArrowTouch(x, y, kind)) {
        RedrawHeld();
        return;
    }
    if (HandleRootTouchKeys(*this, x, y, kind)) {
        return;
    }
    // MakeCellCurrent attaches and detaches the window within this call, so the redraw that
    // follows can attach it again.
    HandleCellTouch(x, y, kind);
    RedrawHeld();
}
