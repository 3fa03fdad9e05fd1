#pragma once
// The multi-fibre screen (id 40): the status bar, the destination folder
// line, the grid of the open project's fibres with its group arrows, the
// pass/fail counters and the preview of the selected fibre. The touch picks
// a fibre (or core), scrolls the grid by whole rows in multicore mode and
// swipes to the previous or next fibre-group project. Display task for
// drawing; touches on the menu task with the screen's window held.

#include "screens/display/ColourScheme.h"
#include "screens/display/SchemedRootContainer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CGram;
class cGTLumpLabelSet;
class CMultiFiberListContainer;
class CMultiFiberPreviewContainer;
class CStatusContainer;

// The menu layer's group-project switch: +1 opens the next fibre group's
// project, -1 the previous one. Installed by the application's start-up.
using MultiFiberGroupSwitch = void (*)(int32_t direction);
void SetMultiFiberGroupSwitch(MultiFiberGroupSwitch groupSwitch);
// Set while the group-project switch runs: the screen neither draws nor
// answers touches meanwhile.
void SetMultiFiberGroupSwitchRunning(bool running);
bool IsMultiFiberGroupSwitchRunning();

class CMultiFiberRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kLabelSetId = 3;
    static constexpr int32_t kListId = 4;
    static constexpr int32_t kPreviewId = 6;
    // Screen modes: 0 everything shown, 3 the visibilities left alone.
    static constexpr int32_t kModeFull = 0;
    static constexpr int32_t kModeKeep = 3;

    CMultiFiberRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);
    ~CMultiFiberRootContainer() override;

    // The display task's container: MultiFiber area, project and trace record.
    void SetSettings(CGram* settings);
    void Build();
    void RefreshColours();
    // Mode 0, colours, the grid's layout from the MultiFiber area.
    void Reinitialise();
    void InitialiseRoot() override { Reinitialise(); }
    void SetGridLayout(int32_t rows, int32_t visibleRows, int32_t columns);
    // True when the grid scrolled.
    bool SetCurrentCell(int32_t index);
    // The current cell's centre on the screen; false without one.
    bool GetCurrentCellPosition(int32_t& x, int32_t& y) const;
    int32_t GetMode() const { return mode_; }
    void SetViewMode(int32_t mode) { mode_ = mode; }
    void RedrawStatusAndGrid();
    void RedrawPanels();
    void Redraw() override;

    // Touch on the screen (screen coordinates).
    void OnPointer(int32_t x, int32_t y, int32_t kind);
    // The select key (8 or 19) released on the project menu: with a group
    // arrow held pressed, the group-project switch to its side (the press is
    // used up); otherwise the arrow-operate panel centred on the current
    // cell. Nothing while the switch runs. Menu task.
    void SelectByKey();

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    cGTLumpLabelSet* GetFolderLine() const { return folderLine_.get(); }
    CMultiFiberListContainer* GetList() const { return list_.get(); }
    CMultiFiberPreviewContainer* GetPreview() const { return preview_.get(); }
    // The "\" of a path become "/", except the second byte of a double-byte
    // character.
    static void ToSlashPath(char* text);

protected:
    // The group arrows, counters and touch keys; tests record them.
    virtual void DrawOverlayMarks();
    // The fibre-group form of the project name.
    virtual bool HasGroupForm() const;
    virtual bool HasGroupProject(int32_t direction) const;

private:
    class PointerListener : public cGTMouseListener {
    public:
        explicit PointerListener(CMultiFiberRootContainer& root) : root_(root) {}
        void OnPointer(int32_t x, int32_t y, int32_t kind) override { root_.OnPointer(x, y, kind); }

    private:
        CMultiFiberRootContainer& root_;
    };

    uint32_t SchemeWord(SchemeEntry entry) const;
    void ApplyModeVisibility();
    void FillFolderLine();
    void DrawCounters();
    void DrawGroupArrow(int32_t direction);
    bool HandleArrowTouch(int32_t x, int32_t y, int32_t kind);
    void HandleCellTouch(int32_t x, int32_t y, int32_t kind);
    // Makes cell index current in the trace records; with openPanel, a fibre
    // without data opens the operate panel centred on the cell.
    void MakeCellCurrent(int32_t index, int32_t centreX, int32_t centreY, bool openPanel);
    // The arrow-operate panel centred on (x, y) on the screen, opened.
    static void OpenOperatePanelAt(int32_t x, int32_t y);
    int32_t CoreSetting() const;
    void RedrawHeld();

    PointerListener listener_;
    CGram* settings_ = nullptr;
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<cGTLumpLabelSet> folderLine_;
    std::unique_ptr<CMultiFiberListContainer> list_;
    std::unique_ptr<CMultiFiberPreviewContainer> preview_;
    int32_t mode_ = kModeFull;
    int32_t pressedCell_ = -1;
    int32_t pressX_ = 0;
    bool scrolled_ = false;
};
