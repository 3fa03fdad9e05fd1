#pragma once
// The base of every node of the report layout tree: a frame in page points
// (y upwards), margins, border lines, a background colour code and a
// visibility flag. Leaves (texts, pictures, graphs, icons) have no children;
// composites hold children and lay them out from a free rectangle.

#include <cstdint>

class CPdfFile;
struct PdfColor;

// (left, bottom, right, top) in PDF points.
struct Pdf10gRect {
    float left = 0.0F;
    float bottom = 0.0F;
    float right = 0.0F;
    float top = 0.0F;
};

class CPdf10gComponent {
public:
    // Sides of SetMargin and SetBorder; the centre line (SetBorder only) is
    // not one of the four sides.
    static constexpr int32_t kSideTop = 0;
    static constexpr int32_t kSideBottom = 1;
    static constexpr int32_t kSideLeft = 2;
    static constexpr int32_t kSideRight = 3;
    static constexpr int32_t kSideAll = 4;
    static constexpr int32_t kSideCentre = 5;

    // Colour codes: 0 and 10 white (10 also "no background"), 1 and every
    // code not listed black, 2 grey, 3 light grey, 4 pale yellow, 5 blue,
    // 6 dark blue, 7 and 8 greens, 9 red.
    static constexpr int32_t kColorWhite = 0;
    static constexpr int32_t kColorBlack = 1;
    static constexpr int32_t kColorLightGrey = 3;
    static constexpr int32_t kColorNone = 10;

    CPdf10gComponent() = default;
    virtual ~CPdf10gComponent() = default;
    CPdf10gComponent(const CPdf10gComponent&) = delete;
    CPdf10gComponent& operator=(const CPdf10gComponent&) = delete;

    // The frame minus the margins.
    virtual void GetInnerRect(Pdf10gRect& rect) const;
    virtual void GetColor(PdfColor& rgb, int32_t code) const;
    // The index of the added child, -1 when nothing was added.
    virtual int32_t AddChild(CPdf10gComponent* component) = 0;
    virtual void FitChild(CPdf10gComponent* child) = 0;
    // Strokes the border lines; -1 without a file, else 0.
    virtual int32_t Draw(CPdfFile* file);
    // Back to the state of a new component; the frame stays.
    virtual void Reset();
    virtual void SetMargin(int32_t side, float value);
    virtual void SetSizeHint(int32_t /*value*/) {}
    virtual void SetFontSizeCode(int32_t /*code*/) {}
    virtual void SetTextColor(int32_t /*code*/) {}
    virtual int32_t GetFontSizeCode() const { return 4; }
    virtual void SetBackColor(int32_t code) { backColor_ = code; }
    virtual void SetBorder(int32_t side, bool on);
    virtual void SetFlag(int32_t value) { flag_ = value; }
    virtual void SetLineWidth(float width) { lineWidth_ = width; }
    virtual void SetText(const char* /*text*/, int32_t /*length*/) {}
    virtual void SetAlign(int32_t /*horizontal*/, int32_t /*vertical*/) {}
    virtual float GetPreferredHeight() const { return 0.0F; }
    virtual float GetPreferredWidth(CPdfFile* /*file*/) { return 0.0F; }
    virtual void SetFrame(float left, float bottom, float right, float top);
    virtual void GetFrame(Pdf10gRect& rect) const { rect = frame_; }
    // Moves the component down by delta / 2.
    virtual void ShiftByHalf(float delta);
    // Moves the component up by delta.
    virtual void MoveBy(float delta);
    virtual void SetVisible(bool visible) { visible_ = visible; }
    virtual bool IsVisible() const { return visible_; }

    int32_t GetBackColor() const { return backColor_; }
    int32_t GetFlag() const { return flag_; }
    bool GetBorder(int32_t side) const;
    float GetLineWidth() const { return lineWidth_; }
    // 0 for a side outside 0 to 3.
    float GetMargin(int32_t side) const;

protected:
    Pdf10gRect frame_;

private:
    static constexpr int32_t kMarginCount = 4;
    static constexpr int32_t kCentreBorder = 4;
    static constexpr int32_t kBorderCount = 5;

    int32_t backColor_ = kColorWhite;
    int32_t flag_ = 1;
    bool borders_[kBorderCount] = {}; // top, bottom, left, right, centre
    float lineWidth_ = 1.0F;
    float margins_[kMarginCount] = {}; // top, bottom, left, right
    bool visible_ = true;
};

// A node without children.
class CPdf10gLeaf : public CPdf10gComponent {
public:
    int32_t AddChild(CPdf10gComponent* /*component*/) override { return -1; }
    void FitChild(CPdf10gComponent* /*child*/) override {}
};
