/*
 * Runs a file chooser made of a list and a row of option controls, turning keys and touches into
 * cursor, focus, sort and directory changes. The drawing and event code reads the listing through
 * EntryCount, which refreshes the private copy shown_. HitTest only records what a touch aims at
 * in the pending members; the EXEC handling in HandleEvent carries it out. Changes set fullRedraw_
 * or areaRedraw_, and Draw repaints just what these flags ask for. A new listing needs
 * ResetListing and then MoveCursorBy(0), which works out the visible lines and scrolls to the
 * cursor.
 */
#include "widgets/filedialog/FileDialog.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorRecords.h"
#include "gfx/toolkit/GTComponent.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileDialogPainting.h"
#include "widgets/filedialog/FileTitleCache.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kFileDialogGuideReset = -20;
constexpr int32_t kFileDialogThumbnailPage = 6;
constexpr int32_t kFileDialogCloseCornerOut = 20;
constexpr int32_t kFileDialogCloseCornerIn = 50;
constexpr int32_t kFileDialogPathLineFromList = 2129;
constexpr int32_t kFileDialogPathLineFromRow = 2128;

// Permission codes asked of the accessor's action callback.
constexpr int32_t kFileDialogMovePermission = 0;
constexpr int32_t kFileDialogSortPermission = 1;
constexpr int32_t kFileDialogMediumPermission = 4;
constexpr int32_t kFileDialogFolderPermission = 10;
constexpr int32_t kFileDialogMarkPermission = 11;

// Hit actions of the dialog.
constexpr uint16_t kFileDialogHitLineUp = 5;
constexpr uint16_t kFileDialogHitLineDown = 6;
constexpr uint16_t kFileDialogHitNothing = 17;

bool IsFileDialogSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

int32_t FileDialogOperationCode(const FileDialogRow& row, int32_t index)
{
    // A missing table or an index outside the row gives the neutral code, so callers may pass the
    // focus index unchecked.
    if (row.operations == nullptr || index < 0 || index >= row.count) {
        return kFileOperationOther;
    }
    const int32_t code = row.operations[index];
    if (code == kFileOperationCopyOrMove) {
        // One control stands for both operations; the flag is read at each call, so a permission
        // check asks about the operation that is set at that moment.
        return GetFileCopyMoveFlag() == 0 ? kFileOperationCopy : kFileOperationMove;
    }
    return code;
}

TFileDialog::TFileDialog(FileDialogDescriptor* descriptor, TFileListing* listing, TFileAccessor* accessor,
                         FileDialogRow* row, TWindow* owner)
    : descriptor_(descriptor), listing_(listing), accessor_(accessor), row_(row)
{
    SetOwner(owner);
    if (descriptor_ != nullptr) {
        // Saved here so that SetThumbnailMode(0) has the descriptor's own values to restore even
        // if thumbnails were never switched on.
        savedOption3_ = descriptor_->listOption3;
        savedOption2_ = descriptor_->listOption2;
    }
    ResetListing();
}

int32_t TFileDialog::EntryCount() const
{
    if (listing_ == nullptr) {
        shown_.entries.clear();
        shown_.currentPath[0] = '\0';
        shown_.freeSpace = 0;
        return 0;
    }
    // This is a refresh and not a plain getter: it refills shown_, so pointers taken from its
    // entries earlier must not be used after the call. Without a listing the copy is emptied, so
    // no old path or free space is left behind.
    TakeListingSnapshot(*listing_, shown_);
    return static_cast<int32_t>(shown_.entries.size());
}

const TFileEntry* TFileDialog::EntryAt(int32_t index) const
{
    if (index < 0 || index >= EntryCount()) {
        return nullptr;
    }
    // The pointer leads into shown_ and holds only until the next EntryCount. Copy the entry
    // before doing anything that reads the listing again.
    return &shown_.entries[static_cast<size_t>(index)];
}

void TFileDialog::ResetListing()
{
    fullRedraw_ = 1;
    areaRedraw_ = 1;
    const int32_t count = EntryCount();
    // The cursor starts on the first file or directory, past the media and path rows above it. If
    // there is none it takes the last entry, and 0 for an empty list.
    int32_t first = count > 0 ? count - 1 : 0;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t kind = shown_.entries[static_cast<size_t>(index)].kind;
        if (kind == kEntryFile || kind == kEntryDirectory) {
            first = index;
            break;
        }
    }
    // With this option on, the cursor starts one row higher: if the first file or directory is at
    // index 3, it starts at 2.
    if (descriptor_ != nullptr && descriptor_->listOption3 == 1 && first > 0) {
        --first;
    }
    cursor_ = first;
    top_ = 0;
    // Anything a touch left pending refers to rows of the old listing, so it is dropped and not
    // applied to the new one.
    sortPending_ = 0;
    sortColumn_ = 0;
    pageStep_ = 0;
    pendingCursor_ = -1;
    pendingRowFocus_ = -1;
    listFocus_ = 1;
    rowFocus_ = 0;
    // DrawPathLine paints a negative offset as 0, so the guide text stands at its start while the
    // offset is below zero.
    GetMenuHost().SetGuideScrollOffset(kFileDialogGuideReset);
    ClearFileTitleCache();
}

