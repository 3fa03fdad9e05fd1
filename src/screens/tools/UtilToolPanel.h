#pragma once
// The base of the utility launcher's five tool panels: a panel that listens
// to its own releases, is shown and hidden by the launcher, lays itself out
// for the full or the compact launcher layout at every redraw, and draws the
// parts the panels share (background, title, buttons, detail rows and tab,
// close box, laser warning). Drawing on the display task, touches on the
// menu task: the flags both read are atomics.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <atomic>
#include <cstdint>

class TView;

// The launcher's layout for the whole process: 1 full (every panel at its own
// place, detail rows allowed), 0 compact (tiled panels 90 high). Changed only
// by the launcher's layout switch.
extern std::atomic<uint8_t> LauncherFullLayout;
// 1 in menu functions 7 and 8, else the layout byte.
uint8_t IsLauncherFullLayout();

inline constexpr int32_t kToolPointerPress = 3;
inline constexpr int32_t kToolCompactHeight = 90;

class CUtilToolPanel : public cGTPanel, public cGTMouseListener {
public:
    CUtilToolPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                   ColourScheme* scheme, cGTContainer* parent, SchemeEntry backgroundWord);

    // The panel's visible flag (and its atomic copy for the other task).
    void SetShown(bool shown);
    bool IsShown() const { return shown_.load() != 0; }

    virtual void ApplyLayout(bool full) = 0;
    // Takes the event inside the panel's rectangle widened by the close box's
    // overhang, in panel coordinates to the listener.
    int32_t DispatchPointer(GtPointerEvent& event) override;
    // Presses are ignored; releases go to OnRelease.
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    // The row marker: an underline and a right-pointing triangle; nothing in
    // colour 0x10000.
    void DrawRowArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

    LabelSet* GetLabelSet() const { return labels_; }
    ColourScheme* GetColourScheme() const { return scheme_; }

protected:
    virtual void OnRelease(int32_t x, int32_t y) = 0;
    // The region reaches from 15 above the panel to 15 below it and 30 past
    // its right edge; its left (and for the FIP panel its top) edge is 0 near
    // the screen edge.
    virtual bool ClampsRegionTop() const { return false; }

    uint32_t SchemeWord(SchemeEntry word) const;
    void DrawPanelBackground();
    void DrawTitle(const char* title);
    void DrawTitleBox();
    // 84 x 24, or 202 x 24 when wide, with the message text centred.
    void DrawToolButton(int32_t x, int32_t y, int32_t messageId, bool wide);
    // The ON (2790) and OFF (2791) buttons of the light sources at 10,58 and
    // 130,58.
    void DrawLightButtons();
    // The item's caption at 8, y and its value centred on 156, y, with the
    // row marker below the row.
    void DrawDetailRow(int32_t y, int32_t item);
    void DrawDetailRowWithValue(int32_t y, int32_t item, const char* value);
    void DrawCentredText(int32_t x, int32_t y, const char* text);
    void DrawDetailTab(bool detailsShown);
    void DrawCloseBox();
    // The blinking warning while the light is on.
    void DrawLaserWarning(bool lightOn);
    // Opens a selector anchored at the row.
    void OpenSelectorAtRow(TView* selector, int32_t rowTop);

    static bool Inside(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top, int32_t bottom)
    {
        return left < x && x < right && top < y && y < bottom;
    }
    bool InDetailTab(int32_t x, int32_t y) const
    {
        return Inside(x, y, GetWidth() - 40, GetWidth(), GetHeight() - 30, GetHeight());
    }
    static bool InCloseBox(int32_t x, int32_t y) { return Inside(x, y, 190, 236, -15, 31); }

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    SchemeEntry backgroundWord_;
    std::atomic<uint8_t> shown_{0};
};

// A panel with detail rows behind a tab (OPM, OPC and LS).
class CUtilDetailToolPanel : public CUtilToolPanel {
public:
    CUtilDetailToolPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                         ColourScheme* scheme, cGTContainer* parent, SchemeEntry backgroundWord, int32_t detailHeight);

    bool AreDetailsShown() const { return details_.load() != 0; }
    // Full layout: the place given and the height with or without details;
    // compact: 90 high, details off.
    void ApplyDetailLayout(bool full, int32_t x, int32_t y);
    // The tab's toggle: the height follows.
    void ToggleDetails();

private:
    int32_t detailHeight_;
    std::atomic<uint8_t> details_{0};
};
