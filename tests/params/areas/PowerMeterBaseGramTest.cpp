/*
 * Checks the power meter base gram: its factory block, the offset of each stored field, the rows
 * that call an operation, and the mode switches that also reach the Menu and LightSource grams.
 * Requests pass through Dispatch into RecordingPowerMeterGram, which notes each recorded call as a
 * text of name, channel and value, so tests compare lists of texts. Some overrides replace the
 * base operation and others record and then call it, which decides whether a value also lands in
 * the block. The fixture empties the gram registry around each test because registrations are
 * shared.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/GramContainers.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// Records the calls that reach the operations the kinds give behaviour to.
class RecordingPowerMeterGram : public CPowerMeterBaseGram {
public:
    using CPowerMeterBaseGram::CPowerMeterBaseGram;

    int32_t SetMeasurementData(uint16_t channel, int32_t value) override { return Record("data", channel, value); }
    // Gives a different negative answer for each channel, so a get shows which channel it reached
    // and that the sign survives.
    int32_t GetMeasurementData(uint16_t channel) override { return -1000 - channel; }
    int32_t SetPonOffset(uint16_t channel, int32_t value) override { return Record("offset", channel, value); }
    int32_t SetPonUpperThreshold(uint16_t channel, int32_t value) override { return Record("upper", channel, value); }
    int32_t SetPonLowerThreshold(uint16_t channel, int32_t value) override { return Record("lower", channel, value); }
    // Record returns 0, so the result is 52. Function 54 below works the same way, which lets a
    // test see which of the two results Dispatch hands on.
    int32_t SetFunction52() override { return Record("52", 0, 0) + 52; }
    int32_t SetFunction54(uint16_t value) override { return Record("54", 0, value) + 54; }
    // Absolute and relative moves both arrive here and differ in the last argument. The base is
    // still called so that the cursor value is stored.
    int32_t SetFunction103(int32_t cursor, int32_t value, int32_t relative) override
    {
        Record(relative == 1 ? "step" : "place", cursor, value);
        return CPowerMeterBaseGram::SetFunction103(cursor, value, relative);
    }
    int32_t SetUnit(uint16_t value) override { return Record("unit", 0, value); }
    int32_t SetFunction28(uint16_t value) override { return Record("28", 0, value); }
    // Records and then stores, because the block test and the mode switch test read this value
    // back. SetUnit and SetFunction28 above record without storing.
    int32_t SetFunction90(uint16_t value) override
    {
        Record("90", 0, value);
        return CPowerMeterBaseGram::SetFunction90(value);
    }
    int32_t SetPonDirection(uint16_t value) override
    {
        Record("direction", 0, value);
        return CPowerMeterBaseGram::SetPonDirection(value);
    }
    uint16_t GetPonJudge1310() override { return 1; }
    uint16_t GetPonJudge1550() override { return 3; }
    const char* MeterText() const { return GetMeterText(); }

    std::vector<std::string> calls;

private:
    int32_t Record(const char* name, int32_t a, int32_t b)
    {
        calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
        return 0;
    }
};

// Records the light-source settings that the mode switches set again.
class LightSourceSettingsRecorder : public CLightSourceBaseGram {
public:
    using CLightSourceBaseGram::CLightSourceBaseGram;
    // None of these overrides stores its value. A test that needs a stored setting has to call the
    // base version by its qualified name.
    int32_t SetWavelength(uint16_t value) override { return Record("wavelength", value); }
    int32_t SetModulation(uint16_t value) override { return Record("modulation", value); }
    int32_t SetFunction11(uint16_t value) override { return Record("11", value); }
    int32_t SetFunction12(uint16_t value) override { return Record("12", value); }
    int32_t SetFunction13(uint16_t value) override { return Record("13", value); }
    // Static because the container creates this gram itself. The record is shared, so it must be
    // cleared before each use.
    static inline std::vector<std::string> calls;

private:
    int32_t Record(const char* name, uint16_t value)
    {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return 0;
    }
};

class PowerMeterBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an empty registry so that kinds left by another test cannot decide which
        // gram a container builds.
        ClearGramKinds();
        RegisterPowerMeterBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    // The width is 2 or 4. It selects how the answer is read and how many bytes of the request the
    // gram may write.
    static uint32_t Get(CAbstractFunctionGram& gram, uint32_t function, int width, uint32_t index = 0)
    {
        GramFunctionRequest request = GetRequest(kAreaPowerMeter, function, index);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, static_cast<size_t>(width))) << function;
        return width == 2 ? request.GetValue16() : request.GetValue32();
    }
    static int32_t Set(CAbstractFunctionGram& gram, uint32_t function, uint32_t value, uint32_t index = 0)
    {
        GramFunctionRequest request = SetRequest32(kAreaPowerMeter, function, value, index);
        return gram.Dispatch(&request);
    }

    RecordingPowerMeterGram gram_{nullptr};
};

TEST_F(PowerMeterBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    CPowerMeterBaseGram* factory = rom.GetPowerMeterGram();
    ASSERT_NE(factory, nullptr);
    // Word 26, dword 28 and word 58 are the values that functions 37, 38 and 107 read back below;
    // the remaining bytes must be zero.
    EXPECT_EQ(BlockBytes(*factory), BlockImage(60).Word(26, 1).Dword(28, 10).Word(58, 1).Bytes());
    EXPECT_EQ(Get(*factory, 37, 2), 1u);
    EXPECT_EQ(Get(*factory, 38, 4), 10u);
    EXPECT_EQ(Get(*factory, 107, 2), 1u);
    EXPECT_EQ(Get(*factory, 98, 2), 0u);
    // A fresh base gram is all zero; SetDefaults changes nothing in the base.
    CPowerMeterBaseGram fresh(nullptr);
    // The nonzero factory values therefore belong to the Rom container's gram and are not to be
    // expected from this call.
    fresh.SetDefaults();
    EXPECT_EQ(BlockBytes(fresh), BlockImage(60).Bytes());
}

TEST_F(PowerMeterBaseGramTest, BlockFieldsSitAtTheirOffsets)
{
    struct Case {
        uint32_t function;
        size_t offset;
        int width;
    };
    const Case cases[] = {
        {27, 0, 2},  {64, 2, 2},  {5, 4, 2},   {29, 6, 2},   {30, 8, 2},   {40, 10, 2},  {87, 12, 2},
        {32, 14, 2}, {33, 16, 2}, {34, 18, 2}, {60, 20, 2},  {61, 22, 2},  {90, 24, 2},  {37, 26, 2},
        {38, 28, 4}, {46, 32, 2}, {47, 34, 2}, {48, 36, 2},  {49, 38, 2},  {89, 40, 2},  {104, 52, 2},
        {105, 54, 2}, {107, 58, 2},
    };
    // Stepping by 3 gives each field its own value, starting at 0x103, so a value left from an
    // earlier row cannot pass for the new one.
    uint32_t value = 0x100;
    for (const Case& c : cases) {
        value += 3;
        EXPECT_EQ(Set(gram_, c.function, value), 0) << c.function;
        EXPECT_EQ(c.width == 2 ? BlockWord(gram_, c.offset) : BlockDword(gram_, c.offset), value) << c.function;
        EXPECT_EQ(Get(gram_, c.function, c.width), value) << c.function;
    }
    // Functions 104 and 109 share one word; 98 lives outside the block.
    Set(gram_, 109, 4);
    EXPECT_EQ(Get(gram_, 104, 2), 4u);
    // The snapshot shows that a set of function 98 leaves the block as it was.
    const std::vector<uint8_t> before = BlockBytes(gram_);
    Set(gram_, 98, 77);
    EXPECT_EQ(Get(gram_, 98, 2), 77u);
    EXPECT_EQ(BlockBytes(gram_), before);
}

TEST_F(PowerMeterBaseGramTest, CursorsMoveWithinTheirTwoEntries)
{
    // Function 101 selects the cursor that functions 102 and 103 work on, so it has to come first.
    // Selecting also raises the moved flag, which function 106 clears further down.
    EXPECT_EQ(Set(gram_, 101, 1), 0);
    EXPECT_EQ(gram_.IsCursorMoved(), 1);
    EXPECT_EQ(Set(gram_, 103, 7), 0);
    // Offset 48 is the second of two 4-byte cursor entries, which end at 52, where function 104's
    // word begins.
    EXPECT_EQ(BlockDword(gram_, 48), 7u); // cursor 1
    EXPECT_EQ(Get(gram_, 103, 4), 7u);
    EXPECT_EQ(Get(gram_, 102, 4), 7u);
    EXPECT_EQ(Set(gram_, 102, 9), 0);     // relative: the base stores the value
    EXPECT_EQ(gram_.GetCursorAt(1), 9);
    // 103 and 102 end in the same operation: 103 places the selected cursor and 102 asks for a
    // relative step.
    EXPECT_EQ(gram_.calls, (std::vector<std::string>{"place 1 7", "step 1 9"}));
    EXPECT_EQ(Set(gram_, 106, 0), 0);
    EXPECT_EQ(gram_.IsCursorMoved(), 0);

    // Cursor numbers above 1 are refused and store nothing.
    const std::vector<uint8_t> before = BlockBytes(gram_);
    // A refused selection still answers 0, so the unchanged block and the old selection are the
    // evidence.
    EXPECT_EQ(Set(gram_, 101, 2), 0);
    EXPECT_EQ(Set(gram_, 101, 0xFFFF), 0);
    EXPECT_EQ(BlockBytes(gram_), before);
    EXPECT_EQ(Get(gram_, 101, 2), 1u);
    // Called directly, without the selection in between, the operation must check the cursor
    // number itself, negative numbers included.
    EXPECT_EQ(gram_.SetFunction103(2, 5, 0), 0);
    EXPECT_EQ(gram_.SetFunction103(-1, 5, 0), 0);
    EXPECT_EQ(BlockBytes(gram_), before);
    EXPECT_EQ(gram_.GetCursorAt(2), 0);
    EXPECT_EQ(gram_.GetCursorAt(-1), 0);

    // A block that arrives with a bad selected cursor reaches no cursor either.
    std::vector<uint8_t> image = before;
    // Changes the low byte of the selected cursor's word from 1 to 5. A copied block takes its
    // bytes as they come, so the checks have to sit where the selection is used.
    image[42] = 5;
    gram_.CopyDataFrom(image.data());
    EXPECT_EQ(Set(gram_, 103, 11), 0);
    EXPECT_EQ(Set(gram_, 102, 12), 0);
    EXPECT_EQ(Get(gram_, 103, 4), 0u);
    EXPECT_EQ(Get(gram_, 102, 4), 0u);
    // The bad 5 stays in the block: the accesses above avoid it but do not correct it.
    EXPECT_EQ(BlockBytes(gram_), image);
}

TEST_F(PowerMeterBaseGramTest, ChannelRows)
{
    struct Case {
        uint32_t function;
        const char* call; // with the channel that reaches the operation
    };
    // A row that takes its channel from the request shows 2, the index sent below. Functions 17 to
    // 19 and the last three rows of each other group carry channel 0, 1 or 2 themselves.
    const Case cases[] = {
        {16, "data 2"},   {17, "data 0"},   {18, "data 1"},   {19, "data 2"},
        {9, "offset 2"},  {68, "offset 2"}, {70, "offset 2"}, {71, "offset 2"},
        {72, "offset 0"}, {73, "offset 1"}, {74, "offset 2"},
        {11, "upper 2"},  {75, "upper 2"},  {76, "upper 2"},  {77, "upper 2"},
        {78, "upper 0"},  {79, "upper 1"},  {80, "upper 2"},
        {12, "lower 2"},  {81, "lower 2"},  {82, "lower 2"},  {83, "lower 2"},
        {84, "lower 0"},  {85, "lower 1"},  {86, "lower 2"},
    };
    for (const Case& c : cases) {
        gram_.calls.clear();
        // The request's index is 2; fixed-channel rows ignore it.
        EXPECT_EQ(Set(gram_, c.function, static_cast<uint32_t>(-5000), 2), 0) << c.function;
        // For function 17 the one expected entry is "data 0 -5000", although the request asked for
        // index 2.
        EXPECT_EQ(gram_.calls, std::vector<std::string>{std::string(c.call) + " -5000"}) << c.function;
    }
    // Function 17 is sent index 2 but reads channel 0, so -1000. Function 16 follows the index: 1
    // gives -1001.
    EXPECT_EQ(static_cast<int32_t>(Get(gram_, 17, 4, 2)), -1000);
    EXPECT_EQ(static_cast<int32_t>(Get(gram_, 19, 4)), -1002);
    EXPECT_EQ(static_cast<int32_t>(Get(gram_, 16, 4, 1)), -1001);
}

TEST_F(PowerMeterBaseGramTest, RowsWithTheirOwnFlags)
{
    // Function 52 runs for a get too, and answers its operation's result.
    GramFunctionRequest get52 = GetRequest(kAreaPowerMeter, 52);
    // 52 is the result of the recorder's operation, and it comes back even though this is a get.
    EXPECT_EQ(gram_.Dispatch(&get52), 52);
    // Function 54 answers 0 whatever its operation gives; it runs on a set only.
    EXPECT_EQ(Set(gram_, 54, 3), 0);
    GramFunctionRequest get54 = GetRequest(kAreaPowerMeter, 54);
    EXPECT_EQ(gram_.Dispatch(&get54), 0);
    // Two entries prove that the get of function 54 did not run its operation.
    EXPECT_EQ(gram_.calls, (std::vector<std::string>{"52 0 0", "54 0 3"}));
    // The PON judgements answer whatever `operation` holds.
    GramFunctionRequest judge = SetRequest16(kAreaPowerMeter, 91, 0);
    EXPECT_EQ(gram_.Dispatch(&judge), 0);
    EXPECT_EQ(judge.GetValue16(), 1);
    EXPECT_TRUE(RestUntouched(judge, 2));
    // The recorder overrides the 1310 and 1550 judgements alone, so function 92 still gives the
    // base's 0.
    EXPECT_EQ(Get(gram_, 92, 2), 0u);
    EXPECT_EQ(Get(gram_, 93, 2), 3u);
    // Gets answer on operation 0 only.
    GramFunctionRequest onSet = MakeRequest(kAreaPowerMeter, 62, kOperationSet);
    EXPECT_EQ(gram_.Dispatch(&onSet), 0);
    EXPECT_TRUE(RestUntouched(onSet, 0));
    for (uint32_t function : {62u, 65u, 66u, 67u}) {
        EXPECT_EQ(Get(gram_, function, 2), 1u) << function;
    }
    // 69 and ids above 109 do nothing.
    const std::vector<uint8_t> before = BlockBytes(gram_);
    for (uint32_t function : {69u, 110u, 0xFFFFu}) {
        for (uint32_t operation : {kOperationSet, kOperationGet}) {
            GramFunctionRequest request = MakeRequest(kAreaPowerMeter, function, operation);
            EXPECT_EQ(gram_.Dispatch(&request), 0) << function;
            EXPECT_TRUE(RestUntouched(request, 0)) << function;
        }
    }
    EXPECT_EQ(BlockBytes(gram_), before);
}

TEST_F(PowerMeterBaseGramTest, MeterTextKeepsItsTerminator)
{
    char source[48];
    // Fills the array with letters and no terminator, so the copy must be ended by the gram. From
    // index 26 the letters start again at A.
    for (size_t i = 0; i < sizeof source; ++i) {
        source[i] = static_cast<char>('A' + i % 26);
    }
    struct Case {
        uint32_t count;
        size_t copied;
    };
    // The count is carried in reserved1. 33 is still accepted and cut to 32 letters, leaving a
    // place for the terminator, while 40 copies nothing. The order matters: 40 follows a full
    // text, so the empty result shows that the old text is not kept.
    for (const Case& c : {Case{5, 5}, Case{32, 32}, Case{33, 32}, Case{40, 0}, Case{0, 0}}) {
        GramFunctionRequest request = MakeRequest(kAreaPowerMeter, 88, kOperationSet);
        request.SetValuePointer(source);
        request.reserved1 = c.count;
        EXPECT_EQ(gram_.Dispatch(&request), 0) << c.count;
        EXPECT_EQ(std::string(gram_.MeterText()), std::string(source, c.copied)) << c.count;
    }
    // A get or a null address copies nothing.
    GramFunctionRequest get = TextRequest(kAreaPowerMeter, 88, kOperationGet, source);
    // The count is valid here and in the next request, so the operation and the null address are
    // what prevent the copy.
    get.reserved1 = 5;
    EXPECT_EQ(gram_.Dispatch(&get), 0);
    EXPECT_EQ(std::string(gram_.MeterText()), "");
    GramFunctionRequest null = TextRequest(kAreaPowerMeter, 88, kOperationSet, nullptr);
    null.reserved1 = 5;
    EXPECT_EQ(gram_.Dispatch(&null), 0);
    EXPECT_EQ(std::string(gram_.MeterText()), "");
}

TEST_F(PowerMeterBaseGramTest, HorizontalZoomFactors)
{
    // Zoom 0 to 5 give the factors 1 to 50. The values 6 and 7, and 0xFFFF below, lie outside the
    // table and fall back to 1.
    const int32_t factors[] = {1, 2, 5, 10, 20, 50, 1, 1};
    for (uint16_t zoom = 0; zoom < std::size(factors); ++zoom) {
        Set(gram_, 105, zoom);
        EXPECT_EQ(gram_.GetStepValue(), factors[zoom]) << zoom;
    }
    Set(gram_, 105, 0xFFFF);
    EXPECT_EQ(gram_.GetStepValue(), 1);
}

// Three slots are enough: the meter, and the two neighbours that its mode switches change.
constexpr GramSlotFill kModeSwitchSlots[] = {
    {kAreaPowerMeter, GramKind::Valid}, {kAreaMenu, GramKind::Valid}, {kAreaLightSource, GramKind::Valid}};

TEST_F(PowerMeterBaseGramTest, ModeSwitches)
{
    // Takes the place of the base meter kind registered by the fixture. The downcast of the
    // container's meter is valid only because of this registration.
    RegisterGramKind(kAreaPowerMeter, GramKind::Valid, &MakeGram<RecordingPowerMeterGram>);
    RegisterMenuBaseGram();
    RegisterGramKind(kAreaLightSource, GramKind::Valid, &MakeGram<LightSourceSettingsRecorder>);
    TestContainer container(kModeSwitchSlots);
    auto& meter = *static_cast<RecordingPowerMeterGram*>(container.GetPowerMeterGram());
    CLightSourceBaseGram& lightSource = *container.GetLightSourceGram();
    // The qualified calls bypass the recording overrides, so the settings are really stored and
    // can be read when a switch sets them again.
    lightSource.CLightSourceBaseGram::SetWavelength(4);
    lightSource.CLightSourceBaseGram::SetFunction11(11);
    lightSource.CLightSourceBaseGram::SetFunction12(12);
    lightSource.CLightSourceBaseGram::SetFunction13(13);
    // Direction 1 and value 6 are the numbers expected back in the recorded calls, since a switch
    // sets the stored values again.
    Set(meter, 61, 1);
    Set(meter, 90, 6);
    Set(meter, 27, 1);
    Set(meter, 98, 8);

    struct Case {
        uint32_t function;
        uint16_t ponMode, sourceMode;
        std::vector<std::string> meterCalls;
        std::vector<std::string> lightCalls;
    };
    // Each switch sets its own mode and clears the other: 96 turns the PON mode on, 97 the source
    // mode, and 95 neither. The order lets 97 show the PON mode being cleared and 95 the source
    // mode. Function 95 sets the wavelength again, while 97 sets the modulation to 0 and repeats
    // functions 11 to 13.
    const Case cases[] = {
        {96, 1, 0, {"direction 0 1", "unit 0 1"}, {}},
        {97, 0, 1, {"28 0 0", "90 0 6"}, {"modulation 0", "11 11", "12 12", "13 13"}},
        {95, 0, 0, {"28 0 0"}, {"wavelength 4"}},
    };
    for (const Case& c : cases) {
        // The menu function and function 27 are preset to 1, so the 5 and the 0 expected below
        // must come from the switch.
        container.GetMenuGram()->SetMenuFunction(1);
        Set(meter, 27, 1);
        // Cleared right before the switch, so the lists hold the calls of this case alone.
        meter.calls.clear();
        LightSourceSettingsRecorder::calls.clear();
        EXPECT_EQ(DispatchSet(container, kAreaPowerMeter, c.function, 0), 0) << c.function;
        EXPECT_EQ(Get(meter, 60, 2), c.ponMode) << c.function;
        EXPECT_EQ(Get(meter, 30, 2), c.sourceMode) << c.function;
        EXPECT_EQ(Get(meter, 27, 2), 0u) << c.function;
        EXPECT_EQ(container.GetMenuGram()->GetMenuFunction(), 5) << c.function;
        EXPECT_EQ(meter.calls, c.meterCalls) << c.function;
        EXPECT_EQ(LightSourceSettingsRecorder::calls, c.lightCalls) << c.function;
    }
    EXPECT_EQ(Get(meter, 98, 2), 0u); // cleared by the source mode

    // Without Menu and LightSource grams the switches set the meter alone.
    gram_.calls.clear();
    // gram_ was built with a null container, so the switch has to cope without its neighbours and
    // still change the meter's own mode.
    EXPECT_EQ(Set(gram_, 97, 0), 0);
    EXPECT_EQ(Get(gram_, 30, 2), 1u);
    EXPECT_EQ(Set(gram_, 95, 0), 0);
    EXPECT_EQ(Get(gram_, 30, 2), 0u);
    // A run row does nothing for a get.
    GramFunctionRequest get = GetRequest(kAreaPowerMeter, 96);
    EXPECT_EQ(gram_.Dispatch(&get), 0);
    // The earlier switches left the PON mode at 0, so a get that ran function 96 would show 1
    // here.
    EXPECT_EQ(Get(gram_, 60, 2), 0u);
}

} // namespace
} // namespace lumidoc::test
