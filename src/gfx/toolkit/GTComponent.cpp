/*
 * Implements the base of a tree of screen components that draw into a plane's window and pass
 * input to listeners. Positions are relative to the parent, so drawing adds up the offsets along
 * the parent chain, finds the window through the plane id and turns colour words into palette
 * indices. Filled and outlined rectangles are first clipped to the component, and fill styles 1 to
 * 3 share one corner table so that fill and outline match. Input goes the other way: screen points
 * are tested against the component, made local and handed to the mouse or touch listener. A
 * component registers with its parent when built and is released from it when destroyed.
 */
#include "gfx/toolkit/GTComponent.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTContainer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Palette indices of the named colours 0x10000 to 0x10014.
constexpr std::array<uint8_t, 21> kGtComponentNamedColours = {255, 0,   215, 180, 144, 197, 30, 12, 138, 5, 2,
                                                              95,  210, 198, 212, 129, 86,  172, 173, 89, 88};

// Insets of the rounded corners of fill styles 1 to 3, one per row from the edge.
struct GtComponentCornerTable {
    // The number of insets in use; the rest of the array is zero. The last one in use is 0, the
    // row where the full width is reached.
    int32_t rows;
    std::array<int32_t, 11> insets;
};
constexpr std::array<GtComponentCornerTable, 3> kGtComponentCorners = {{
    {5, {4, 2, 1, 1, 0}},
    {8, {7, 4, 3, 2, 1, 1, 1, 0}},
    {11, {10, 7, 5, 4, 3, 2, 2, 1, 1, 1, 0}},
}};

// Limits a value to the 16-bit range instead of letting it wrap: 40000 becomes 32767.
int32_t GtComponentCoordinate16(int32_t value)
{
    return std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

int32_t GtComponentWindowColour(uint32_t word)
{
    return static_cast<int32_t>(cGTComponent::ResolveColour(word));
}

} // namespace

void cGTMouseListener::OnPointer(int32_t, int32_t, int32_t) {}

