/*
 * Feeds the words of a partner instrument into PowerMeter function 88 and checks the answer code
 * together with the state left behind. A word has a four-letter tag and a payload. Whether it is
 * taken depends on the loss-test state, the menu, the hold flag or the layout flag, so a test sets
 * those first. Some words are written out byte by byte, others come from the functions of the
 * sending side, which ties the two directions together. An answer of 0 can mean either taken or
 * ignored, so the stored data has to be checked as well.
 */
#include "PowerMeterManagerWorld.h"

#include "grams/acq/LossTestWord.h"
#include "measure/LossTestResultRecord.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/CodeTables.h"

#include <cstring>
#include <string>

namespace pmmgramtest {
namespace {

// The trace output is a plain function pointer without a context argument, so the captured lines
// need a place outside the fixture.
std::vector<std::string>& TracedLines()
{
    static std::vector<std::string> lines;
    return lines;
}
void CaptureTraceLine(const char* text) { TracedLines().emplace_back(text); }

Bytes BytesOf(const LossTestWord& word) { return Bytes(word.bytes, word.bytes + word.length); }

// PSE1 and PSE2 of a 32-character name and a layout.
struct ProjectWords {
    Bytes pse1;
    Bytes pse2;
};
ProjectWords ProjectWordsOf(const std::string& name, const LossTestProjectLayout& layout)
{
    uint8_t bytes[kLossTestNameBytes] = {};
    // The name is cut to the buffer's size, and a shorter one is padded with zero bytes by the
    // initializer.
    std::memcpy(bytes, name.data(), std::min(name.size(), sizeof bytes));
    return {BytesOf(MakePse1Word(bytes)), BytesOf(MakePse2Word(bytes, layout))};
}

class ReceivedWordsTest : public PowerMeterManagerTest {
protected:
    void SetUp() override
    {
        PowerMeterManagerTest::SetUp();
        // The lines are static and would otherwise still hold those of an earlier test.
        TracedLines().clear();
        OsSetTraceOutput(&CaptureTraceLine);
        OsEnableTrace(1);
    }
    void TearDown() override
    {
        // The capture function is removed again so that later trace lines do not end up in the
        // list.
        OsSetTraceOutput(nullptr);
        PowerMeterManagerTest::TearDown();
    }
    LossTestProjectLayout Layout()
    {
        LossTestProjectLayout layout;
        // Start 21 and count 20 make a test of fibres 21 to 40, so a CORE word sent after this
        // layout has to name one of these.
        layout.startFibre = 21;
        layout.tapeType = 0;
        layout.fiberCount = 20;
        const std::vector<uint16_t> codes = SourceCodes();
        // The layout has three wavelength slots. Further codes are dropped, and missing ones leave
        // their slots as initialized.
        for (size_t i = 0; i < codes.size() && i < 3; ++i) {
            layout.wavelengths[i] = lumidoc::values::WavelengthIndexToNm(codes[i]);
        }
        return layout;
    }
};

TEST_F(ReceivedWordsTest, PmesInTheLossTestMenuWaitsForTheHeldReading)
{
    Menu(11);
    // The first two payload bytes are the wavelength, high byte first: 0x051E is 1310. The third
    // holds the channel in its upper and the channel count in its lower four bits, so 0x23 is
    // channel 2 of 3.
    const Bytes pmes = WordOf("PMES", {0x05, 0x1E, 0x23}); // 1310 nm, channel 2 of 3
    EXPECT_EQ(Receive(pmes), 0);
    EXPECT_EQ(meter.GetChannelCount(), 0);
    EXPECT_TRUE(TracedLines().empty());

    meter.SetHoldFlag(1);
    EXPECT_EQ(Receive(pmes), 10);
    // The word counts channels from 1 and the data from 0, so channel 2 is stored as 1. The trace
    // line keeps the word's own counting.
    EXPECT_EQ(meter.GetCurrentChannel(), 1);
    EXPECT_EQ(meter.GetChannelCount(), 3);
    EXPECT_EQ(meter.GetChannelWavelength(1), 1310);
    EXPECT_EQ(meter.GetChannelReference(1), -3000);
    ASSERT_EQ(TracedLines().size(), 1u);
    EXPECT_EQ(TracedLines()[0], "PMES Receive waveLength=1310 current=2 sum=3\n");

    EXPECT_EQ(Receive(WordOf("PMES", {0x03, 0x52, 0x23})), 10); // 850 nm
    // In this menu the reference follows the wavelength: 850 nm (0x0352) brings -20000 where 1310
    // nm brought -3000.
    EXPECT_EQ(meter.GetChannelReference(1), -20000);
}

TEST_F(ReceivedWordsTest, PmesOutsideTheLossTestMenuKeepsTheReference)
{
    ASSERT_TRUE(meter.SetChannelReference(0, -7000));
    // The fixture's menu 1 is still selected and the hold flag was not set, yet the word is taken
    // at once. Its wavelength is stored, but the reference set above is not replaced.
    EXPECT_EQ(Receive(WordOf("PMES", {0x06, 0x0E, 0x11})), 10); // 1550 nm, channel 1 of 1
    EXPECT_EQ(meter.GetChannelWavelength(0), 1550);
    EXPECT_EQ(meter.GetChannelReference(0), -7000);
}

TEST_F(ReceivedWordsTest, CoreIsTakenOnlyBetweenStepsAndStopAnswersIt)
{
    ASSERT_TRUE(meter.SetLossTestStartNumber(1));
    ASSERT_TRUE(meter.SelectLossTestFiber(5, 0));
    // Fibre 5 gets a reading first and the position then goes back to 1. Later this shows two
    // effects of CORE: the move to fibre 5 and the removal of its old reading.
    ASSERT_TRUE(meter.StoreReadingAtCurrent(0));
    ASSERT_TRUE(meter.SelectLossTestFiber(1, 0));
    const Bytes core = BytesOf(MakeCoreWord(5, 0));

    State(2);
    // In state 2 the word is ignored, and the position stays at fibre 1.
    EXPECT_EQ(Receive(core), 0);
    int32_t fibre = 0;
    int32_t coreNumber = 0;
    meter.GetLossTestCurrentFiber(fibre, coreNumber);
    EXPECT_EQ(fibre, 1);

    State(3);
    EXPECT_EQ(Receive(core), 12);
    meter.GetLossTestCurrentFiber(fibre, coreNumber);
    EXPECT_EQ(fibre, 5);
    EXPECT_FALSE(meter.HasCurrentMeasurement());
    // Taking CORE moves the state to 6. STOP answers 17 in that state, but 0 in state 3 below.
    EXPECT_EQ(State(), 6u);
    EXPECT_EQ(Receive(BytesOf(MakeStopWord())), 17);

    State(3);
    EXPECT_EQ(Receive(BytesOf(MakeStopWord())), 0);
}

TEST_F(ReceivedWordsTest, DendAnswersBySendingState)
{
    State(2);
    // The same word gets a different answer by state: 13 in state 2 and 15 in state 3.
    EXPECT_EQ(Receive(BytesOf(MakeDendWord())), 13);
    State(3);
    EXPECT_EQ(Receive(BytesOf(MakeDendWord())), 15);
}

TEST_F(ReceivedWordsTest, ProjectWordsAssembleTheNameAndTheTest)
{
    const LossTestProjectLayout layout = Layout();
    if (layout.wavelengths[0] <= 0) {
        GTEST_SKIP() << "the unit has no light-source wavelength";
    }
    // With 36 characters the name is longer than the two words can carry, so only the first 32 may
    // arrive.
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const ProjectWords words = ProjectWordsOf(name, layout);

    State(3);
    // The answer is 0 whether PSE1 is taken or not, so only the stored name further down tells
    // that the words in state 4 were used.
    EXPECT_EQ(Receive(words.pse1), 0); // not in state 3
    State(4);
    EXPECT_EQ(Receive(words.pse1), 0);
    EXPECT_EQ(Receive(words.pse2), 0);

    char stored[CMultiFiberLossTestSetting::kProjectNameSize] = {};
    GetMultiFiberLossTestSetting().GetProjectName(stored, sizeof stored);
    EXPECT_EQ(std::string(stored), name.substr(0, 32));
    EXPECT_EQ(meter.GetLossTestStartNumber(), 21);
    EXPECT_EQ(meter.GetLossTestFiberCount(), 20);
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetWavelength(0), layout.wavelengths[0]);
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetTestItem(), 1);
}

