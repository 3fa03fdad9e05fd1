// What the started program's screens draw, read over the port with
// REMote:SCReen?: a trace of another maker loaded on the instrument is
// drawn in the trace panel, with the cursor placed on it; the event list of
// a measured trace keeps each cell's text inside its column; the event fix
// mode dialog shows each mode's lines within the mode's line; the pointer
// that REMote:MOUSe moves reaches the root screens' own touch areas (the top
// screen's tiles, the OTDR screen's divider and header); the File Print
// tile lists the files it prints; the tool bar's save cells save the
// screen's report and the trace; a list popped from a
// dialog's line opens at that line, and the trace screen's distance scale
// opens its list on the screen; an event-map set loaded with the keys is
// a stepped measurement whose section boundaries the pointer drags; the two
// traces of the two-way analysis are chosen in their lists and merged; the
// status bar's pull-down opens the Setup menu in the event map.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "platform/util/ZipArchive.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using remote_test::AwaitScreenPicture;
using remote_test::ScreenPicture;
using serve_test::kNoError;

constexpr int kScreensSettleS = 10 * serve_test::kSanitizerSlowdown;
// The trace panel of the OTDR screen (inside its frame) and the colour of
// its first trace.
constexpr int32_t kPanelLeft = 22;
constexpr int32_t kPanelTop = 57;
constexpr int32_t kPanelRight = 667;
constexpr int32_t kPanelBottom = 356;
constexpr uint8_t kFirstTraceColour = 210;
// A trace across the panel colours at least one pixel per column.
constexpr int32_t kDrawnTracePixels = 600;
// The cursor's vertical line covers the panel's height but where the trace
// or a grid line crosses it.
constexpr int32_t kCursorLinePixels = (kPanelBottom - kPanelTop) * 9 / 10;
// The event list under the trace panel: its left edge, the band of its
// first row (inside the row, above its separator line), the right edges of
// its first seven columns (event number, distance, splice, return and
// cumulative loss, dB/km, event type) and its columns' right end.
constexpr int32_t kListLeft = 4;
constexpr int32_t kHeaderTop = 402;
constexpr int32_t kHeaderBottom = 437;
constexpr int32_t kFirstRowTop = 442;
constexpr int32_t kFirstRowBottom = 458;
constexpr std::array<int32_t, 7> kColumnEdges = {53, 141, 229, 317, 405, 475, 545};
constexpr int32_t kColumnsRight = 625;
constexpr int32_t kDistanceColumn = 1;
constexpr int32_t kUnitLossColumn = 5;
// A cell's text drawn: at least this many pixels of it in its column.
// Right-aligned texts end 5 pixels before their column's right edge; the
// 4 pixels before the edge stay blank unless a text runs over it.
constexpr int32_t kCellMargin = 4;
constexpr int32_t kDrawnCellPixels = 20;
// An averaged measurement of the simulated unit is analysed within seconds.
constexpr int kMeasureSettleS = 30 * serve_test::kSanitizerSlowdown;

// The most frequent colour of the first row's band: the row's fill.
uint8_t FirstRowFill(const ScreenPicture& picture)
{
    std::array<int32_t, 256> counts{};
    for (int32_t y = kFirstRowTop; y <= kFirstRowBottom; ++y) {
        for (int32_t x = kListLeft; x < kListLeft + kColumnsRight; ++x) {
            ++counts[picture.At(x, y)];
        }
    }
    return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The first row's pixels other than its fill between two x (the right one
// left out): the cells' texts and icons.
int32_t FirstRowInkBetween(const ScreenPicture& picture, int32_t left, int32_t right)
{
    const uint8_t fill = FirstRowFill(picture);
    int32_t ink = 0;
    for (int32_t y = kFirstRowTop; y <= kFirstRowBottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            ink += picture.At(x, y) != fill ? 1 : 0;
        }
    }
    return ink;
}

// The list's header is drawn: each column edge is one outline from the
// header's top to its bottom, in a colour apart from the header's fill.
bool ListHeaderDrawn(const ScreenPicture& picture)
{
    constexpr int32_t kFillInset = 4;
    return std::all_of(kColumnEdges.begin(), kColumnEdges.end(), [&picture](int32_t edge) {
        const int32_t x = kListLeft + edge;
        const uint8_t outline = picture.At(x, kHeaderTop);
        for (int32_t y = kHeaderTop; y <= kHeaderBottom; ++y) {
            if (picture.At(x, y) != outline) {
                return false;
            }
        }
        return picture.At(x + kFillInset, kHeaderTop + 1) != outline;
    });
}

int32_t ColumnInk(const ScreenPicture& picture, int32_t column)
{
    const int32_t left = column == 0 ? 0 : kColumnEdges[static_cast<size_t>(column - 1)];
    return FirstRowInkBetween(picture, kListLeft + left, kListLeft + kColumnEdges[static_cast<size_t>(column)]);
}

// The columns of the panel that hold one colour other than the panel's own
// over nearly all its height: the launch's line, a reflection's edge, the
// cursor's line.
std::set<int32_t> VerticalLines(const ScreenPicture& picture)
{
    std::array<int32_t, 256> panel{};
    for (int32_t y = kPanelTop; y <= kPanelBottom; ++y) {
        for (int32_t x = kPanelLeft; x <= kPanelRight; ++x) {
            ++panel[picture.At(x, y)];
        }
    }
    const auto background = static_cast<size_t>(std::max_element(panel.begin(), panel.end()) - panel.begin());
    std::set<int32_t> lines;
    for (int32_t x = kPanelLeft; x <= kPanelRight; ++x) {
        std::array<int32_t, 256> column{};
        for (int32_t y = kPanelTop; y <= kPanelBottom; ++y) {
            ++column[picture.At(x, y)];
        }
        column[background] = 0;
        if (*std::max_element(column.begin(), column.end()) >= kCursorLinePixels) {
            lines.insert(x);
        }
    }
    return lines;
}

