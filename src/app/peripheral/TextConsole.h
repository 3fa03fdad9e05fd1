#pragma once
// A debug text console drawn straight into the display's main frame buffer
// (plane 0, one palette index per pixel), without the window manager: a grid
// of 80 x 30 character cells of 8 x 16 pixels, written through a window of
// 60 columns by 29 rows with a cursor, backspace, tab, line feed, carriage
// return, line wrap and scrolling. Start-up shows its errors here.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

// Where the console draws.
using FrameBufferGetter = uint8_t* (*)();
struct ConsoleSurface {
    static constexpr int32_t kAskGetter = 0;
    static constexpr int32_t kUseStoredBuffer = 1;

    int32_t state = kAskGetter; // kAskGetter: the getter is asked on every draw
    uint8_t* buffer = nullptr;
    FrameBufferGetter getBuffer = nullptr;
    int32_t width = 0;     // pixels
    int32_t lineBytes = 0; // width x 8 bits / 8
    int32_t height = 0;    // pixels
    int32_t spare = 0;
};

struct TextCell {
    uint8_t cursor;     // 1 while the cursor stands here
    uint8_t ownColours; // 1: the colours below, else the grid's
    uint8_t unused[2];
    uint32_t foreground; // 0xRRGGBB
    uint32_t background;
};
static_assert(sizeof(TextCell) == 12);
static_assert(offsetof(TextCell, foreground) == 4);
static_assert(offsetof(TextCell, background) == 8);

// Draws the character of one cell in the colours given.
using ConsoleCellDraw = void (*)(const ConsoleSurface& surface, int32_t column, int32_t row,
                                 uint8_t character, uint32_t foreground, uint32_t background);

// The character grid. Coordinates outside it are ignored.
struct TextGrid {
    static constexpr int32_t kColumns = 80;
    static constexpr int32_t kRows = 30;
    static constexpr uint8_t kBlank = ' ';

    uint8_t characters[kColumns * kRows];
    TextCell cells[kColumns * kRows];
    int32_t columns = kColumns;
    int32_t rows = kRows;
    uint8_t cursorGlyph = '_';
    uint8_t cursorVisible = 0;
    uint32_t foreground = 0xFFFFFF;
    uint32_t background = 0;
    ConsoleCellDraw drawCell = nullptr;

    // Every character a blank, every cell cleared.
    TextGrid();
    uint8_t CharacterAt(int32_t column, int32_t row) const;
    const TextCell* CellAt(int32_t column, int32_t row) const;
    void SetCursorMark(int32_t column, int32_t row, bool on);
    void PutCharacter(int32_t column, int32_t row, uint8_t character);
    // The character and cell data of one cell into another.
    void MoveCell(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow);
    void BlankCell(int32_t column, int32_t row);
    void BlankAll();
    // Hands every cell to the draw routine (the cursor glyph on the cursor's
    // cell while the cursor is visible).
    void DrawAll(const ConsoleSurface& surface) const;

private:
    bool Inside(int32_t column, int32_t row) const;
    size_t IndexOf(int32_t column, int32_t row) const;
};

// The typed text and the window it is written into.
struct ConsoleState {
    static constexpr size_t kLineBufferSize = 25600;

    char lineBuffer[kLineBufferSize] = {};
    size_t lineLength = 0;
    int32_t cursorColumn = 3;
    int32_t cursorRow = 1;
    char prompt[2] = ">";
    int32_t promptWidth = 1;
    int32_t left = 3;
    int32_t top = 1;
    int32_t width = 60;
    int32_t height = 29;
};

// One console over a surface.
class CTextConsole {
public:
    explicit CTextConsole(const ConsoleSurface& surface);

    // Each character into the line buffer and onto the screen, then a line
    // feed, then a refresh. 0.
    int32_t Write(const char* text);
    // Shows the cursor, draws every cell and refreshes the display (driver
    // commands 37 and 67). 0.
    int32_t Refresh();
    // One character on the screen: cursor, backspace, tab, line feed,
    // carriage return, wrap and scroll.
    void ProcessCharacter(uint8_t character);

    const TextGrid& Grid() const { return *grid_; }
    const ConsoleState& State() const { return *state_; }
    const ConsoleSurface& Surface() const { return surface_; }

private:
    // Backspace removes the last character; a line feed, or a character
    // finding the buffer full, is not stored. 0.
    int32_t AddToLineBuffer(uint8_t character);
    void Advance();
    void Scroll();
    int32_t RightEdge() const { return state_->left + state_->width; }
    int32_t LastRow() const { return state_->top + state_->height - 1; }

    ConsoleSurface surface_;
    std::unique_ptr<TextGrid> grid_;
    std::unique_ptr<ConsoleState> state_;
};

// The 8-bit palette index of a 0xRRGGBB colour: the top two bits of red,
// green and blue in bits 5-4, 3-2 and 1-0 (white 63, black 0).
uint8_t ConsolePaletteIndex(uint32_t rgb);

// Draws the text in 8 x 16 glyphs with its top-left pixel at (x, y), set bits
// in the foreground and clear bits in the background colour; as many
// characters as fit left of the right edge. -1 without a surface or buffer,
// when (x, y) or (x, y + 15) lies outside the surface, or when no character
// fits; else 0. Codes 128 and above draw as blank glyphs.
int32_t DrawConsoleText(const ConsoleSurface* surface, int32_t x, int32_t y, const char* text,
                        uint32_t foreground, uint32_t background);
// The grid's draw routine: codes below 32, 127 and above 127 draw nothing;
// any other character is drawn at pixel (column x 8, row x 16).
void DrawConsoleCell(const ConsoleSurface& surface, int32_t column, int32_t row,
                     uint8_t character, uint32_t foreground, uint32_t background);

// The application's console over the display driver's main frame buffer,
// made once (later calls change nothing): reads the screen size, builds the
// surface, grid and state. 0.
int32_t CreateTextConsole();
// Write and Refresh of the application's console; -1 before it is created.
int32_t WriteConsoleText(const char* text);
int32_t RefreshTextConsole();
