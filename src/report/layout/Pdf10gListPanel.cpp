/*
 * Builds, fills, lays out and draws the report's table, whose cells are keyed children of the
 * composite. The counts and the title and picture switches come first, because BuildCells makes
 * cells only for what they ask. Texts and icon types are then set through the keys, and
 * LayoutCells frames the cells in equal columns from the title downwards. Draw measures the texts
 * and moves the column edges within the width the layout gave. The steps share inner_, the
 * rectangle that shrinks as the title, row headings and column headings each take their part.
 */
#include "report/layout/Pdf10gListPanel.h"

#include "report/layout/Pdf10gEventType.h"
#include "report/layout/Pdf10gGraph.h"
#include "report/layout/Pdf10gText.h"
#include "report/pdf/PdfFontCode.h"

#include <algorithm>
#include <new>

namespace {

// Index ranges of the heading keys, so an index cannot reach another kind's keys.
constexpr int32_t kListPanelKeyRange = 0x10000;

template <typename Cell>
std::unique_ptr<Cell> NewListPanelCell()
{
    return std::unique_ptr<Cell>(new (std::nothrow) Cell());
}

} // namespace

CPdf10gListPanel::CPdf10gListPanel()
{
    SetMargin(kSideAll, 10.0F);
}

int32_t CPdf10gListPanel::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    // Fitting waits until here because the text widths are measured with the file. It must come
    // before the composite's Draw, which draws the cells in the frames they have by then.
    FitColumnsToText(file);
    return CPdf10gComposite::Draw(file);
}

// The marks in unicodeCells_ stay: a marked cell takes the Unicode code again at the next layout,
// until SetCellFontCode gives it another code.
void CPdf10gListPanel::Reset()
{
    for (CPdf10gText* heading : headingCells_) {
        heading->SetBackColor(kColorNone);
        heading->SetBorder(kSideAll, false);
        heading->SetText("", 1);
    }
    for (CPdf10gText* cell : bodyCells_) {
        cell->SetBackColor(kColorNone);
        cell->SetTextColor(kColorBlack);
        cell->SetBorder(kSideAll, false);
        cell->SetText("", 1);
    }
    for (CPdf10gEventType* icon : iconCells_) {
        icon->SetBackColor(kColorNone);
        icon->SetBorder(kSideAll, false);
        icon->SetType(0);
    }
    // The cache is reset once, through the first icon cell; without the test, front() would be
    // called on an empty vector in a panel that has no icon column.
    if (!iconCells_.empty()) {
        iconCells_.front()->ResetIconCache();
    }
    SetBorder(kSideAll, false);
    ResetFontCode();
}

int32_t CPdf10gListPanel::ReserveSpace(float /*left*/, float /*bottom*/, float /*right*/, float /*top*/)
{
    return 0;
}

void CPdf10gListPanel::FrameToInner(CPdf10gComponent* component)
{
    // inner_ has its final edges only after LayoutCells: right of the row headings, below the
    // title and column headings, and down to the last row.
    if (component != nullptr) {
        component->SetFrame(inner_.left, inner_.bottom, inner_.right, inner_.top);
    }
}