// The event fix mode dialog: its mode lines (the screen's rows from the top
// of a line to its rule) and the texts' span across the dialog.
struct ModeLine {
    int32_t top;
    int32_t rule;
};
constexpr std::array<ModeLine, 2> kModeLines = {ModeLine{313, 413}, ModeLine{421, 521}};
constexpr int32_t kModeTextLeft = 210;
constexpr int32_t kModeTextRight = 600;
// Rows under each mode line that no line paints: above the next line,
// above the dialog's bottom.
constexpr std::array<ModeLine, 2> kUnderModeLines = {ModeLine{415, 419}, ModeLine{523, 545}};
// A point of the dialog's blank bottom, and the ink of a mode's text.
constexpr int32_t kDialogBlankX = 200;
constexpr int32_t kDialogBlankY = 545;
constexpr int32_t kModeTextInk = 1000;

// Pixels other than the box's most frequent colour.
int32_t InkIn(const ScreenPicture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    std::array<int32_t, 256> counts{};
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            ++counts[picture.At(x, y)];
        }
    }
    const int32_t all = (right - left + 1) * (bottom - top + 1);
    return all - *std::max_element(counts.begin(), counts.end());
}

// The OTDR screen's divider: the line over the information panels, drawn
// from the left edge past the trace panel's right half, which starts at the
// cursor information's top (399 without steps, 30 lower with each step).
constexpr int32_t kDividerLeft = 10;
constexpr int32_t kDividerRight = 640;
constexpr int32_t kDividerTop = 399;
constexpr int32_t kDividerStep = 30;
constexpr int32_t kDividerSteps = 3;
constexpr uint8_t kScreenBlack = 0;
// The handle a touch grabs: left of the cursor information's right edge
// (670), at the divider.
constexpr int32_t kDividerHandleX = 655;

// The first row below the trace panel that one colour other than the
// screen's black fills along the divider's extent; -1 when none.
int32_t DividerRow(const ScreenPicture& picture)
{
    for (int32_t y = kPanelBottom + 1; y < remote_test::kScreenPictureHeight; ++y) {
        const uint8_t colour = picture.At(kDividerLeft, y);
        if (colour != kScreenBlack && picture.CountIn(kDividerLeft, y, kDividerRight, y, colour) ==
                                          kDividerRight - kDividerLeft + 1) {
            return y;
        }
    }
    return -1;
}

// The file name setup over the file screen (window from x 40, y 30): the
// fill of a dialog that has the focus, two points of its blank background,
// and the first name cell's line (its field from x 140, y 103).
constexpr uint8_t kFocusedDialogFill = 229;
constexpr std::array<std::pair<int32_t, int32_t>, 2> kNameSetupBlanks = {std::pair{330, 480}, std::pair{350, 300}};
constexpr int32_t kNameCellLeft = 140;
constexpr int32_t kNameCellTop = 103;
// The blank margin of a list opened at that line: left of its item texts,
// below its header, above its last row; the list is filled as a focused
// dialog is.
constexpr int32_t kListMarginLeft = kNameCellLeft + 5;
constexpr int32_t kListMarginRight = kNameCellLeft + 35;
constexpr int32_t kListMarginTop = kNameCellTop + 32;
constexpr int32_t kListMarginBottom = kNameCellTop + 197;
// The screen's left edge beside the dialog, where nothing of it is drawn.
constexpr int32_t kLeftEdgeRight = 39;
constexpr int32_t kLeftEdgeTop = 30;
constexpr int32_t kLeftEdgeBottom = 280;

// The distance scale label under the trace panel, and a stretch of the
// information panels below it, right of the label's left edge, that the
// scale list opened at the label covers (rows of the wheel or the grid),
// with the least ink of its rows' texts and outlines there.
constexpr int32_t kDistanceScaleX = 88;
constexpr int32_t kDistanceScaleY = 383;
constexpr int32_t kScaleListLeft = 45;
constexpr int32_t kScaleListRight = 130;
constexpr int32_t kScaleListTop = 410;
constexpr int32_t kScaleListBottom = 570;
constexpr int32_t kScaleListInk = 300;

// The top screen's tiles: columns 170 wide, rows 144 high from y 22; tile
// index = column x 4 + row.
constexpr int32_t TileX(int32_t index) { return 170 * (index / 4) + 85; }
constexpr int32_t TileY(int32_t index) { return 22 + 144 * (index % 4) + 72; }

// A section boundary of a stepped measurement: three lines side by side
// across the panel. The middle columns of such runs of three, left to right.
std::vector<int32_t> SectionBoundaries(const ScreenPicture& picture)
{
    const std::set<int32_t> lines = VerticalLines(picture);
    std::vector<int32_t> boundaries;
    for (const int32_t x : lines) {
        if (lines.count(x - 1) == 0 && lines.count(x + 1) == 1 && lines.count(x + 2) == 1 &&
            lines.count(x + 3) == 0) {
            boundaries.push_back(x + 1);
        }
    }
    return boundaries;
}
// The event-map function's tile on the top screen.
constexpr int32_t kEventMapTile = 4;

// The file dialog's list: its rows (22 pixels apart from y 141) between the
// list's left edge and x 600; a row is listed when its name column holds
// ink apart from the row's fill, and holds the cursor when its fill differs
// from the empty list's below.
constexpr int32_t kFileRowTop = 141;
constexpr int32_t kFileRowPitch = 22;
constexpr int32_t kFileRows = 10;
constexpr int32_t kFileFillX = 300;
constexpr int32_t kFileNameLeft = 40;
constexpr int32_t kFileNameRight = 140;
constexpr int32_t kFileNameInk = 20;

uint8_t FileRowFill(const ScreenPicture& picture, int32_t row)
{
    return picture.At(kFileFillX, kFileRowTop + kFileRowPitch * row + kFileRowPitch / 2);
}

// The rows listed, counted from the top while they hold a name.
int32_t ListedRows(const ScreenPicture& picture)
{
    int32_t rows = 0;
    for (; rows < kFileRows; ++rows) {
        const uint8_t fill = FileRowFill(picture, rows);
        const int32_t top = kFileRowTop + kFileRowPitch * rows;
        int32_t ink = 0;
        for (int32_t y = top + 2; y < top + kFileRowPitch - 2; ++y) {
            for (int32_t x = kFileNameLeft; x < kFileNameRight; ++x) {
                ink += picture.At(x, y) != fill ? 1 : 0;
            }
        }
        if (ink < kFileNameInk) {
            break;
        }
    }
    return rows;
}

