/*
 * Paints dialog frames, alerts and the error panel from their descriptors and works out the
 * geometry that painting and hit testing share. CollectDialogTabLabels yields the tab count,
 * GetDialogTabRows and GetDialogTabsInRow turn it into a grid, and the frame painter,
 * HitTestTabRow and the guide strip all place themselves by that grid, so a change to it must suit
 * all three. The frame painters clear their rectangle first; whatever belongs inside, such as an
 * alert's buttons, has to be painted after them.
 */
#include "widgets/dialogs/DialogFrames.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <algorithm>

namespace {

constexpr int32_t kDialogLineInset = 7;
constexpr int32_t kDialogCloseGlyphInset = 5;
// Height of the area in which the icon is centred, counted from the panel's top edge and so
// including the title bar.
constexpr int32_t kErrorPanelIconBand = 90;
// The icon's right edge, counted from the panel's left; icons of any width are aligned to it.
constexpr int32_t kErrorPanelIconRight = 40;
constexpr int32_t kDialogFont = 0;
constexpr int32_t kDialogFocusedState = 3;

cWMWindow* DialogFramePlane()
{
    return GetWidgetPlaneWindow(GetWidgetPlaneId());
}

uint32_t DialogPackedTopLeft(const WidgetRect& rect)
{
    return PackPoint(rect.left, rect.top);
}
uint32_t DialogPackedBottomRight(const WidgetRect& rect)
{
    return PackPoint(rect.right, rect.bottom);
}

void DrawDialogGlyphOver(const FrameGlyphRecord* record, int32_t state, const WidgetRect& rect)
{
    // Rectangles include their right and bottom edges, hence the + 1: left 10 to right 19 is 10
    // pixels wide.
    DrawFrameGlyph(SelectShortField(state, record), rect.left, rect.top, rect.right - rect.left + 1,
                   rect.bottom - rect.top + 1);
}

WidgetColorPair DialogStatePair(uint32_t typeCode, int32_t state)
{
    const WidgetStyle* const style = GetWidgetStyle(typeCode);
    // A type without a style gets foreground 0, so callers can use the pair without a check.
    return style != nullptr ? style->GetColorPair(state) : WidgetColorPair{0, kTransparentColour};
}

} // namespace

void DrawTitleBarLines(const WidgetRect& rect)
{
    cWMWindow* const window = DialogFramePlane();
    if (window == nullptr) {
        return;
    }
    window->DrawLine(rect.left + kDialogLineInset, rect.top + kDialogTitleHeight - 1, rect.right - kDialogLineInset,
                     rect.top + kDialogTitleHeight - 1, kPaletteLightGrey, 0);
    window->DrawLine(rect.left + kDialogLineInset, rect.top + kDialogTitleHeight, rect.right - kDialogLineInset,
                     rect.top + kDialogTitleHeight, kPaletteDarkGrey, 0);
}

int32_t GetCloseGlyphLeft(const WidgetRect& rect, int32_t* height)
{
    // Starting from zero gives a defined result, right - 5, even if the lookup fills nothing in.
    // With right 200 and a glyph 16 wide the left edge is 200 - 16 - 5 = 179.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t glyphHeight = 0;
    GetPartRect(kDialogCloseGlyph, &x, &y, &width, &glyphHeight);
    if (height != nullptr) {
        *height = glyphHeight;
    }
    return rect.right - width - kDialogCloseGlyphInset;
}

void DrawCloseGlyph(const WidgetRect& rect)
{
    DrawFrameGlyph(kDialogCloseGlyph, GetCloseGlyphLeft(rect, nullptr), rect.top + kDialogCloseGlyphInset, 0, 0);
}

uint32_t GetShownDialogPageIndex(const DialogDescriptor& descriptor)
{
    // With no pages at all the answer is still 0, so a caller must check the page list before
    // indexing with it.
    if (descriptor.currentPage == nullptr || *descriptor.currentPage >= DialogPageCount(descriptor)) {
        return 0;
    }
    return *descriptor.currentPage;
}

