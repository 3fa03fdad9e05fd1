// What the started program's screens draw, read over the port with
// REMote:SCReen?: a trace of another maker loaded on the instrument is
// drawn in the trace panel, with the cursor placed on it; the event list of
// a measured trace keeps each cell's text inside its column; the event fix
// mode dialog shows each mode's lines within the mode's line.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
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

} // namespace