void TFileDialog::FillLook(FileDialogLook& look) const
{
    look.typeCode = descriptor_ != nullptr ? descriptor_->typeCode : kFileDialogTypeCode;
    look.pathLine = descriptor_ != nullptr && descriptor_->pathLine == 1;
    look.optionColumn = row_ != nullptr && row_->count > 0;
    look.thumbnails = thumbnail_ != 0;
}

int32_t TFileDialog::GetPageLines() const
{
    FileDialogLook look;
    FillLook(look);
    WidgetRect rect{};
    const_cast<TFileDialog*>(this)->GetScreenRect(&rect, nullptr);
    const FileDialogLayout layout = GetFileDialogLayout(look, rect);
    const int32_t height = layout.listArea.bottom - layout.listArea.top;
    // The 1 is added because the bottom edge belongs to the area. With a difference of 239 and a
    // font height of 16 this gives 240 / 22 = 10 lines. At least one line is reported, so
    // scrolling has something to work with.
    return std::max((height + 1) / (GetFontHeight(0) + 6), 1);
}

void TFileDialog::ScrollToCursor(int32_t visible)
{
    const int32_t count = EntryCount();
    // Moves the window only as far as needed. With 10 visible lines and top_ 0, a cursor at 12
    // gives top_ 3, which puts it on the last line. Above the window the cursor becomes the first
    // line, unless the whole list fits and top_ goes back to 0.
    if (cursor_ < top_) {
        top_ = count <= visible ? 0 : cursor_.load();
    } else if (cursor_ >= top_ + visible) {
        top_ = cursor_ - visible + 1;
    }
}

void TFileDialog::MoveThumbnailCursor(int32_t delta)
{
    const int32_t count = EntryCount();
    visible_ = kFileDialogThumbnailPage;
    const int32_t target = cursor_ + delta;
    if (target < top_) {
        // Thumbnails come in rows of three, so top_ moves in threes. The + 1 and - 1 turn the
        // truncating division into one that rounds down: with top_ 6, cursor 7 and delta -3 the
        // target is 4, -1 / 3 is 0, and top_ drops by one row to 3.
        top_ = std::max(top_ + ((delta + cursor_ - top_ + 1) / 3 - 1) * 3, 0);
    } else if (target >= top_ + kFileDialogThumbnailPage) {
        // These are the cells left on the page after the cursor. With top_ 0, cursor 4 and delta 3
        // there is one, so (3 - 1 - 1) / 3 + 1 = 1 row is scrolled and target 7 lies on the page
        // from 3 to 8.
        const int32_t over = kFileDialogThumbnailPage - (cursor_ - top_ + 1);
        top_ += ((delta - over - 1) / 3 + 1) * 3;
        if (top_ >= count - kFileDialogThumbnailPage) {
            // Clamped: below six entries the last page starts at 0.
            top_ = std::max((count + 2) / 3 * 3 - kFileDialogThumbnailPage, 0);
        }
    }
    if (count == 0 || target < 0) {
        cursor_ = 0;
    } else {
        // The target may lie beyond the end, so it is cut to the last entry: with 8 entries a
        // target of 9 becomes 7.
        cursor_ = std::min(target, count - 1);
    }
}

void TFileDialog::MoveCursorBy(int32_t delta)
{
    // A delta of 0 is useful too: it works out the visible lines again, pulls the cursor into the
    // list and scrolls to it.
    if (thumbnail_ != 0) {
        MoveThumbnailCursor(delta);
        return;
    }
    const int32_t count = EntryCount();
    visible_ = GetPageLines();
    cursor_ = count == 0 ? 0 : std::clamp(cursor_ + delta, 0, count - 1);
    ScrollToCursor(visible_);
    if (GetGramShortValue({kAreaFile, FileFunction::FileListLabelDisplay, 0, 0}) == 1) {
        // A title line takes the room of an entry, so fewer entries fit and the cursor may drop
        // out of the window; hence the second scroll. With 10 lines, the cursor at 9 and three
        // titles, 7 entries remain visible and top_ becomes 3.
        UpdateTitleLines();
        ScrollToCursor(visible_);
    }
}

