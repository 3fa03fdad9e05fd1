#pragma once
// The utility launcher: a strip at the left screen edge that folds out from
// a small tab and holds five tool buttons (OPM, OPC, LS, VLS, FIP). A button
// shows or hides its tool's panel and starts or stops the tool; the layout
// switch below the buttons changes between the full layout (every panel at
// its own place) and the compact one (tiled panels). Each root that offers
// the launcher owns one (id 53 at 0,0, 800 x 600, on the launcher plane).
// Drawn on the display task, touched on the menu task.

#include "gfx/toolkit/GTContainer.h"
#include "screens/tools/UtilToolPanel.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class CUtilFiberScopePanel;

inline constexpr int32_t kLauncherToolCount = 5;

class CUtilityLaunchPanel : public cGTPanel, public cGTMouseListener {
public:
    enum Tool : int32_t { kOpm, kOpc, kLs, kVls, kFip };

    CUtilityLaunchPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                        ColourScheme* scheme, cGTContainer* parent);
    ~CUtilityLaunchPanel() override;

    // The panel of tool n (0-4); null for any other n.
    CUtilToolPanel* GetToolPanel(int32_t n) const;
    uint8_t IsExpanded() const { return expanded_.load(); }
    // Held within 0 to 4.
    void SetCurrentIndex(int32_t n);
    int32_t GetCurrentIndex() const { return currentIndex_.load(); }
    // Tool n shown; any other n: at least one tool shown.
    bool IsToolPanelShown(int32_t n) const;
    // Folds out (non-zero) or in, then starts or stops the shown tools.
    void SetExpanded(int32_t flag);
    void ApplyExpandedState();
    void SetToolShown(int32_t tool, int32_t show);
    void ToggleTool(int32_t tool);
    // Refused (message 1031, nothing changed) in menu functions 2 and 5 or
    // while the OPC panel is shown.
    void SetOpmShown(int32_t show);
    // Refused in menu functions 2, 3, 5, while OPM is shown, the light source
    // is on or an OTDR measurement runs.
    void SetOpcShown(int32_t show);
    // Refused in menu function 3, or when showing while the power checker or
    // an OTDR measurement runs.
    void SetLsShown(int32_t show);
    // Refused in menu function 6.
    void SetVlsShown(int32_t show);
    // Refused in menu function 8.
    void SetFiberScopeShown(int32_t show);

    void Redraw() override;
    int32_t DispatchPointer(GtPointerEvent& event) override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    uint8_t IsTabPressed() const { return tabPressed_.load(); }
    CUtilFiberScopePanel& GetFiberScopePanel() const;

private:
    struct ToolEntry {
        char tag[12];
        SchemeEntry textWord;
        SchemeEntry fillWord;
        CUtilToolPanel* panel;
    };

    void DrawTab(bool expanded);
    void DrawToolButtons();
    void TileCompactPanels();

    ColourScheme* scheme_;
    std::atomic<int32_t> currentIndex_{0};
    std::atomic<uint8_t> expanded_{0};
    std::atomic<uint8_t> tabPressed_{0};
    std::array<ToolEntry, kLauncherToolCount> entries_{};
    std::array<CUtilToolPanel*, kLauncherToolCount> placement_{};
    std::array<std::unique_ptr<CUtilToolPanel>, kLauncherToolCount> panels_;
};