TEST_F(ReceivedWordsTest, Pse2WithoutAFirstWavelengthIsRefused)
{
    LossTestProjectLayout layout = Layout();
    layout.wavelengths[0] = 0;
    State(4);
    EXPECT_EQ(Receive(ProjectWordsOf("X", layout).pse2), 16);
    // The count is still the default 100 and not the layout's 20, so the refused word changed
    // nothing of the test.
    EXPECT_EQ(meter.GetLossTestFiberCount(), 100);
}

TEST_F(ReceivedWordsTest, Pse2OffsetIsASigned24BitValue)
{
    const LossTestProjectLayout layout = Layout();
    if (layout.wavelengths[0] <= 0) {
        GTEST_SKIP() << "the unit has no light-source wavelength";
    }
    struct Case {
        int32_t sent;
        int32_t expected;
    };
    // Only 24 bits travel, and bit 23 is the sign: 0xFFFFFF is 16777215 - 16777216 = -1, while
    // 0x7FFFFF is the largest positive value. The -1500 goes out as 0xFFFA24 and must come back
    // unchanged.
    for (const Case& c : {Case{0xFFFFFF, -1}, Case{0x7FFFFF, 8388607}, Case{-1500, -1500}}) {
        LossTestProjectLayout withOffset = layout;
        withOffset.calibrationOffset = c.sent;
        State(4);
        EXPECT_EQ(Receive(ProjectWordsOf("OFFSET", withOffset).pse2), 0);
        // The offset is checked on the last of the three slots, although the word carries a single
        // value.
        EXPECT_EQ(meter.GetCalibrationOffset(2), c.expected) << c.sent;
    }
}