void cGTTouchListener::OnGesture(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

// Mode 1 centres the extent on position, mode 2 ends it there, and other modes return position
// unchanged. The aligned result never goes below 0: position 100 with extent 31 centred gives 85,
// while position 10 with extent 40 gives 0.
int32_t AlignCoordinate(int32_t position, int32_t mode, int32_t extent)
{
    int32_t subtracted = 0;
    if (mode == 1) {
        subtracted = extent / 2;
    } else if (mode == 2) {
        subtracted = extent;
    } else {
        return position;
    }
    return subtracted >= position ? 0 : position - subtracted;
}

// Both sizes are set to 0 first, so a caller that ignores the -1 of a missing manager still aligns
// with defined numbers.
int32_t MeasureTextExtent(const char* text, int32_t font, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    cWMWindowManager* const manager = GetWindowManager();
    return manager == nullptr ? -1 : manager->MeasureText(text, font, width, height);
}

int32_t GetMessageTextById(int32_t id, char* buffer, int32_t size)
{
    cWMWindowManager* const manager = GetWindowManager();
    if (manager == nullptr) {
        // Ends the buffer as an empty text, because DrawMessageTextIn uses it without looking at
        // the return value.
        if (size > 0) {
            buffer[0] = '\0';
        }
        return -1;
    }
    return manager->GetMessageText(id, buffer, size);
}

// Gives the height of the font's cell, or 0 when there is no window manager.
int32_t GetFontHeight(int32_t font)
{
    int32_t width = 0;
    int32_t height = 0;
    cWMWindowManager* const manager = GetWindowManager();
    if (manager != nullptr) {
        manager->GetFontCellSize(font, &width, &height);
    }
    return height;
}

cGTComponent::cGTComponent(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : id_(id), x_(x), y_(y), width_(width), height_(height), parent_(parent)
{
    if (parent != nullptr) {
        // Runs before the constructor of a derived class, so AddChild sees a component that is
        // only built up to this base.
        parent->AddChild(this);
    }
}

cGTComponent::~cGTComponent()
{
    // The parent must hear of the destruction, or it could go on using a pointer to a component
    // that is gone.
    if (parent_ != nullptr) {
        parent_->ReleaseChild(this);
    }
}

// Words from kGtColourNone to kGtColourLast index the named colours by their distance from the
// first; any other word passes through as it is. kGtColourNone itself becomes 255, so callers that
// want nothing drawn must test for it before resolving.
uint32_t cGTComponent::ResolveColour(uint32_t word)
{
    if (word >= kGtColourNone && word <= kGtColourLast) {
        return kGtComponentNamedColours[word - kGtColourNone];
    }
    return word;
}

int32_t cGTComponent::ToWindowLineStyle(int32_t style)
{
    // Style 3, the pattern line, also maps to 0, since DrawLineIn handles it through a separate
    // window call.
    return style == 1 || style == 2 ? style : 0;
}

// Climbs to the root and adds up the offsets on every call; nothing is cached, so moving a parent
// moves its children too.
int32_t cGTComponent::GetAbsoluteX() const
{
    return x_ + (parent_ != nullptr ? parent_->GetAbsoluteX() : 0);
}

int32_t cGTComponent::GetAbsoluteY() const
{
    return y_ + (parent_ != nullptr ? parent_->GetAbsoluteY() : 0);
}

void cGTComponent::ToLocalPoint(int32_t& x, int32_t& y)
{
    x -= GetAbsoluteX();
    y -= GetAbsoluteY();
}

// Kinds 0, 1 and 4 have one point to shift, kinds 2 and 3 have three. An event of another kind
// stays unchanged.
void cGTComponent::ToLocalEventPoints(GtGestureEvent& event) const
{
    const int32_t ax = GetAbsoluteX();
    const int32_t ay = GetAbsoluteY();
    if (event.kind == 0 || event.kind == 1 || event.kind == 4) {
        event.x -= ax;
        event.y -= ay;
    } else if (event.kind == 2 || event.kind == 3) {
        event.x -= ax;
        event.y -= ay;
        event.x2 -= ax;
        event.y2 -= ay;
        event.x3 -= ax;
        event.y3 -= ay;
    }
}

void cGTComponent::ToLocalEvent(GtGestureEvent& event)
{
    ToLocalEventPoints(event);
}

// Like the other setters that return this, it can be chained. It only stores the value; nothing is
// redrawn.
cGTComponent* cGTComponent::SetX(int32_t x)
{
    x_ = x;
    return this;
}

cGTComponent* cGTComponent::SetY(int32_t y)
{
    y_ = y;
    return this;
}

cGTComponent* cGTComponent::SetWidth(int32_t width)
{
    width_ = width;
    return this;
}

cGTComponent* cGTComponent::SetHeight(int32_t height)
{
    height_ = height;
    return this;
}

void cGTComponent::SetFillColour(uint32_t colour)
{
    fillColour_ = colour;
}

void cGTComponent::SetFillColourRef(GtColourRef reference)
{
    // Only the pointer is kept, so the word it refers to must outlive its use here. Null goes back
    // to the component's own colour.
    fillColourRef_ = reference;
}

uint32_t cGTComponent::GetRootFillColour()
{
    return parent_ != nullptr ? parent_->GetRootFillColour() : GetFillColour();
}

// Climbs the parent chain, and a component without a parent answers 0 here.
int32_t cGTComponent::GetPlaneId()
{
    return parent_ != nullptr ? parent_->GetPlaneId() : 0;
}

cGTComponent* cGTComponent::SetVisible(int32_t visible)
{
    visible_ = visible;
    return this;
}

uint32_t cGTComponent::GetFillColour() const
{
    // The reference wins over the stored colour and is read at each call, so a change to the
    // shared word shows at the next draw.
    return fillColourRef_ != nullptr ? *fillColourRef_ : fillColour_;
}

uint32_t cGTComponent::GetFrameColour() const
{
    return frameColourRef_ != nullptr ? *frameColourRef_ : frameColour_;
}

cGTComponent* cGTComponent::SetFrameShown(int32_t shown)
{
    frameShown_ = shown;
    return this;
}

cGTComponent* cGTComponent::SetFrameColour(uint32_t colour)
{
    frameColour_ = colour;
    return this;
}

cGTComponent* cGTComponent::SetFrameColourRef(GtColourRef reference)
{
    frameColourRef_ = reference;
    return this;
}

cGTComponent* cGTComponent::SetFillStyle(int32_t style)
{
    fillStyle_ = style;
    return this;
}

cGTMouseListener* cGTComponent::SetMouseListener(cGTMouseListener* listener)
{
    mouseListener_ = listener;
    // The listener gets a pointer back to its component. One listener set on two components
    // therefore points to the later one.
    if (listener != nullptr) {
        listener->component_ = this;
    }
    return listener;
}

cGTTouchListener* cGTComponent::SetTouchListener(cGTTouchListener* listener)
{
    touchListener_ = listener;
    if (listener != nullptr) {
        listener->component_ = this;
    }
    return listener;
}

// The result tells whether a listener is set, not what it did with the event. The dispatch code
// takes 1 as "handled".
int32_t cGTComponent::NotifyMouseListener(int32_t x, int32_t y, int32_t kind)
{
    if (mouseListener_ == nullptr) {
        return 0;
    }
    mouseListener_->OnPointer(x, y, kind);
    return 1;
}

int32_t cGTComponent::NotifyTouchListener(int32_t kind, int32_t x, int32_t y, int32_t word, int32_t x2, int32_t y2,
                                          int32_t x3, int32_t y3)
{
    if (touchListener_ == nullptr) {
        return 0;
    }
    touchListener_->OnGesture(kind, x, y, word, x2, y2, x3, y3);
    return 1;
}

bool cGTComponent::ContainsScreenPoint(int32_t x, int32_t y) const
{
    const int32_t ax = GetAbsoluteX();
    const int32_t ay = GetAbsoluteY();
    // The right and lower edges are exclusive: x 10 with width 20 covers columns 10 to 29.
    return ax <= x && x < ax + width_ && ay <= y && y < ay + height_;
}

bool cGTComponent::GestureInside(const GtGestureEvent& event) const
{
    switch (event.kind) {
    case 0:
    case 1:
    case 4:
        return ContainsScreenPoint(event.x, event.y);
    // Kind 2 needs both the second and the third point inside, while kind 3 is content with one of
    // them.
    case 2:
        return ContainsScreenPoint(event.x2, event.y2) && ContainsScreenPoint(event.x3, event.y3);
    case 3:
        return ContainsScreenPoint(event.x2, event.y2) || ContainsScreenPoint(event.x3, event.y3);
    default:
        return false;
    }
}

int32_t cGTComponent::DispatchPointer(GtPointerEvent& event)
{
    // A held component gets the next event even when the pointer has left it or it is no longer
    // visible.
    const bool concerned = (visible_ == 1 && ContainsScreenPoint(event.x, event.y)) || pointerHeld_ != 0;
    if (!concerned) {
        return 0;
    }
    int32_t x = event.x;
    int32_t y = event.y;
    ToLocalPoint(x, y);
    const int32_t result = NotifyMouseListener(x, y, event.kind);
    // The hold lasts for one event and is renewed by each handled event of kind 3, so a run of
    // them keeps reaching this component until another kind arrives.
    pointerHeld_ = 0;
    if (result == 1 && event.result != nullptr) {
        if (event.kind == 3) {
            pointerHeld_ = 1;
        }
        *event.result = this;
    }
    return result;
}

int32_t cGTComponent::HitTest(GtGestureEvent& event)
{
    // Kinds 1 and 3 go to the listener wherever they happen and even when the component is hidden.
    const bool deliver = (visible_ == 1 && GestureInside(event)) || event.kind == 1 || event.kind == 3;
    if (!deliver) {
        return 0;
    }
    // Works on a copy so that the caller's event keeps its screen coordinates for other
    // components.
    GtGestureEvent local = event;
    ToLocalEvent(local);
    const int32_t result = NotifyTouchListener(local.kind, local.x, local.y, local.word, local.x2, local.y2,
                                               local.x3, local.y3);
    if (result == 1 && event.result != nullptr) {
        *event.result = this;
    }
    return result;
}

int32_t cGTComponent::DrawTextIn(int32_t x, int32_t y, const char* text, int32_t hAlign, int32_t vAlign, uint32_t fg,
                                 uint32_t bg, int32_t font)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr || text == nullptr) {
        return -1;
    }
    int32_t tw = 0;
    int32_t th = 0;
    MeasureTextExtent(text, font, &tw, &th);
    // Alignment is applied to the absolute position, so its lower limit of 0 is the window's edge
    // and not the component's.
    const int32_t sy = AlignCoordinate(GetAbsoluteY() + y, vAlign, th);
    const int32_t sx = AlignCoordinate(GetAbsoluteX() + x, hAlign, tw);
    return window->DrawText(sx, sy, text, GtComponentWindowColour(fg), GtComponentWindowColour(bg), font);
}