DialogTabLabels CollectDialogTabLabels(const DialogDescriptor& descriptor)
{
    DialogTabLabels labels;
    if (descriptor.pages == nullptr) {
        return labels;
    }
    const uint32_t shown = GetShownDialogPageIndex(descriptor);
    const uint32_t pageCount = DialogPageCount(descriptor);
    // Tab ids 5, 5, 7, 0, 9 give the labels 5 and 7, because the 0 ends the search. Showing page 1
    // makes label 0 current; showing page 4 leaves current at -1.
    for (uint32_t page = 0; page < pageCount; ++page) {
        const uint32_t id = descriptor.pages[page].tabId;
        if (id == 0) {
            break;
        }
        const auto end = labels.ids.begin() + labels.count;
        auto found = std::find(labels.ids.begin(), end, id);
        if (found == end) {
            // A full table drops new ids, but the loop goes on: a later page may repeat a stored
            // id and be the one shown.
            if (labels.count == kDialogMaxTabs) {
                continue;
            }
            labels.ids[static_cast<size_t>(labels.count++)] = id;
            // end was taken before the append, so it now points at the new entry.
            found = end;
        }
        if (page == shown) {
            labels.current = static_cast<int32_t>(found - labels.ids.begin());
        }
    }
    return labels;
}

int32_t GetDialogTabRows(const DialogDescriptor& descriptor, int32_t tabCount)
{
    if (tabCount <= 0) {
        return 0;
    }
    const auto perRow = static_cast<int32_t>(DialogTabsPerRow(descriptor));
    if (perRow != 0 && perRow < tabCount) {
        // Rounds up so that a partly filled row counts: 7 tabs at 3 per row give (7 + 2) / 3 = 3
        // rows.
        return (tabCount + perRow - 1) / perRow;
    }
    return 1;
}

int32_t GetDialogTabsInRow(const DialogDescriptor& descriptor, int32_t tabCount)
{
    const auto perRow = static_cast<int32_t>(DialogTabsPerRow(descriptor));
    // Without tabs this returns 0, and both callers divide by the result, so they rule out an
    // empty tab list first.
    return perRow != 0 && perRow < tabCount ? perRow : tabCount;
}

void PaintDialogFrameWithTabs(const DialogDescriptor& descriptor, const WidgetRect& rect, uint32_t titleId,
                              int32_t state)
{
    cWMWindow* const window = DialogFramePlane();
    if (window == nullptr) {
        return;
    }
    const WidgetColorPair pair = DialogStatePair(descriptor.typeCode, state);
    ClearMenuRect(rect);
    const DialogTabLabels tabs = CollectDialogTabLabels(descriptor);
    const int32_t rows = GetDialogTabRows(descriptor, tabs.count);
    // The tab rows take the bottom of the rectangle. With bottom 200 and two rows the face ends at
    // 200 - 2 * 23 = 154, where the first row begins.
    const int32_t frameBottom = rect.bottom - rows * kDialogTabRowHeight;

    // A glyph frame spans the whole rectangle including the tab rows, while the drawn box stops
    // where the tabs begin.
    if (descriptor.frameGlyphs != nullptr) {
        DrawDialogGlyphOver(descriptor.frameGlyphs, state, rect);
    } else {
        const WidgetRect face{rect.left, rect.top, rect.right, static_cast<int16_t>(frameBottom)};
        DrawListBox(GetWidgetPlaneId(), state, DialogPackedTopLeft(face), DialogPackedBottomRight(face));
    }
    if (titleId != 0) {
        const WidgetRect title{rect.left, rect.top, rect.right, static_cast<int16_t>(rect.top + kDialogTitleHeight)};
        DrawMessageInBox(window, title, static_cast<int32_t>(titleId),
                         static_cast<int32_t>(DialogStatePair(descriptor.typeCode, kDialogFocusedState).foreground),
                         kTransparentColour, kDialogFont, nullptr);
        DrawTitleBarLines(rect);
    }
    DrawCloseGlyph(rect);

    if (tabs.count == 0) {
        return;
    }
    const int32_t inRow = GetDialogTabsInRow(descriptor, tabs.count);
    // The division truncates: left 10 to right 210 with three tabs gives 66 pixels each, so the
    // last tab ends at 207 and a small strip on the right stays without a tab. HitTestTabRow
    // computes the same width and must be changed together with this.
    const int32_t width = (rect.right - rect.left) / inRow;
    const int32_t labelHeight = GetFontHeight(kDialogFont);
    for (int32_t index = 0; index < tabs.count; ++index) {
        const int32_t row = index / inRow;
        const int32_t column = index % inRow;
        const WidgetRect tab{static_cast<int16_t>(rect.left + column * width),
                             static_cast<int16_t>(frameBottom + kDialogTabRowHeight * row),
                             static_cast<int16_t>(rect.left + (column + 1) * width - 1),
                             static_cast<int16_t>(frameBottom + kDialogTabRowHeight * row + kDialogTabRowHeight - 1)};
        // Tab glyphs follow the frame's state for every tab alike. Only the drawn bevel marks the
        // current tab, and state 2 overrides that mark.
        if (descriptor.tabGlyphs != nullptr) {
            DrawDialogGlyphOver(descriptor.tabGlyphs, state, tab);
        } else {
            const int32_t kind = state == 2 ? 2 : (index == tabs.current ? kDialogFocusedState : 0);
            DrawTabBevel(GetWidgetPlaneId(), kind, DialogPackedTopLeft(tab), DialogPackedBottomRight(tab));
        }
        const WidgetRect label{tab.left, tab.top, tab.right, static_cast<int16_t>(tab.top + labelHeight)};
        DrawMessageInBox(window, label, static_cast<int32_t>(tabs.ids[static_cast<size_t>(index)]),
                         static_cast<int32_t>(pair.foreground), kTransparentColour, kDialogFont, nullptr);
    }
}

