/*
 * Keeps a grid of characters in memory and paints it into the display's frame buffer. Written text
 * goes character by character into a line buffer and through the cursor logic into the grid;
 * pixels change only when a refresh hands every cell to the draw routine. The writable window is
 * smaller than the grid, and its edges come from the console state. The class does no locking
 * itself: the free functions at the end share one console and guard it with a mutex, and the
 * console must be created before they can write.
 */
#include "app/peripheral/TextConsole.h"

#include "app/peripheral/ConsoleFont.h"
#include "platform/drivers/DriverAccessDisplay.h"

#include <cstring>

namespace {

constexpr uint8_t kConsoleBackspace = 8;
constexpr uint8_t kConsoleTab = 9;
constexpr uint8_t kConsoleLineFeed = 10;
constexpr uint8_t kConsoleCarriageReturn = 13;
constexpr int32_t kConsoleTabWidth = 4;
// Stands in for codes beyond the font table; with no bit set it paints a cell of plain background.
constexpr uint8_t kConsoleBlankGlyph[kConsoleGlyphHeight] = {};

// The application's console: made once, never freed.
std::mutex consoleMutex;
// Read and written only with consoleMutex held.
CTextConsole* applicationConsole = nullptr;

} // namespace

// ---- The grid ------------------------------------------------------------------

TextGrid::TextGrid()
{
    // The character and cell arrays have no initialisers of their own, so this call gives them
    // their first contents.
    BlankAll();
}

bool TextGrid::Inside(int32_t column, int32_t row) const
{
    return column >= 0 && column < columns && row >= 0 && row < rows;
}

// Cells are stored row by row: column 3, row 1 is 1 * 80 + 3 = 83. There is no range check here,
// so callers test Inside first or loop within the grid.
size_t TextGrid::IndexOf(int32_t column, int32_t row) const
{
    return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
}

// Outside the grid the result is 0, which differs from the blank (32) of an empty cell.
uint8_t TextGrid::CharacterAt(int32_t column, int32_t row) const
{
    return Inside(column, row) ? characters[IndexOf(column, row)] : 0;
}

const TextCell* TextGrid::CellAt(int32_t column, int32_t row) const
{
    return Inside(column, row) ? &cells[IndexOf(column, row)] : nullptr;
}

void TextGrid::SetCursorMark(int32_t column, int32_t row, bool on)
{
    if (Inside(column, row)) {
        cells[IndexOf(column, row)].cursor = on ? 1 : 0;
    }
}

void TextGrid::PutCharacter(int32_t column, int32_t row, uint8_t character)
{
    if (Inside(column, row)) {
        characters[IndexOf(column, row)] = character;
    }
}

// Cursor mark and colours travel with the character. If either end lies outside the grid nothing
// changes, so the target is not blanked.
void TextGrid::MoveCell(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow)
{
    if (Inside(fromColumn, fromRow) && Inside(toColumn, toRow)) {
        characters[IndexOf(toColumn, toRow)] = characters[IndexOf(fromColumn, fromRow)];
        cells[IndexOf(toColumn, toRow)] = cells[IndexOf(fromColumn, fromRow)];
    }
}

void TextGrid::BlankCell(int32_t column, int32_t row)
{
    if (Inside(column, row)) {
        characters[IndexOf(column, row)] = kBlank;
        cells[IndexOf(column, row)] = TextCell{};
    }
}

void TextGrid::BlankAll()
{
    std::memset(characters, kBlank, sizeof characters);
    for (TextCell& cell : cells) {
        cell = TextCell{};
    }
}

void TextGrid::DrawAll(const ConsoleSurface& surface) const
{
    if (drawCell == nullptr) {
        return;
    }
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const TextCell& cell = cells[IndexOf(column, row)];
            uint8_t character = characters[IndexOf(column, row)];
            if (cell.cursor != 0) {
                // With the cursor hidden, a 0 in its cell is drawn as a blank, because
                // DrawConsoleCell skips codes below 32 and would leave the old pixels standing.
                character = cursorVisible != 0 ? cursorGlyph : (character == 0 ? kBlank : character);
            }
            drawCell(surface, column, row, character,
                     cell.ownColours != 0 ? cell.foreground : foreground,
                     cell.ownColours != 0 ? cell.background : background);
        }
    }
}

// ---- The console ---------------------------------------------------------------

CTextConsole::CTextConsole(const ConsoleSurface& surface)
    : surface_(surface), grid_(std::make_unique<TextGrid>()),
      state_(std::make_unique<ConsoleState>())
{
    // DrawAll does nothing without a draw routine, so it has to be set before the first refresh.
    grid_->drawCell = DrawConsoleCell;
}

