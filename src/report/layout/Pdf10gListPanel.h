#pragma once
// The report's table: a composite that makes its own cells once (an optional
// title row, a picture, row headings, one or two rows of column headings and
// a grid of body texts, one column of which may hold event-type icons), lays
// them out in equal columns and, when drawn, narrows or widens the columns
// to the measured texts.
//
// Cell keys: title 0, picture 0x30000, row heading i 0x10000 + i, column
// heading i (heading row r, column c: i = c + r x column headings)
// 0x20000 + i, body cell 0x40000 + column x 256 + row, icon cell 0x4FF00 + row.

#include "report/layout/Pdf10gComposite.h"

#include <set>
#include <vector>

struct BmpImage;
class CPdf10gEventType;
class CPdf10gText;

class CPdf10gListPanel : public CPdf10gComposite {
public:
    static constexpr int32_t kTitleKey = 0;
    static constexpr int32_t kRowHeadingKey = 0x10000;
    static constexpr int32_t kColumnHeadingKey = 0x20000;
    static constexpr int32_t kGraphKey = 0x30000;
    static constexpr int32_t kBodyKey = 0x40000;
    static constexpr int32_t kIconKey = 0x4FF00;
    // Body cells have keys only for rows below 256 and columns below 255.
    static constexpr int32_t kMaxRows = 256;
    static constexpr int32_t kMaxColumns = 255;
    // The panel ends this far below its last row.
    static constexpr float kBottomGap = 10.0F;

    // A new panel has margins of 10 points.
    CPdf10gListPanel();

    // Fits the columns to their texts, then draws the cells.
    int32_t Draw(CPdfFile* file) override;
    // Empties the headings and the body (texts, styles, icons) and switches
    // the panel's borders off; title, row headings, picture, frame, margins
    // and visibility stay.
    void Reset() override;
    // Cells never fail to fit, and the panel's cursor does not move.
    int32_t ReserveSpace(float left, float bottom, float right, float top) override;

    // Frames the component on the working rectangle of the last layout.
    virtual void FrameToInner(CPdf10gComponent* component);
    virtual void FitColumnsToText(CPdfFile* file);
    // The widest preferred width of the column's first heading and its body
    // cells.
    virtual float GetColumnWidth(CPdfFile* file, int32_t column);
    // The summed widths of the row-0 body cells.
    virtual float GetRowWidth();
    // Gives the column's cells the width, starting at x unless x is 0; x
    // becomes the right edge last set.
    virtual void SetColumnWidth(float width, int32_t column, float& x);
    // The panel's font code 1 to 7 goes to the text, any other resets its code.
    virtual void ApplyFontCode(CPdf10gText* text);
    virtual void EnableTitle() { titleOn_ = true; }
    virtual void EnableGraph() { graphOn_ = true; }
    // 0 none, 1 one heading for all rows, otherwise one per row.
    virtual void SetRowHeadingCount(int32_t count) { rowHeadingCount_ = count; }
    // count 0 none, 1 one heading over all columns, otherwise one per column;
    // headingRows 1 or 2.
    virtual void SetColumnHeadings(int32_t count, int32_t headingRows);
    virtual void SetRowCount(int32_t rows) { rows_ = rows; }
    // The icon column is counted in columns; -1 for none.
    virtual void SetColumnCount(int32_t columns, int32_t iconColumn);
    // Frames every cell and moves the panel's bottom 10 points below its last
    // row; 0.
    virtual int32_t LayoutCells();
    // Makes the cells once; a cell that cannot be made or keyed is left out.
    virtual void BuildCells();
    // Text setters: -1 (nothing changed) for a null text, a negative index or
    // the icon column; otherwise 0 when the cell exists, -1 when not.
    virtual int32_t SetTitleText(const char* text, int32_t length);
    virtual int32_t SetRowHeadingText(const char* text, int32_t length, int32_t index);
    virtual int32_t SetColumnHeadingText(const char* text, int32_t length, int32_t index);
    // -1 unless column is the icon column and the row's icon cell exists.
    virtual int32_t SetIconType(int32_t row, int32_t column, int32_t type);
    virtual int32_t SetCellText(int32_t row, int32_t column, const char* text, int32_t length);
    virtual void SetCellTextColor(int32_t row, int32_t column, int32_t code);
    virtual void SetCellBackColor(int32_t row, int32_t column, int32_t code);
    virtual void SetCellAlign(int32_t row, int32_t column, int32_t horizontal, int32_t vertical);
    // A body cell's own font code, before its text is set and kept through
    // the layout until set again: kPdfFontCodeUnicode for a UTF-8 text, 0 for
    // the panel's code.
    void SetCellFontCode(int32_t row, int32_t column, int32_t code);
    // The picture's frame and 0; -1 without a picture.
    virtual int32_t GetGraphFrame(Pdf10gRect& rect) const;
    // One or two background codes repeated down the body rows.
    virtual void SetBackColorSequence(int32_t count, int32_t first, int32_t second = kColorNone);
    virtual void SetHeadingAlign(int32_t horizontal, int32_t vertical);
    virtual void SetBodyAlign(int32_t horizontal, int32_t vertical);
    // Null is ignored; the picture must stay loaded until the page is drawn.
    virtual void SetGraphPicture(const BmpImage* picture);
    virtual void SetFontCode(int32_t code) { fontCode_ = code; }
    virtual void ResetFontCode() { fontCode_ = 0; }
    virtual void SetCellVisible(int32_t row, int32_t column, bool visible);

    int32_t GetRowCount() const { return rows_; }
    int32_t GetColumnCount() const { return columns_; }
    int32_t GetRowHeadingCount() const { return rowHeadingCount_; }
    int32_t GetColumnHeadingCount() const { return columnHeadingCount_; }
    int32_t GetIconColumn() const { return iconColumn_; }
    // The row height: the point size of the cells' font-size code + 5.
    float GetRowHeight() const;

    static int32_t BodyKey(int32_t row, int32_t column) { return kBodyKey + column * 256 + row; }

private:
    static constexpr int32_t kMaxBackColors = 2;

    CPdf10gText* TextByKey(int32_t key) const;
    CPdf10gText* BodyText(int32_t row, int32_t column) const;
    CPdf10gComponent* BodyCell(int32_t row, int32_t column) const;
    bool IsIconColumn(int32_t column) const { return iconColumn_ >= 0 && column == iconColumn_; }
    int32_t NextBackColor(int32_t row);
    void LayoutRowHeadings(float& left, float top, float rowHeight);
    void LayoutColumnHeadings(float left, float& top, float columnWidth, float rowHeight);

    // Body keys of the cells set to UTF-8 texts.
    std::set<int32_t> unicodeCells_;
    bool titleOn_ = false;
    bool graphOn_ = false;
    int32_t rows_ = 0;
    int32_t rowHeadingCount_ = 0;
    int32_t columns_ = 0;
    int32_t columnHeadingCount_ = 0;
    int32_t iconColumn_ = -1;
    int32_t headingRows_ = 1;
    Pdf10gRect inner_;
    int32_t fontSizeCode_ = 2;
    int32_t backColors_[kMaxBackColors] = {};
    int32_t backColorCount_ = 0;
    int32_t backColorIndex_ = 0;
    int32_t headingAlign_[2] = {0, 0};
    int32_t bodyAlign_[2] = {2, 0};
    int32_t fontCode_ = 0;
    // The cells Reset empties, as BuildCells made them.
    std::vector<CPdf10gText*> headingCells_;
    std::vector<CPdf10gText*> bodyCells_;
    std::vector<CPdf10gEventType*> iconCells_;
};