void TFileDialog::UpdateTitleLines()
{
    if (listing_ == nullptr) {
        return;
    }
    const int32_t count = EntryCount();
    FileTitleCache& cache = GetFileTitleCache();
    // Slots are matched by entry name alone, so the cache must be emptied when the folder changes;
    // otherwise a file of the same name would show the other folder's title.
    if (std::strncmp(cache.path, shown_.currentPath, sizeof cache.path) != 0) {
        ClearFileTitleCache();
        CopyWidgetText(cache.path, sizeof cache.path, shown_.currentPath);
    }
    const int32_t lines = visible_;
    int32_t reduced = lines;
    for (int32_t position = top_; position < top_ + lines && position < count; ++position) {
        if (position >= kFileTitleCacheSlots) {
            break; // no title line past the cache's slots
        }
        const TFileEntry& entry = shown_.entries[static_cast<size_t>(position)];
        FileDialogSecondText& title = cache.titles[position];
        // A slot is reused only if it holds a title for this very name. Otherwise the title is
        // read again, since after a sort or a new listing the same position can hold another
        // entry.
        if (title.flag == 0 || std::strcmp(cache.names[position], entry.name) != 0) {
            CopyWidgetText(cache.names[position], kFileTitleTextSize, entry.name);
            title.flag = ReadSorTitleLine(entry, shown_.currentPath, title.text, sizeof title.text) == 1 ? 1 : 0;
        }
        if (title.flag == 1) {
            --reduced;
        }
    }
    // Each title found costs one line: 10 lines with 4 titles leave 6 entries. The floor of 1
    // keeps the cursor's entry on the page.
    visible_ = std::max(reduced, 1);
}

void TFileDialog::MoveCursorTo(int32_t index)
{
    // Goes through MoveCursorBy so that clamping, title lines and scrolling apply to an absolute
    // position as well.
    MoveCursorBy(index - cursor_);
}

// The file task asks these three: they read the listing under its guard and
// leave the menu task's copy alone.
int32_t TFileDialog::GetFirstMarkedIndex() const
{
    const int32_t marked = listing_ != nullptr ? FindFirstMarkedEntry(*listing_) : -1;
    // With nothing marked the entry under the cursor counts as the selection.
    return marked >= 0 ? marked : cursor_.load();
}

bool TFileDialog::CopyEntryName(int32_t index, char* buffer, size_t size) const
{
    if (buffer == nullptr || size == 0) {
        return false;
    }
    // Emptied before the lookup, so a failed call leaves an empty string and not the caller's old
    // text. With a null buffer or size 0 nothing is written.
    buffer[0] = '\0';
    TFileEntry entry;
    if (listing_ == nullptr || !CopyListingEntry(*listing_, index, entry)) {
        return false;
    }
    CopyWidgetText(buffer, std::min(size, kFileDialogNameSize), entry.name);
    return true;
}

bool TFileDialog::GetCursorEntryName(char* buffer, size_t size) const
{
    return CopyEntryName(cursor_, buffer, size);
}

bool TFileDialog::GetSelectedEntryName(char* buffer, size_t size) const
{
    return CopyEntryName(GetFirstMarkedIndex(), buffer, size);
}

// ---- Options -------------------------------------------------------------------------

void TFileDialog::SetThumbnailMode(int32_t on)
{
    thumbnail_ = on != 0 ? 1 : 0;
    if (descriptor_ != nullptr) {
        if (thumbnail_ != 0) {
            // The thumbnail view runs with both options at 0. Their values are kept here and put
            // back when the list view returns.
            savedOption3_ = descriptor_->listOption3;
            savedOption2_ = descriptor_->listOption2;
            descriptor_->listOption3 = 0;
            descriptor_->listOption2 = 0;
        } else {
            descriptor_->listOption3 = savedOption3_;
            descriptor_->listOption2 = savedOption2_;
        }
        // The accessor's settings must follow before ListDirectory below, so that the folder is
        // listed again with the new options.
        if (accessor_ != nullptr && accessor_->GetSettings() != nullptr) {
            accessor_->GetSettings()->showPathParts = descriptor_->listOption3;
            accessor_->GetSettings()->showMedia = descriptor_->listOption2;
        }
    }
    if (accessor_ != nullptr && listing_ != nullptr) {
        // Called for its effect: it brings shown_.currentPath up to date. The path is then copied,
        // so the accessor is not handed a pointer into shown_.
        EntryCount();
        char path[kAccessorPathSize];
        CopyWidgetText(path, sizeof path, shown_.currentPath);
        accessor_->ListDirectory(path);
    }
    fullRedraw_ = 1;
    areaRedraw_ = 1;
    cursor_ = 0;
    top_ = 0;
}

void TFileDialog::SetListOption1(uint8_t value)
{
    // The option is written through a pointer held by the descriptor; a null entry means there is
    // no such option to set.
    if (descriptor_ != nullptr && descriptor_->options[1] != nullptr) {
        *descriptor_->options[1] = value;
    }
    if (accessor_ != nullptr && accessor_->GetSettings() != nullptr) {
        accessor_->GetSettings()->showFreeSpace = value != 0 ? 1 : 0;
    }
}