void CPdf10gListPanel::FitColumnsToText(CPdfFile* file)
{
    // A single column already fills the row. Leaving here also keeps columns_ / 2 below from being
    // zero as a divisor.
    if (columns_ < 2) {
        return;
    }
    const auto count = static_cast<size_t>(columns_);
    std::vector<float> need(count);
    float total = 0.0F;
    for (size_t c = 0; c < count; ++c) {
        need[c] = GetColumnWidth(file, static_cast<int32_t>(c));
        total += need[c];
    }
    const float available = GetRowWidth();
    std::vector<float> width(count);
    // Without column headings, an even number of columns is read as pairs: columns 0, 2, 4 hold
    // labels and columns 1, 3, 5 their values. Any column heading switches this off.
    const bool pairs = columnHeadingCount_ == 0 && columns_ % 2 == 0;
    if (total > available && total > 0.0F) {
        // The texts do not fit. Labels of label and value pairs keep what
        // they need while they can; the columns left share the width by what
        // they need, and a text still too wide is cut by its cell.
        float labels = 0.0F;
        for (size_t c = 0; pairs && c < count; c += 2) {
            labels += need[c];
        }
        const bool keepLabels = pairs && labels < available;
        // Example with 200 points for needs of 60, 100, 40 and 100: the labels keep 60 and 40, and
        // the values share the other 100 in proportion to their 200, so each gets 50. If the
        // labels alone reach the available width, all columns shrink by the same factor instead.
        const float shared = keepLabels ? available - labels : available;
        const float wanted = keepLabels ? total - labels : total;
        for (size_t c = 0; c < count; ++c) {
            const bool label = keepLabels && c % 2 == 0;
            width[c] = label ? need[c] : (wanted > 0.0F ? need[c] * shared / wanted : 0.0F);
        }
    } else {
        // Label and value pairs: the label takes what it needs, the value the
        // rest of the pair's share, as long as every value fits in it.
        const float pairWidth = available / static_cast<float>(columns_ / 2);
        // One pair that does not fit rules this out for all pairs. With 200 points and needs of
        // 30, 50, 40 and 60, each pair has 100 points and the widths become 30, 70, 40 and 60,
        // which keeps the pairs equally wide.
        bool pairsFit = pairs;
        for (size_t c = 0; pairsFit && c + 1 < count; c += 2) {
            pairsFit = pairWidth - need[c] >= need[c + 1];
        }
        if (pairsFit) {
            for (size_t c = 0; c + 1 < count; c += 2) {
                width[c] = need[c];
                width[c + 1] = pairWidth - need[c];
            }
        } else {
            // The spare width is split evenly: needs of 30, 50, 40 and 70 in 200 points leave 10,
            // so each column gains 2.5. As in the other branches the widths add up to the
            // available width, apart from rounding, so drawing again starts from the same row
            // width.
            const float extra = (available - total) / static_cast<float>(columns_);
            for (size_t c = 0; c < count; ++c) {
                width[c] = need[c] + extra;
            }
        }
    }
    // Zero tells SetColumnWidth to keep the left edge that the layout gave the first column; from
    // then on x carries each column's right edge to the next one.
    float x = 0.0F;
    for (size_t c = 0; c < count; ++c) {
        SetColumnWidth(width[c], static_cast<int32_t>(c), x);
    }
}

float CPdf10gListPanel::GetColumnWidth(CPdfFile* file, int32_t column)
{
    float widest = 0.0F;
    if (CPdf10gComponent* heading = GetChildByKey(kColumnHeadingKey + column)) {
        widest = std::max(widest, heading->GetPreferredWidth(file));
    }
    for (int32_t row = 0; row < rows_; ++row) {
        if (CPdf10gComponent* cell = BodyCell(row, column)) {
            widest = std::max(widest, cell->GetPreferredWidth(file));
        }
    }
    return widest;
}

float CPdf10gListPanel::GetRowWidth()
{
    float width = 0.0F;
    for (int32_t column = 0; column < columns_; ++column) {
        // Row 0 can stand for the table because LayoutCells and SetColumnWidth give the cells of
        // one column the same edges. The frames must therefore have been laid out before the
        // columns are fitted.
        if (const CPdf10gComponent* cell = BodyCell(0, column)) {
            Pdf10gRect frame;
            cell->GetFrame(frame);
            width += frame.right - frame.left;
        }
    }
    return width;
}

void CPdf10gListPanel::SetColumnWidth(float width, int32_t column, float& x)
{
    float lastRight = x;
    const auto fit = [&](CPdf10gComponent* cell) {
        if (cell == nullptr) {
            return;
        }
        Pdf10gRect frame;
        cell->GetFrame(frame);
        // With a laid-out left edge of 111 and a width of 60, the first column ends at 171, and
        // the second starts there whatever its old left edge was. Bottom and top are kept, so
        // fitting never moves a row.
        if (x != 0.0F) {
            frame.left = x;
        }
        frame.right = frame.left + width;
        cell->SetFrame(frame.left, frame.bottom, frame.right, frame.top);
        lastRight = frame.right;
    };
    for (int32_t headingRow = 0; headingRow < headingRows_; ++headingRow) {
        fit(GetChildByKey(kColumnHeadingKey + column + headingRow * columnHeadingCount_));
    }
    for (int32_t row = 0; row < rows_; ++row) {
        fit(BodyCell(row, column));
    }
    // Set only after all rows, since every cell of the column must start at the same x. A column
    // without cells leaves x as it was.
    x = lastRight;
}