// The row whose fill is the cursor's, or -1.
int32_t ListCursorRow(const ScreenPicture& picture)
{
    const uint8_t empty = FileRowFill(picture, kFileRows - 1);
    for (int32_t row = 0; row < kFileRows - 1; ++row) {
        if (FileRowFill(picture, row) != empty) {
            return row;
        }
    }
    return -1;
}

// The plain trace view's lower left: the measurement conditions' rows,
// which the wide measurement panel and the taller trace panel replace.
constexpr int kWidePanelSettleS = 10 * serve_test::kSanitizerSlowdown;
constexpr int32_t kLowerLeftLeft = 6;
constexpr int32_t kLowerLeftTop = 400;
constexpr int32_t kLowerLeftRight = 320;
constexpr int32_t kLowerLeftBottom = 560;

class ServeScreensTest : public serve_test::ServedClientTest {
protected:
    // The OTDR function averages on the simulated unit (Local, then
    // AVERAGE) until its event list shows the found event; that screen.
    ScreenPicture MeasureUntilTheEventListShows()
    {
        EXPECT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
        EXPECT_EQ(client_->Query("KEYC F1"), "");
        EXPECT_EQ(client_->Query("KEYC AVERAGE"), "");
        return AwaitScreenPicture(*client_, kMeasureSettleS, EventRowDrawn);
    }
    static bool EventRowDrawn(const ScreenPicture& picture)
    {
        return ListHeaderDrawn(picture) && ColumnInk(picture, kDistanceColumn) >= kDrawnCellPixels &&
               ColumnInk(picture, kUnitLossColumn) >= kDrawnCellPixels;
    }

