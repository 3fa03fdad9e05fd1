#pragma once
// The file manager view: the entries of one folder served by a file accessor,
// with a cursor, marks, sorting by column, a name filter, the breadcrumb of
// the current path, optional title lines of trace files, a thumbnail mode and
// a row of operation controls under the list. The view runs in the menu
// task; the file task reads the selection and the cursor through the
// non-virtual operations at the end and has the menu task move the cursor.

#include "fileio/accessor/FileAccessorRecords.h"
#include "widgets/core/View.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class TFileAccessor;

inline constexpr uint16_t kFileDialogTypeCode = 14;
inline constexpr uint16_t kFileDialogEventMask = 0x4f00;
inline constexpr size_t kFileDialogTextSize = 768;
inline constexpr size_t kFileDialogNameSize = 512;

// The static record of a file screen; the dialog reads and writes it in place.
struct FileDialogDescriptor {
    uint16_t typeCode;
    WidgetRect rect;
    uint16_t unusedShort;
    uint32_t unusedWord;
    // Option bytes shared by both screens: [1] listing option 1, [4]-[6] the
    // size, date and fourth columns (non-zero = shown).
    uint8_t* options[7];
    uint8_t weights[4]; // name, size, date, fourth column
    uint8_t focusSwitch; // 1: up/down moves the focus between list and row
    uint8_t pathLine;    // 1: the path line is drawn
    uint16_t unusedTail;
    int32_t listOption3;
    int32_t listOption2;
};

// Operation codes of the row's controls, asked of the accessor's action
// callback before EXEC reaches a control.
inline constexpr int32_t kFileOperationSort = 1;
inline constexpr int32_t kFileOperationViewMode = 2;
inline constexpr int32_t kFileOperationFilter = 3;
inline constexpr int32_t kFileOperationDrive = 4;
inline constexpr int32_t kFileOperationDelete = 5;
inline constexpr int32_t kFileOperationRename = 6;
inline constexpr int32_t kFileOperationMakeDir = 7;
inline constexpr int32_t kFileOperationCopy = 8;
inline constexpr int32_t kFileOperationMove = 9;
inline constexpr int32_t kFileOperationOther = 14;
// Row entry of the second screen's shared exec control: it answers
// kFileOperationCopy while the copy/move choice is copy, kFileOperationMove
// while it is move.
inline constexpr int32_t kFileOperationCopyOrMove = 89;

// The operation controls under the list, with the operation code of each
// (null: every control is kFileOperationOther).
struct FileDialogRow {
    int32_t count;
    const uint32_t* flags;
    TView* const* controls;
    const int32_t* operations;
};
// The operation code of the row's control at the index (the shared exec
// control's code follows the copy/move choice).
int32_t FileDialogOperationCode(const FileDialogRow& row, int32_t index);

// Fills the path line's text (768 bytes) and its colour index; 0 when it
// filled nothing.
using FileDialogPathLineCallback = int32_t (*)(char* text, size_t size, uint16_t* colour);

class TFileDialog : public TView {
public:
    TFileDialog(FileDialogDescriptor* descriptor, TFileListing* listing, TFileAccessor* accessor, FileDialogRow* row,
                TWindow* owner);

    uint32_t HandleEvent(const UiEvent& event) override;
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Execute() override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Close() override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void Erase() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;

    // What the file task and the grams use (the move on the menu task).
    void MoveCursorTo(int32_t index);
    int32_t GetFirstMarkedIndex() const;
    // The cursor entry's name (512-byte names, cut and terminated); false
    // when there is no such entry (the buffer then holds "").
    bool GetCursorEntryName(char* buffer, size_t size) const;
    // The first marked entry's name, else the cursor entry's.
    bool GetSelectedEntryName(char* buffer, size_t size) const;

    void SetThumbnailMode(int32_t on);
    int32_t GetThumbnailMode() const { return thumbnail_; }
    void SetListOption1(uint8_t value);
    void SetListOption(int32_t value);
    void SetListOption2(int32_t value);
    void ClearTitleCache();
    void SetColumn(int32_t column, uint8_t on);
    void SetFocusSwitch(uint8_t on);
    void SetPathLine(uint8_t on);
    void SetPathLineCallback(FileDialogPathLineCallback callback) { pathLineCallback_ = callback; }

    void ResetListing();
    void MoveCursorBy(int32_t delta);
    void MoveRowFocus(int32_t delta);

    int32_t GetCursor() const { return cursor_; }
    int32_t GetTop() const { return top_; }
    int32_t GetVisibleCount() const { return visible_; }
    int32_t HasListFocus() const { return listFocus_; }
    int32_t GetRowFocus() const { return rowFocus_; }
    int32_t GetPendingCursor() const { return pendingCursor_; }
    int32_t GetPendingRowFocus() const { return pendingRowFocus_; }
    int32_t IsSortPending() const { return sortPending_; }
    int32_t IsFullRedrawPending() const { return fullRedraw_; }
    FileDialogDescriptor* GetDescriptor() const { return descriptor_; }
    TFileAccessor* GetAccessor() const { return accessor_; }
    // Lines of the list area without title lines.
    int32_t GetPageLines() const;

private:
    int32_t EntryCount() const;
    const TFileEntry* EntryAt(int32_t index) const;
    void ScrollToCursor(int32_t visible);
    void MoveThumbnailCursor(int32_t delta);
    void UpdateTitleLines();
    bool CopyEntryName(int32_t index, char* buffer, size_t size) const;
    bool Permits(int32_t operation) const;
    uint32_t HandleExecOnList();
    void ExecPathLevel(const TFileEntry& entry);
    int32_t LeftRightStep(int32_t value);
    void DrawAll();
    void DrawList(int32_t state);
    void DrawRow(int32_t state);
    void DrawPathLine();
    void FillLook(struct FileDialogLook& look) const;
    void FillState(struct FileDialogStateView& state) const;
    bool PreparePaint(WidgetRect& rect, struct FileDialogLook& look, struct FileDialogStateView& state);
    void GiveFocusTo(bool list);

    FileDialogDescriptor* descriptor_;
    // Published by the task that lists; the dialog reads its copy `shown_`,
    // taken again by EntryCount.
    TFileListing* listing_;
    mutable TFileListingSnapshot shown_;
    TFileAccessor* accessor_;
    int32_t fullRedraw_ = 1;
    int32_t areaRedraw_ = 1;
    // Moved only by the menu task; the file task reads it.
    std::atomic<int32_t> cursor_{0};
    int32_t visible_ = 0;
    int32_t top_ = 0;
    int32_t sortPending_ = 0;
    int32_t sortColumn_ = 0;
    int32_t pageStep_ = 0;
    int32_t pendingCursor_ = -1;
    int32_t pendingRowFocus_ = -1;
    int32_t listFocus_ = 1;
    int32_t thumbnail_ = 0;
    int32_t savedOption3_ = 1;
    int32_t savedOption2_ = 1;
    FileDialogRow* row_;
    int32_t rowFocus_ = 0;
    FileDialogPathLineCallback pathLineCallback_ = nullptr;
};
