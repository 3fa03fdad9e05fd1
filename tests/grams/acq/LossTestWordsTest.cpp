/*
 * Checks the words that the multi-fibre loss test sends over the light source, and the level check
 * of the light source gram. A test prepares the fibre selection in the power meter data and the
 * wavelengths in the shared setting, runs a function by number, and reads the sequence blocks
 * recorded by the context. Each word is a four-character tag followed by payload bytes. The
 * setting outlives a single test, so its defaults are restored before and after each one.
 */
#include "AcqGramWorld.h"

#include "engine/lightsource/LightSourceSequenceBlock.h"
#include "grams/acq/LightSourceAcqGram.h"
#include "grams/acq/MultiFiberLossTestAcqGram.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "params/areas/LightSourceBaseGram.h"

#include <string>

namespace acqgramtest {
namespace {

using Bytes = std::vector<uint8_t>;

// The loss test's side of the container: the power-meter data with a test of
// fibres 11 to 14 of tape type 3, the light source sending (31).
class LossTestWordsTest : public AcqGramTest {
protected:
    void SetUp() override
    {
        AcqGramTest::SetUp();
        container->SetPowerMeterManager(&meter);
        container->SetPowerMonitorManager(&monitor);
        StartTest(11);
        GetMultiFiberLossTestSetting().SetDefaults();
        // 31 is the answer for a light source that started: the gram turns it into 0 or a code of
        // its own, while another answer such as 17 is passed on.
        context.answers["StartLightSourceRun"] = 31;
    }
    void TearDown() override
    {
        GetMultiFiberLossTestSetting().SetDefaults();
        AcqGramTest::TearDown();
    }

    // A test of fibres start to start + 3, tapes of type 3 (cores 1 to 4).
    void StartTest(int32_t start)
    {
        // A failed ASSERT leaves only this helper, and the calling test or SetUp goes on.
        ASSERT_TRUE(meter.SetLossTestStartNumber(start));
        ASSERT_TRUE(meter.SetLossTestTapeType(3));
        ASSERT_TRUE(meter.SetLossTestFiberCount(4));
    }
    CMultiFiberLossTestAcqGram& LossTest()
    {
        return *static_cast<CMultiFiberLossTestAcqGram*>(container->GetMultiFiberLossTestGram());
    }
    int32_t Step(uint16_t function) { return Run(kAreaMultiFiberLossTest, function); }
    // Item n of sequence s as bytes.
    Bytes Item(size_t s, int32_t n) const
    {
        // at() throws when fewer sequences were recorded, but n is not checked, so callers must
        // ask only for items that the sequence holds.
        const LightSourceSequenceBlock& block = context.sequences.at(s);
        const uint8_t* bytes = block.items[n];
        return Bytes(bytes, bytes + block.lengths[n]);
    }
    static Bytes Word(const char* tag, std::initializer_list<uint8_t> payload)
    {
        // Takes exactly four characters and drops the terminator, so the tag must not be shorter.
        // Word("STOP", {}) gives four bytes.
        Bytes bytes(tag, tag + 4);
        bytes.insert(bytes.end(), payload);
        return bytes;
    }