int32_t HitTestTabRow(const DialogDescriptor& descriptor, const WidgetRect& rect, uint32_t point, int32_t tabCount)
{
    const int32_t rows = GetDialogTabRows(descriptor, tabCount);
    if (rows == 0) {
        return -1;
    }
    const int32_t x = PointX(point);
    const int32_t y = PointY(point);
    const int32_t bandTop = rect.bottom - rows * kDialogTabRowHeight;
    // With bottom 200 and two rows, y from 155 to 199 is accepted. The right edge needs no test
    // here, because a point beyond it yields a column that the check below rejects.
    if (y <= bandTop || y >= rect.bottom || x < rect.left) {
        return -1;
    }
    const int32_t inRow = GetDialogTabsInRow(descriptor, tabCount);
    const int32_t width = (rect.right - rect.left) / inRow;
    // A rectangle with fewer pixels than tabs has width 0; using inRow as the column avoids the
    // division and makes the next test reject the point.
    const int32_t column = width > 0 ? (x - rect.left) / width : inRow;
    // Right of the last tab of a row (the width was truncated) lies no tab.
    if (column >= inRow) {
        return -1;
    }
    // The division must come before the multiplication, as it yields the whole row number. With
    // left 10, width 66, three tabs per row and a band top of 154, the point (80, 180) lies in row
    // 26 / 23 = 1 and column 70 / 66 = 1, which is index 4. If there are only four tabs, that cell
    // is empty and the answer is -1.
    const int32_t index = (y - bandTop) / kDialogTabRowHeight * inRow + column;
    return index < tabCount ? index : -1;
}

WidgetRect GetDialogGuideStripRect(const DialogDescriptor& descriptor, const WidgetRect& rect, int32_t hasTabs,
                                   int32_t tabCount)
{
    // Only a hasTabs of exactly 1 reserves room for tab rows; any other value puts the strip at
    // the bottom of the rectangle.
    const int32_t rows = hasTabs == 1 && tabCount != 0 ? GetDialogTabRows(descriptor, tabCount) : 0;
    // With bottom 200 and one row of tabs the strip ends at 200 - (23 + 10) = 167 and starts at
    // 146.
    const int32_t bottom = rect.bottom - (rows * kDialogTabRowHeight + kDialogGuideStripInset);
    return {static_cast<int16_t>(rect.left + kDialogGuideStripInset),
            static_cast<int16_t>(bottom - kDialogGuideStripHeight),
            static_cast<int16_t>(rect.right - kDialogGuideStripInset), static_cast<int16_t>(bottom)};
}

void PaintDialogGuideStrip(const DialogDescriptor& descriptor, const WidgetRect& rect, int32_t hasTabs,
                           int32_t tabCount, uint32_t guideId, int32_t, int32_t offset)
{
    cWMWindow* const window = DialogFramePlane();
    if (window == nullptr) {
        return;
    }
    const WidgetRect strip = GetDialogGuideStripRect(descriptor, rect, hasTabs, tabCount);
    // Wipes the former text, so that a repaint with another offset does not draw over it. The dark
    // lines along the top and left edges follow the fill, which would cover them.
    window->FillRect(strip.left, strip.top, strip.right, strip.bottom, kPaletteWhite);
    window->DrawLine(strip.left + 1, strip.top + 1, strip.right - 1, strip.top + 1, kPaletteDarkGrey, 0);
    window->DrawLine(strip.left + 1, strip.top + 1, strip.left + 1, strip.bottom - 1, kPaletteDarkGrey, 0);
    const WidgetRect box{static_cast<int16_t>(strip.left + 2),
                         static_cast<int16_t>(strip.bottom - GetFontHeight(kDialogFont)), strip.right, strip.bottom};
    TextAttributes attributes;
    attributes.effects.shadowColour = kPaletteLightGrey;
    attributes.effects.shadowDx = 1;
    attributes.effects.shadowDy = 1;
    DrawTickerMessage(GetWidgetPlaneId(), box, static_cast<int32_t>(guideId), kPaletteBlack,
                      kTransparentColour, kDialogFont, offset, &attributes);
}