void TFileDialog::SetListOption(int32_t value)
{
    if (descriptor_ != nullptr) {
        descriptor_->listOption3 = value;
    }
    // The saved value follows too; otherwise leaving the thumbnail view would bring back the old
    // one.
    savedOption3_ = value;
    if (accessor_ != nullptr && accessor_->GetSettings() != nullptr) {
        accessor_->GetSettings()->showPathParts = value;
    }
}

void TFileDialog::SetListOption2(int32_t value)
{
    if (descriptor_ != nullptr) {
        descriptor_->listOption2 = value;
    }
    savedOption2_ = value;
    if (accessor_ != nullptr && accessor_->GetSettings() != nullptr) {
        accessor_->GetSettings()->showMedia = value;
    }
}

void TFileDialog::ClearTitleCache()
{
    ClearFileTitleCache();
    // The cleared titles change how many entries fit, so the visible lines are worked out again at
    // once.
    MoveCursorBy(0);
}

void TFileDialog::SetColumn(int32_t column, uint8_t on)
{
    // Columns 1 to 3 use option slots 4 to 6, the same mapping FillState reads. Column 0, the name
    // column, has no switch, and other numbers are ignored.
    if (descriptor_ != nullptr && column >= 1 && column <= 3 && descriptor_->options[column + 3] != nullptr) {
        *descriptor_->options[column + 3] = on;
    }
}

void TFileDialog::SetFocusSwitch(uint8_t on)
{
    if (descriptor_ != nullptr) {
        descriptor_->focusSwitch = on;
    }
}

void TFileDialog::SetPathLine(uint8_t on)
{
    if (descriptor_ != nullptr) {
        descriptor_->pathLine = on;
    }
}

// ---- Events ------------------------------------------------------------------------------

bool TFileDialog::Permits(int32_t operation) const
{
    // Without an accessor nobody can refuse, so everything is permitted.
    return accessor_ == nullptr || accessor_->CheckAction(operation);
}

void TFileDialog::MoveRowFocus(int32_t delta)
{
    if (row_ == nullptr || row_->count <= 0 || row_->controls == nullptr) {
        return;
    }
    // Only the sign of delta counts: one call moves to the next enabled control, however large the
    // step. If control 1 is disabled, a move from 0 goes to 2.
    const int32_t step = delta > 0 ? 1 : -1;
    int32_t next = rowFocus_;
    while (true) {
        next += step;
        if (next < 0 || next >= row_->count) {
            return; // nothing enabled that way: the focus stays
        }
        TView* const control = row_->controls[next];
        if (control != nullptr && control->IsEnabled() == 1) {
            rowFocus_ = next;
            return;
        }
        // The end of the row was reached on a control that cannot take the focus, so the focus
        // stays where it was.
        if (next == 0 || next == row_->count - 1) {
            return;
        }
    }
}

int32_t TFileDialog::LeftRightStep(int32_t value)
{
    // HitTest sets pageStep_ for the page areas. It is used up here, so it affects one step and
    // not the next key.
    if (pageStep_ != 0) {
        if (value == 3) {
            value = 1;
        } else if (value == -3) {
            value = -1;
        }
        pageStep_ = 0;
    }
    const int32_t count = EntryCount();
    // Negative values lead down the list and positive ones up. The - 1 turns the end of the page
    // into an index, and count limits it when the last page is not full.
    const int32_t lastVisible = std::min(top_ + visible_, count) - 1;
    switch (value) {
    case -3:
        if (thumbnail_ == 0) {
            return 1;
        }
        return cursor_ + 3 >= count ? 0 : 3;
    case -2:
        // This is one past the last entry; MoveCursorBy cuts it back to count - 1.
        return count - cursor_;
    case -1:
        // The first press goes to the last visible line, the next one turns the page. With top_ 0
        // and 10 of 30 entries visible, cursor 4 moves by 5 to 9, then by 9 to 18. The window then
        // starts at 9, so one entry of the old page stays in view.
        return cursor_ == lastVisible ? visible_ - 1 : lastVisible - cursor_;
    case 1:
        return cursor_ == top_ ? -(visible_ - 1) : top_ - cursor_;
    case 2:
        return -cursor_;
    case 3:
        if (thumbnail_ == 0) {
            return -1;
        }
        // A step of 3 moves one thumbnail row and keeps the column. It is dropped when it would
        // leave the list, because clamping could land in another column.
        return cursor_ - 3 < 0 ? 0 : -3;
    default:
        return 0;
    }
}

void TFileDialog::GiveFocusTo(bool list)
{
    listFocus_ = list ? 1 : 0;
    // DrawAll paints the part without focus and Draw the part with it, so a focus change needs
    // both. The guide text depends on the focus too, so its scrolling starts again.
    fullRedraw_ = 1;
    GetMenuHost().SetGuideScrollOffset(kFileDialogGuideReset);
}