// Path characters, "..", control characters, in either word or across both.
TEST_F(ReceivedWordsTest, AnUnsafeProjectNameIsRefused)
{
    const LossTestProjectLayout layout = Layout();
    // With 28 harmless characters in front, the slash sits at position 28. Using only 27 puts the
    // two dots at positions 27 and 28, on both sides of that point, so neither part shows ".." by
    // itself.
    const std::string safe28(28, 'n');
    State(4);
    for (const std::string& name : {std::string("../etc"), std::string("a/b"), std::string("c:x"),
                                    std::string("tab\there"), safe28 + "/abc", safe28.substr(0, 27) + "..ab",
                                    safe28 + "a\bc"}) {
        // The name is emptied for each case, so what is found afterwards cannot come from the case
        // before.
        GetMultiFiberLossTestSetting().SetProjectName("");
        const ProjectWords words = ProjectWordsOf(name, layout);
        // PSE1 answers 0 even when its part of the name is bad, so the check has to look at what
        // was kept.
        EXPECT_EQ(Receive(words.pse1), 0);
        Receive(words.pse2);
        char stored[CMultiFiberLossTestSetting::kProjectNameSize] = {};
        GetMultiFiberLossTestSetting().GetProjectName(stored, sizeof stored);
        const std::string kept(stored);
        EXPECT_NE(kept, name.substr(0, 32));
        EXPECT_EQ(kept.find_first_of("/\\:\t"), std::string::npos) << kept;
        EXPECT_EQ(kept.find(".."), std::string::npos) << kept;
    }
}

TEST_F(ReceivedWordsTest, DsenStoresOneSlotInAnyState)
{
    LossTestResultRecord sent{};
    sent.skip = 0;
    sent.measured[1] = 1;
    sent.wavelength[1] = 1550;
    sent.power[1] = -12345;
    sent.unit[1] = 1;
    sent.modulation[1] = 2;
    sent.reference[1] = -3000;
    sent.offset[1] = 250;
    sent.time[1] = 1700000000;
    // State 6 stands for any state here: unlike CORE or the project words, DSEN is not tied to
    // one.
    State(6);
    EXPECT_EQ(Receive(BytesOf(MakeDsenWord(7, 0, sent, 1))), 0);

    LossTestResultRecord stored{};
    ASSERT_TRUE(meter.GetLossTestResult(7, 0, stored));
    EXPECT_EQ(stored.measured[1], 1);
    // The word carries slot 1 only, and the other slots of the same fibre must stay unmeasured.
    EXPECT_EQ(stored.measured[0], 0);
    EXPECT_EQ(stored.wavelength[1], 1550);
    EXPECT_EQ(stored.power[1], -12345);
    EXPECT_EQ(stored.modulation[1], 2);
    EXPECT_EQ(stored.reference[1], -3000);
    EXPECT_EQ(stored.offset[1], 250);
    EXPECT_EQ(stored.time[1], 1700000000);
}

