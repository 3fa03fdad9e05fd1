#pragma once
// The graph toolkit's base component: a rectangle placed relative to its
// parent container. Every drawing operation takes component coordinates,
// looks up the window of the root's plane and draws there in screen
// coordinates. Colours are colour words (ResolveColour); a colour reference
// is the address of a scheme word that is read at every redraw.

#include <atomic>
#include <cstdint>

class cGTContainer;
class cGTComponent;

// A word of a component's layout (position, size, visibility): the display
// task lays the screen out while the menu task hit-tests a pointer press, so
// each word is read and written whole. Copies like an int.
class GtLayoutWord {
public:
    GtLayoutWord(int32_t value = 0) : value_(value) {}
    GtLayoutWord(const GtLayoutWord& other) : value_(other) {}
    GtLayoutWord& operator=(const GtLayoutWord& other) { return *this = static_cast<int32_t>(other); }
    GtLayoutWord& operator=(int32_t value)
    {
        value_.store(value, std::memory_order_relaxed);
        return *this;
    }
    operator int32_t() const { return value_.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> value_;
};

// The address of a colour word owned by a colour scheme; null for none.
using GtColourRef = const uint32_t*;

inline constexpr uint32_t kGtColourNone = 0x10000;
inline constexpr uint32_t kGtColourBlack = 0x10001;
inline constexpr uint32_t kGtColourWhite = 0x10002;
inline constexpr uint32_t kGtColourGreen = 0x10006;
inline constexpr uint32_t kGtColourOrange = 0x1000D;
inline constexpr uint32_t kGtColourDarkGrey = 0x10010;
inline constexpr uint32_t kGtColourLast = 0x10014;

// A plain solid line: style 0, every pattern bit set, pattern length 0.
inline constexpr int32_t kGtSolidStyle = 0;
inline constexpr uint32_t kGtSolidPattern = 0xFFFFFFFFu;

struct GtPointerEvent {
    int32_t x;
    int32_t y;
    int32_t kind;
    cGTComponent** result;
};

// Kinds 0, 1 and 4 carry (x, y); kinds 2 and 3 carry three points.
struct GtGestureEvent {
    int32_t kind;
    int32_t x;
    int32_t y;
    int32_t word;
    int32_t x2;
    int32_t y2;
    int32_t x3;
    int32_t y3;
    cGTComponent** result;
};

class cGTMouseListener {
public:
    virtual ~cGTMouseListener() = default;
    virtual void OnPointer(int32_t x, int32_t y, int32_t kind);
    cGTComponent* GetComponent() const { return component_; }

private:
    friend class cGTComponent;
    cGTComponent* component_ = nullptr;
};

class cGTTouchListener {
public:
    virtual ~cGTTouchListener() = default;
    virtual void OnGesture(int32_t kind, int32_t x, int32_t y, int32_t word, int32_t x2, int32_t y2, int32_t x3,
                           int32_t y3);
    cGTComponent* GetComponent() const { return component_; }

private:
    friend class cGTComponent;
    cGTComponent* component_ = nullptr;
};

// Mode 1 centres, mode 2 ends at the position; never left of (above) 0.
int32_t AlignCoordinate(int32_t position, int32_t mode, int32_t extent);

// The window manager's services the toolkit uses.
int32_t MeasureTextExtent(const char* text, int32_t font, int32_t* width, int32_t* height);
int32_t GetMessageTextById(int32_t id, char* buffer, int32_t size);
int32_t GetFontHeight(int32_t font);

class cGTComponent {
public:
    cGTComponent(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    // Leaves its parent's child slots.
    virtual ~cGTComponent();
    cGTComponent(const cGTComponent&) = delete;

    virtual void ToLocalPoint(int32_t& x, int32_t& y);
    virtual void ToLocalEvent(GtGestureEvent& event);
    virtual cGTComponent* SetX(int32_t x);
    virtual cGTComponent* SetY(int32_t y);
    virtual cGTComponent* SetWidth(int32_t width);
    virtual cGTComponent* SetHeight(int32_t height);
    virtual void SetFillColour(uint32_t colour);
    virtual void SetFillColourRef(GtColourRef reference);
    virtual uint32_t GetRootFillColour();
    virtual int32_t GetPlaneId();
    virtual int32_t HitTest(GtGestureEvent& event);
    virtual int32_t DispatchPointer(GtPointerEvent& event);
    virtual void Redraw() = 0;
    virtual int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t hAlign, int32_t vAlign, uint32_t fg,
                               uint32_t bg, int32_t font);
    virtual int32_t DrawTextInPlain(int32_t x, int32_t y, const char* text, int32_t hAlign, uint32_t fg, uint32_t bg,
                                    int32_t font);
    virtual int32_t DrawMessageTextIn(int32_t x, int32_t y, int32_t messageId, int32_t hAlign, int32_t vAlign,
                                      uint32_t fg, uint32_t bg, int32_t font, int32_t unused);
    virtual int32_t DrawMessageTextInPlain(int32_t x, int32_t y, int32_t messageId, int32_t hAlign, uint32_t fg,
                                           uint32_t bg, int32_t font);
    // Coordinates are taken as 16-bit values (saturated).
    virtual int32_t DrawLineIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, int32_t style,
                               uint32_t pattern, int32_t length);
    virtual int32_t DrawRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style,
                               int32_t corner);
    virtual int32_t FillRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t fillStyle);
    // dx and dy are inclusive offsets.
    virtual int32_t ClearRectIn(int32_t x, int32_t y, int32_t dx, int32_t dy);
    virtual int32_t PutImageIn(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels);
    virtual int32_t DrawImageIn(int32_t imageId, int32_t x, int32_t y, uint32_t c1, uint32_t c2);

    int32_t GetId() const { return id_; }
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    int32_t GetAbsoluteX() const;
    int32_t GetAbsoluteY() const;
    cGTContainer* GetParent() const { return parent_; }
    // Sets the parent without registering with it.
    void SetParent(cGTContainer* parent) { parent_ = parent; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    int32_t IsVisible() const { return visible_; }
    cGTComponent* SetVisible(int32_t visible);
    uint32_t GetFillColour() const;
    uint32_t GetFrameColour() const;
    int32_t GetFillStyle() const { return fillStyle_; }
    int32_t IsFrameShown() const { return frameShown_; }
    cGTComponent* SetFrameShown(int32_t shown);
    cGTComponent* SetFrameColour(uint32_t colour);
    cGTComponent* SetFrameColourRef(GtColourRef reference);
    cGTComponent* SetFillStyle(int32_t style);
    cGTMouseListener* SetMouseListener(cGTMouseListener* listener);
    cGTTouchListener* SetTouchListener(cGTTouchListener* listener);
    cGTMouseListener* GetMouseListener() const { return mouseListener_; }
    cGTTouchListener* GetTouchListener() const { return touchListener_; }
    int32_t IsPointerHeld() const { return pointerHeld_; }
    int32_t NotifyMouseListener(int32_t x, int32_t y, int32_t kind);
    int32_t NotifyTouchListener(int32_t kind, int32_t x, int32_t y, int32_t word, int32_t x2, int32_t y2, int32_t x3,
                                int32_t y3);
    static uint32_t ResolveColour(uint32_t word);
    static int32_t ToWindowLineStyle(int32_t style);
    void DrawBackground();
    void DrawFrame();
    // Outlines of fill styles 1 to 3 in component coordinates.
    int32_t DrawRoundedRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style);