void PaintAlertFrame(const AlertDescriptor& descriptor)
{
    cWMWindow* const window = DialogFramePlane();
    if (window == nullptr) {
        return;
    }
    const auto foreground = static_cast<int32_t>(DialogStatePair(descriptor.typeCode, 0).foreground);
    const WidgetRect frame = RectFromCorners(descriptor.frameTopLeft, descriptor.frameBottomRight);
    ClearMenuRect(frame);
    // The title box takes the top 25 pixels only if there is a title: a frame at top 40 then has
    // its body start at 65. Without a title the body fills the whole frame.
    int32_t bodyTop = frame.top;
    if (descriptor.titleId != 0) {
        const WidgetRect title{frame.left, frame.top, frame.right, static_cast<int16_t>(frame.top + kAlertTitleHeight)};
        DrawRaisedBox(GetWidgetPlaneId(), 0, DialogPackedTopLeft(title), DialogPackedBottomRight(title));
        DrawMessageInBox(window, title, static_cast<int32_t>(descriptor.titleId),
                         static_cast<int32_t>(DialogStatePair(descriptor.typeCode, kDialogFocusedState).foreground),
                         kTransparentColour, kDialogFont, nullptr);
        bodyTop = frame.top + kAlertTitleHeight;
    }
    const WidgetRect body{frame.left, static_cast<int16_t>(bodyTop), frame.right, frame.bottom};
    DrawListBox(GetWidgetPlaneId(), 0, DialogPackedTopLeft(body), DialogPackedBottomRight(body));
    if (descriptor.messageId != 0) {
        DrawMessageInBox(window, RectFromCorners(descriptor.messageTopLeft, descriptor.messageBottomRight),
                         static_cast<int32_t>(descriptor.messageId), foreground, kTransparentColour, kDialogFont,
                         nullptr);
    }
}

void PaintAlertButtons(const AlertDescriptor& descriptor, int32_t focusedButton)
{
    cWMWindow* const window = DialogFramePlane();
    if (window == nullptr) {
        return;
    }
    // Both labels use the state 0 colour; the focus shows only in the box or glyph behind them.
    const auto foreground = static_cast<int32_t>(DialogStatePair(descriptor.typeCode, 0).foreground);
    // The two focus tests exclude each other, so exactly one button is highlighted, and painting
    // both also takes the highlight off the one that had it before.
    const struct {
        WidgetRect rect;
        uint32_t labelId;
        bool focused;
    } buttons[] = {
        {RectFromCorners(descriptor.firstTopLeft, descriptor.firstBottomRight), descriptor.firstLabelId,
         focusedButton == 0},
        {RectFromCorners(descriptor.secondTopLeft, descriptor.secondBottomRight), descriptor.secondLabelId,
         focusedButton != 0},
    };
    for (const auto& button : buttons) {
        const int32_t state = button.focused ? kDialogFocusedState : 0;
        if (descriptor.buttonGlyphs != nullptr) {
            DrawDialogGlyphOver(descriptor.buttonGlyphs, state, button.rect);
        } else {
            DrawButtonBox(GetWidgetPlaneId(), state, DialogPackedTopLeft(button.rect),
                          DialogPackedBottomRight(button.rect));
        }
        if (button.labelId != 0) {
            DrawMessageInBox(window, button.rect, static_cast<int32_t>(button.labelId), foreground,
                             kTransparentColour, kDialogFont, nullptr);
        }
    }
}