int32_t cGTComponent::DrawTextInPlain(int32_t x, int32_t y, const char* text, int32_t hAlign, uint32_t fg,
                                      uint32_t bg, int32_t font)
{
    return DrawTextIn(x, y, text, hAlign, 0, fg, bg, font);
}

int32_t cGTComponent::DrawMessageTextIn(int32_t x, int32_t y, int32_t messageId, int32_t hAlign, int32_t vAlign,
                                        uint32_t fg, uint32_t bg, int32_t font, int32_t)
{
    char text[300];
    // The result is not needed: an id that no range holds leaves "?" in the buffer, and that is
    // drawn instead.
    GetMessageTextById(messageId, text, static_cast<int32_t>(sizeof text));
    return DrawTextIn(x, y, text, hAlign, vAlign, fg, bg, font);
}

int32_t cGTComponent::DrawMessageTextInPlain(int32_t x, int32_t y, int32_t messageId, int32_t hAlign, uint32_t fg,
                                             uint32_t bg, int32_t font)
{
    return DrawMessageTextIn(x, y, messageId, hAlign, 0, fg, bg, font, 0);
}

// Draws a line between two local points, both ends included. The points are not clipped to the
// component.
int32_t cGTComponent::DrawLineIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, int32_t style,
                                 uint32_t pattern, int32_t length)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const int32_t ax = GetAbsoluteX();
    const int32_t ay = GetAbsoluteY();
    // The local value is limited to 16 bits before the offset is added, so far-off trend rows
    // can't overflow the sum.
    const int32_t sx0 = GtComponentCoordinate16(x0) + ax;
    const int32_t sy0 = GtComponentCoordinate16(y0) + ay;
    const int32_t sx1 = GtComponentCoordinate16(x1) + ax;
    const int32_t sy1 = GtComponentCoordinate16(y1) + ay;
    const bool vertical = sx0 == sx1;
    const bool horizontal = sy0 == sy1;
    const int32_t windowColour = GtComponentWindowColour(colour);
    // The two flags differ for a purely horizontal or vertical line. A slanted line or a single
    // point can't take the pattern and goes on to DrawLine.
    if (style == 3 && vertical != horizontal) {
        return window->DrawPatternLine(sx0, sy0, sx1, sy1, windowColour, pattern,
                                       static_cast<int16_t>(GtComponentCoordinate16(length)));
    }
    // Slanted lines always get mode 0, whatever style was asked for.
    const int32_t mode = vertical || horizontal ? ToWindowLineStyle(style) : 0;
    return window->DrawLine(sx0, sy0, sx1, sy1, windowColour, mode);
}

