/*
 * Exercises the Valid gram of the display area, mostly by sending set and get requests through the
 * dispatcher and comparing what comes back with the data block, the system manager's settings and
 * the viewer's state. A refused set still returns 0, so a refusal shows only in the stored word.
 * The window queries depend on the viewer's trace, zoom and reference, which a test has to set up
 * before it asks for distances. The last test runs the factory restore and checks both the order
 * of its setting calls and the values it leaves in neighbouring areas.
 */
#include "support/grams/sync/ValidGramWorld.h"

#include "params/areas/FileBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/ValueConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// n copies of c followed by tail (built by appending: GCC 12 warns wrongly on
// the concatenation of a temporary string).
std::string RepeatedCaption(size_t n, char c, const char* tail = "")
{
    // Built in a buffer reserved up front: g++ 12 misreads the appends to a
    // short string as overruns (-Warray-bounds).
    std::string text;
    text.reserve(n + std::strlen(tail) + 32);
    text.append(n, c);
    text.append(tail);
    return text;
}

class DisplayValidGramTest : public ValidGramWorld {
protected:
    void TearDown() override
    {
        // One test switches the system code page to 932. Putting back the saved page keeps that
        // change from reaching the tests that run after it.
        SetSystemCodePage(codePage_);
        ValidGramWorld::TearDown();
    }

    // Reads the caption into a buffer that is 8 bytes longer than the size it announces and filled
    // with 'X'. The byte at index size must still be 'X' afterwards, which catches a write one
    // past the end. The returned string ends at the first zero byte, so the gram has to terminate
    // its text.
    std::string Caption(size_t size = CDisplayValidGram::kCaptionBufferSize)
    {
        std::vector<char> buffer(size + 8, 'X');
        Display().GetCaptionText(buffer.data(), size);
        EXPECT_EQ(buffer[size], 'X') << "wrote past the buffer";
        return buffer.data();
    }

    // Taken while the fixture is constructed, before a test body can change the page.
    const int32_t codePage_ = GetSystemCodePage();
};

TEST_F(DisplayValidGramTest, BlockSettingsAreRangeChecked)
{
    RecordingDisplayGram& gram = Display();
    DisplayBlock& block = *static_cast<DisplayBlock*>(gram.GetDataBlock());
    // The member pointer lets one loop check a different word of the block for each function.
    struct Case {
        uint16_t function;
        uint16_t accepted;
        uint16_t refused;
        uint16_t DisplayBlock::*stored;
    };
    const Case cases[] = {
        {8, 1, 2, &DisplayBlock::function8},      {9, 1, 2, &DisplayBlock::cursorType},
        {20, 4, 5, &DisplayBlock::digitDistance}, {21, 4, 5, &DisplayBlock::digitDecibel},
        {22, 2, 3, &DisplayBlock::function22},    {27, 0, 2, &DisplayBlock::overviewDisplay},
    };
    for (const Case& c : cases) {
        // 9 differs from each accepted value in the table, so the accepted write must really reach
        // the block. For function 20 the word goes from 9 to 4, then stays 4 after the refused 5
        // and after the negative value.
        block.*c.stored = 9;
        EXPECT_EQ(SetThrough(kAreaDisplay, c.function, c.accepted), 0) << c.function;
        EXPECT_EQ(block.*c.stored, c.accepted) << c.function;
        EXPECT_EQ(SetThrough(kAreaDisplay, c.function, c.refused), 0) << c.function;
        EXPECT_EQ(block.*c.stored, c.accepted) << c.function;
        // A negative request value is a large unsigned word.
        EXPECT_EQ(SetThrough(kAreaDisplay, c.function, static_cast<uint32_t>(-1)), 0) << c.function;
        EXPECT_EQ(block.*c.stored, c.accepted) << c.function;
    }
}

// The kinds store these; the Valid gram only lets the accepted values
// through to the base body, which returns 0 either way.
TEST_F(DisplayValidGramTest, KindSettingsAreRangeCheckedToo)
{
    // No stored word is compared here. The test fixes only that both an accepted and a refused
    // value return 0.
    for (const uint16_t function : {4, 6, 24, 25, 28, 32, 34, 37, 42}) {
        EXPECT_EQ(SetThrough(kAreaDisplay, function, 1), 0) << function;
        EXPECT_EQ(SetThrough(kAreaDisplay, function, 7), 0) << function;
    }
}