    // The public sample relabelled as the maker's file in the internal
    // memory's DATA folder; false without the sample.
    bool PlaceRelabelledSample(const char* sample, const std::string& name)
    {
        std::ifstream input(std::string(LUMIDOC_TESTDATA_DIR) + "/sor/" + sample, std::ios::binary);
        if (!input) {
            return false;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
        std::vector<uint8_t> relabelled;
        EXPECT_TRUE(RelabelSorSupplier(bytes, kSorMakerCompanyName, relabelled));
        std::filesystem::create_directories(Data());
        std::ofstream(Data() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(relabelled.data()), static_cast<std::streamsize>(relabelled.size()));
        return true;
    }
    // SET.FGM in the internal memory's DATA folder: three copies of a
    // relabelled public sample with analysed events, measured as steps joined
    // at points 2000 and 4000; false without the sample.
    bool PlaceEventMapSet()
    {
        const std::string pack = instrument_.Home() + "/pack";
        std::filesystem::create_directories(pack);
        const char* names[] = {"Header.CSV", "PW01.SOR", "PW02.SOR", "PW03.SOR", nullptr};
        std::ofstream(pack + "/Header.CSV") << "Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\n"
                                               "Model,KM5510\nFunction,Fibrograph\nNumber, 3\n"
                                               "Pulse Width, Divide Point, Shift Value\n"
                                               "1000,2000,0\n1000,4000,0\n1000,0,0\n"
                                               "Number Of Splitter, 0\nDirection, 0\n"
                                               "Number Of Splitter1 Branch, 0\nNumber Of Splitter2 Branch, 0\n"
                                               "Simple Multi Wavelneght State, 0\n";
        for (size_t step = 1; step <= 3; ++step) {
            if (!PlaceRelabelledSample("trace-b.SOR", std::string("../../pack/") + names[step])) {
                return false;
            }
        }
        return lumidoc::util::ZipCreateArchive((Data() + "/SET.FGM").c_str(), pack.c_str(), names, 8, {}) == 0;
    }
    // REMote:MOUSe with the button, the action and the point; no error.
    void Mouse(const std::string& buttonAndAction, int32_t x, int32_t y)
    {
        const std::string command =
            "REM:MOUS " + buttonAndAction + "," + std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(Run(command), std::make_pair(std::string(), std::string(kNoError))) << command;
    }
    // The pointer moves (the button named OTHer) to the point, and the
    // picture is awaited in which the condition holds.
    template <typename Condition>
    ScreenPicture MouseAndAwait(const std::string& buttonAndAction, int32_t x, int32_t y, Condition condition)
    {
        Mouse(buttonAndAction, x, y);
        return AwaitScreenPicture(*client_, kScreensSettleS, condition);
    }
    // A tap at the point, a press and its release (LEFT,DOWN then LEFT,UP)
    // or a click in one event (RIGHT,UP), made again while done() answers
    // false, as a user taps again when the menu task was busy and its
    // one-message mailbox dropped the release. False when it never was.
    template <typename Done>
    bool TapUntil(int32_t x, int32_t y, bool click, Done done)
    {
        constexpr int kTapAttempts = 3;
        for (int attempt = 0; attempt < kTapAttempts; ++attempt) {
            if (click) {
                Mouse("RIGHT,UP", x, y);
            } else {
                Mouse("LEFT,DOWN", x, y);
                Mouse("LEFT,UP", x, y);
            }
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // The top screen (MENU:FUNC TOP), then a tap on the event map's tile;
    // true when the menu function is the event map.
    bool OpenEventMapByItsTile()
    {
        if (Run("MENU:FUNC TOP").second != kNoError ||
            AwaitMenuFunction(":MENU:FUNC TOP\n") != ":MENU:FUNC TOP\n") {
            return false;
        }
        const auto topDrawn = [](const ScreenPicture& p) {
            return p.At(TileX(kEventMapTile), TileY(kEventMapTile) - 30) != kScreenBlack;
        };
        return topDrawn(AwaitScreenPicture(*client_, kScreensSettleS, topDrawn)) &&
               TapUntil(TileX(kEventMapTile), TileY(kEventMapTile), false,
                        [this] { return AwaitMenuFunction(":MENU:FUNC 13\n") == ":MENU:FUNC 13\n"; });
    }
    // The menu function's answer, asked again until it is the one awaited
    // (the pointer's event is handled after the command returned).
    std::string AwaitMenuFunction(const std::string& awaited)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kScreensSettleS);
        std::string now = client_->Query("MENU:FUNC?");
        while (now != awaited && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            now = client_->Query("MENU:FUNC?");
        }
        return now;
    }
};

// Each sample loaded over the last one: its trace crosses the panel in the
// first trace's colour (the reference segment before its launch drawn over
// it leaves it in sight); the cursor set on it answers its distance and is
// drawn across the panel.
TEST_F(ServeScreensTest, TraceOfAnotherMakerIsDrawnWithItsCursor)
{
    for (const char* sample : {"trace-a.SOR", "trace-e.SOR"}) {
        if (!PlaceRelabelledSample(sample, std::string("T") + sample[6] + ".SOR")) {
            GTEST_SKIP() << "the public samples are not beside the clone";
        }
    }
    ASSERT_EQ(Run("MENU:FUNC OTDR;:FILE:TYPE SOR;:FILE:FOLD:PATH \"DATA\"").second, kNoError);
    for (const char* name : {"Ta.SOR", "Te.SOR"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Run(std::string("FILE:LOAD:EXEC \"") + name + "\"").second, kNoError);
        const ScreenPicture screen = AwaitScreenPicture(*client_, kScreensSettleS, [](const ScreenPicture& picture) {
            return picture.CountIn(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kFirstTraceColour) >=
                   kDrawnTracePixels;
        });
        screen.SaveForALook(std::string("foreign-") + name);
        EXPECT_GE(screen.CountIn(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kFirstTraceColour),
                  kDrawnTracePixels);
        const std::set<int32_t> before = VerticalLines(screen);
        const auto cursorDrawn = [&before](const ScreenPicture& picture) {
            const std::set<int32_t> now = VerticalLines(picture);
            return std::any_of(now.begin(), now.end(), [&before](int32_t x) { return before.count(x) == 0; });
        };
        ASSERT_EQ(Run("ANAL:CURS:DIST 1000").second, kNoError);
        const std::string cursor = client_->Query("ANAL:CURS:DIST?");
        const std::string prefix = ":ANAL:CURS:DIST ";
        ASSERT_EQ(cursor.rfind(prefix, 0), 0u) << cursor;
        EXPECT_NEAR(std::stod(cursor.substr(prefix.size())), 1000.0, 5.0) << cursor;
        const ScreenPicture placed = AwaitScreenPicture(*client_, kScreensSettleS, cursorDrawn);
        placed.SaveForALook(std::string("foreign-cursor-") + name);
        EXPECT_TRUE(cursorDrawn(placed)) << "the cursor's line";
    }
}

// The OTDR function averages on the simulated unit (Local, then AVERAGE):
// the event list under the trace panel shows the found event's distance
// and loss per kilometre, and no cell's text reaches over the edge of its
// column into the next (a unit after the value made the dB/km text wider
// than its column).
TEST_F(ServeScreensTest, EventListCellsStayInsideTheirColumns)
{
    const ScreenPicture screen = MeasureUntilTheEventListShows();
    screen.SaveForALook("event-list");
    ASSERT_TRUE(EventRowDrawn(screen)) << "the measured trace's first event row";
    for (const int32_t edge : kColumnEdges) {
        EXPECT_EQ(FirstRowInkBetween(screen, kListLeft + edge - kCellMargin, kListLeft + edge + 2), 0)
            << "text across the column edge at x " << kListLeft + edge;
    }
}

// From the event analysis menu of the measured trace, Event Edit/Fix (F3)
// and Event Fix (F4) open the event fix mode dialog: each mode's label of
// five lines is centred in its line as a whole, so no line of it runs under
// its rule or out of the line.
TEST_F(ServeScreensTest, EventFixModesShowTheirLinesWithinTheirLines)
{
    ASSERT_TRUE(EventRowDrawn(MeasureUntilTheEventListShows())) << "the measured trace's first event row";
    ASSERT_EQ(client_->Query("KEYC F3"), "");
    const ScreenPicture menu = remote_test::TakeScreenPicture(*client_);
    ASSERT_TRUE(menu.IsWhole());
    ASSERT_EQ(client_->Query("KEYC F4"), "");
    const auto dialogDrawn = [&menu](const ScreenPicture& picture) {
        return picture.At(kDialogBlankX, kDialogBlankY) != menu.At(kDialogBlankX, kDialogBlankY) &&
               std::all_of(kModeLines.begin(), kModeLines.end(), [&picture](const ModeLine& line) {
                   return InkIn(picture, kModeTextLeft, line.top, kModeTextRight, line.rule - 1) >= kModeTextInk;
               });
    };
    const ScreenPicture dialog = AwaitScreenPicture(*client_, kScreensSettleS, dialogDrawn);
    dialog.SaveForALook("event-fix-modes");
    ASSERT_TRUE(dialogDrawn(dialog)) << "the event fix mode dialog";
    for (const ModeLine& under : kUnderModeLines) {
        EXPECT_EQ(InkIn(dialog, kModeTextLeft, under.top, kModeTextRight, under.rule), 0)
            << "text under the mode line, rows " << under.top << " to " << under.rule;
    }
}

// A drag of the divider's handle with the pointer: the press grabs it (its
// colours swap while it is held), each move of more than 30 pixels past it
// takes a step of 30 pixels (at most three), the release lets it go where
// it is; a drag back up steps it back, the release's own move included.
TEST_F(ServeScreensTest, DividerDraggedWithThePointerMovesThePanels)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    const ScreenPicture start =
        AwaitScreenPicture(*client_, kScreensSettleS, [](const ScreenPicture& p) { return DividerRow(p) == kDividerTop; });
    start.SaveForALook("divider-start");
    ASSERT_EQ(DividerRow(start), kDividerTop);
    const uint8_t resting = start.At(kDividerLeft, kDividerTop);
    const auto dividerAt = [](int32_t row, bool held, uint8_t restingColour) {
        return [row, held, restingColour](const ScreenPicture& p) {
            return DividerRow(p) == row && (p.At(kDividerLeft, row) != restingColour) == held;
        };
    };