// Changes the rectangle in place, so callers must go on with the new values. False means that
// nothing is left to draw.
bool cGTComponent::ClipRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const
{
    if (w == 0 || h == 0) {
        return false;
    }
    if (x < 0) {
        // The part left of the component is cut off the width: x -5 with w 20 becomes x 0 with w
        // 15.
        w += x;
        x = 0;
    } else if (x > width_) {
        x = width_ - 1;
    }
    if (y < 0) {
        h += y;
        y = 0;
    } else if (y > height_) {
        y = height_ - 1;
    }
    w = std::min(w, width_ - x);
    h = std::min(h, height_ - y);
    return w > 0 && h > 0;
}

int32_t cGTComponent::DrawRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style,
                                 int32_t corner)
{
    // A rectangle clipped away entirely is no failure, hence 0 and not -1. The outline follows the
    // clipped rectangle, so one that sticks out is closed at the component's border.
    if (!ClipRect(x, y, w, h)) {
        return 0;
    }
    if (corner >= 1 && corner <= 3) {
        return DrawRoundedRect(x, y, w, h, colour, corner);
    }
    // Fill styles 4 to 7 have no outline of their own: the plain one.
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const int32_t left = GetAbsoluteX() + x;
    const int32_t top = GetAbsoluteY() + y;
    // The window takes inclusive corners, hence the - 1: left 10 with w 5 ends at column 14.
    return window->DrawRect(left, top, left + w - 1, top + h - 1, GtComponentWindowColour(colour),
                            ToWindowLineStyle(style));
}