    CPowerMeterData meter;
    CPowerMonitorData monitor;
};

TEST_F(LossTestWordsTest, PmesAnnouncesEachSetWavelengthOnItself)
{
    GetMultiFiberLossTestSetting().SetWavelength(0, 1310);
    GetMultiFiberLossTestSetting().SetWavelength(1, 1550);
    EXPECT_EQ(Step(13), 0);
    ASSERT_EQ(context.sequences.size(), 1u);
    const LightSourceSequenceBlock& block = context.sequences[0];
    EXPECT_EQ(block.itemCount, 2);
    EXPECT_EQ(block.displayFlag, 1);
    EXPECT_EQ(block.wavelengths[0], 3);
    EXPECT_EQ(block.wavelengths[1], 5);
    // The wavelength travels high byte first: 1310 is 0x051E and 1550 is 0x060E. Each item goes
    // out on the wavelength it names, code 3 or 5.
    EXPECT_EQ(Item(0, 0), Word("PMES", {0x05, 0x1E, 0x12}));
    EXPECT_EQ(Item(0, 1), Word("PMES", {0x06, 0x0E, 0x22}));
    EXPECT_EQ(context.Count("StopMeasurement"), 1);
}

TEST_F(LossTestWordsTest, PmesWithoutAFirstWavelengthSendsNothing)
{
    // SetUp restored the defaults, which leave the first wavelength unset.
    EXPECT_EQ(Step(13), CMultiFiberLossTestAcqGram::kNoLinkWavelength);
    EXPECT_TRUE(context.sequences.empty());
}

TEST_F(LossTestWordsTest, SkipCarriesCoreAndFlag)
{
    for (uint8_t skipped : {1, 0}) {
        // Without this the second pass would find the first pass's sequence at index 0.
        context.sequences.clear();
        ASSERT_TRUE(meter.SelectLossTestFiber(12, 3));
        meter.SetCurrentFiberSkipped(skipped);
        EXPECT_EQ(Step(20), CMultiFiberLossTestAcqGram::kSkipSent);
        ASSERT_EQ(context.sequences.size(), 1u);
        // Fibre 12 is 0x000C. The last byte holds the core shifted left by one with the flag in
        // bit 0: core 3 gives 6, or 7 when skipped.
        EXPECT_EQ(Item(0, 0), Word("SKIP", {0x00, 0x0C, static_cast<uint8_t>(skipped ? 0x07 : 0x06)}));
        EXPECT_EQ(context.sequences[0].wavelengths[0], 3);
        EXPECT_EQ(context.sequences[0].repeatCount, 1);
    }
}

TEST_F(LossTestWordsTest, CoreGoesOnTheLinkWavelengthAndHoldsThePowerMeter)
{
    // Fibres 299 to 302 include 300, which is 0x012C and so needs both bytes of the fibre number.
    StartTest(299);
    ASSERT_TRUE(meter.SelectLossTestFiber(300, 2));
    meter.SetHoldFlag(0);
    EXPECT_EQ(Step(10), 0);
    ASSERT_EQ(context.sequences.size(), 1u);
    EXPECT_EQ(Item(0, 0), Word("CORE", {0x01, 0x2C, 0x02}));
    EXPECT_EQ(context.sequences[0].wavelengths[0], 3);
    EXPECT_EQ(meter.GetHoldFlag(), 1);

    meter.SetHoldFlag(0);
    // When the light source does not start, the power meter must not be left on hold.
    context.answers["StartLightSourceRun"] = 17;
    EXPECT_EQ(Step(10), 17);
    EXPECT_EQ(meter.GetHoldFlag(), 0);
    // The start would still answer 17, so getting 15 shows that the measurement is stopped first
    // and that a failure there ends the step.
    context.answers["StopMeasurement"] = 15;
    EXPECT_EQ(Step(10), 15);
}

TEST_F(LossTestWordsTest, PseCarriesTheProjectInTwoWords)
{
    // The name has 33 characters. PSE1 takes 28 of them, up to "01", PSE2 takes the next four,
    // "2345", and the final 6 is not sent.
    GetMultiFiberLossTestSetting().SetProjectName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456");
    GetMultiFiberLossTestSetting().SetWavelength(0, 1310);
    meter.SetCalibrationOffset(0, -1);
    EXPECT_EQ(Step(15), CMultiFiberLossTestAcqGram::kPseSent);
    ASSERT_EQ(context.sequences.size(), 1u);
    const Bytes pse1 = Item(0, 0);
    const Bytes pse2 = Item(0, 1);
    ASSERT_EQ(pse1.size(), 32u);
    ASSERT_EQ(pse2.size(), 22u);
    EXPECT_EQ(std::string(pse1.begin(), pse1.end()), "PSE1ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    const Bytes payload(pse2.begin() + 4, pse2.end());
    EXPECT_EQ(Bytes(payload.begin(), payload.begin() + 4), (Bytes{'2', '3', '4', '5'}));
    EXPECT_EQ(payload[5], 11);                     // start fibre 11
    EXPECT_EQ(payload[6], 3);                      // tape type
    EXPECT_EQ(payload[8], 4);                      // fibre count
    EXPECT_EQ(payload[9], 0x05);                   // 1310 nm
    EXPECT_EQ(payload[10], 0x1E);
    EXPECT_EQ(payload[11], 0xFF);                  // wavelength 2 unset
    EXPECT_EQ(payload[12], 0xFF);
    EXPECT_EQ(Bytes(payload.begin() + 15, payload.end()), (Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(context.sequences[0].repeatCount, 1);
}

TEST_F(LossTestWordsTest, DendFollowsTheThreeResultsOfTheFibre)
{
    ASSERT_TRUE(meter.SelectLossTestFiber(13, 1));
    EXPECT_EQ(Step(19), CMultiFiberLossTestAcqGram::kDendSent);
    ASSERT_EQ(context.sequences.size(), 2u);
    // The three results share one sequence, and DEND follows in a second one, so the light source
    // is started twice.
    EXPECT_EQ(context.sequences[0].itemCount, 3);
    for (int32_t slot = 0; slot < 3; ++slot) {
        const Bytes dsen = Item(0, slot);
        ASSERT_EQ(dsen.size(), 26u);
        EXPECT_EQ(Bytes(dsen.begin(), dsen.begin() + 7), Word("DSEN", {0x00, 13, 1}));
        // Byte 8 of the word carries the result's slot in its upper seven bits; the shift removes
        // bit 0, which is not compared here.
        EXPECT_EQ(dsen[8] >> 1, slot);
    }
    EXPECT_EQ(Item(1, 0), Word("DEND", {}));
}

TEST_F(LossTestWordsTest, AnUnselectableFibreSendsNothing)
{
    ASSERT_TRUE(meter.SelectLossTestFiber(12, 2));
    // Fibre 99 lies outside the test's 11 to 14. The refusal must come without moving the
    // selection, so the position is saved for comparison.
    const int32_t position = meter.GetLossTestCurrentPosition();
    EXPECT_EQ(LossTest().SendFiberResult(99, 0), CMultiFiberLossTestAcqGram::kFiberNotSelectable);
    EXPECT_TRUE(context.sequences.empty());
    EXPECT_EQ(meter.GetLossTestCurrentPosition(), position);
}

TEST_F(LossTestWordsTest, WithoutALinkWavelengthNothingIsSent)
{
    // The link wavelength depends on the unit's specification, so removing it must stop all these
    // words. Function 13 is absent because PMES goes by the wavelengths in the setting.
    container->SetOtdrUnitSpec(nullptr);
    for (uint16_t function : {10, 11, 15, 19, 20}) {
        EXPECT_EQ(Step(function), CMultiFiberLossTestAcqGram::kNoLinkWavelength) << function;
    }
    EXPECT_TRUE(context.sequences.empty());
}

TEST_F(LossTestWordsTest, TheStopWordRunsWithTheLightSourceMarkedOn)
{
    EXPECT_EQ(Step(11), 0);
    ASSERT_EQ(context.sequences.size(), 1u);
    EXPECT_EQ(Item(0, 0), Word("STOP", {}));
    // The status is shared, so the light source must not stay marked on after the step.
    EXPECT_FALSE(GetInstrumentStatus().IsOpticalLightSourceOn());
}

class LevelCheckTest : public LossTestWordsTest {
protected:
    CLightSourceAcqGram& LightSource()
    {
        return *static_cast<CLightSourceAcqGram*>(container->GetLightSourceGram());
    }
};

TEST_F(LevelCheckTest, TwoSetWavelengthsAreCheckedAndTheCheckEnds)
{
    CLightSourceAcqGram& gram = LightSource();
    // The qualified calls run the base class's setters and bypass any override. Codes 3 and 5 are
    // to be checked, and 0 leaves the third place empty, hence the count of 2.
    gram.CLightSourceBaseGram::SetFunction11(3);
    gram.CLightSourceBaseGram::SetFunction12(5);
    gram.CLightSourceBaseGram::SetFunction13(0);
    context.answers["StartLightSourceOutput"] = 31;
    // The check goes on only while the status says that the light source is on; the next test
    // covers the other case.
    GetInstrumentStatus().SetOpticalLightSourceOn(true);
    EXPECT_EQ(Run(kAreaLightSource, 10, 1), CLightSourceAcqGram::kLevelCheckDone);
    int32_t count = 0;
    uint16_t codes[3] = {};
    int32_t levels[3] = {};
    gram.GetLevelCheckResults(count, codes, levels);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(codes[0], 3);
    EXPECT_EQ(codes[1], 5);
    OtdrCalibrationBlock block{};
    ASSERT_TRUE(Acquisition().ReadCalibrationBlock(block));
    EXPECT_EQ(levels[0], block.laserCw[3]);
    EXPECT_EQ(levels[1], block.laserCw[5]);
    // The parentheses matter: they build ten equal waits, covering both wavelengths together,
    // where braces would make a list of two numbers.
    EXPECT_EQ(RecordedDelays(), std::vector<int32_t>(10, CLightSourceAcqGram::kLevelCheckWaitMs));
    ASSERT_EQ(context.outputs.size(), 2u);
    EXPECT_EQ(context.outputs[1].wavelength, 5);
}

TEST_F(LevelCheckTest, TheLightSourceSwitchedOffEndsTheCheck)
{
    LightSource().CLightSourceBaseGram::SetFunction11(3);
    context.answers["StartLightSourceOutput"] = 31;
    GetInstrumentStatus().SetOpticalLightSourceOn(false);
    // An interrupted check answers 0 instead of kLevelCheckDone and stops the measurement once.
    EXPECT_EQ(Run(kAreaLightSource, 10, 1), 0);
    EXPECT_EQ(context.Count("StopMeasurement"), 1);
    EXPECT_EQ(Run(kAreaLightSource, 10, 0), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsLightSourceBusy());
}

TEST_F(LevelCheckTest, NoWavelengthToCheck)
{
    LightSource().CLightSourceBaseGram::SetFunction11(0);
    EXPECT_EQ(Run(kAreaLightSource, 10, 1), CLightSourceAcqGram::kNoWavelength);
}

} // namespace
} // namespace acqgramtest