// The buffer gathers text over successive writes, since nothing here empties it. Once 25600
// characters are stored there is no room for a closing zero, so lineLength is what marks the end.
int32_t CTextConsole::AddToLineBuffer(uint8_t character)
{
    ConsoleState& state = *state_;
    if (character == kConsoleBackspace) {
        if (state.lineLength > 0) {
            state.lineBuffer[--state.lineLength] = '\0';
        }
    } else if (character != kConsoleLineFeed && state.lineLength < ConsoleState::kLineBufferSize) {
        state.lineBuffer[state.lineLength++] = static_cast<char>(character);
    }
    return 0;
}

// Rows are copied from the top down, so each one is read before it is overwritten: row 2 goes to
// row 1, and finally row 29 to row 28. Columns outside the window are not touched.
void CTextConsole::Scroll()
{
    const ConsoleState& state = *state_;
    for (int32_t row = state.top; row < LastRow(); ++row) {
        for (int32_t column = state.left; column < RightEdge(); ++column) {
            grid_->MoveCell(column, row + 1, column, row);
        }
    }
    for (int32_t column = state.left; column < RightEdge(); ++column) {
        grid_->BlankCell(column, LastRow());
    }
}

void CTextConsole::Advance()
{
    ConsoleState& state = *state_;
    // RightEdge is the first column past the window, 3 + 60 = 63, so column 62 is the last one
    // written; after it the cursor wraps to column 3 of the next row.
    if (state.cursorColumn + 1 < RightEdge()) {
        ++state.cursorColumn;
        return;
    }
    state.cursorColumn = state.left;
    // LastRow is inside the window, 1 + 29 - 1 = 29. Wrapping there scrolls the text up and keeps
    // the cursor on row 29.
    if (state.cursorRow + 1 > LastRow()) {
        state.cursorRow = LastRow();
        Scroll();
    } else {
        ++state.cursorRow;
    }
}

void CTextConsole::ProcessCharacter(uint8_t character)
{
    ConsoleState& state = *state_;
    // The mark is taken off before anything moves and set again at the end. Otherwise a scroll
    // would copy it upwards and the old cell would keep showing the cursor.
    grid_->SetCursorMark(state.cursorColumn, state.cursorRow, false);
    // Backspace stops after the prompt's width, at column 3 + 1 = 4, and does not climb to the row
    // above.
    const int32_t lineStart = state.left + state.promptWidth;
    switch (character) {
    case kConsoleBackspace:
        if (state.cursorColumn > lineStart) {
            --state.cursorColumn;
            grid_->PutCharacter(state.cursorColumn, state.cursorRow, TextGrid::kBlank);
        } else {
            state.cursorColumn = lineStart;
        }
        break;
    case kConsoleTab:
        // A tab is four cells, not a move to a tab stop: from column 3 the cursor goes to column
        // 7. Advance may wrap or scroll on the way.
        for (int32_t i = 0; i < kConsoleTabWidth; ++i) {
            grid_->PutCharacter(state.cursorColumn, state.cursorRow, kConsoleTab);
            Advance();
        }
        break;
    case kConsoleLineFeed:
    // Carriage return acts exactly like line feed, so the two in a row move down two lines.
    case kConsoleCarriageReturn:
        if (state.cursorRow == LastRow()) {
            Scroll();
        } else {
            ++state.cursorRow;
        }
        state.cursorColumn = state.left;
        break;
    default:
        grid_->PutCharacter(state.cursorColumn, state.cursorRow, character);
        Advance();
        break;
    }
    grid_->SetCursorMark(state.cursorColumn, state.cursorRow, true);
}

// A null text still writes the closing line feed and refreshes, like an empty one.
int32_t CTextConsole::Write(const char* text)
{
    if (text != nullptr) {
        for (const char* c = text; *c != '\0'; ++c) {
            AddToLineBuffer(static_cast<uint8_t>(*c));
            ProcessCharacter(static_cast<uint8_t>(*c));
        }
    }
    const int32_t result = AddToLineBuffer(kConsoleLineFeed);
    ProcessCharacter(kConsoleLineFeed);
    Refresh();
    return result;
}

int32_t CTextConsole::Refresh()
{
    grid_->cursorVisible = 1;
    // The pixels are written first, so the display refresh that follows picks up the new contents.
    grid_->DrawAll(surface_);
    LcdRefresh();
    LcdCompleteRefresh();
    return 0;
}

// ---- Drawing -------------------------------------------------------------------