void CPdf10gListPanel::ApplyFontCode(CPdf10gText* text)
{
    if (text == nullptr) {
        return;
    }
    if (fontCode_ >= 1 && fontCode_ <= 7) {
        text->SetFontCode(fontCode_);
    } else {
        text->ResetFontCode();
    }
}

void CPdf10gListPanel::SetColumnHeadings(int32_t count, int32_t headingRows)
{
    columnHeadingCount_ = count;
    // Any value but 2 counts as one row. BuildCells multiplies the heading count by this number,
    // so it has to be set before the cells are made.
    headingRows_ = headingRows == 2 ? 2 : 1;
}

void CPdf10gListPanel::SetColumnCount(int32_t columns, int32_t iconColumn)
{
    columns_ = columns;
    iconColumn_ = iconColumn;
}

float CPdf10gListPanel::GetRowHeight() const
{
    return CPdf10gText::PointSize(fontSizeCode_) + 5.0F;
}

void CPdf10gListPanel::BuildCells()
{
    const auto addText = [this](int32_t key) -> CPdf10gText* {
        std::unique_ptr<CPdf10gText> text = NewListPanelCell<CPdf10gText>();
        CPdf10gText* cell = text.get();
        // No text crosses its cell.
        cell->SetCutToBox(true);
        // The raw pointer was taken before the move, which empties the unique_ptr. It is handed on
        // only if the child got its key, so the lists used by Reset hold no cell that the
        // composite turned down.
        return AddOwnedChild(std::move(text), key) >= 0 ? cell : nullptr;
    };
    if (titleOn_) {
        addText(kTitleKey);
    }
    if (graphOn_) {
        AddOwnedChild(NewListPanelCell<CPdf10gGraph>(), kGraphKey);
    }
    const int32_t rowHeadings = rowHeadingCount_ == 1 ? 1 : std::min(rowHeadingCount_, kListPanelKeyRange);
    for (int32_t i = 0; i < rowHeadings && !IsKeyTableFull(); ++i) {
        addText(kRowHeadingKey + i);
    }
    const int32_t columnHeadings =
        columnHeadingCount_ == 1 ? 1 : std::min(columnHeadingCount_ * headingRows_, kListPanelKeyRange);
    for (int32_t i = 0; i < columnHeadings && !IsKeyTableFull(); ++i) {
        if (CPdf10gText* heading = addText(kColumnHeadingKey + i)) {
            headingCells_.push_back(heading);
        }
    }
    // Column by column; a full key table ends the making, so a panel never
    // holds cells it cannot address.
    for (int32_t column = 0; column < std::min(columns_, kMaxColumns); ++column) {
        for (int32_t row = 0; row < std::min(rows_, kMaxRows) && !IsKeyTableFull(); ++row) {
            if (IsIconColumn(column)) {
                std::unique_ptr<CPdf10gEventType> icon = NewListPanelCell<CPdf10gEventType>();
                CPdf10gEventType* cell = icon.get();
                // Icon cells are keyed by row alone, as the panel has at most one icon column.
                if (AddOwnedChild(std::move(icon), kIconKey + row) >= 0) {
                    iconCells_.push_back(cell);
                }
            } else if (CPdf10gText* text = addText(BodyKey(row, column))) {
                bodyCells_.push_back(text);
            }
        }
    }
}

