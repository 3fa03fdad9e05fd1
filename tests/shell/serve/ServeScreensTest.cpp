// What the started program's screens draw, read over the port with
// REMote:SCReen?: a trace of another maker loaded on the instrument is
// drawn in the trace panel, with the cursor placed on it.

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

class ServeScreensTest : public serve_test::ServedClientTest {
protected:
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

} // namespace