// The caller must have checked that accessor_ is not null. A level above the current folder is
// listed directly, while the current folder's own level leads to its parent.
void TFileDialog::ExecPathLevel(const TFileEntry& entry)
{
    EntryCount();
    char current[kAccessorPathSize];
    CopyWidgetText(current, sizeof current, shown_.currentPath);
    char mounted[kAccessorPathSize];
    TFileAccessor::MapPathToMountName(current, mounted, sizeof mounted);
    // Cut the mounted path after the chosen level's component (the medium
    // is level 0).
    const int32_t level = static_cast<int32_t>(entry.size);
    // Each pass skips the separators and then takes one component. For "vol\a\b\c" and level 1 the
    // loop stops after "a" and leaves "vol\a". A level beyond the last component leaves the path
    // whole.
    size_t end = 0;
    int32_t components = 0;
    while (mounted[end] != '\0') {
        while (IsFileDialogSeparator(mounted[end])) {
            ++end;
        }
        while (mounted[end] != '\0' && !IsFileDialogSeparator(mounted[end])) {
            ++end;
        }
        if (components++ == level) {
            break;
        }
    }
    mounted[end] = '\0';
    char path[kAccessorPathSize];
    if (TFileAccessor::MapMountNameToPath(mounted, path, sizeof path) <= 0) {
        return;
    }
    if (std::strcmp(path, current) != 0) {
        accessor_->ListDirectory(path);
        ResetListing();
        MoveCursorBy(0);
        return;
    }
    // The current folder's own level: up to its parent, the cursor on it.
    char kept[kFileEntryNameSize];
    CopyWidgetText(kept, sizeof kept, entry.name);
    size_t cut = std::strlen(path);
    // Goes back to the last separator, which is then overwritten: "vol\a\b" becomes "vol\a". A cut
    // of 0 or 1 means no parent is left, and the listing stays as it is.
    while (cut > 0 && !IsFileDialogSeparator(path[cut - 1])) {
        --cut;
    }
    if (cut <= 1) {
        return;
    }
    path[cut - 1] = '\0';
    accessor_->ListDirectory(path);
    ResetListing();
    const int32_t count = EntryCount();
    for (int32_t index = 0; index < count; ++index) {
        const TFileEntry& listed = shown_.entries[static_cast<size_t>(index)];
        // Puts the cursor on the folder just left. If it is not listed, the position chosen by
        // ResetListing stands; MoveCursorBy(0) then scrolls to it either way.
        if (listed.kind == kEntryDirectory && std::strcmp(listed.name, kept) == 0) {
            cursor_ = index;
            break;
        }
    }
    MoveCursorBy(0);
}

uint32_t TFileDialog::HandleExecOnList()
{
    // A touched column header comes first: the EXEC sorts by that column and leaves the entry
    // under the cursor alone. A result of 0 means the action was not permitted.
    if (sortPending_ != 0) {
        if (!Permits(kFileDialogSortPermission)) {
            return 0;
        }
        if (accessor_ != nullptr) {
            SelectFileAccessorLocation(sortColumn_, accessor_->ToggledSortOrder(sortColumn_), accessor_);
        }
        sortPending_ = 0;
        MoveCursorBy(0);
        return kUiEventExec;
    }
    if (pendingCursor_ >= 0) {
        // The touched entry becomes the cursor before the entry is fetched, so the action applies
        // to what was touched.
        cursor_ = pendingCursor_;
        pendingCursor_ = -1;
    }
    const TFileEntry* const chosen = EntryAt(cursor_);
    if (chosen == nullptr || accessor_ == nullptr) {
        return kUiEventExec;
    }
    // A copy is needed, because ResetListing and EntryCount refill shown_ while the entry's name
    // is still in use.
    const TFileEntry entry = *chosen;
    switch (entry.kind) {
    case kEntryMedium: {
        if (!Permits(kFileDialogMediumPermission)) {
            return 0;
        }
        char path[kAccessorPathSize];
        if (TFileAccessor::MapMountNameToPath(entry.name, path, sizeof path) > 0) {
            accessor_->ListDirectory(path);
        }
        ResetListing();
        MoveCursorBy(0);
        break;
    }
    case kEntryPathPart:
        if (!Permits(kFileDialogFolderPermission)) {
            return 0;
        }
        ExecPathLevel(entry);
        break;
    case kEntryDirectory:
        if (!Permits(kFileDialogFolderPermission)) {
            return 0;
        }
        accessor_->EnterDirectory(entry.name);
        ResetListing();
        MoveCursorBy(0);
        break;
    default:
        if (!Permits(kFileDialogMarkPermission)) {
            return 0;
        }
        // Files are only marked or unmarked here, so cursor and scroll position stay as they are.
        accessor_->ToggleEntryMark(cursor_);
        break;
    }
    return kUiEventExec;
}

