#pragma once
// The instrument's top screen: the status bar over a 4 x 4 grid of tool
// icons; touching a cell runs its tool's action.

#include "screens/display/SchemedRootContainer.h"
#include "screens/display/StatusContainer.h"

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int32_t kToolGridColumns = 4;
inline constexpr int32_t kToolGridRows = 4;
inline constexpr int32_t kToolIconSize = 80;

// One tool-grid entry; index = column x 4 + row. An entry without an image is
// empty: it draws and runs nothing.
struct ToolGridEntry {
    int32_t captionId;
    const uint8_t* image; // 80 x 80 palette indices
    int16_t imageWidth;
    int16_t imageHeight;
    void (*action)();
    int32_t (*enabled)(); // null: always enabled; else enabled when it returns 1
};

using ToolGrid = std::array<ToolGridEntry, kToolGridColumns * kToolGridRows>;
// The tool grid, filled once at start-up with captions and icons; actions
// and predicates are installed with the top menu at start-up
// (SetToolGridRoutines).
ToolGrid& GetToolGrid();
// The 32 x 20 menu-key image the root screens draw at (760, 466).
const uint8_t* GetTopMenuKeyImage();
void SetToolGridRoutines(int32_t index, void (*action)(), int32_t (*enabled)());

class CTopDisplayRootContainer : public CSchemedRootContainer {
public:
    CTopDisplayRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);
    ~CTopDisplayRootContainer() override;

    // Creates the status bar.
    void Build();
    void InitialiseRoot() override;
    void Redraw() override;
    int32_t DispatchPointer(GtPointerEvent& event) override;
    bool HasFunctionKeyArea() override { return false; }
    void OnColourSchemeChanged() override;
    void OnLanguageChanged() override { Redraw(); }

    int32_t GetColumnWidth() const { return (GetWidth() - 120) / kToolGridColumns; }
    int32_t GetRowHeight() const { return (GetHeight() - kGridTop) / kToolGridRows; }
    // The entry index under the point (strictly inside a cell), or -1.
    int32_t FindCell(int32_t x, int32_t y) const;
    CStatusContainer* GetStatusBar() const { return statusBar_.get(); }

    static constexpr int32_t kGridTop = 22;

private:
    void DrawCaption(int32_t column, int32_t row, int32_t captionId);

    std::unique_ptr<CStatusContainer> statusBar_;
};

// The greyed copy of a tool icon (palette indices mapped to greys).
void MakeGreyToolIcon(const uint8_t* source, uint8_t* target, int32_t pixels);
