#pragma once
// The marker readings drawn inside the trace graph's top right corner: 8 rows
// by 3 columns (label, value, unit) of texts. Only rows with a value are
// drawn, stacked from the top without gaps; rows 0 to 2 belong to the first
// marker pair and 3 to 5 to the second, each pair labelled with a small
// picture. Rows 6 and 7 stand alone.
//
// Cell keys: row r is r + 0x10000 (label), r + 0x20000 (value) and
// r + 0x40000 (unit).

#include "report/layout/Pdf10gComposite.h"

class CPdf10gText;

class CPdf10gMarkerInfomation : public CPdf10gComposite {
public:
    static constexpr int32_t kRows = 8;
    static constexpr int32_t kColumns = 3; // label, value, unit
    static constexpr int32_t kLabelKey = 0x10000;
    static constexpr int32_t kValueKey = 0x20000;
    static constexpr int32_t kUnitKey = 0x40000;
    // The component takes this much of the page below its top.
    static constexpr float kHeight = 10.0F;
    // Pair pictures, raw RGB.
    static constexpr int32_t kPictureWidth = 40;
    static constexpr int32_t kPictureHeight = 16;

    int32_t Draw(CPdfFile* file) override;
    // The composite's Reset, then mark style 0, no rows shown and every cell
    // empty without background or borders.
    void Reset() override;
    // 3 selects the narrow layout (8-point rows), any other the wide one.
    void SetFontSizeCode(int32_t code) override { fontSizeCode_ = code; }
    // (left, top - 10, right, top).
    void SetFrame(float left, float bottom, float right, float top) override;

    // Makes the 24 cells; a cell that cannot be made is left out.
    virtual void BuildCells();
    // -1 for a null text; else SetChildText's result. A non-empty value
    // shows its row.
    virtual int32_t SetMarkerText(const char* text, int32_t length, int32_t key);
    virtual void SetCellsFontCode(int32_t code);

    // 0: pairs labelled 1-2 and 2-3 (encircled digits); 1: n-E and E-f.
    void SetMarkStyle(int32_t style) { markStyle_ = style; }
    bool IsRowShown(int32_t row) const { return row >= 0 && row < kRows && rowShown_[row]; }

    // The pair picture of a mark style (0 or 1) and pair (0 or 1).
    static const uint8_t* PairPicture(int32_t style, int32_t pair);

private:
    // Row `middle` shows the rows around it, or hides them.
    void ShowPairRows(int32_t first, int32_t middle, int32_t last);
    void DrawPairPicture(CPdfFile* file, const CPdf10gText& cell, int32_t pair) const;

    CPdf10gText* cells_[kColumns][kRows] = {};
    bool rowShown_[kRows] = {};
    int32_t markStyle_ = 0;
    int32_t fontSizeCode_ = 3;
};
