#pragma once
// The progress box of a file-list rebuild: a title, a "%4d/%4d" counter and
// a bar, opened modal on the menu manager. Each drawing first asks the
// instrument status whether the file list is still being updated and closes
// the box itself once it is not. One object for the process
// (GetProgressDialog); the display side opens and closes it.

#include "gfx/DisplaySurfaces.h"
#include "widgets/core/View.h"

#include <atomic>
#include <cstdint>

class cWMWindow;

class TProgressDialog : public TView {
public:
    static constexpr uint32_t kStyleType = 41;
    static constexpr int32_t kBarColour = kPaletteDarkGrey;
    static constexpr int32_t kDoneColour = 30;
    static constexpr int32_t kOutlineColour = kPaletteBlack;
    // Texts are drawn in font 0 without a background.
    static constexpr int32_t kTextFont = 0;

    // The owner is the screen-wide base window.
    explicit TProgressDialog(TWindow* baseWindow = nullptr);

    // Both outputs get the rectangle; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    // Closes the top view while this box is open.
    void Close() override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void Erase() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;

    // The title and counts are set by the task that rebuilds the list while
    // the display side draws them.
    void SetProgressTitleId(int32_t id) { progressTitleId_.store(id); }
    void SetProgress(int32_t current, int32_t total)
    {
        progressCurrent_.store(current);
        progressTotal_.store(total);
    }
    int32_t GetProgressTitleId() const { return progressTitleId_.load(); }
    int32_t GetProgressCurrent() const { return progressCurrent_.load(); }
    int32_t GetProgressTotal() const { return progressTotal_.load(); }
    const WidgetRect& GetRect() const { return rect_; }
    // The width of the bar's done part for a bar `width` wide (a total of 0
    // counts as 1; kept inside the bar).
    static int32_t DoneWidth(int32_t width, int32_t current, int32_t total);

protected:
    // Whether the work the box follows still runs: the file list's rebuild.
    // A drawing closes the box once it does not.
    virtual bool IsWorkRunning() const;
    // Draws the title (the title id's text) at its place.
    virtual void DrawTitle(cWMWindow* window, int32_t x, int32_t y, int32_t colour);

private:
    WidgetRect rect_{0, 0, 1, 1};
    std::atomic<int32_t> progressTitleId_{0};
    std::atomic<int32_t> progressTotal_{0};
    std::atomic<int32_t> progressCurrent_{0};
};

TProgressDialog& GetProgressDialog();