int32_t cGTComponent::FillRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t fillStyle)
{
    if (!ClipRect(x, y, w, h)) {
        return 0;
    }
    if (fillStyle != 0) {
        return FillStyledRect(x, y, w, h, colour, fillStyle);
    }
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const int32_t left = GetAbsoluteX() + x;
    const int32_t top = GetAbsoluteY() + y;
    return window->FillRect(left, top, left + w - 1, top + h - 1, GtComponentWindowColour(colour));
}

// Here dx and dy are distances to the last column and row, not sizes, so 0 clears a single column
// or row.
int32_t cGTComponent::ClearRectIn(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    if (x < 0) {
        dx += x;
        x = 0;
    } else if (x > width_) {
        x = width_ - 1;
    }
    if (y < 0) {
        dy += y;
        y = 0;
    } else if (y > height_) {
        y = height_ - 1;
    }
    // With width_ 100, x 90 and dx 20 the right end is min(110, 99) = 99.
    const int32_t right = std::min(x + dx, width_ - 1);
    const int32_t bottom = std::min(y + dy, height_ - 1);
    if (right < x || bottom < y) {
        return 0;
    }
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const int32_t ax = GetAbsoluteX();
    const int32_t ay = GetAbsoluteY();
    return window->ClearRect(ax + x, ay + y, ax + right, ay + bottom);
}

int32_t cGTComponent::PutImageIn(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr || pixels == nullptr) {
        return -1;
    }
    // The 8-bit flag value the screen windows are created with.
    constexpr int32_t kGtComponentImageFlag = 2;
    return window->PutImage(GetAbsoluteX() + x, GetAbsoluteY() + y, w, h, pixels, kGtComponentImageFlag);
}

int32_t cGTComponent::DrawImageIn(int32_t imageId, int32_t x, int32_t y, uint32_t c1, uint32_t c2)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    // The component's own area in window coordinates goes along as the bounds for the image.
    const PictureBox bounds{GetAbsoluteX(), GetAbsoluteY(), GetAbsoluteX() + GetWidth() - 1,
                            GetAbsoluteY() + GetHeight() - 1};
    return window->DrawImage(imageId, GetAbsoluteX() + x, GetAbsoluteY() + y, bounds, GtComponentWindowColour(c1),
                             GtComponentWindowColour(c2));
}

int32_t cGTComponent::FillStyledRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const int32_t ax = GetAbsoluteX();
    const int32_t ay = GetAbsoluteY();
    const int32_t index = GtComponentWindowColour(colour);
    // Skips empty parts, which arise when the rectangle is too low to have a middle between its
    // rounded rows.
    auto fill = [&](int32_t fx, int32_t fy, int32_t fw, int32_t fh) {
        return fw > 0 && fh > 0 ? window->FillRect(ax + fx, ay + fy, ax + fx + fw - 1, ay + fy + fh - 1, index) : 0;
    };
    if (style >= 1 && style <= 3) {
        const GtComponentCornerTable& table = kGtComponentCorners[static_cast<size_t>(style - 1)];
        const int32_t n = table.rows;
        int32_t result = 0;
        // Each step draws one row at the top and its mirror at the bottom, shortened by the inset
        // at both ends. For style 1 and w 30 the first row covers columns 4 to 25.
        for (int32_t i = 0; i <= n - 2; ++i) {
            const int32_t inset = table.insets[static_cast<size_t>(i)];
            const int32_t left = ax + x + inset;
            const int32_t right = ax + x + w - inset - 1;
            result |= window->DrawLine(left, ay + y + i, right, ay + y + i, index, 0);
            result |= window->DrawLine(left, ay + y + h - i - 1, right, ay + y + h - i - 1, index, 0);
        }
        // The full-width middle. Style 1 with h 20 draws rows 0 to 3 and 16 to 19 above, leaving
        // row 4 with a height of 12. Joining results with | keeps a nonzero one from any call.
        return result | fill(x, y + n - 1, w, h - 2 * n + 2);
    }
    const int32_t result = fill(x, y, w, h);
    // The bevel goes over the finished fill. Styles 6 and 7 swap the light and dark colours of 4
    // and 5, and the last argument is the strip thickness.
    switch (style) {
    case 4:
        return result | DrawBevel(x, y, w, h, kGtColourWhite, kGtColourDarkGrey, 0);
    case 5:
        return result | DrawBevel(x, y, w, h, kGtColourWhite, kGtColourDarkGrey, 1);
    case 6:
        return result | DrawBevel(x, y, w, h, kGtColourDarkGrey, kGtColourWhite, 0);
    case 7:
        return result | DrawBevel(x, y, w, h, kGtColourDarkGrey, kGtColourWhite, 1);
    default:
        return result;
    }
}