uint32_t TFileDialog::HandleEvent(const UiEvent& event)
{
    // The result tells the caller which bits were taken; 0 means the event is not for this dialog
    // or was refused.
    const uint16_t hit = event.code & kFileDialogEventMask;
    if (hit == 0) {
        return 0;
    }
    areaRedraw_ = 1;
    TView* const focused = row_ != nullptr && row_->controls != nullptr && rowFocus_ >= 0 && rowFocus_ < row_->count
                               ? row_->controls[rowFocus_]
                               : nullptr;
    if (event.phase == 0) {
        if ((hit & kUiEventRotary) != 0) {
            if (!Permits(kFileDialogMovePermission)) {
                return 0;
            }
            if (listFocus_ != 0) {
                MoveCursorBy(event.value);
                // Turning the dial overrides an earlier touch; without this a later EXEC would
                // jump back to the touched entry.
                pendingCursor_ = -1;
            } else {
                MoveRowFocus(event.value);
                pendingRowFocus_ = -1;
            }
            return hit;
        }
        if ((hit & kUiEventExec) != 0) {
            if (listFocus_ == 0) {
                if (pendingRowFocus_ >= 0) {
                    rowFocus_ = pendingRowFocus_;
                    pendingRowFocus_ = -1;
                }
                TView* const control = row_ != nullptr && rowFocus_ < row_->count ? row_->controls[rowFocus_] : nullptr;
                if (control != nullptr) {
                    control->HandleEvent(event);
                }
            } else if (pendingCursor_ >= 0) {
                // The cursor shows the touched entry already in phase 0. pendingCursor_ stays set
                // and is consumed by HandleExecOnList in phase 1.
                cursor_ = pendingCursor_;
            }
            return hit;
        }
        return hit;
    }
    if (event.phase != 1) {
        return hit;
    }
    if ((hit & kUiEventLeftRight) != 0) {
        if (!Permits(kFileDialogMovePermission)) {
            return 0;
        }
        if (listFocus_ == 0) {
            // In the option row 3 goes back one control and the other values go forward.
            MoveRowFocus(event.value == 3 ? -1 : 1);
        } else {
            MoveCursorBy(LeftRightStep(event.value));
            pendingCursor_ = -1;
        }
        return hit;
    }
    if ((hit & kUiEventUpDown) != 0) {
        if (!Permits(kFileDialogMovePermission)) {
            return 0;
        }
        if (thumbnail_ != 0 && listFocus_ != 0) {
            // Up and down move within a thumbnail row and stop at its ends. With top_ 3 and cursor
            // 5 the column is 2, so -1 does nothing, while 1 goes back to 4.
            const int32_t column = (cursor_ - top_) % 3;
            if (event.value == -1 && column != 2) {
                MoveCursorBy(1);
            } else if (event.value == 1 && column != 0) {
                MoveCursorBy(-1);
            }
        } else if (descriptor_ != nullptr && descriptor_->focusSwitch == 1) {
            // Reached when the list shows no thumbnails or the option row has the focus: -1 gives
            // the focus to the list, other values to the row.
            GiveFocusTo(event.value == -1);
        }
        return hit;
    }
    if ((hit & kUiEventExec) != 0) {
        if (listFocus_ != 0) {
            return HandleExecOnList();
        }
        // The permission is asked for the operation behind the focused control, before the control
        // sees the event.
        if (!Permits(row_ != nullptr ? FileDialogOperationCode(*row_, rowFocus_) : kFileOperationOther)) {
            GetMenuHost().ResetActiveView();
            return 0;
        }
        if (focused != nullptr) {
            focused->HandleEvent(event);
        }
        return hit;
    }
    if ((hit & kUiEventEscape) != 0) {
        IMenuHost& manager = GetMenuHost();
        if (manager.GetGuideScrollMode() != 0) {
            // Only the guide text moves, and Draw paints that line on each call, so the list or
            // row need not be repainted.
            areaRedraw_ = 0;
            manager.AddGuideScrollOffset(3);
        }
    }
    return hit;
}

