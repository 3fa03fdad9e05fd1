#include "support/platform/kernel/KernelTestSupport.h"

#include "app/peripheral/ConsoleFont.h"
#include "app/peripheral/TextConsole.h"
#include "platform/drivers/DriverAccessDisplay.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace text_console_test {

constexpr int32_t kTestScreenWidth = 800;
constexpr int32_t kTestScreenHeight = 600;
constexpr uint8_t kWhiteIndex = 63;
constexpr uint8_t kUntouched = 0xAA; // no palette index the console writes for white on black

// A console over a frame buffer of the test's; pixels it never drew keep kUntouched.
class ConsoleOnBuffer {
public:
    ConsoleOnBuffer() : pixels(static_cast<size_t>(kTestScreenWidth) * kTestScreenHeight, kUntouched)
    {
        ConsoleSurface surface;
        surface.state = ConsoleSurface::kUseStoredBuffer;
        surface.buffer = pixels.data();
        surface.width = kTestScreenWidth;
        surface.lineBytes = kTestScreenWidth;
        surface.height = kTestScreenHeight;
        console = std::make_unique<CTextConsole>(surface);
    }

    uint8_t At(int32_t column, int32_t row) const { return console->Grid().CharacterAt(column, row); }
    bool CursorAt(int32_t column, int32_t row) const { return console->Grid().CellAt(column, row)->cursor != 0; }
    int32_t CursorColumn() const { return console->State().cursorColumn; }
    int32_t CursorRow() const { return console->State().cursorRow; }
    uint8_t Pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * kTestScreenWidth + x]; }
    // True when every pixel of the cell is still as the test left it.
    bool CellUntouched(int32_t column, int32_t row) const
    {
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                if (Pixel(column * 8 + x, row * 16 + y) != kUntouched) {
                    return false;
                }
            }
        }
        return true;
    }
    // True when the cell shows the glyph of the code in white on black.
    bool CellShows(int32_t column, int32_t row, uint8_t code) const
    {
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const bool set = (kConsoleFont[code][y] & (0x80 >> x)) != 0;
                if (Pixel(column * 8 + x, row * 16 + y) != (set ? kWhiteIndex : 0)) {
                    return false;
                }
            }
        }
        return true;
    }
    // Writes single characters without the line feed of Write.
    void Type(const std::string& text)
    {
        for (char c : text) {
            console->ProcessCharacter(static_cast<uint8_t>(c));
        }
    }

    std::vector<uint8_t> pixels;
    std::unique_ptr<CTextConsole> console;
};

} // namespace text_console_test

using namespace text_console_test;

TEST(TextConsoleTest, TwoLettersLandAtTheWindowStartAndTheCursorOnTheNextLine)
{
    ConsoleOnBuffer screen;
    EXPECT_EQ(screen.console->Write("ab"), 0);
    EXPECT_EQ(screen.At(3, 1), 'a');
    EXPECT_EQ(screen.At(4, 1), 'b');
    EXPECT_EQ(screen.CursorColumn(), 3);
    EXPECT_EQ(screen.CursorRow(), 2);
    EXPECT_TRUE(screen.CursorAt(3, 2));
    EXPECT_FALSE(screen.CursorAt(5, 1));
    // Drawn white on black; the visible cursor is the underscore.
    EXPECT_TRUE(screen.CellShows(3, 1, 'a'));
    EXPECT_TRUE(screen.CellShows(4, 1, 'b'));
    EXPECT_TRUE(screen.CellShows(3, 2, '_'));
    EXPECT_TRUE(screen.CellShows(0, 0, ' '));
    EXPECT_TRUE(screen.CellShows(79, 29, ' '));
    EXPECT_EQ(std::string(screen.console->State().lineBuffer), "ab");
}

TEST(TextConsoleTest, SixtyFirstCharacterWrapsToTheNextRow)
{
    ConsoleOnBuffer screen;
    screen.Type(std::string(60, 'x'));
    EXPECT_EQ(screen.At(62, 1), 'x');
    EXPECT_EQ(screen.At(63, 1), ' ');
    EXPECT_EQ(screen.CursorColumn(), 3);
    EXPECT_EQ(screen.CursorRow(), 2);
    screen.Type("y");
    EXPECT_EQ(screen.At(3, 2), 'y');
}

TEST(TextConsoleTest, LastRowScrollsTheWindowBeforeTheCharacterLands)
{
    ConsoleOnBuffer screen;
    for (int row = 1; row <= 29; ++row) {
        screen.Type(std::string(1, static_cast<char>('A' + row % 26)));
        if (row < 29) {
            screen.Type("\n");
        }
    }
    EXPECT_EQ(screen.CursorRow(), 29);
    EXPECT_EQ(screen.At(3, 29), 'A' + 29 % 26);
    screen.Type(std::string(59, '.')); // fills row 29 to column 62
    EXPECT_EQ(screen.CursorRow(), 29); // scrolled already
    EXPECT_EQ(screen.CursorColumn(), 3);
    for (int column = 3; column < 63; ++column) {
        EXPECT_EQ(screen.At(column, 29), ' ') << column;
    }
    EXPECT_EQ(screen.At(3, 28), 'A' + 29 % 26);
    EXPECT_EQ(screen.At(62, 28), '.');
    EXPECT_EQ(screen.At(3, 1), 'A' + 2 % 26); // the old row 1 is gone
    screen.Type("z");
    EXPECT_EQ(screen.At(3, 29), 'z');
    EXPECT_EQ(screen.At(4, 29), ' ');
}

