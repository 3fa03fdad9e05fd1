/*
 * Draws marker readings as rows of label, value and unit in three right-aligned columns, in two
 * groups of three rows. SetMarkerText fills the cells made by BuildCells and notes which rows have
 * a value. Draw lets the middle row of each group decide for the whole group, closes the gaps left
 * by hidden rows and puts a small pair picture at the label of each group's first row. Those
 * pictures are made once in memory and shared by all instances. Draw changes texts and flags, so a
 * new set of readings starts with Reset.
 */
#include "report/layout/Pdf10gMarkerInfomation.h"

#include "report/layout/Pdf10gText.h"
#include "report/pdf/PdfImage.h"
#include "report/pdf/PdfPixelCanvas.h"

#include <array>
#include <new>

namespace {

constexpr int32_t kMarkerKeys[CPdf10gMarkerInfomation::kColumns] = {
    CPdf10gMarkerInfomation::kLabelKey, CPdf10gMarkerInfomation::kValueKey, CPdf10gMarkerInfomation::kUnitKey};

// Distance of a cell's right edge from the component's right edge, by layout
// (narrow, wide), row and column (label, value, unit).
float MarkerCellInset(int32_t layout, int32_t row, int32_t column)
{
    // With a right edge of 500 in the wide layout, row 1 ends its label at 430, its value at 474
    // and its unit at 500; in row 0 the value ends at 465.
    const bool middleRow = row == 1 || row == 4;
    switch (column) {
    case 0:
        return layout == 0 ? 55.0F : 70.0F;
    case 1:
        if (layout == 0) {
            return middleRow ? 18.0F : 25.0F;
        }
        return middleRow ? 26.0F : 35.0F;
    default:
        return 0.0F;
    }
}

constexpr size_t kMarkerPictureBytes =
    static_cast<size_t>(CPdf10gMarkerInfomation::kPictureWidth) * CPdf10gMarkerInfomation::kPictureHeight * 3;
using MarkerPairPictures = std::array<std::array<std::array<uint8_t, kMarkerPictureBytes>, 2>, 2>;

MarkerPairPictures MakeMarkerPairPictures()
{
    constexpr PdfPixel kWhite{255, 255, 255};
    constexpr PdfPixel kBlack{0, 0, 0};
    // The first index is the pair, so the pictures read 1-2 and 2-3 in style 0, n-E and E-f in
    // style 1.
    constexpr char kDigits[2][2] = {{'1', '2'}, {'2', '3'}};
    constexpr char kLetters[2][2] = {{'n', 'E'}, {'E', 'f'}};
    MarkerPairPictures pictures{};
    for (int32_t pair = 0; pair < 2; ++pair) {
        // Style 0: two encircled digits joined by a dash.
        PdfPixelCanvas digits(pictures[0][pair].data(), CPdf10gMarkerInfomation::kPictureWidth,
                              CPdf10gMarkerInfomation::kPictureHeight);
        digits.Fill(kWhite);
        digits.Circle(7, 8, 7, 1, kBlack);
        digits.Letter(kDigits[pair][0], 5, 5, 1, kBlack);
        digits.Letter('-', 17, 5, 1, kBlack);
        // The second circle and its digit are the first ones moved by 25 pixels; both offsets have
        // to change together to keep the digit in its circle.
        digits.Circle(32, 8, 7, 1, kBlack);
        digits.Letter(kDigits[pair][1], 30, 5, 1, kBlack);
        // Style 1: letters in double size.
        PdfPixelCanvas letters(pictures[1][pair].data(), CPdf10gMarkerInfomation::kPictureWidth,
                               CPdf10gMarkerInfomation::kPictureHeight);
        letters.Fill(kWhite);
        letters.Letter(kLetters[pair][0], 1, 1, 2, kBlack);
        letters.Letter('-', 15, 1, 2, kBlack);
        letters.Letter(kLetters[pair][1], 29, 1, 2, kBlack);
    }
    return pictures;
}

} // namespace

const uint8_t* CPdf10gMarkerInfomation::PairPicture(int32_t style, int32_t pair)
{
    // Made on the first call and kept until the program ends, so the returned pointers stay valid.
    static const MarkerPairPictures pictures = MakeMarkerPairPictures();
    if (style < 0 || style > 1 || pair < 0 || pair > 1) {
        return nullptr;
    }
    return pictures[static_cast<size_t>(style)][static_cast<size_t>(pair)].data();
}

void CPdf10gMarkerInfomation::BuildCells()
{
    for (int32_t row = 0; row < 3; ++row) {
        rowShown_[row] = false;
    }
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 0; row < kRows; ++row) {
            std::unique_ptr<CPdf10gText> text(new (std::nothrow) CPdf10gText());
            CPdf10gText* cell = text.get();
            // cells_ only borrows the pointers, as the composite owns the texts. A cell that got
            // no key is not entered, which is why the loops over cells_ test for null.
            if (AddOwnedChild(std::move(text), kMarkerKeys[column] + row) >= 0) {
                cells_[column][row] = cell;
            }
        }
    }
}