int32_t CPdf10gListPanel::LayoutCells()
{
    // Each layout starts again from the frame and margins, so what an earlier layout took off
    // inner_ does not add up.
    GetInnerRect(inner_);
    const float rowHeight = GetRowHeight();
    if (CPdf10gText* title = titleOn_ ? TextByKey(kTitleKey) : nullptr) {
        title->SetFontSizeCode(fontSizeCode_);
        title->SetTextColor(kColorWhite);
        title->SetBackColor(kColorBlack);
        title->SetAlign(CPdf10gText::kAlignCentre, CPdf10gText::kAlignCentre);
        ApplyFontCode(title);
        // The height is asked for after the size and font codes are set. With a preferred height
        // of 12 and a top of 700, the title spans 683 to 700 and the next part starts at 682.
        const float bottom = inner_.top - (title->GetPreferredHeight() + 5.0F);
        title->SetFrame(inner_.left, bottom, inner_.right, inner_.top);
        inner_.top = bottom - 1.0F;
    }
    if (rowHeadingCount_ != 0) {
        // Row headings come before the column width is worked out because they move inner_.left.
        // Four columns between 10 and 510 would be 125 points wide, but are 99.75 once the left
        // edge has moved to 111.
        LayoutRowHeadings(inner_.left, inner_.top, rowHeight);
    }
    const float columnWidth = columns_ > 0 ? (inner_.right - inner_.left) / static_cast<float>(columns_) : 0.0F;
    if (columnHeadingCount_ != 0) {
        LayoutColumnHeadings(inner_.left, inner_.top, columnWidth, rowHeight);
    }
    const float left = inner_.left;
    const float top = inner_.top;
    const bool rightBorder = GetBorder(kSideRight);
    for (int32_t column = 0; column < columns_; ++column) {
        // Without column headings only the odd columns take the panel's right border, so no line
        // parts a label from its value.
        const bool takesRightBorder = columnHeadingCount_ != 0 || column % 2 != 0;
        const float cellLeft = left + static_cast<float>(column) * columnWidth;
        const float cellRight = left + static_cast<float>(column + 1) * columnWidth;
        for (int32_t row = 0; row < rows_; ++row) {
            const float cellTop = top - static_cast<float>(row) * rowHeight;
            const float cellBottom = top - static_cast<float>(row + 1) * rowHeight;
            CPdf10gComponent* cell = BodyCell(row, column);
            if (cell == nullptr) {
                continue;
            }
            // The static_cast holds because BodyCell returns a CPdf10gText or null for every
            // column other than the icon column.
            CPdf10gText* text = IsIconColumn(column) ? nullptr : static_cast<CPdf10gText*>(cell);
            if (text != nullptr) {
                text->SetFontSizeCode(fontSizeCode_);
            }
            // This call also advances the colour sequence, so it has to be made once per cell and
            // from row 0 downwards.
            cell->SetBackColor(NextBackColor(row));
            if (takesRightBorder) {
                cell->SetBorder(kSideRight, rightBorder);
            }
            cell->SetFrame(cellLeft, cellBottom, cellRight, cellTop);
            if (text != nullptr) {
                text->SetAlign(bodyAlign_[0], bodyAlign_[1]);
                // The layout sets the font code of every text cell anew; without the remembered
                // mark, a UTF-8 cell would fall back to the panel's code here.
                if (unicodeCells_.count(BodyKey(row, column)) != 0) {
                    text->SetFontCode(kPdfFontCodeUnicode);
                } else {
                    ApplyFontCode(text);
                }
            }
        }
    }
    // The height follows from the rows and not from the frame's old bottom. With a body top of 668
    // and 20 rows of 15 points, inner_ ends at 368 and the frame at 358.
    inner_.bottom = top - static_cast<float>(rows_) * rowHeight;
    frame_.bottom = inner_.bottom - kBottomGap;
    return 0;
}

void CPdf10gListPanel::LayoutRowHeadings(float& left, float top, float rowHeight)
{
    // A count other than 1 becomes one heading per row. LayoutCells does not call this for 0,
    // which would otherwise turn into rows_ as well. A heading for which BuildCells made no cell
    // is passed over.
    if (rowHeadingCount_ != 1 && rowHeadingCount_ != rows_) {
        rowHeadingCount_ = rows_;
    }
    const bool single = rowHeadingCount_ == 1;
    float bottom = top - rowHeight;
    if (single) {
        // One heading beside all rows (and the column headings' row).
        bottom = top - static_cast<float>(rows_) * rowHeight;
        if (columnHeadingCount_ != 0) {
            bottom -= rowHeight;
        }
    }
    for (int32_t i = 0; i < rowHeadingCount_; ++i) {
        if (CPdf10gText* heading = TextByKey(kRowHeadingKey + i)) {
            heading->SetFontSizeCode(fontSizeCode_);
            heading->SetBackColor(kColorNone);
            heading->SetBorder(kSideRight, true);
            heading->SetLineWidth(1.0F);
            heading->SetFlag(1);
            heading->SetFrame(left, bottom, left + 100.0F, top);
            heading->SetAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignTop);
            ApplyFontCode(heading);
        }
        if (single) {
            break;
        }
        top = bottom;
        bottom = top - rowHeight;
    }
    // The 100 points of the headings and a gap of one point, taken off the left edge for
    // everything laid out afterwards.
    left += 101.0F;
}