TEST(TextConsoleTest, LineFeedOnTheLastRowScrollsAndCellsOutsideStay)
{
    ConsoleOnBuffer screen;
    for (int row = 1; row < 29; ++row) {
        screen.Type("\n");
    }
    screen.Type("k\r");
    EXPECT_EQ(screen.CursorRow(), 29);
    EXPECT_EQ(screen.At(3, 28), 'k');
    EXPECT_EQ(screen.At(0, 0), ' ');
}

TEST(TextConsoleTest, BackspaceAtTheLineStartMovesToThePromptEndAndErasesNothing)
{
    ConsoleOnBuffer screen;
    screen.Type("\b"); // from column 3 to the prompt's end
    EXPECT_EQ(screen.CursorColumn(), 4);
    EXPECT_EQ(screen.At(3, 1), ' ');

    ConsoleOnBuffer typed;
    typed.Type("xyz");
    EXPECT_EQ(typed.CursorColumn(), 6);
    typed.Type("\b");
    EXPECT_EQ(typed.CursorColumn(), 5);
    EXPECT_EQ(typed.At(5, 1), ' ');
    typed.Type("\b");
    EXPECT_EQ(typed.CursorColumn(), 4);
    EXPECT_EQ(typed.At(4, 1), ' ');
    typed.Type("\b\b");
    EXPECT_EQ(typed.CursorColumn(), 4);
    EXPECT_EQ(typed.At(3, 1), 'x'); // nothing erased
    EXPECT_TRUE(typed.CursorAt(4, 1));
}

TEST(TextConsoleTest, BackspaceRemovesTheLastCharacterOfTheLineBuffer)
{
    ConsoleOnBuffer screen;
    screen.console->Write("abc\bd\ne");
    EXPECT_EQ(std::string(screen.console->State().lineBuffer), "abde");
}

TEST(TextConsoleTest, TabWritesFourTabBytesThatDrawNothing)
{
    ConsoleOnBuffer screen;
    screen.console->Write("\t!");
    for (int column = 3; column < 7; ++column) {
        EXPECT_EQ(screen.At(column, 1), '\t') << column;
        EXPECT_TRUE(screen.CellUntouched(column, 1)) << column;
    }
    EXPECT_EQ(screen.At(7, 1), '!');
    EXPECT_TRUE(screen.CellShows(7, 1, '!'));
}

TEST(TextConsoleTest, CodesFrom128OccupyACellAndDrawNothing)
{
    ConsoleOnBuffer screen;
    screen.console->Write("\x80\xff\x7f" "A");
    EXPECT_EQ(screen.At(3, 1), 0x80);
    EXPECT_EQ(screen.At(4, 1), 0xFF);
    for (int column = 3; column < 6; ++column) {
        EXPECT_TRUE(screen.CellUntouched(column, 1)) << column;
    }
    EXPECT_TRUE(screen.CellShows(6, 1, 'A'));
}

TEST(TextConsoleTest, GridOperationsIgnoreCellsOutsideIt)
{
    ConsoleOnBuffer screen;
    auto grid = std::make_unique<TextGrid>();
    grid->PutCharacter(80, 0, 'x');
    grid->PutCharacter(0, 30, 'x');
    grid->PutCharacter(-1, 0, 'x');
    grid->SetCursorMark(0, -1, true);
    grid->MoveCell(0, 0, 80, 0);
    grid->BlankCell(100, 100);
    EXPECT_EQ(grid->CharacterAt(80, 0), 0);
    EXPECT_EQ(grid->CellAt(80, 0), nullptr);
    grid->PutCharacter(79, 29, 'q');
    grid->MoveCell(79, 29, 0, 0);
    EXPECT_EQ(grid->CharacterAt(0, 0), 'q');
    grid->BlankAll();
    EXPECT_EQ(grid->CharacterAt(0, 0), ' ');
}

TEST(ConsolePaletteTest, TopTwoBitsOfEachComponent)
{
    EXPECT_EQ(ConsolePaletteIndex(0xFFFFFF), 63);
    EXPECT_EQ(ConsolePaletteIndex(0x000000), 0);
    EXPECT_EQ(ConsolePaletteIndex(0xFF0000), 48);
    EXPECT_EQ(ConsolePaletteIndex(0x00FF00), 12);
    EXPECT_EQ(ConsolePaletteIndex(0x0000FF), 3);
    EXPECT_EQ(ConsolePaletteIndex(0x808080), 42);
    EXPECT_EQ(ConsolePaletteIndex(0x3F3F3F), 0);
}