TView* TFileDialog::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return nullptr;
    }
    HitResult local{};
    // Callers may pass null for the result; the local one takes the writes then.
    HitResult& out = result != nullptr ? *result : local;
    // The close corner is tested before the parts below it, so it wins where they overlap. With
    // right 799 and top 0 it begins at x 749 and reaches down to y 50.
    if (x >= rect.right - kFileDialogCloseCornerIn && x <= rect.right + kFileDialogCloseCornerOut &&
        y >= rect.top - kFileDialogCloseCornerOut && y <= rect.top + kFileDialogCloseCornerIn) {
        out = {1, kHitCloseBox, 0};
        return this;
    }
    // Each touch inside the dialog starts afresh, so an unfinished earlier one cannot take effect
    // together with it.
    sortPending_ = 0;
    pageStep_ = 0;
    pendingCursor_ = -1;
    pendingRowFocus_ = -1;
    out = {0, kHitItemSelected, 0};
    FileDialogLook look;
    FillLook(look);
    FileDialogStateView state;
    FillState(state);
    const FileDialogHit part = HitTestFileDialog(look, state, rect, x, y);
    switch (part.part) {
    case kFileDialogPartHeader:
        sortColumn_ = part.sortColumn;
        sortPending_ = 1;
        break;
    case kFileDialogPartList:
        areaRedraw_ = 1;
        // A touch below the last entry counts as nothing. The cursor's own entry needs no pending
        // index, since EXEC acts on the cursor anyway.
        if (part.index < 0 || part.index >= EntryCount()) {
            out.action = kFileDialogHitNothing;
        } else if (part.index != cursor_) {
            pendingCursor_ = part.index;
        }
        break;
    case kFileDialogPartScrollUp:
        out.action = kFileDialogHitLineUp;
        // LeftRightStep turns 3 and -3 into one line up or down in the list, or one row of
        // thumbnails.
        out.value = 3;
        break;
    case kFileDialogPartScrollDown:
        out.action = kFileDialogHitLineDown;
        out.value = -3;
        break;
    case kFileDialogPartPageUp:
        pageStep_ = 1;
        out.action = kFileDialogHitLineUp;
        out.value = 1;
        break;
    case kFileDialogPartPageDown:
        pageStep_ = 1;
        out.action = kFileDialogHitLineDown;
        out.value = -1;
        break;
    case kFileDialogPartOption:
        areaRedraw_ = 1;
        if (part.index < 0) {
            out.action = kFileDialogHitNothing;
        } else if (part.index != rowFocus_) {
            pendingRowFocus_ = part.index;
        }
        break;
    default:
        out.action = kFileDialogHitNothing;
        return this;
    }
    const bool inRow = part.part == kFileDialogPartOption;
    // True when the touch fell on the part without focus, which then receives it. Header and
    // scroll areas count as list; touches on nothing have already returned above.
    if (inRow == (listFocus_ != 0)) {
        GiveFocusTo(!inRow);
    }
    return this;
}

// ---- Views -------------------------------------------------------------------------------

int32_t TFileDialog::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (descriptor_ == nullptr) {
        return 0;
    }
    if (first != nullptr) {
        *first = descriptor_->rect;
    }
    return 1;
}

void TFileDialog::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
    ResetListing();
    // ResetListing puts top_ at 0 whatever the cursor is, so the page is fitted around the cursor
    // here before the first drawing.
    MoveCursorBy(0);
    if (accessor_ != nullptr) {
        accessor_->MarkAllEntries(0);
    }
}

void TFileDialog::Execute() {}

void TFileDialog::ResetState()
{
    for (int32_t index = 0; row_ != nullptr && row_->controls != nullptr && index < row_->count; ++index) {
        if (row_->controls[index] != nullptr) {
            row_->controls[index]->ResetState();
        }
    }
}

int32_t TFileDialog::IsPressed()
{
    for (int32_t index = 0; row_ != nullptr && row_->controls != nullptr && index < row_->count; ++index) {
        if (row_->controls[index] != nullptr && row_->controls[index]->IsPressed() == 1) {
            return 1;
        }
    }
    return 0;
}

void TFileDialog::Close()
{
    if (Permits(13)) {
        TView::Close();
    }
}

void TFileDialog::FillState(FileDialogStateView& state) const
{
    // Must come first: it refreshes shown_, whose entries and path the state points into. The
    // state is therefore good only until the next EntryCount.
    const int32_t count = EntryCount();
    state.entries = count > 0 ? shown_.entries.data() : nullptr;
    state.entryCount = count;
    // Titles are looked up by entry position, so they are offered only when every entry has a slot
    // in the cache.
    state.secondTexts = count <= kFileTitleCacheSlots ? GetFileTitleCache().titles : nullptr;
    state.cursor = cursor_;
    state.firstVisible = top_;
    state.visibleRows = visible_;
    if (accessor_ != nullptr && accessor_->GetSettings() != nullptr) {
        state.multiSelection = accessor_->GetSettings()->singleSelection == 0 ? 1 : 0;
        state.sortColumn = accessor_->GetSettings()->sortKey;
        state.sortDirection = accessor_->GetSettings()->sortOrder;
    }
    int32_t divisor = 0;
    if (descriptor_ != nullptr) {
        for (int32_t column = 0; column < 4; ++column) {
            state.shares[column] = descriptor_->weights[column];
        }
        // A column switched off gives its weight to the name column.
        for (int32_t column = 1; column < 4; ++column) {
            const uint8_t* const on = descriptor_->options[column + 3];
            if (on != nullptr && *on == 0) {
                // The sum stays the same, so the other columns keep their width: weights 5, 2, 2,
                // 1 with column 2 off become 7, 2, 0, 1, still over 10. A null switch counts as
                // on.
                state.shares[0] = static_cast<uint8_t>(state.shares[0] + state.shares[column]);
                state.shares[column] = 0;
            }
        }
        for (const uint8_t share : state.shares) {
            divisor += share;
        }
    }
    // Never 0, so the painting may divide by it even without a descriptor or with all weights 0.
    state.shareDivisor = std::max(divisor, 1);
    state.currentPath = shown_.currentPath;
    state.freeSpace = shown_.freeSpace;
    state.options = row_ != nullptr ? row_->controls : nullptr;
    state.optionCount = row_ != nullptr ? row_->count : 0;
}