uint8_t ConsolePaletteIndex(uint32_t rgb)
{
    const uint32_t red = (rgb >> 16) & 0xFF;
    const uint32_t green = (rgb >> 8) & 0xFF;
    const uint32_t blue = rgb & 0xFF;
    // Each channel keeps its top two bits: 0xFF8000 gives red 3, green 2 and blue 0, so 48 + 8 + 0
    // = 56.
    return static_cast<uint8_t>(((red >> 6) << 4) | ((green >> 6) << 2) | (blue >> 6));
}

int32_t DrawConsoleText(const ConsoleSurface* surface, int32_t x, int32_t y, const char* text,
                        uint32_t foreground, uint32_t background)
{
    if (surface == nullptr || text == nullptr) {
        return -1;
    }
    const uint8_t ink = ConsolePaletteIndex(foreground);
    const uint8_t paper = ConsolePaletteIndex(background);
    // Asking the getter on each draw lets the frame buffer change between calls without the
    // surface being rebuilt.
    uint8_t* buffer = surface->state == ConsoleSurface::kUseStoredBuffer
                          ? surface->buffer
                          : (surface->getBuffer != nullptr ? surface->getBuffer() : nullptr);
    if (buffer == nullptr) {
        return -1;
    }
    const int32_t bottom = y + kConsoleGlyphHeight - 1;
    // The glyph's full height must fit, as only the width is shortened below; checking here keeps
    // the pixel writes inside the buffer's rows.
    if (x < 0 || x >= surface->width || y < 0 || y >= surface->height || bottom >= surface->height) {
        return -1;
    }
    // The 64-bit count keeps the width product from overflowing on very long texts.
    int64_t count = static_cast<int64_t>(std::strlen(text));
    if (x + count * kConsoleGlyphWidth >= surface->width) {
        // Ten characters from x 600 on a surface 640 wide would reach 680, so they are cut to (640
        // - 600 - 1) / 8 = 4.
        count = (surface->width - x - 1) / kConsoleGlyphWidth;
    }
    // An empty text ends here too and returns -1.
    if (count <= 0) {
        return -1;
    }
    for (int64_t i = 0; i < count; ++i) {
        // The cast matters where char is signed: a negative code would pass the font's range check
        // and index in front of the table.
        const auto code = static_cast<uint8_t>(text[i]);
        const uint8_t* glyph = code < kConsoleFontCodes ? kConsoleFont[code] : kConsoleBlankGlyph;
        const int64_t left = x + i * kConsoleGlyphWidth;
        for (int32_t row = 0; row < kConsoleGlyphHeight; ++row) {
            uint8_t* line = buffer + left + static_cast<int64_t>(y + row) * surface->lineBytes;
            for (int32_t column = 0; column < kConsoleGlyphWidth; ++column) {
                // The top bit is the leftmost pixel: a glyph row of 0x18 puts ink in columns 3 and
                // 4.
                line[column] = (glyph[row] & (0x80u >> column)) != 0 ? ink : paper;
            }
        }
    }
    return 0;
}

// Column 3, row 1 lands at pixel (24, 16). The draw result is dropped, so a cell that does not fit
// on the display is skipped while the rest are still drawn.
void DrawConsoleCell(const ConsoleSurface& surface, int32_t column, int32_t row,
                     uint8_t character, uint32_t foreground, uint32_t background)
{
    if (character < 32 || character >= 127) {
        return;
    }
    const char text[2] = {static_cast<char>(character), '\0'};
    DrawConsoleText(&surface, column * kConsoleGlyphWidth, row * kConsoleGlyphHeight, text,
                    foreground, background);
}

// ---- The application's console -------------------------------------------------

int32_t CreateTextConsole()
{
    // Checking and creating under one lock keeps two callers from each building a console.
    std::lock_guard lock(consoleMutex);
    if (applicationConsole != nullptr) {
        return 0;
    }
    ConsoleSurface surface;
    surface.state = ConsoleSurface::kAskGetter;
    surface.getBuffer = LcdGetMainFrameBuffer;
    LcdGetScreenSize(&surface.width, &surface.height);
    // At 8 bits per pixel a line has as many bytes as pixels, with no padding between lines.
    surface.lineBytes = surface.width * 8 / 8;
    applicationConsole = new CTextConsole(surface);
    return 0;
}

int32_t WriteConsoleText(const char* text)
{
    // The lock is held through the writing and the refresh, so texts from different tasks do not
    // mix within a line.
    std::lock_guard lock(consoleMutex);
    return applicationConsole != nullptr ? applicationConsole->Write(text) : -1;
}

int32_t RefreshTextConsole()
{
    // Taking the same lock keeps a refresh from drawing a grid that another task is halfway
    // through changing.
    std::lock_guard lock(consoleMutex);
    return applicationConsole != nullptr ? applicationConsole->Refresh() : -1;
}
