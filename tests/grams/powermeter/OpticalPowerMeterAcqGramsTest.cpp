// The optical-power-meter kind: start, zero set and one-channel readings
// through the container's controller, the menu, notify and light-source
// grams, and the calibration changes that reach the controller.

#include "support/grams/powermeter/OpticalPowerMeterWorld.h"

#include "grams/powermeter/CalibrateOpticalPowerMeterAcqGram.h"
#include "measure/PowerMeterCalibrationBlock.h"
#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"

#include <array>

namespace opmgramtest {
namespace {

// Detector tables are also read flat, with this as the stride from one block to the next, so the
// offsets used in the zero-set test follow it.
constexpr int32_t kRanges = PowerMeterCalibrationBlock::kRanges;

using OpticalPowerMeterStartTest = OpticalPowerMeterTest;

TEST_F(OpticalPowerMeterStartTest, AMenuWithoutMeasurementHandsOverOnlyTheCalibration)
{
    // 123 serves as a marker: when it turns up as the DAC value below, the block really came from
    // this data.
    meter.SetCalibrationTableB(0, 123, 0);
    meter.SetDetectorRange(0, 3);
    meter.SetAutoRange(1);
    Menu(8);
    EXPECT_EQ(Run(kAreaPowerMeter, 0), CPowerMeterOpticalPowerMeterAcqGram::kNoMeasurementHere);
    EXPECT_EQ(meter.GetDetectorRange(0), 0); // ranges reset under auto range
    EXPECT_FALSE(CPowerMeterOpticalPowerMeterAcqGram::IsZeroSetDone());
    EXPECT_FALSE(CPowerMeterController::IsMeasurementStarted());
    // The device got the block: a range set outside the zero set takes table B.
    CPowerMeterDevice& device = container->GetDevice();
    ASSERT_EQ(device.SetRange(0, 0, 0, 0), 0);
    EXPECT_EQ(device.GetDac(0), 123);
}

// Function 0 of the power-meter area starts the measurement, and the first start runs the zero set
// before it. The results land both in the controller's tables and in the calibration data, so the
// test compares the two range by range.
TEST_F(OpticalPowerMeterStartTest, TheFirstStartRunsTheZeroSetIntoTablesBAndA)
{
    container->GetDevice().SeedSimulation(7);
    for (uint16_t range = 0; range < kRanges; ++range) {
        // The marker -7 in each range of tables B and A must be overwritten by the zero set for
        // the comparison below to hold.
        meter.SetCalibrationTableB(0, -7, range);
        meter.SetCalibrationTableA(0, -7, range);
    }
    ASSERT_FALSE(CPowerMeterOpticalPowerMeterAcqGram::IsZeroSetDone());
    EXPECT_EQ(Run(kAreaPowerMeter, 0), 0);
    EXPECT_TRUE(CPowerMeterOpticalPowerMeterAcqGram::IsZeroSetDone());
    // The buffer holds two tables of two detectors with kRanges entries each. Table B of detector
    // 0 begins at 0 and table A of detector 0 at 2 * kRanges, because both detectors of B come
    // first. With 15 ranges, A would begin at index 30.
    int32_t tables[2 * 2 * kRanges]{};
    Controller().GetDetectorTables(tables);
    for (uint16_t range = 0; range < kRanges; ++range) {
        EXPECT_EQ(meter.GetCalibrationTableBAt(0, range), tables[range]) << range;
        EXPECT_EQ(meter.GetCalibrationTableAAt(0, range), tables[2 * kRanges + range]) << range;
        // The marker goes back in after the comparison, so that a repeated zero set on the next
        // start would show as a changed value.
        meter.SetCalibrationTableB(0, -7, range);
    }
    EXPECT_EQ(Run(kAreaPowerMeter, 0), 0);
    EXPECT_EQ(meter.GetCalibrationTableBAt(0, 0), -7); // no second zero set
    EXPECT_TRUE(CPowerMeterController::IsMeasurementStarted());
    EXPECT_EQ(Run(kAreaPowerMeter, 1), 0); // the stop's 108 is 0
    EXPECT_FALSE(CPowerMeterController::IsMeasurementStarted());
}

// The measurement type shows in the detectors configured: type 3 sets up
// detector 1 too, type 0 detector 0 only.
TEST_F(OpticalPowerMeterStartTest, ThePowerMeterMenuMeasuresBothDetectorsOfAPonType)
{
    struct Case {
        uint16_t type;
        bool detector1Configured;
    };
    for (const Case c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.type);
        // The detector types are set before the start, which decides from detector 0's type
        // whether detector 1 is set up as well. Type 3 gives detector 1 a DAC value; type 1 leaves
        // it at -1.
        ASSERT_TRUE(GetPowerMeterDetectorTable().SetDetectorType(0, c.type));
        ASSERT_TRUE(GetPowerMeterDetectorTable().SetDetectorType(1, 4));
        Menu(1);
        Run(kAreaPowerMeter, 0); // the zero set is behind us
        // The start under menu 1 has already touched the device. Without this reset, a DAC value
        // left from it could pass for one set by the start under menu 5.
        container->GetDevice().Reset();
        Menu(5);
        EXPECT_EQ(Run(kAreaPowerMeter, 0), 0);
        EXPECT_EQ(container->GetDevice().GetDac(1) != -1, c.detector1Configured);
    }
}

TEST_F(OpticalPowerMeterStartTest, ZeroSetRefusesTheLossTestMenu)
{
    // Menu 11 is the loss test. Function 3 asks for the zero set directly, and there it answers
    // the same code as a start in a menu without measurement.
    Menu(11);
    EXPECT_EQ(Run(kAreaPowerMeter, 3), CPowerMeterOpticalPowerMeterAcqGram::kNoMeasurementHere);
    EXPECT_FALSE(CPowerMeterController::IsMeasurementStarted());
}

// Function 31 takes a single reading. Which channel is measured comes from the power-meter data,
// and the hold flag decides whether anything is measured at all.
TEST_F(OpticalPowerMeterStartTest, AOneChannelReadingMeasuresTheChannelOfTheLastPmesWord)
{
    Menu(11);
    meter.SetChannelCount(3);
    // Channels count from 0, so 2 is the last of the three. It also differs from the 0 expected
    // before the hold and from the 1 sent as request value, so each wrong source would show.
    meter.SetCurrentChannel(2);
    meter.SetChannelWavelength(2, 1550);
    meter.SetHoldFlag(0);
    EXPECT_EQ(Run(kAreaPowerMeter, 31, 0), 0);
    EXPECT_EQ(Controller().GetOnceChannel(), 0); // nothing measured without the hold

    meter.SetHoldFlag(1);
    Run(kAreaPowerMeter, 31, 1); // the request's own value is not the channel
    EXPECT_EQ(Controller().GetOnceChannel(), 2);
    PowerMeterCondition started{};
    Controller().GetStartedCondition(started);
    // The channel's wavelength goes into the first slot of the condition, although the channel
    // itself is number 2.
    EXPECT_EQ(started.wavelength[0], 1550);
    EXPECT_EQ(started.autoRange, 1);
    EXPECT_EQ(started.modulation, 0);
}

// The condition is built directly from the settings here, without a start. Type 3 on detector 0
// puts 1550 in the first slot, and the second slot depends on the words of functions 60 and 61.
TEST_F(OpticalPowerMeterStartTest, APonDetectorMeasures1550AndTheDirectionsWavelength)
{
    ASSERT_TRUE(GetPowerMeterDetectorTable().SetDetectorType(0, 3));
    meter.SetSettingWavelength(0, 1310);
    struct Case {
        uint16_t ponMode;
        uint16_t direction;
        int32_t second;
    };
    // The second wavelength is 1490 only when both words are 1. With either of them at 0 it is
    // 1310, which is also the wavelength set for detector 0 above.
    for (const Case c : {Case{1, 1, 1490}, Case{1, 0, 1310}, Case{0, 1, 1310}}) {
        Run(kAreaPowerMeter, 60, c.ponMode);
        Run(kAreaPowerMeter, 61, c.direction);
        PowerMeterCondition condition{};
        PowerMeter().BuildMeasureCondition(condition);
        EXPECT_EQ(condition.wavelength[0], 1550);
        EXPECT_EQ(condition.wavelength[1], c.second);
    }
}

// ---- Menu, Notify and LightSource ----

TEST_F(OpticalPowerMeterTest, ThePowerMeterMenusStartTheMeterAndOthersStopIt)
{
    meter.SetModulePresent(1);
    CInstrumentStatus& status = GetInstrumentStatus();
    // Function 21 of the menu area selects the menu. Menu 5 has to raise the instrument status and
    // start the controller together, and menu 1 has to take both back, so the test checks the pair
    // after each request.
    ASSERT_EQ(Run(kAreaMenu, 21, 5), 0);
    EXPECT_TRUE(status.IsOpticalPowerMeterRunning());
    EXPECT_TRUE(CPowerMeterController::IsMeasurementStarted());
    ASSERT_EQ(Run(kAreaMenu, 21, 1), 0);
    EXPECT_FALSE(status.IsOpticalPowerMeterRunning());
    EXPECT_FALSE(CPowerMeterController::IsMeasurementStarted());
}

TEST_F(OpticalPowerMeterTest, Notification71WithoutAPowerMonitorGramIsZero)
{
    // The precondition is asserted first, because the 0 expected below is the answer for a
    // container that has no such gram.
    ASSERT_EQ(container->GetPowerMonitorGram(), nullptr);
    EXPECT_EQ(Run(kAreaNotify, 71, 1), 0);
}

TEST_F(OpticalPowerMeterTest, TheVisibleLightSwitchesThroughTheController)
{
    EXPECT_EQ(Run(kAreaLightSource, 6), 0);
    EXPECT_EQ(Run(kAreaLightSource, 7), 0);
    EXPECT_EQ(Run(kAreaCalibratePowerMeter, 8, 100), 0);
}

// ---- Calibration changes ----

TEST_F(OpticalPowerMeterTest, CalibrationChangesLeaveTheDataToTheManagerKind)
{
    // The marker goes to the range the detector is on, since that is the entry where the manager
    // kind stores function 105. There 70000 would replace the 5 by its limit, 65535.
    const uint16_t range = meter.GetDetectorRange(0);
    meter.SetCalibrationTableA(0, 5, range);
    EXPECT_EQ(Run(kAreaCalibratePowerMeter, 105, 70000, 0), 0);
    EXPECT_EQ(Run(kAreaCalibratePowerMeter, 107, 500, 0), 0);
    EXPECT_EQ(meter.GetCalibrationTableAAt(0, range), 5);
    // Function 0 is different: it sets the detector type, here type 3 for detector 1, in the
    // detector table that is reached through a global getter and not in the meter data.
    EXPECT_EQ(Run(kAreaCalibratePowerMeter, 0, 3, 1), 0);
    uint16_t type = 0;
    ASSERT_TRUE(GetPowerMeterDetectorTable().GetDetectorType(1, type));
    EXPECT_EQ(type, 3);
}

// ---- The head calibration write ----

// Each operation answers its scripted value; kPass moves every word asked
// (the commit: 0).
constexpr int32_t kPass = -100;

// The members are static because the writer structure takes plain function pointers, which carry
// no object. Both arrays use the same order: calibration 0, identification 1, visible light 2,
// commit 3.
struct RecordingHeadWriter {
    static inline std::array<int32_t, 4> answers{};
    static inline std::array<int32_t, 4> calls{};
    static int32_t Transfer(int32_t which, int32_t count)
    {
        ++calls[static_cast<size_t>(which)];
        // kPass lies apart from the -1 scripted for a failing commit, so a failure can be told
        // from a pass. For the commit the count is 0, so a pass answers 0.
        return answers[static_cast<size_t>(which)] != kPass ? answers[static_cast<size_t>(which)] : count;
    }
    static int32_t Calibration(int32_t, int32_t count, uint16_t*) { return Transfer(0, count); }
    static int32_t Identification(int32_t, int32_t count, uint16_t*) { return Transfer(1, count); }
    static int32_t VisibleLight(int32_t, int32_t count, uint16_t*) { return Transfer(2, count); }
    static int32_t Commit() { return Transfer(3, 0); }
};

constexpr OpmHeadMemoryWriter kRecordingHeadWriter{&RecordingHeadWriter::Calibration,
                                                   &RecordingHeadWriter::Identification,
                                                   &RecordingHeadWriter::VisibleLight, &RecordingHeadWriter::Commit};

TEST_F(OpticalPowerMeterTest, AShortTransferEndsTheWriteWith117)
{
    struct Case {
        std::array<int32_t, 4> answers;
        int32_t result;
        std::array<int32_t, 4> calls;
    };
    // Each row fails one step later than the row before. The write must stop at the first short
    // answer, so the later counters stay 0: an identification answer of 14 gives the calls 1, 1,
    // 0, 0. Only a complete run with a commit of 0 answers 118.
    const Case cases[] = {
        {{511, kPass, kPass, kPass}, 117, {1, 0, 0, 0}},
        {{kPass, 14, kPass, kPass}, 117, {1, 1, 0, 0}},
        {{kPass, kPass, 0, kPass}, 117, {1, 1, 1, 0}},
        {{kPass, kPass, kPass, -1}, 117, {1, 1, 1, 1}},
        {{kPass, kPass, kPass, kPass}, 118, {1, 1, 1, 1}},
    };
    SetOpmHeadMemoryWriter(&kRecordingHeadWriter);
    for (const Case& c : cases) {
        RecordingHeadWriter::answers = c.answers;
        // The counters outlive a case because they are static, so they start again from zero for
        // each row.
        RecordingHeadWriter::calls = {};
        EXPECT_EQ(Run(kAreaCalibratePowerMeter, 2), c.result);
        EXPECT_EQ(RecordingHeadWriter::calls, c.calls);
    }
    // The writer is set for the whole process and has to be taken out for the tests that follow.
    // The loop uses EXPECT, which does not leave the function on a failure, so this line is still
    // reached.
    SetOpmHeadMemoryWriter(nullptr);
}

TEST_F(OpticalPowerMeterTest, TheImagesCarryTheLimitedValuesAndTheByteSum)
{
    // A cast to a reference throws when the container holds another kind of gram, so a wrong kind
    // ends the test here instead of being used.
    auto& gram = dynamic_cast<CCalibrateOpticalPowerMeterAcqGram&>(*container->GetCalibratePowerMeterGram());
    GetPowerMeterDetectorTable().SetDetectorType(0, 0);
    CCalibrateOpticalPowerMeterAcqGram::CalibrationImage words{};
    gram.BuildCalibrationImage(words);
    EXPECT_EQ(words[410], 0);
    EXPECT_EQ(words[411], 0xFFFF);
    // The 100 fill words, and the correction table's two end points (800
    // and 1700 nm at 0), which every table keeps at least.
    EXPECT_EQ(words[108], 2);
    // Word 511 is the sum of the image's bytes, not of its words. A fill word adds 2 * 0xFF = 510,
    // so a hundred add 51000. The point count adds 2, 800 (0x0320) adds 35 and 1700 (0x06A4) adds
    // 170, which makes 51207.
    EXPECT_EQ(words[511], 51000 + 2 + (0x20 + 0x03) + (0xA4 + 0x06));

    meter.SetCalibrationTableB(0, 5000, 2);
    meter.SetDetectorCalibrationWord2(0, -150000);
    ASSERT_TRUE(meter.SetCorrectionPoint(0, 1310, -2));
    gram.BuildCalibrationImage(words);
    // Seven words belong to each range, starting at word 3, so range 2 begins at 17. The 5000 is
    // limited to 4095 on its way into the image.
    EXPECT_EQ(words[3 + 2 * 7], 4095);
    // The value is limited to -99999 first and then cut to its low 16 bits: -99999 + 2 * 65536 =
    // 31073.
    EXPECT_EQ(words[2], static_cast<uint16_t>(-99999 & 0xFFFF));
    EXPECT_EQ(words[108], 3);
    EXPECT_EQ(words[113], 1310);
    // The correction of -2 is kept in two's complement, which is 0xFFFE in 16 bits.
    EXPECT_EQ(words[114], 0xFFFE);

    meter.SetModuleModel(0, "KM6610");
    meter.SetModuleShortIdText(0, "FC");
    meter.SetModuleOptionFlag(1);
    CCalibrateOpticalPowerMeterAcqGram::IdentificationImage id{};
    gram.BuildIdentificationImage(id);
    // Text is packed two characters to a word with the first in the low byte, so character n of
    // the model is in word n / 2.
    EXPECT_EQ(id[0], 'K' | ('M' << 8));
    EXPECT_EQ(id[3], 0xFF00);         // byte 6 ends the model, byte 7 stays 0xFF
    EXPECT_EQ(id[4], 0xFFFF);         // bytes 8, 9 unused
    EXPECT_EQ(id[5], 'F' | ('C' << 8));
    EXPECT_EQ(id[6], 0xFF00);         // the connector's end, then 0xFF
    EXPECT_EQ(id[8], 0xFF00);         // an empty serial
    EXPECT_EQ(id[14], 1);
}

} // namespace
} // namespace opmgramtest