TEST_F(DisplayValidGramTest, SystemManagerSettingsAreRead)
{
    for (const uint16_t function : {4, 6, 20, 21, 24, 25, 32, 34, 37, 42, 44}) {
        // Adding 100 gives each function a value of its own, 120 for function 20 and 144 for
        // function 44, so a read from the wrong entry would show.
        settings_.display[function] = static_cast<uint16_t>(function + 100);
        EXPECT_EQ(GetThrough(kAreaDisplay, function), function + 100u) << function;
    }
    // Function 28 also depends on entry 44: its stored 1 is reported while entry 44 is 0 and reads
    // 0 once entry 44 is 1. The loop above left 144 in entry 44, so it has to be cleared first.
    settings_.display[28] = 1;
    settings_.display[44] = 0;
    EXPECT_EQ(GetThrough(kAreaDisplay, 28), 1u);
    settings_.display[44] = 1;
    EXPECT_EQ(GetThrough(kAreaDisplay, 28), 0u);
}

TEST_F(DisplayValidGramTest, LongCaptionsAreCutWithAnEllipsis)
{
    // 60 characters do not fit, so 48 are kept and three dots follow. With the terminator that
    // makes 48 + 3 + 1 = 52 bytes, the whole buffer.
    const std::string sixty(60, 'a');
    slot_->viewer.caption = sixty;
    EXPECT_EQ(Caption(), RepeatedCaption(48, 'a', "..."));

    // 50 characters and a terminator need 51 bytes, so this caption fits and gets no ellipsis.
    const std::string fifty(50, 'b');
    slot_->viewer.caption = fifty;
    EXPECT_EQ(Caption(), fifty);

    // The caller's buffer size is honoured.
    EXPECT_EQ(Caption(10), std::string(9, 'b'));

    // Through the dispatcher the buffer holds the documented 52 bytes.
    slot_->viewer.caption = sixty;
    // The four extra bytes act as a guard: the byte just past the announced size must keep its
    // 'X'.
    char buffer[CDisplayValidGram::kCaptionBufferSize + 4];
    std::memset(buffer, 'X', sizeof buffer);
    GramFunctionRequest request{};
    request.operation = kOperationGet;
    request.area = kAreaDisplay;
    request.function = 33;
    request.SetValuePointer(buffer);
    EXPECT_EQ(gram_->Dispatch(&request), 0);
    EXPECT_EQ(std::string(buffer), RepeatedCaption(48, 'a', "..."));
    EXPECT_EQ(buffer[CDisplayValidGram::kCaptionBufferSize], 'X');

    // An empty caption makes the gram fall back to the viewer's label text.
    slot_->viewer.caption.clear();
    slot_->viewer.SetLabelText("1310 label");
    EXPECT_EQ(Caption(), "1310 label");
}

TEST_F(DisplayValidGramTest, TwoByteCaptionsAreNeverSplit)
{
    // In code page 932 the byte 0x82 leads a two-byte character, so the pairs 82 A0 below are one
    // character each.
    SetSystemCodePage(932);
    // 47 single bytes, then two-byte characters: the one at bytes 47 and 48
    // would straddle the cut.
    std::string caption = RepeatedCaption(47, 'c', "\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0");
    slot_->viewer.caption = caption;
    EXPECT_EQ(Caption(), RepeatedCaption(47, 'c', "..."));

    // 46 + 6 = 52 bytes leave no room for the terminator, so this caption is cut too. Its first
    // two-byte character ends exactly at byte 48 and is therefore kept whole before the dots.
    caption = RepeatedCaption(46, 'c', "\x82\xA0\x82\xA0\x82\xA0");
    slot_->viewer.caption = caption;
    EXPECT_EQ(Caption(), RepeatedCaption(46, 'c', "\x82\xA0..."));
}

// Positions in units of 10 ps: with group index 130002 and a sample step of
// 20, sample 108410 lies at 5.000 km and sample 43364 at 2.000 km.
TEST_F(DisplayValidGramTest, LeftEdgeIsMeasuredFromTheDistanceReference)
{
    Trace().SetWavelength(1550);
    Trace().SetGroupIndex(130002);
    Trace().SetSamplingInterval(20);
    settings_.display[20] = 4;
    ASSERT_TRUE(slot_->viewer.ZoomWholeTrace());
    ASSERT_TRUE(slot_->viewer.SetStartPoint(108410));

    EXPECT_EQ(Display().GetLeftEdgeAbsoluteDistance(), 500000);
    EXPECT_EQ(GetThrough(kAreaDisplay, 14), 500000u); // no reference yet

    // Distances count in hundredths of a metre. With the reference at 2.000 km in use, function 14
    // reads 500000 - 200000 = 300000, while the absolute left edge stays at 500000.
    ASSERT_TRUE(slot_->events.SetReferencePoint(43364));
    ASSERT_TRUE(slot_->events.SetReferenceEventInUse(true));
    EXPECT_EQ(GetThrough(kAreaDisplay, 14), 300000u);
    EXPECT_EQ(Display().GetLeftEdgeAbsoluteDistance(), 500000);

    // Function 16: the right edge of ten divisions.
    const int32_t perDivision = Display().GetDivideDistance();
    // -1 means that there is no value, and the sum below would be meaningless with it.
    ASSERT_NE(perDivision, -1);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaDisplay, 16)), 300000 + 10 * perDivision);
}