    ScreenPicture picture = MouseAndAwait("LEFT,DOWN", kDividerHandleX, kDividerTop + 1,
                                          dividerAt(kDividerTop, true, resting));
    picture.SaveForALook("divider-grabbed");
    ASSERT_TRUE(dividerAt(kDividerTop, true, resting)(picture)) << "the grabbed handle";
    for (int32_t step = 1; step <= kDividerSteps; ++step) {
        const int32_t row = kDividerTop + step * kDividerStep;
        picture = MouseAndAwait("OTH,DOWN", kDividerHandleX, row + kDividerStep + 10, dividerAt(row, true, resting));
        ASSERT_EQ(DividerRow(picture), row) << "step " << step;
    }
    const int32_t lowest = kDividerTop + kDividerSteps * kDividerStep;
    picture = MouseAndAwait("OTH,DOWN", kDividerHandleX, 590, dividerAt(lowest, true, resting));
    EXPECT_EQ(DividerRow(picture), lowest) << "three steps at most";
    picture = MouseAndAwait("LEFT,UP", kDividerHandleX, lowest + 1, dividerAt(lowest, false, resting));
    picture.SaveForALook("divider-dropped");
    EXPECT_TRUE(dividerAt(lowest, false, resting)(picture)) << "the release lets the handle go";

    // Back up: the move takes one step, the release 40 pixels higher another.
    picture = MouseAndAwait("LEFT,DOWN", kDividerHandleX, lowest + 1, dividerAt(lowest, true, resting));
    ASSERT_TRUE(dividerAt(lowest, true, resting)(picture)) << "grabbed again";
    picture = MouseAndAwait("OTH,DOWN", kDividerHandleX, lowest - kDividerStep - 10,
                            dividerAt(lowest - kDividerStep, true, resting));
    EXPECT_EQ(DividerRow(picture), lowest - kDividerStep);
    picture = MouseAndAwait("LEFT,UP", kDividerHandleX, lowest - 2 * kDividerStep - 10,
                            dividerAt(lowest - 2 * kDividerStep, false, resting));
    picture.SaveForALook("divider-back");
    EXPECT_TRUE(dividerAt(lowest - 2 * kDividerStep, false, resting)(picture));
}

// A tap on a tile of the top screen opens its function: a press and its
// release (LEFT,DOWN then LEFT,UP), or a click in one event (RIGHT,UP).
TEST_F(ServeScreensTest, TapOnATileOfTheTopScreenOpensItsFunction)
{
    struct Case {
        int32_t tile;
        bool click;
        const char* function;
    };
    constexpr Case kCases[] = {{0, false, ":MENU:FUNC OTDR\n"}, {8, true, ":MENU:FUNC LIGH\n"},
                               {0, true, ":MENU:FUNC OTDR\n"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.function);
        ASSERT_EQ(Run("MENU:FUNC TOP").second, kNoError);
        ASSERT_EQ(AwaitMenuFunction(":MENU:FUNC TOP\n"), ":MENU:FUNC TOP\n");
        // The top screen drawn: the tile's picture (80 pixels wide in the
        // middle of its cell) on the screen's black, where the OTDR screen
        // has its trace panel.
        const auto topDrawn = [&c](const ScreenPicture& p) {
            return p.At(TileX(c.tile), TileY(c.tile) - 30) != kScreenBlack &&
                   p.At(TileX(c.tile) - 55, TileY(c.tile) - 30) == kScreenBlack;
        };
        const ScreenPicture top = AwaitScreenPicture(*client_, kScreensSettleS, topDrawn);
        top.SaveForALook("top-screen");
        ASSERT_TRUE(topDrawn(top));
        EXPECT_TRUE(TapUntil(TileX(c.tile), TileY(c.tile), c.click,
                             [this, &c] { return AwaitMenuFunction(c.function) == c.function; }));
    }
}

// The top screen's File Print tile opens the print keys beside the list
// their run prints from: the internal memory's folders are listed (the
// list stood empty beside them).
TEST_F(ServeScreensTest, FilePrintListsTheFilesItPrints)
{
    constexpr int32_t kFilePrintTile = 13;
    // The rows of the list's second and third entries (the memory's IMAGE
    // and DATA folders, below the memory's own line) and a blank point of
    // the list below them, black on the top screen.
    constexpr int32_t kRowsLeft = 40;
    constexpr int32_t kRowsTop = 166;
    constexpr int32_t kRowsRight = 600;
    constexpr int32_t kRowsBottom = 206;
    constexpr int32_t kListBlankX = 300;
    constexpr int32_t kListBlankY = 480;
    constexpr int32_t kRowsInk = 150;
    ASSERT_EQ(Run("MENU:FUNC TOP").second, kNoError);
    ASSERT_EQ(AwaitMenuFunction(":MENU:FUNC TOP\n"), ":MENU:FUNC TOP\n");
    const auto topDrawn = [](const ScreenPicture& p) {
        return p.At(TileX(kFilePrintTile), TileY(kFilePrintTile) - 30) != kScreenBlack;
    };
    ASSERT_TRUE(topDrawn(AwaitScreenPicture(*client_, kScreensSettleS, topDrawn)));
    const auto foldersListed = [](const ScreenPicture& p) {
        return p.At(kListBlankX, kListBlankY) != kScreenBlack &&
               p.InkIn(kRowsLeft, kRowsTop, kRowsRight, kRowsBottom, kListBlankX, kListBlankY) >= kRowsInk;
    };
    ScreenPicture list;
    EXPECT_TRUE(TapUntil(TileX(kFilePrintTile), TileY(kFilePrintTile), false, [this, &list, &foldersListed] {
        list = AwaitScreenPicture(*client_, kScreensSettleS, foldersListed);
        return foldersListed(list);
    }));
    list.SaveForALook("file-print-list");
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// A tap on the OTDR screen's header hides the menus (the trace panel
// reaches over their place); a second tap shows them again.
TEST_F(ServeScreensTest, TapOnTheOtdrHeaderHidesAndShowsTheMenus)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    // A row of the trace panel between its grid lines, and a point of the
    // soft keys' place on it.
    constexpr int32_t kRow = 150;
    constexpr int32_t kMenuX = 720;
    const auto menusHidden = [](bool hidden) {
        return [hidden](const ScreenPicture& p) {
            return (p.CountIn(kPanelLeft, kRow, kMenuX, kRow, p.At(kPanelLeft, kRow)) == kMenuX - kPanelLeft + 1) ==
                   hidden;
        };
    };
    const ScreenPicture shown = AwaitScreenPicture(*client_, kScreensSettleS, menusHidden(false));
    ASSERT_TRUE(menusHidden(false)(shown));
    for (const bool hidden : {true, false}) {
        EXPECT_TRUE(TapUntil(740, 40, false, [this, &menusHidden, hidden] {
            const ScreenPicture picture = AwaitScreenPicture(*client_, kScreensSettleS, menusHidden(hidden));
            picture.SaveForALook(hidden ? "header-hidden" : "header-shown");
            return menusHidden(hidden)(picture);
        })) << (hidden ? "hidden" : "shown");
    }
}