// Puts light strips at the top and left and dark ones at the bottom and right, one pixel inside
// the edge. With x and y 0, w 20, h 10 and t 1 they lie on rows 1 and 8 and columns 1 and 18.
int32_t cGTComponent::DrawBevel(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t light, uint32_t dark, int32_t t)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const int32_t ax = GetAbsoluteX();
    const int32_t ay = GetAbsoluteY();
    auto band = [&](int32_t bx, int32_t by, int32_t bw, int32_t bh, uint32_t colour) {
        return bw > 0 && bh > 0 ? window->FillRect(ax + bx, ay + by, ax + bx + bw - 1, ay + by + bh - 1,
                                                   GtComponentWindowColour(colour))
                                : 0;
    };
    return band(x + 1, y + 1, w - 2, t, light) | band(x + 1, y + 1, t, h - 2, light) |
           band(x + 1, y + h - t - 1, w - 2, t, dark) | band(x + w - t - 1, y + 1, t, h - 2, dark);
}

int32_t cGTComponent::DrawRoundedRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style)
{
    if (style < 1 || style > 3) {
        return 0;
    }
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr) {
        return -1;
    }
    const GtComponentCornerTable& table = kGtComponentCorners[static_cast<size_t>(style - 1)];
    const int32_t n = table.rows;
    const int32_t left = GetAbsoluteX() + x;
    const int32_t top = GetAbsoluteY() + y;
    const int32_t index = GtComponentWindowColour(colour);
    auto run = [&](int32_t x0, int32_t x1, int32_t row) { return window->DrawLine(x0, row, x1, row, index, 0); };
    int32_t result = 0;
    // Joins the corner steps: each row covers the columns between its own inset and that of the
    // row before. For style 1, row 1 has insets 2 and 4 and so draws columns 2 and 3, next to the
    // top edge that starts at 4.
    for (int32_t i = 1; i <= n - 2; ++i) {
        const int32_t a = table.insets[static_cast<size_t>(i)];
        const int32_t b = table.insets[static_cast<size_t>(i - 1)];
        for (const int32_t row : {top + i, top + h - i - 1}) {
            // With equal insets the run would end one column before its start, so a single point
            // continues the side.
            if (a == b) {
                result |= window->DrawPoint(left + a, row, index);
                result |= window->DrawPoint(left + w - a - 1, row, index);
            } else {
                result |= run(left + a, left + b - 1, row);
                result |= run(left + w - a - 1, left + w - b, row);
            }
        }
    }
    const int32_t inset0 = table.insets[0];
    result |= run(left + inset0, left + w - inset0 - 1, top);
    result |= run(left + inset0, left + w - inset0 - 1, top + h - 1);
    // The straight sides fill the rows between the corners: for style 1 and h 20, rows 4 to 15,
    // the same rows as the middle of the styled fill.
    result |= window->DrawLine(left, top + n - 1, left, top + h - n, index, 0);
    result |= window->DrawLine(left + w - 1, top + n - 1, left + w - 1, top + h - n, index, 0);
    return result;
}

void cGTComponent::DrawBackground()
{
    const uint32_t fill = GetFillColour();
    if (fill == kGtColourNone) {
        // Without a fill colour only a root clears its area; a child leaves what its parent has
        // drawn.
        if (parent_ == nullptr) {
            // The class name in the call bypasses any override in a derived class. The - 1 is
            // there because ClearRectIn takes distances, unlike FillRectIn below.
            cGTComponent::ClearRectIn(0, 0, width_ - 1, height_ - 1);
        }
        return;
    }
    cGTComponent::FillRectIn(0, 0, width_, height_, fill, fillStyle_);
}

void cGTComponent::DrawFrame()
{
    if (frameShown_ != 0) {
        // The fill style is passed as the corner style, so the frame follows the rounded fill of
        // styles 1 to 3.
        cGTComponent::DrawRectIn(0, 0, width_, height_, GetFrameColour(), 0, fillStyle_);
    }
}