void CPdf10gListPanel::LayoutColumnHeadings(float left, float& top, float columnWidth, float rowHeight)
{
    // As with the row headings, LayoutCells keeps a count of 0 away from here, since it would
    // become columns_.
    if (columnHeadingCount_ != 1 && columnHeadingCount_ != columns_) {
        columnHeadingCount_ = columns_;
    }
    const bool twoRows = headingRows_ == 2;
    const int32_t cells = columnHeadingCount_ * headingRows_;
    Pdf10gRect frame{left, top - rowHeight, left + columnWidth, top};
    if (columnHeadingCount_ == 1) {
        frame.right = left + static_cast<float>(columns_) * columnWidth;
    }
    for (int32_t i = 0; i < cells; ++i) {
        if (CPdf10gText* heading = TextByKey(kColumnHeadingKey + i)) {
            heading->SetFontSizeCode(fontSizeCode_);
            heading->SetBackColor(kColorLightGrey);
            heading->SetBorder(kSideAll, true);
            if (twoRows) {
                // The two heading rows read as one cell.
                heading->SetBorder(i < columnHeadingCount_ ? kSideBottom : kSideTop, false);
            }
            heading->SetLineWidth(1.0F);
            heading->SetFlag(1);
            heading->SetFrame(frame.left, frame.bottom, frame.right, frame.top);
            heading->SetAlign(headingAlign_[0], headingAlign_[1]);
            ApplyFontCode(heading);
        }
        if (cells == 1) {
            break;
        }
        if (twoRows && i == columnHeadingCount_ - 1) {
            // The second heading row starts over at the left edge, one point below the first. With
            // a top of 700 and rows of 15 points, the first row spans 685 to 700 and the second
            // 669 to 684, and the body starts at 668.
            frame = {left, top - 2.0F * rowHeight - 1.0F, left + columnWidth, top - rowHeight - 1.0F};
        } else {
            const float width = frame.right - frame.left;
            frame.left = frame.right;
            frame.right = frame.left + width;
        }
    }
    top -= twoRows ? 2.0F * rowHeight + 2.0F : rowHeight + 2.0F;
}

// Row 0 restarts the sequence, so every column gets the same stripes. With two codes, row 0 takes
// the first and sets the index to 1, row 1 takes the second and wraps the index to 0, and row 2
// takes the first again.
int32_t CPdf10gListPanel::NextBackColor(int32_t row)
{
    if (backColorCount_ == 0) {
        return kColorNone;
    }
    if (row == 0) {
        backColorIndex_ = 1;
        return backColors_[0];
    }
    if (backColorIndex_ >= backColorCount_) {
        return kColorNone;
    }
    const int32_t code = backColors_[backColorIndex_];
    if (++backColorIndex_ >= backColorCount_) {
        backColorIndex_ = 0;
    }
    return code;
}

int32_t CPdf10gListPanel::SetTitleText(const char* text, int32_t length)
{
    return text == nullptr ? -1 : SetChildText(kTitleKey, text, length);
}

int32_t CPdf10gListPanel::SetRowHeadingText(const char* text, int32_t length, int32_t index)
{
    if (text == nullptr || index < 0 || index >= kListPanelKeyRange) {
        return -1;
    }
    return SetChildText(kRowHeadingKey + index, text, length);
}

int32_t CPdf10gListPanel::SetColumnHeadingText(const char* text, int32_t length, int32_t index)
{
    if (text == nullptr || index < 0 || index >= kListPanelKeyRange) {
        return -1;
    }
    return SetChildText(kColumnHeadingKey + index, text, length);
}

int32_t CPdf10gListPanel::SetIconType(int32_t row, int32_t column, int32_t type)
{
    if (!IsIconColumn(column) || row < 0 || row >= kMaxRows) {
        return -1;
    }
    // The cast gives null both for a row without an icon cell and for a child of another kind.
    auto* icon = dynamic_cast<CPdf10gEventType*>(GetChildByKey(kIconKey + row));
    if (icon == nullptr) {
        return -1;
    }
    icon->SetType(type);
    return 0;
}

int32_t CPdf10gListPanel::SetCellText(int32_t row, int32_t column, const char* text, int32_t length)
{
    if (text == nullptr || row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns ||
        IsIconColumn(column)) {
        return -1;
    }
    return SetChildText(BodyKey(row, column), text, length);
}