void PaintAlertMessage(const AlertDescriptor& descriptor, const char* text)
{
    // Runs before the text check, so a null text still leaves a complete frame. It also clears the
    // frame's area, so buttons inside it must be painted after this call.
    PaintAlertFrame(descriptor);
    cWMWindow* const window = DialogFramePlane();
    if (window == nullptr || text == nullptr) {
        return;
    }
    const WidgetRect frame = RectFromCorners(descriptor.frameTopLeft, descriptor.frameBottomRight);
    const uint32_t origin = GetCentredTextOrigin(frame, text, kDialogFont);
    int32_t y = PointY(origin);
    // The horizontal position stays centred in the frame; only y moves. With the message box
    // ending at 120 and a font height of 16 the text goes to y 136, clear of the message.
    if (descriptor.messageId != 0) {
        y = RectFromCorners(descriptor.messageTopLeft, descriptor.messageBottomRight).bottom +
            GetFontHeight(kDialogFont);
    }
    DrawTextAt(window, PointX(origin), y, text, static_cast<int32_t>(DialogStatePair(descriptor.typeCode, 0).foreground),
               kTransparentColour, kDialogFont, nullptr);
}

ErrorSeverityLook GetErrorSeverityLook(int32_t severity)
{
    // Indexed by severity, so the order of the entries matters. The image ids do not rise in step
    // with it and cannot be computed from the severity.
    static constexpr ErrorSeverityLook kLooks[] = {
        {"Critical", WidgetSchemeColour::CriticalTitleFill, 60014},
        {"Error", WidgetSchemeColour::ErrorTitleFill, 60015},
        {"Warning", WidgetSchemeColour::WarningTitleFill, 60017},
        {"Information", WidgetSchemeColour::InformationTitleFill, 60016}};
    // Negative values and values above 2 all land on the last entry, so the index stays inside the
    // table.
    return kLooks[severity >= 0 && severity <= 2 ? severity : 3];
}

void PaintErrorPanel(const DialogDescriptor& descriptor, const WidgetRect& rect, int32_t severity,
                     int32_t titleColour)
{
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneSecondId());
    if (window == nullptr) {
        return;
    }
    const ErrorSeverityLook look = GetErrorSeverityLook(severity);
    EraseWidgetRectAlt(rect);
    if (descriptor.frameGlyphs != nullptr) {
        DrawDialogGlyphOver(descriptor.frameGlyphs, 0, rect);
    } else {
        DrawListBox(GetWidgetPlaneSecondId(), 0, DialogPackedTopLeft(rect), DialogPackedBottomRight(rect));
    }
    // Stays one pixel inside the panel to leave its outline visible. It has to follow the box or
    // glyph, which would cover it, and precede the title text, which it would cover.
    window->FillRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.top + kDialogTitleHeight - 1,
                     static_cast<int32_t>(GetSchemeColor(look.titleFill)));
    const WidgetRect title{rect.left, rect.top, rect.right, static_cast<int16_t>(rect.top + kDialogTitleHeight)};
    DrawTextInBox(window, title, look.title, titleColour, kTransparentColour, kDialogFont, nullptr);
    DrawTitleBarLines(rect);

    ImageRect image{};
    int32_t imageSurface = -1;
    cWMWindowManager* const manager = GetWindowManager();
    // The icon is optional: without a window manager, or when the lookup returns anything but 0,
    // the panel is painted without it.
    if (manager != nullptr && manager->FindImage(look.imageId, &image, &imageSurface) == 0) {
        // The icon's place: the band left of the message, below the title.
        const PictureBox band{rect.left + 1, rect.top + kDialogTitleHeight, rect.left + kErrorPanelIconRight,
                              rect.top + kErrorPanelIconBand - 1};
        // For a panel at left 100 and top 50, an icon of 32 by 32 goes to x 100 + 40 - 32 = 108
        // and y 50 + (90 - 32) / 2 = 79.
        window->DrawImage(look.imageId, rect.left + kErrorPanelIconRight - image.width,
                          rect.top + (kErrorPanelIconBand - image.height) / 2, band, kTransparentColour,
                          kTransparentColour);
    }
    int32_t glyphHeight = 0;
    const int32_t glyphX = GetCloseGlyphLeft(rect, &glyphHeight);
    // Replaces the title fill behind the close glyph with colour 0, reaching one pixel past the
    // glyph's left and top. It must come before the glyph, which it would otherwise wipe out.
    window->FillRect(glyphX - 1, rect.top + 4, rect.right - kDialogCloseGlyphInset,
                     rect.top + kDialogCloseGlyphInset + glyphHeight, 0);
    DrawCloseGlyph(rect);
}

void EraseFirstScreenRect(TView& view)
{
    WidgetRect rect{};
    // A zero return means there is no rectangle to use, and nothing is cleared. Passing null for
    // the second rectangle leaves any other area of the view as it is.
    if (view.GetScreenRect(&rect, nullptr) != 0) {
        ClearMenuRect(rect);
    }
}