TEST_F(DisplayValidGramTest, DistancePerDivisionInEachUnit)
{
    ASSERT_TRUE(slot_->viewer.ZoomWholeTrace());
    const int32_t span = slot_->viewer.GetZoomSpan();
    ASSERT_GT(span, 0);
    struct Case {
        uint16_t unit;
        double factor;
    };
    // The factors turn kilometres into the chosen unit: kilometres, miles and thousands of feet.
    for (const Case& c : {Case{0, 1.0}, Case{1, 0.621371192}, Case{2, 3.280839895}}) {
        settings_.distanceUnit = c.unit;
        // The span is turned into kilometres, scaled to the unit and cut to a whole number of
        // millionths. Adding 5 and dividing by 10 then gives a tenth of the span, rounded. A span
        // of 500000 in miles gives 3106855 after the cut and 310686 per division.
        const auto cut = static_cast<int32_t>(std::trunc(span / 100000.0 * c.factor * 1000000.0));
        EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaDisplay, 17)), (cut + 5) / 10) << c.unit;
    }
}

TEST_F(DisplayValidGramTest, LevelsOfTheViewer)
{
    slot_->viewer.SetLevelPosition(12346);
    slot_->viewer.SetLevelScale(2500);
    // Entry 21 is also the second argument of the expected rounding of the level below. The scale
    // in function 19 comes back unrounded.
    settings_.display[21] = 1;
    EXPECT_EQ(GetThrough(kAreaDisplay, 18), static_cast<uint32_t>(values::AddRoundingHalf(12346, 1)));
    EXPECT_EQ(GetThrough(kAreaDisplay, 19), 2500u);
}

TEST_F(DisplayValidGramTest, WithoutAViewerTheWindowReadsNoValue)
{
    record_.Show(nullptr);
    EXPECT_EQ(Display().GetDistanceLeft(), -1);
    EXPECT_EQ(Display().GetLeftEdgeAbsoluteDistance(), -1);
    EXPECT_EQ(Display().GetFunction16(), -1);
    EXPECT_EQ(Display().GetDivideDistance(), -1);
    EXPECT_EQ(Display().GetDecibelUpper(), -1);
    // The cast to a signed 16-bit word lets 0xFFFF compare equal to -1.
    EXPECT_EQ(static_cast<int16_t>(Display().GetDivideDecibel()), -1);
    // The buffer starts full of 'X', so an empty result means that the gram wrote a terminator
    // even without a viewer.
    EXPECT_EQ(Caption(), "");
}

TEST_F(DisplayValidGramTest, RestoreSetsTheFactoryValuesInOrder)
{
    RecordingDisplayGram& gram = Display();
    CFileBaseGram& file = *gram_->GetFileGram();
    auto* fileBlock = static_cast<FileBlock*>(file.GetDataBlock());
    // These fields and the settings below get values first, so that the restore has something to
    // overwrite: functions 74 and 141, for instance, must go from 1 to 0 and from 0 to 1.
    fileBlock->unused2 = 0;
    fileBlock->unused10 = 1;
    gram_->GetMiscGram()->SetFunction74(1);
    gram_->GetMiscGram()->SetReturnLossMode(1);
    Menu().SetMenuFunction(1);
    Menu().SetFunction141(0);
    // The qualified name calls the base body directly and passes by the overrides, so this
    // preparation does not count as a recorded setting.
    gram.CDisplayBaseGram::SetDigitDistance(1);

    EXPECT_EQ(SetThrough(kAreaDisplay, 1, 0), 0);
    // The comparison covers order and number: an extra, missing or swapped call fails, for example
    // 20 before 21.
    EXPECT_EQ(gram.Functions(),
              (std::vector<uint16_t>{8, 9, 22, 26, 25, 24, 27, 28, 21, 20, 37, 34, 38, 39, 32, 44}));
    EXPECT_EQ(gram.CDisplayBaseGram::GetDigitDistance(), rom_->GetDisplayGram()->GetDigitDistance());
    const auto* factory = static_cast<const FileBlock*>(rom_->GetFileGram()->GetDataBlock());
    EXPECT_EQ(fileBlock->unused2, factory->unused2);
    EXPECT_EQ(fileBlock->unused10, factory->unused10);
    EXPECT_EQ(gram_->GetMiscGram()->GetFunction74(), 0);
    EXPECT_EQ(gram_->GetMiscGram()->GetReturnLossMode(), 0);
    EXPECT_EQ(Menu().GetFunction141(), 1);
}

} // namespace
} // namespace lumidoc::test