void CPdf10gListPanel::SetCellFontCode(int32_t row, int32_t column, int32_t code)
{
    CPdf10gText* cell = BodyText(row, column);
    if (cell == nullptr) {
        return;
    }
    // Only the Unicode code is remembered for a cell. Any other code, not just 0, drops the mark
    // and gives the cell the panel's font code.
    if (code == kPdfFontCodeUnicode) {
        unicodeCells_.insert(BodyKey(row, column));
        cell->SetFontCode(code);
    } else {
        unicodeCells_.erase(BodyKey(row, column));
        ApplyFontCode(cell);
    }
}

void CPdf10gListPanel::SetCellTextColor(int32_t row, int32_t column, int32_t code)
{
    if (CPdf10gText* cell = BodyText(row, column)) {
        cell->SetTextColor(code);
    }
}

// LayoutCells sets the background of each body cell from the colour sequence, so a colour of the
// cell's own lasts only if it is set after the layout. Text colours are not touched there.
void CPdf10gListPanel::SetCellBackColor(int32_t row, int32_t column, int32_t code)
{
    if (CPdf10gText* cell = BodyText(row, column)) {
        cell->SetBackColor(code);
    }
}

// To be called after LayoutCells, which puts the panel's body alignment back on every text cell.
void CPdf10gListPanel::SetCellAlign(int32_t row, int32_t column, int32_t horizontal, int32_t vertical)
{
    if (CPdf10gText* cell = BodyText(row, column)) {
        cell->SetAlign(horizontal, vertical);
    }
}

void CPdf10gListPanel::SetCellVisible(int32_t row, int32_t column, bool visible)
{
    if (CPdf10gText* cell = BodyText(row, column)) {
        cell->SetVisible(visible);
    }
}

int32_t CPdf10gListPanel::GetGraphFrame(Pdf10gRect& rect) const
{
    const CPdf10gComponent* graph = GetChildByKey(kGraphKey);
    if (graph == nullptr) {
        return -1;
    }
    // The picture answers with its fitted rectangle, which can be smaller than the frame it was
    // given.
    graph->GetFrame(rect);
    return 0;
}

void CPdf10gListPanel::SetBackColorSequence(int32_t count, int32_t first, int32_t second)
{
    backColors_[0] = first;
    backColors_[1] = second;
    // The clamp keeps backColorIndex_ within the two stored codes; a count of 0 or less switches
    // the backgrounds off.
    backColorCount_ = std::clamp(count, 0, kMaxBackColors);
    backColorIndex_ = 0;
}

void CPdf10gListPanel::SetHeadingAlign(int32_t horizontal, int32_t vertical)
{
    headingAlign_[0] = horizontal;
    headingAlign_[1] = vertical;
}

void CPdf10gListPanel::SetBodyAlign(int32_t horizontal, int32_t vertical)
{
    bodyAlign_[0] = horizontal;
    bodyAlign_[1] = vertical;
}

void CPdf10gListPanel::SetGraphPicture(const BmpImage* picture)
{
    if (picture == nullptr) {
        return;
    }
    // The picture cell exists only if EnableGraph was called before BuildCells; otherwise the
    // picture is dropped.
    if (auto* graph = dynamic_cast<CPdf10gImage*>(GetChildByKey(kGraphKey))) {
        graph->SetPicture(picture);
    }
}

CPdf10gText* CPdf10gListPanel::TextByKey(int32_t key) const
{
    return dynamic_cast<CPdf10gText*>(GetChildByKey(key));
}

CPdf10gText* CPdf10gListPanel::BodyText(int32_t row, int32_t column) const
{
    // The limits keep the key ranges apart: the last body key, column 254 and row 255, is 0x4FEFF,
    // just below the first icon key 0x4FF00. A row of 256 would reach into the next column's keys.
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns || IsIconColumn(column)) {
        return nullptr;
    }
    return TextByKey(BodyKey(row, column));
}

CPdf10gComponent* CPdf10gListPanel::BodyCell(int32_t row, int32_t column) const
{
    if (IsIconColumn(column)) {
        // Checked here because the icon branch does not pass through BodyText and its limits.
        return row >= 0 && row < kMaxRows ? GetChildByKey(kIconKey + row) : nullptr;
    }
    return BodyText(row, column);
}