int32_t CPdf10gMarkerInfomation::SetMarkerText(const char* text, int32_t length, int32_t key)
{
    if (text == nullptr) {
        return -1;
    }
    const int32_t result = SetChildText(key, text, length);
    // Only a value that is not empty shows its row; a label or unit alone does not. An empty value
    // set later does not hide the row again, as the flag is cleared elsewhere.
    if (result == 0 && key >= kValueKey && key < kValueKey + kRows && length > 0 && text[0] != '\0') {
        rowShown_[key - kValueKey] = true;
    }
    return result;
}

void CPdf10gMarkerInfomation::SetCellsFontCode(int32_t code)
{
    for (auto& column : cells_) {
        for (CPdf10gText* cell : column) {
            if (cell != nullptr) {
                cell->SetFontCode(code);
            }
        }
    }
}

void CPdf10gMarkerInfomation::SetFrame(float left, float /*bottom*/, float right, float top)
{
    // The height is fixed, so the bottom edge follows from the top and the caller's value is
    // ignored.
    CPdf10gComposite::SetFrame(left, top - kHeight, right, top);
}

void CPdf10gMarkerInfomation::Reset()
{
    CPdf10gComposite::Reset();
    markStyle_ = 0;
    for (bool& shown : rowShown_) {
        shown = false;
    }
    for (auto& column : cells_) {
        for (CPdf10gText* cell : column) {
            if (cell != nullptr) {
                cell->SetBackColor(kColorNone);
                cell->SetTextColor(kColorBlack);
                cell->SetBorder(kSideAll, false);
                cell->SetText("", 1);
            }
        }
    }
}

void CPdf10gMarkerInfomation::ShowPairRows(int32_t first, int32_t middle, int32_t last)
{
    // The outer rows' own flags are overwritten: a value in row 3 without one in row 4 hides rows
    // 3 to 5, while a value in row 4 alone shows all three. In a shown group only the middle row
    // keeps its unit.
    const bool shown = rowShown_[middle];
    if (shown) {
        SetChildText(kUnitKey + first, "", 1);
        SetChildText(kUnitKey + last, "", 1);
    }
    rowShown_[first] = shown;
    rowShown_[last] = shown;
}

int32_t CPdf10gMarkerInfomation::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    // PairPicture has pictures for styles 0 and 1 only and would return null for another one.
    if (markStyle_ != 0 && markStyle_ != 1) {
        markStyle_ = 0;
    }
    ShowPairRows(0, 1, 2);
    ShowPairRows(3, 4, 5);
    const int32_t layout = fontSizeCode_ == 3 ? 0 : 1;
    const float pitch = layout == 0 ? 8.0F : 10.0F;
    for (int32_t column = 0; column < kColumns; ++column) {
        // Shown rows stack from the top: the n-th shown row's baseline is
        // n pitches below the top, the same in every column.
        int32_t line = 1;
        for (int32_t row = 0; row < kRows; ++row) {
            CPdf10gText* cell = cells_[column][row];
            if (!rowShown_[row]) {
                if (cell != nullptr) {
                    // The text itself is emptied because the composite's Draw below still visits
                    // the cell. It has to be set again before the row can appear later.
                    cell->SetText("", 1);
                }
                continue;
            }
            if (cell != nullptr) {
                cell->SetFontSizeCode(fontSizeCode_);
                cell->SetTextColor(kColorBlack);
                cell->SetBackColor(kColorNone);
                cell->SetAlign(CPdf10gText::kAlignRight, CPdf10gText::kAlignBottom);
                // All cells reach up to the component's top and overlap; the bottom alignment
                // alone puts their texts on separate lines. If only rows 3 to 5 are shown at a
                // pitch of 10, their bottoms lie 15, 25 and 35 points below the top.
                cell->SetFrame(frame_.left, frame_.top - pitch * static_cast<float>(line) - 5.0F,
                               frame_.right - MarkerCellInset(layout, row, column), frame_.top);
                // Comes after SetFrame and SetFontSizeCode, since the picture takes its place and
                // size from this cell.
                if (column == 0 && (row == 0 || row == 3)) {
                    DrawPairPicture(file, *cell, row == 0 ? 0 : 1);
                }
            }
            ++line;
        }
    }
    return CPdf10gComposite::Draw(file);
}

void CPdf10gMarkerInfomation::DrawPairPicture(CPdfFile* file, const CPdf10gText& cell, int32_t pair) const
{
    Pdf10gRect frame;
    cell.GetFrame(frame);
    const float height = cell.GetPreferredHeight();
    CPdfImage picture(file);
    picture.LoadRawImage(PairPicture(markStyle_, pair), kPictureWidth, kPictureHeight, CPdfImage::kRgb, 8);
    // Sized by the text height: at a height of 10 the picture is 15 wide and 6 high, starts 21
    // points left of the label's right edge and leaves 6 points free beside it.
    picture.SetRect(frame.right - 1.5F * height - 6.0F, frame.bottom + 4.0F, 1.5F * height, 0.6F * height);
    picture.Paint();
}