// The tool bar under the OTDR screen: its save cell (x 351-399 of the bar
// at x 223) saves the report of the screen, its quick save cell (401-449)
// saves the trace as the file menu's Save does; each saved file ends the
// save, so the cells act again.
TEST_F(ServeScreensTest, ToolBarSaveCellsSaveTheScreensReportAndTheTrace)
{
    ASSERT_TRUE(EventRowDrawn(MeasureUntilTheEventListShows())) << "the measured trace's first event row";
    constexpr int32_t kBarLeft = 223;
    constexpr int32_t kBarY = 590;
    const auto savedCount = [this](const std::string& extension) {
        int32_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(instrument_.Home() + "/INTERNAL_KM5510")) {
            count += entry.is_regular_file() && entry.path().extension() == extension ? 1 : 0;
        }
        return count;
    };
    const auto awaitCount = [&savedCount](const std::string& extension, int32_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kScreensSettleS);
        while (savedCount(extension) < count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return savedCount(extension) >= count;
    };
    struct Cell {
        int32_t x;
        const char* extension;
    };
    constexpr Cell kCells[] = {{375, ".PDF"}, {425, ".SOR"}, {375, ".PDF"}};
    std::map<std::string, int32_t> expected;
    for (const Cell& cell : kCells) {
        SCOPED_TRACE(cell.extension);
        const int32_t count = ++expected[cell.extension];
        EXPECT_TRUE(TapUntil(kBarLeft + cell.x, kBarY, false,
                             [&awaitCount, &cell, count] { return awaitCount(cell.extension, count); }));
    }
    EXPECT_EQ(savedCount(".PDF"), 2);
    EXPECT_EQ(savedCount(".SOR"), 1);
    EXPECT_EQ(serve_test::NextError(*client_), kNoError);
}

