#pragma once
// Labels: one line of text aligned inside the component's rectangle, in the
// label's font and text colour on its fill colour. Title and contents texts
// and the value label's text are cut on a UTF-8 character boundary.

#include "gfx/toolkit/GTComponent.h"

#include <cstdint>

class cGTLabel : public cGTComponent {
public:
    cGTLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    virtual cGTLabel* SetFont(int32_t font);
    virtual cGTLabel* SetTextColour(uint32_t colour);
    virtual void SetTextColourRef(GtColourRef reference);
    virtual cGTLabel* SetHorizontalAlignment(int32_t alignment);
    virtual cGTLabel* SetVerticalAlignment(int32_t alignment);
    // Two spare operations of the label interface; they do nothing.
    virtual void SpareLabelOperation1(int32_t value);
    virtual void SpareLabelOperation2(int32_t value);

    uint32_t GetTextColour() const;
    int32_t GetFont() const { return font_; }
    int32_t GetHorizontalAlignment() const { return hAlign_; }
    int32_t GetVerticalAlignment() const { return vAlign_; }
    int32_t DrawLabelText(const char* text);

private:
    int32_t font_ = 0;
    uint32_t textColour_ = kGtColourWhite;
    GtColourRef textColourRef_ = nullptr;
    int32_t hAlign_ = 0;
    int32_t vAlign_ = 1;
};

inline constexpr int32_t kGtTitleBytes = 256;
inline constexpr int32_t kGtContentsBytes = 1024;
inline constexpr int32_t kGtValueTextBytes = 20;

class cGTTitleLabel : public cGTLabel {
public:
    cGTTitleLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    void SetText(const char* text);
    const char* GetText() const { return title_; }

private:
    char title_[kGtTitleBytes]{};
};

class cGTContentsLabel : public cGTTitleLabel {
public:
    cGTContentsLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    void SetContents(const char* text);
    const char* GetContents() const { return contents_; }

private:
    char contents_[kGtContentsBytes]{};
};

class cGTValueLabel : public cGTLabel {
public:
    cGTValueLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    void SetText(const char* text);
    void SetValue(double value) { value_ = value; }
    void SetDecimals(int32_t decimals) { decimals_ = decimals; }
    const char* GetText() const { return text_; }
    int32_t IsTextSet() const { return textSet_; }

private:
    char text_[kGtValueTextBytes]{};
    double value_ = 0.0;
    int32_t textSet_ = 0;
    int32_t decimals_ = 0;
};

// The format "%.<decimals>f" into format (at least 16 bytes), as the value
// texts of labels and scale bars use it.
void MakeGtDecimalFormat(int32_t decimals, char* format, int32_t size);
// Copies text into destination (size bytes), cut on a character boundary.
void CopyGtText(const char* text, char* destination, int32_t size);