TEST_F(ReceivedWordsTest, SkipIsTakenOnlyInTheLossTestMenuWithTheLayoutFlag)
{
    const Bytes skip = BytesOf(MakeSkipWord(9, 0, true));
    // The word is sent three times, with one more condition met each time: first menu 1, then menu
    // 11 without the layout flag, then both. Only the last one answers 14.
    EXPECT_EQ(Receive(skip), 0);
    Menu(11);
    EXPECT_EQ(Receive(skip), 0);
    GetMultiFiberLossTestSetting().SetLayoutFlag(1);
    EXPECT_EQ(Receive(skip), 14);
    EXPECT_TRUE(meter.IsFiberSkipped(9, 0));
}

// Words cut short, channels and slots out of range, fibres outside the test.
TEST_F(ReceivedWordsTest, MalformedWordsChangeNothing)
{
    // Menu, hold flag and layout flag are all set to accept words, so a refusal below comes from
    // the word's own content.
    Menu(11);
    meter.SetHoldFlag(1);
    GetMultiFiberLossTestSetting().SetLayoutFlag(1);
    LossTestResultRecord record{};
    record.measured[0] = 1;
    const Bytes dsen = BytesOf(MakeDsenWord(3, 0, record, 0));
    Bytes badSlot = dsen;
    // Byte 8 holds the slot shifted left by one bit. Slot 3 is one past the last of 0 to 2.
    badSlot[8] = 3 << 1;
    // In the PMES words, 0x43 is channel 4 of 3, 0x24 has a count of 4 for three slots, and 0x02
    // is channel 0. Fibre 500 lies outside a test of 100. The DSEN word cut to 25 bytes is too
    // short for its fields.
    const Bytes words[] = {
        WordOf("PMES", {0x05, 0x1E}),
        WordOf("PMES", {0x05, 0x1E, 0x43}),
        WordOf("PMES", {0x05, 0x1E, 0x24}),
        WordOf("PMES", {0x05, 0x1E, 0x02}),
        WordOf("CORE", {0x00, 0x05}),
        BytesOf(MakeCoreWord(500, 0)),
        WordOf("SKIP", {0x00, 0x05}),
        BytesOf(MakeSkipWord(500, 0, true)),
        Bytes(dsen.begin(), dsen.begin() + 25),
        badSlot,
        BytesOf(MakeDsenWord(500, 0, record, 0)),
        WordOf("DEN", {}),
        WordOf("XXXX", {1, 2, 3}),
    };
    for (const Bytes& word : words) {
        // The state is set again for every word, so a change made by one word cannot hide in the
        // next round.
        State(3);
        EXPECT_EQ(Receive(word), 0) << std::string(word.begin(), word.begin() + std::min<size_t>(4, word.size()));
        EXPECT_EQ(meter.GetChannelCount(), 0);
        EXPECT_EQ(State(), 3u);
        EXPECT_FALSE(meter.HasMeasurement(3, 0));
        EXPECT_FALSE(meter.IsFiberSkipped(5, 0));
    }
}

// The words the sending side builds parse back to what it sent.
TEST_F(ReceivedWordsTest, SentWordsParseBack)
{
    const LossTestProjectLayout layout = Layout();
    if (layout.wavelengths[0] <= 0) {
        GTEST_SKIP() << "the unit has no light-source wavelength";
    }
    const ProjectWords project = ProjectWordsOf("Project 7", layout);
    State(4);
    ASSERT_EQ(Receive(project.pse1), 0);
    ASSERT_EQ(Receive(project.pse2), 0);
    State(3);
    // Fibre 25 exists only because the project words set up fibres 21 to 40, and CORE needs state
    // 3, so both steps have to come first.
    ASSERT_EQ(Receive(BytesOf(MakeCoreWord(25, 0))), 12);

    char stored[CMultiFiberLossTestSetting::kProjectNameSize] = {};
    GetMultiFiberLossTestSetting().GetProjectName(stored, sizeof stored);
    EXPECT_STREQ(stored, "Project 7");
    int32_t fibre = 0;
    int32_t core = 0;
    meter.GetLossTestCurrentFiber(fibre, core);
    EXPECT_EQ(fibre, 25);
    for (uint16_t i = 0; i < 3; ++i) {
        // A slot sent without a wavelength is read back as -1, not as 0.
        const int32_t expected = layout.wavelengths[i] > 0 ? layout.wavelengths[i] : -1;
        // A slot is compared only when the one before it is in use, so nothing is expected of
        // slots behind the first empty one.
        if (i == 0 || layout.wavelengths[i - 1] > 0) {
            EXPECT_EQ(GetMultiFiberLossTestSetting().GetWavelength(i), expected) << i;
        }
    }
}

} // namespace
} // namespace pmmgramtest