protected:
    cGTComponent& operator=(const cGTComponent&) = default;
    // Screen-rectangle test of a point.
    bool ContainsScreenPoint(int32_t x, int32_t y) const;
    // Whether the gesture lies inside by its kind's points.
    bool GestureInside(const GtGestureEvent& event) const;
    void ToLocalEventPoints(GtGestureEvent& event) const;

    int32_t frameShown_ = 0;

private:
    // A clipped rectangle in component coordinates; false when nothing is left.
    bool ClipRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
    int32_t FillStyledRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style);
    int32_t DrawBevel(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t light, uint32_t dark, int32_t t);

    int32_t id_;
    GtLayoutWord x_;
    GtLayoutWord y_;
    GtLayoutWord width_;
    GtLayoutWord height_;
    uint32_t fillColour_ = kGtColourNone;
    GtColourRef fillColourRef_ = nullptr;
    int32_t fillStyle_ = 0;
    uint32_t frameColour_ = kGtColourBlack;
    GtColourRef frameColourRef_ = nullptr;
    GtLayoutWord visible_ = 1;
    cGTContainer* parent_;
    cGTMouseListener* mouseListener_ = nullptr;
    uint8_t pointerHeld_ = 0;
    cGTTouchListener* touchListener_ = nullptr;
};