// The list of the first name cell of the file name setup, opened with
// ENTER, opens at the cell's line (its left edge and top at the line's
// field) and leaves the screen's left edge beside the dialog as it was.
TEST_F(ServeScreensTest, ListOfANameCellOpensAtItsLine)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    for (const char* command : {"KEYC F1", "KEYC FILE", "KEYC F4"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    const auto dialogFocused = [](const ScreenPicture& picture) {
        return std::all_of(kNameSetupBlanks.begin(), kNameSetupBlanks.end(), [&picture](const auto& point) {
            return picture.At(point.first, point.second) == kFocusedDialogFill;
        });
    };
    const ScreenPicture dialog = AwaitScreenPicture(*client_, kScreensSettleS, dialogFocused);
    ASSERT_TRUE(dialogFocused(dialog)) << "the file name setup";
    ASSERT_EQ(client_->Query("KEYC ENTER"), "");
    const auto listAtTheLine = [](const ScreenPicture& picture) {
        return picture.CountIn(kListMarginLeft, kListMarginTop, kListMarginRight, kListMarginBottom,
                               kFocusedDialogFill) ==
               (kListMarginRight - kListMarginLeft + 1) * (kListMarginBottom - kListMarginTop + 1);
    };
    const ScreenPicture list = AwaitScreenPicture(*client_, kScreensSettleS, listAtTheLine);
    list.SaveForALook("name-cell-list");
    EXPECT_TRUE(listAtTheLine(list)) << "the list's margin at the first name cell";
    int32_t changed = 0;
    for (int32_t y = kLeftEdgeTop; y <= kLeftEdgeBottom; ++y) {
        for (int32_t x = 0; x <= kLeftEdgeRight; ++x) {
            changed += list.At(x, y) != dialog.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0) << "pixels of the screen's left edge drawn over";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// With a trace loaded, a tap on the distance scale under the trace panel
// ("6km/div", its label from x 40) opens the scale list on the screen: a
// list that opens left of its field is held at the screen's left edge, so
// it covers the panels below the label and its rows show their texts (it
// lay mostly left of the screen, its rows not drawn).
TEST_F(ServeScreensTest, ScaleListOfTheTraceScreenOpensOnTheScreen)
{
    if (!PlaceRelabelledSample("trace-a.SOR", "TA.SOR")) {
        GTEST_SKIP() << "the public samples are not beside the clone";
    }
    ASSERT_EQ(Run("MENU:FUNC OTDR;:FILE:TYPE SOR;:FILE:FOLD:PATH \"DATA\";:FILE:LOAD:EXEC \"TA.SOR\"").second,
              kNoError);
    const auto traceDrawn = [](const ScreenPicture& picture) {
        return picture.CountIn(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kFirstTraceColour) >=
               kDrawnTracePixels;
    };
    const ScreenPicture before = AwaitScreenPicture(*client_, kScreensSettleS, traceDrawn);
    ASSERT_TRUE(traceDrawn(before)) << "the loaded trace";
    const auto covered = [&before](const ScreenPicture& picture) {
        int32_t changed = 0;
        for (int32_t y = kScaleListTop; y <= kScaleListBottom; ++y) {
            for (int32_t x = kScaleListLeft; x <= kScaleListRight; ++x) {
                changed += picture.At(x, y) != before.At(x, y) ? 1 : 0;
            }
        }
        return changed * 4 >= (kScaleListRight - kScaleListLeft + 1) * (kScaleListBottom - kScaleListTop + 1) * 3;
    };
    ScreenPicture list = before;
    EXPECT_TRUE(TapUntil(kDistanceScaleX, kDistanceScaleY, false, [&] {
        list = AwaitScreenPicture(*client_, kScreensSettleS, covered);
        return covered(list);
    })) << "the list beside the scale label";
    list.SaveForALook("distance-scale-list");
    EXPECT_GE(InkIn(list, kScaleListLeft, kScaleListTop, kScaleListRight, kScaleListBottom), kScaleListInk)
        << "the rows' texts and outlines";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// In the event map, reached by its tile, a drag down from the status bar's
// grab handle opens the OTDR Setup menu with its measurement setup dialog
// over the summary table (the SETUP key is refused there).
TEST_F(ServeScreensTest, PullDownInTheEventMapOpensTheSetupMenu)
{
    ASSERT_TRUE(OpenEventMapByItsTile());
    // An empty stretch of the dialog's face, where the summary table has its
    // black cells and their lines.
    const auto dialogOver = [](const ScreenPicture& p) {
        constexpr int32_t kLeft = 60;
        constexpr int32_t kTop = 105;
        constexpr int32_t kRight = 180;
        constexpr int32_t kBottom = 145;
        return p.At(kLeft, kTop) != kScreenBlack &&
               p.CountIn(kLeft, kTop, kRight, kBottom, p.At(kLeft, kTop)) ==
                       (kRight - kLeft + 1) * (kBottom - kTop + 1);
    };
    // The event map drawn: its summary table's header where the top screen
    // is black beside a tile.
    const auto eventMapDrawn = [](const ScreenPicture& p) {
        return p.At(TileX(kEventMapTile) - 55, TileY(kEventMapTile) - 30) != kScreenBlack;
    };
    ASSERT_TRUE(eventMapDrawn(AwaitScreenPicture(*client_, kScreensSettleS, eventMapDrawn)));
    // The drag is made again while no dialog shows, as a user drags again
    // when the menu task was busy and its one-message mailbox dropped a move.
    constexpr int kDragAttempts = 3;
    ScreenPicture picture;
    for (int attempt = 0; attempt < kDragAttempts && !(picture.IsWhole() && dialogOver(picture)); ++attempt) {
        Mouse("LEFT,DOWN", 370, 5);
        Mouse("OTH,DOWN", 370, 60);
        Mouse("OTH,DOWN", 370, 150);
        picture = MouseAndAwait("LEFT,UP", 370, 150, dialogOver);
    }
    picture.SaveForALook("event-map-pulled-down");
    EXPECT_TRUE(dialogOver(picture));
    EXPECT_EQ(client_->Query("MENU:FUNC?"), ":MENU:FUNC 13\n");
}

// The event map reached by its tile; in the file menu's load operation the
// event-map set type chosen (the set type turns the step flag on), and the
// set loaded: it stays a stepped measurement (the end of the load kept the
// step flag), so its opened trace shows a boundary between each two steps.
// A press beside the first boundary drags it: it follows the pointer, stops
// left of the second boundary, and stays where it was released.
TEST_F(ServeScreensTest, SteppedSetBoundaryIsDraggedWithThePointer)
{
    if (!PlaceEventMapSet()) {
        GTEST_SKIP() << "the public samples are not beside the clone";
    }
    ASSERT_TRUE(OpenEventMapByItsTile());
    // FILE, Action: Load (third of its list), File Type: "*.SOR" then
    // "*.FGM" (second of the event map's load list).
    for (const char* key : {"FILE", "F1", "DOWN", "DOWN", "ENTER", "F2", "UP", "ENTER", "F2", "DOWN", "ENTER"}) {
        ASSERT_EQ(client_->Query(std::string("KEYC ") + key), "") << key;
    }
    ASSERT_EQ(Run("FILE:FOLD:PATH \"DATA\"").second, kNoError);
    ASSERT_EQ(Run("FILE:LOAD:EXEC \"SET.FGM\"").second, kNoError);
    // Out of the file menu, and Open Trace (again while the loaded set's
    // events were not yet there to enable it).
    ASSERT_EQ(client_->Query("KEYC ESC"), "");
    const auto twoBoundaries = [](const ScreenPicture& p) { return SectionBoundaries(p).size() == 2; };
    ScreenPicture picture;
    constexpr int kOpenAttempts = 3;
    for (int attempt = 0; attempt < kOpenAttempts && !(picture.IsWhole() && twoBoundaries(picture)); ++attempt) {
        ASSERT_EQ(client_->Query("KEYC F5"), "");
        picture = AwaitScreenPicture(*client_, kScreensSettleS, twoBoundaries);
    }
    picture.SaveForALook("stepped-set");
    const std::vector<int32_t> start = SectionBoundaries(picture);
    ASSERT_EQ(start.size(), 2u);
    const int32_t first = start[0];
    const int32_t second = start[1];
    ASSERT_GT(second - first, 40);

    constexpr int32_t kRow = 200;
    const auto firstAt = [second](int32_t x) {
        return [x, second](const ScreenPicture& p) { return SectionBoundaries(p) == std::vector<int32_t>{x, second}; };
    };
    const int32_t middle = (first + second) / 2;
    // A press or move the busy menu task dropped drags nothing: the user
    // lets go and drags again.
    constexpr int kDragAttempts = 3;
    for (int attempt = 0; attempt < kDragAttempts && !firstAt(middle)(picture); ++attempt) {
        if (attempt > 0) {
            Mouse("LEFT,UP", first + 10, kRow);
        }
        Mouse("LEFT,DOWN", first + 10, kRow);
        picture = MouseAndAwait("OTH,DOWN", middle, kRow, firstAt(middle));
    }
    picture.SaveForALook("stepped-dragged");
    EXPECT_EQ(SectionBoundaries(picture), (std::vector<int32_t>{middle, second})) << "follows the pointer";
    // Held one column left of the second boundary, the two boundaries' lines
    // touch: columns second - 2 to second + 1.
    const auto againstSecond = [second](const ScreenPicture& p) {
        const std::set<int32_t> lines = VerticalLines(p);
        return lines.count(second - 3) == 0 && lines.count(second - 2) == 1 && lines.count(second + 1) == 1 &&
               lines.count(second + 2) == 0;
    };
    picture = MouseAndAwait("OTH,DOWN", second + 50, kRow, againstSecond);
    picture.SaveForALook("stepped-held");
    EXPECT_TRUE(againstSecond(picture)) << "stops left of the next boundary";
    picture = MouseAndAwait("OTH,DOWN", middle, kRow, firstAt(middle));
    picture = MouseAndAwait("LEFT,UP", middle, kRow, firstAt(middle));
    picture.SaveForALook("stepped-released");
    EXPECT_EQ(SectionBoundaries(picture), (std::vector<int32_t>{middle, second})) << "stays where released";
}

// The two-way trace analysis over the keys: each trace key lists the first
// accessor's folder beside its load keys (the drive's root; the user opens
// DATA), the entry under the cursor loads as that trace, and the analysis
// merges the two traces into its list.
TEST_F(ServeScreensTest, TwoWayTracesChosenInTheirListLoadAndMerge)
{
    // One measurement saved twice: the two ends of one fibre agree in
    // wavelength and length and carry their event lists, as the merge asks.
    ASSERT_TRUE(EventRowDrawn(MeasureUntilTheEventListShows())) << "no measurement";
    for (const char* id : {"1", "2"}) {
        ASSERT_EQ(Run(std::string("FILE:TYPE SOR;:FILE:SAVE:ID ") + id + ";:FILE:SAVE:EXEC").second, kNoError);
    }
    const std::filesystem::path root = std::filesystem::path(Data()).parent_path();
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".SOR") {
            saved.push_back(entry.path());
        }
    }
    ASSERT_EQ(saved.size(), 2u);
    for (const auto& path : saved) {
        if (path.parent_path() != std::filesystem::path(Data())) {
            std::filesystem::rename(path, std::filesystem::path(Data()) / path.filename());
        }
    }
    // The root then lists its own line and DATA alone.
    std::filesystem::remove_all(root / "IMAGE");
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    int32_t shot = 0;
    const auto key = [this, &shot](const char* name, const auto& shown) {
        EXPECT_EQ(client_->Query(std::string("KEYC ") + name), "") << name;
        const ScreenPicture picture = AwaitScreenPicture(*client_, kScreensSettleS, shown);
        picture.SaveForALook("two-way-" + std::to_string(++shot) + "-" + name);
        return shown(picture);
    };
    const auto listed = [](int32_t rows, int32_t cursor) {
        return [rows, cursor](const ScreenPicture& picture) {
            return ListedRows(picture) == rows && ListCursorRow(picture) == cursor;
        };
    };
    const auto loaded = [](const ScreenPicture& picture) { return ListedRows(picture) == 0; };
    for (const char* name : {"F1", "F4", "F2"}) {
        EXPECT_EQ(client_->Query(std::string("KEYC ") + name), "") << name;
    }
    // Trace 1: the root (its line and DATA), DATA opened, its first trace.
    ASSERT_TRUE(key("F1", listed(2, 0))) << "the trace key lists the drive beside the load keys";
    ASSERT_TRUE(key("DOWN", listed(2, 1)));
    ASSERT_TRUE(key("ENTER", listed(4, 1))) << "DATA lists its two traces";
    ASSERT_TRUE(key("DOWN", listed(4, 2)));
    ASSERT_TRUE(key("F5", loaded)) << "the load returns to the two-way keys";
    // Trace 2: the list is back at the root; DATA's second trace.
    ASSERT_TRUE(key("F2", listed(2, 0)));
    ASSERT_TRUE(key("DOWN", listed(2, 1)));
    ASSERT_TRUE(key("ENTER", listed(4, 1)));
    ASSERT_TRUE(key("DOWN", listed(4, 2)));
    ASSERT_TRUE(key("DOWN", listed(4, 3)));
    ASSERT_TRUE(key("F5", loaded));
    EXPECT_TRUE(key("F5", EventRowDrawn)) << "the merged list shows";
}

// The cursor's level value (DISP:CURS:DBV) is the setting that shows the
// wide measurement panel: on, the plain trace view's lower left (the
// measurement conditions' rows) gives way to a taller trace panel and the
// wide panel; off, the screen is as before.
TEST_F(ServeScreensTest, CursorLevelValueShowsTheWideMeasurementPanel)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    const auto conditionsDrawn = [](const ScreenPicture& picture) {
        return picture.ColoursIn(kLowerLeftLeft, kLowerLeftTop, kLowerLeftRight, kLowerLeftBottom).size() > 1;
    };
    const ScreenPicture before = remote_test::AwaitScreenPicture(*client_, kWidePanelSettleS, conditionsDrawn);
    ASSERT_TRUE(conditionsDrawn(before)) << "the measurement conditions";
    ASSERT_EQ(Run("DISP:CURS:DBV ON").second, kNoError);
    const auto lowerLeftChanged = [&](const ScreenPicture& picture) {
        return !picture.SameIn(before, kLowerLeftLeft, kLowerLeftTop, kLowerLeftRight, kLowerLeftBottom);
    };
    const ScreenPicture wide = remote_test::AwaitScreenPicture(*client_, kWidePanelSettleS, lowerLeftChanged);
    wide.SaveForALook("wide-measurement-panel");
    EXPECT_TRUE(lowerLeftChanged(wide)) << "the wide panel and the taller trace panel";
    ASSERT_EQ(Run("DISP:CURS:DBV OFF").second, kNoError);
    const ScreenPicture back = remote_test::AwaitScreenPicture(
        *client_, kWidePanelSettleS, [&](const ScreenPicture& picture) { return !lowerLeftChanged(picture); });
    EXPECT_FALSE(lowerLeftChanged(back)) << "the measurement conditions again";
}

} // namespace