TEST(DrawConsoleTextTest, RefusesWhatDoesNotFitAndCutsAtTheRightEdge)
{
    ConsoleOnBuffer screen;
    ConsoleSurface surface = screen.console->Surface();
    EXPECT_EQ(DrawConsoleText(nullptr, 0, 0, "a", 0xFFFFFF, 0), -1);
    ConsoleSurface empty = surface;
    empty.buffer = nullptr;
    EXPECT_EQ(DrawConsoleText(&empty, 0, 0, "a", 0xFFFFFF, 0), -1);
    ConsoleSurface asking = surface;
    asking.state = ConsoleSurface::kAskGetter; // no getter
    EXPECT_EQ(DrawConsoleText(&asking, 0, 0, "a", 0xFFFFFF, 0), -1);
    EXPECT_EQ(DrawConsoleText(&surface, -1, 0, "a", 0xFFFFFF, 0), -1);
    EXPECT_EQ(DrawConsoleText(&surface, 800, 0, "a", 0xFFFFFF, 0), -1);
    EXPECT_EQ(DrawConsoleText(&surface, 0, 585, "a", 0xFFFFFF, 0), -1); // y + 15 below
    EXPECT_EQ(DrawConsoleText(&surface, 0, 584, "a", 0xFFFFFF, 0), 0);
    EXPECT_EQ(DrawConsoleText(&surface, 792, 0, "a", 0xFFFFFF, 0), -1); // no character fits
    // (800 - 775 - 1) / 8 = 3 of the 4 characters.
    EXPECT_EQ(DrawConsoleText(&surface, 775, 100, "WWWW", 0xFFFFFF, 0x0000FF), 0);
    EXPECT_EQ(screen.Pixel(775 + 3 * 8 - 1, 100 + 15), 3); // the third glyph's background
    EXPECT_EQ(screen.Pixel(799, 100 + 15), kUntouched);
}

TEST(DrawConsoleTextTest, GlyphRowsFromTheTopBitInBothColours)
{
    ConsoleOnBuffer screen;
    ConsoleSurface surface = screen.console->Surface();
    ASSERT_EQ(DrawConsoleText(&surface, 10, 20, "H\xC8", 0xFF0000, 0x00FF00), 0);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool set = (kConsoleFont[size_t{'H'}][y] & (0x80 >> x)) != 0;
            EXPECT_EQ(screen.Pixel(10 + x, 20 + y), set ? 48 : 12) << x << "," << y;
            EXPECT_EQ(screen.Pixel(18 + x, 20 + y), 12); // a code above 127: background only
        }
    }
}

TEST(ConsoleFontTest, HoldsTheVgaShapesOfPrintableCodes)
{
    // 'H': two columns of bars joined in the middle; space and code 0 empty.
    EXPECT_EQ(kConsoleFont[size_t{'H'}][2], 0xC6);
    EXPECT_EQ(kConsoleFont[size_t{'H'}][6], 0xFE);
    for (int32_t row = 0; row < 16; ++row) {
        EXPECT_EQ(kConsoleFont[size_t{' '}][row], 0);
        EXPECT_EQ(kConsoleFont[0][row], 0);
    }
    for (int code = 33; code < 127; ++code) {
        EXPECT_TRUE(std::any_of(std::begin(kConsoleFont[code]), std::end(kConsoleFont[code]),
                                [](uint8_t bits) { return bits != 0; }))
            << code;
    }
}

namespace text_console_test {

void CheckApplicationConsoleDrawsIntoPlaneZero()
{
    EXPECT_EQ(WriteConsoleText("early"), -1);
    EXPECT_EQ(RefreshTextConsole(), -1);
    ASSERT_EQ(LcdOpen(), 0);
    ASSERT_EQ(CreateTextConsole(), 0);
    EXPECT_EQ(CreateTextConsole(), 0);
    EXPECT_EQ(WriteConsoleText("OK"), 0);
    const uint8_t* plane = LcdGetMainFrameBuffer();
    ASSERT_NE(plane, nullptr);
    int32_t width = 0;
    int32_t height = 0;
    LcdGetScreenSize(&width, &height);
    ASSERT_GT(width, 0);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool set = (kConsoleFont[size_t{'K'}][y] & (0x80 >> x)) != 0;
            EXPECT_EQ(plane[(16 + y) * width + 4 * 8 + x], set ? kWhiteIndex : 0);
        }
    }
    EXPECT_EQ(RefreshTextConsole(), 0);
}

} // namespace text_console_test

TEST(TextConsoleTest, ApplicationConsoleDrawsIntoPlaneZeroOfTheDisplay)
{
    EXPECT_IN_FRESH_PROCESS(text_console_test::CheckApplicationConsoleDrawsIntoPlaneZero());
}