bool TFileDialog::PreparePaint(WidgetRect& rect, FileDialogLook& look, FileDialogStateView& state)
{
    if (GetScreenRect(&rect, nullptr) == 0) {
        return false;
    }
    FillLook(look);
    FillState(state);
    return true;
}

void TFileDialog::DrawList(int32_t drawingState)
{
    WidgetRect rect{};
    FileDialogLook look;
    FileDialogStateView state;
    if (!PreparePaint(rect, look, state)) {
        return;
    }
    PaintFileDialogScrollBar(look, state, rect);
    if (thumbnail_ != 0) {
        PaintFileDialogThumbnails(look, state, rect, drawingState);
    } else {
        PaintFileDialogList(look, state, rect, drawingState);
    }
}

void TFileDialog::DrawRow(int32_t drawingState)
{
    WidgetRect rect{};
    FileDialogLook look;
    FileDialogStateView state;
    if (!PreparePaint(rect, look, state)) {
        return;
    }
    PaintFileDialogOptions(look, state, rect, rowFocus_, drawingState);
}

void TFileDialog::DrawAll()
{
    WidgetRect rect{};
    FileDialogLook look;
    FileDialogStateView state;
    if (!PreparePaint(rect, look, state)) {
        return;
    }
    PaintFileDialogInfo(look, state, rect);
    if (thumbnail_ == 0) {
        PaintFileDialogHeaders(look, state, rect);
    }
    // Only the part without focus is drawn here, in state 2; Draw adds the focused part in state
    // 0.
    if (listFocus_ != 0) {
        DrawRow(2);
    } else {
        DrawList(2);
    }
}

void TFileDialog::DrawPathLine()
{
    if (descriptor_ == nullptr || descriptor_->pathLine != 1) {
        return;
    }
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    char text[kFileDialogTextSize] = {};
    uint16_t colour = 0;
    int32_t colourValue = 0;
    // The callback's text and colour are used only if it returns non-zero and leaves some text;
    // otherwise a message chosen by the focus is shown.
    if (pathLineCallback_ != nullptr && pathLineCallback_(text, sizeof text, &colour) != 0 && text[0] != '\0') {
        colourValue = colour;
    } else {
        LoadMessageText(listFocus_ != 0 ? kFileDialogPathLineFromList : kFileDialogPathLineFromRow, text,
                        sizeof text);
        colourValue = static_cast<int32_t>(GetPanelFillColor(listFocus_ != 0 ? 8 : 7));
    }
    FileDialogLook look;
    FillLook(look);
    PaintFileDialogGuide(look, rect, text, colourValue, std::max(GetMenuHost().GetGuideScrollOffset(), 0));
}

void TFileDialog::Draw()
{
    if (fullRedraw_ != 0 || (accessor_ != nullptr && accessor_->IsListingChanged())) {
        DrawAll();
        fullRedraw_ = 0;
        if (accessor_ != nullptr) {
            accessor_->ClearListingChanged();
        }
        // DrawAll leaves out the focused part, so the next step has to draw it.
        areaRedraw_ = 1;
    }
    if (areaRedraw_ != 0) {
        if (listFocus_ != 0) {
            DrawList(0);
        } else {
            DrawRow(0);
        }
        areaRedraw_ = 0;
    }
    DrawPathLine();
}

void TFileDialog::Redraw()
{
    DrawFocused();
}

void TFileDialog::DrawFocused()
{
    fullRedraw_ = 1;
    Draw();
}

void TFileDialog::DrawSelected()
{
    fullRedraw_ = 1;
    Draw();
}

void TFileDialog::Erase()
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) != 0) {
        ClearMenuRect(rect);
    }
    // The screen area is now empty, so the next Draw must paint everything and not only the
    // changed part.
    fullRedraw_ = 1;
}

void TFileDialog::NotifyKeyEvent(const UiEvent&) {}

uint16_t TFileDialog::GetEventMask()
{
    return kFileDialogEventMask;
}

uint8_t TFileDialog::GetControlType()
{
    return static_cast<uint8_t>(descriptor_ != nullptr ? descriptor_->typeCode : kFileDialogTypeCode);
}

// Does nothing: GetLocalRect takes the position from the descriptor.
void TFileDialog::SetRect(uint32_t, uint32_t) {}
