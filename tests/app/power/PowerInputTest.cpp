/*
 * Checks how power readings are filtered, classified and stored. The first tests feed
 * PowerInputGroup directly, which holds a new value back until it has lasted several polls. The
 * fixture tests then set readings on a fake hardware object, let CPowerInput sample them and look
 * at the newest value of each group. Voltage takes a further step: five readings are reduced to
 * one, which goes into an averaging ring reached through the hardware object.
 */
#include "support/app/power/PowerTestSupport.h"

#include "app/power/PowerInput.h"
#include "app/power/PowerInputGroup.h"

#include <vector>

namespace {

using lumidoc::app::power::test::FakePowerHardware;

// A group stable at 0, fed the samples; which poll reported a change and
// what the stable value was after each.
struct GroupRun {
    // Poll numbers start at 1, while stable is indexed from 0, so poll 4 belongs to stable[3].
    std::vector<int> changedAt; // 1-based polls
    std::vector<int32_t> stable;
};

GroupRun FeedGroup(const std::vector<int32_t>& samples)
{
    PowerInputGroup group;
    group.ResetTo(0);
    // A group that was just reset counts as changed. This extra sample ends that state, so that
    // only the samples from the caller can be reported.
    group.Update(0); // no longer fresh
    GroupRun run;
    for (size_t i = 0; i < samples.size(); ++i) {
        group.Update(samples[i]);
        if (group.Changed()) {
            run.changedAt.push_back(static_cast<int>(i + 1));
        }
        run.stable.push_back(group.stable);
    }
    return run;
}

TEST(PowerInputGroupTest, NewValueIsReportedOnceAtTheFourthPollAndStableAtTheFifth)
{
    // The value 2 is reported at poll 4 while stable is still 0, and stable follows at poll 5.
    // From then on both agree and nothing more is reported.
    const GroupRun plug = FeedGroup({2, 2, 2, 2, 2, 2, 2});
    EXPECT_EQ(plug.changedAt, std::vector<int>{4});
    EXPECT_EQ(plug.stable, (std::vector<int32_t>{0, 0, 0, 0, 2, 2, 2}));
}

TEST(PowerInputGroupTest, ThreePollBlipIsNeverReported)
{
    // Three polls of 2 are one short of the four needed, so the return to 0 hides them completely.
    const GroupRun blip = FeedGroup({2, 2, 2, 0, 0, 0, 0, 0});
    EXPECT_TRUE(blip.changedAt.empty());
    EXPECT_EQ(blip.stable.back(), 0);
}

TEST(PowerInputGroupTest, FreshGroupIsChangedUntilItsFirstSample)
{
    PowerInputGroup group;
    group.ResetTo(3);
    EXPECT_TRUE(group.Changed());
    EXPECT_EQ(group.Newest(), 3);
    // One sample ends the fresh state. The newest value is already 1, but stable stays 3 until the
    // sample has lasted long enough.
    group.Update(1);
    EXPECT_EQ(group.stable, 3);
    EXPECT_FALSE(group.Changed());
    EXPECT_EQ(group.Newest(), 1);
}

class PowerInputTest : public ::testing::Test {
protected:
    // Declared before input_, which takes its address: members are built in this order and
    // destroyed in reverse. Each test gets its own pair, so no ring entries carry over.
    FakePowerHardware hardware_;
    CPowerInput input_{&hardware_};
};

TEST_F(PowerInputTest, VoltageDropsHighestAndLowestAndAveragesTheRestIntoTheRing)
{
    // 12000 and 9700 are dropped, and (9800 + 9900 + 9850) / 3 is 9850.
    hardware_.voltageQueue = {{9800, true}, {9900, true}, {12000, true}, {9850, true}, {9700, true}};
    EXPECT_EQ(input_.ReadBatteryVoltage(), 9850);
    const PowerAveragingRing& ring = hardware_.VoltageRing();
    EXPECT_EQ(ring.values[0], 9850);
    EXPECT_EQ(ring.valid[0], 1);
    EXPECT_EQ(ring.writeIndex, 1);

    // The ring's mean over its valid entries.
    hardware_.voltage = 10150;
    // The queue is used up, so the plain voltage of 10150 supplies the readings. The ring now
    // holds 9850 and 10150, whose mean is 10000.
    EXPECT_EQ(input_.ReadBatteryVoltage(), 10000);
}

TEST_F(PowerInputTest, VoltageLeavesOutInvalidReadingsAndSkipsAPollWithoutAny)
{
    // Equal readings: only the first counts as both highest and lowest.
    hardware_.voltageQueue = {{10000, true}, {10000, true}, {10000, true}, {10000, true}, {10000, true}};
    EXPECT_EQ(input_.ReadBatteryVoltage(), 10000);

    // Of the valid readings 11000, 11500 and 11200 the outer two are dropped, which leaves 11200
    // for the ring. The result is the mean with the earlier entry, 10600.
    hardware_.voltageQueue = {{1, false}, {11000, true}, {1, false}, {11500, true}, {11200, true}};
    EXPECT_EQ(input_.ReadBatteryVoltage(), (10000 + 11200) / 2);
    EXPECT_EQ(hardware_.VoltageRing().values[1], 11200);

    // Without a valid reading nothing is written to the ring: the index stays at 2 and the old
    // mean of 10600 is returned.
    hardware_.voltageValid = false;
    EXPECT_EQ(input_.ReadBatteryVoltage(), (10000 + 11200) / 2);
    EXPECT_EQ(hardware_.VoltageRing().writeIndex, 2);

    FakePowerHardware empty;
    empty.voltageValid = false;
    CPowerInput fresh(&empty);
    // An empty ring has no entry to average and gives 0.
    EXPECT_EQ(fresh.ReadBatteryVoltage(), 0);
}

TEST(PowerInputClassifyTest, VoltageLevelsStartAtTheirThresholds)
{
    // Each threshold belongs to the higher level: 10500 is level 3, 10499 is level 2.
    const std::pair<int32_t, int32_t> cases[] = {{10500, 3}, {10499, 2}, {10000, 2}, {9999, 1},
                                                 {9500, 1},  {9499, 0},  {0, 0}};
    for (const auto& [millivolts, level] : cases) {
        EXPECT_EQ(CPowerInput::ClassifyBatteryVoltage(millivolts), level) << millivolts;
    }
}

TEST_F(PowerInputTest, TemperatureClassesLieStrictlyBeyondTheLimits)
{
    // A value equal to a limit is still normal, so 800000 gives class 1 and 800001 class 2.
    const std::pair<int32_t, int32_t> cases[] = {
        {800000, 1}, {800001, 2}, {-150000, 1}, {-150001, 0}, {250000, 1}};
    for (const auto& [temperature, cpuClass] : cases) {
        hardware_.temperature = temperature;
        input_.Sample();
        EXPECT_EQ(input_.CpuTemperature().Newest(), cpuClass) << temperature;
        EXPECT_EQ(input_.Temperature(), temperature);
    }
    // A failed read keeps the last temperature.
    hardware_.temperatureValid = false;
    input_.Sample();
    EXPECT_EQ(input_.Temperature(), 250000);

    input_.SetHighTemperatureLimit(70.5);
    // Limits are stored times 10000 with the fraction cut towards zero: 70.5 becomes 705000, and
    // -0.00019 becomes -1.9 and then -1.
    input_.SetLowTemperatureLimit(-0.00019);
    EXPECT_EQ(input_.HighTemperatureLimit(), 705000);
    EXPECT_EQ(input_.LowTemperatureLimit(), -1);
}

struct OpticalCase {
    int high; // -1: no check registered
    int low;
    int32_t opticalClass;
};

bool OpticalTrue() { return true; }
bool OpticalFalse() { return false; }
// Turns a table number into a check routine: -1 gives none, 0 one that answers false, and other
// values one that answers true.
OpticalTempCheck OpticalCheckOf(int value)
{
    return value < 0 ? nullptr : value != 0 ? OpticalTrue : OpticalFalse;
}

TEST_F(PowerInputTest, OpticalClassLetsTheLowCheckWin)
{
    // With both checks true the class is 0, the same as for the low check alone. A missing check
    // counts like one that answers false.
    const OpticalCase cases[] = {{-1, -1, 1}, {1, 0, 2}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, -1, 2}};
    for (const OpticalCase& c : cases) {
        input_.SetOpticalTempHighCheck(OpticalCheckOf(c.high));
        input_.SetOpticalTempLowCheck(OpticalCheckOf(c.low));
        input_.Sample();
        EXPECT_EQ(input_.OpticalTemperature().Newest(), c.opticalClass) << c.high << " " << c.low;
    }
}

int32_t ClassifyAsSeven(int32_t)
{
    return 7;
}

TEST_F(PowerInputTest, SampleReadsEveryInput)
{
    // 9600 lies between 9500 and 9999, hence level 1 below.
    hardware_.voltage = 9600;
    hardware_.ac = kAcNormal;
    hardware_.raw = 42;
    input_.Sample();
    EXPECT_EQ(input_.BatteryVoltage(), 9600);
    EXPECT_EQ(input_.BatteryLevel().Newest(), 1);
    EXPECT_EQ(input_.AcAdapter().Newest(), kAcNormal);
    EXPECT_EQ(input_.RawReading().Newest(), 42);
    EXPECT_EQ(input_.BatteryKind().Newest(), 0);

    // A classifier's level outside 0 to 3 counts as unclassified.
    input_.SetBatteryLevelClassifier(ClassifyAsSeven);
    input_.Sample();
    EXPECT_EQ(input_.BatteryLevel().Newest(), kBatteryUnclassified);
}

TEST_F(PowerInputTest, PresenceNeedsTwoAndAHalfThousandWhileTheCheckIsOn)
{
    // The object starts out with the battery present, so the first failed check shows 0 now and 1
    // before.
    hardware_.presence = 2499;
    input_.CheckBatteryPresence();
    EXPECT_EQ(input_.BatteryPresent(), 0);
    EXPECT_EQ(input_.PreviousBatteryPresent(), 1);
    hardware_.presence = 2500;
    input_.CheckBatteryPresence();
    EXPECT_EQ(input_.BatteryPresent(), 1);
    EXPECT_EQ(input_.PreviousBatteryPresent(), 0);
    // With the check off the reading of 0 is ignored and the battery stays present.
    hardware_.presence = 0;
    input_.SetBatteryPresenceCheck(false);
    input_.CheckBatteryPresence();
    EXPECT_EQ(input_.BatteryPresent(), 1);
}

TEST_F(PowerInputTest, ResetInputsRestoresDefaultsAndMarksPresent)
{
    hardware_.presence = 0;
    hardware_.ac = kAcNormal;
    hardware_.voltage = 9000;
    // Reset takes its start values from the hardware, and the adapter group does not count as
    // changed afterwards.
    input_.Reset();
    EXPECT_EQ(input_.BatteryPresent(), 0);
    EXPECT_EQ(input_.AcAdapter().Newest(), kAcNormal);
    EXPECT_FALSE(input_.AcAdapter().Changed());

    // ResetInputs does not look at the hardware: the fake still reports an adapter, no battery and
    // 9000, yet the groups go to no adapter and level 3. They are fresh again, so each one checked
    // here counts as changed.
    EXPECT_TRUE(input_.ResetInputs());
    EXPECT_EQ(input_.BatteryPresent(), 1);
    EXPECT_EQ(input_.PreviousBatteryPresent(), 1);
    EXPECT_EQ(input_.AcAdapter().Newest(), kAcNone);
    EXPECT_EQ(input_.BatteryLevel().Newest(), 3);
    EXPECT_EQ(input_.CpuTemperature().Newest(), kTemperatureNormal);
    EXPECT_TRUE(input_.AcAdapter().Changed());
    EXPECT_TRUE(input_.BatteryLevel().Changed());
}

TEST(PowerInputWithoutHardwareTest, SampleDoesNothing)
{
    CPowerInput input(nullptr);
    input.Sample();
    input.CheckBatteryPresence();
    EXPECT_EQ(input.ReadBatteryVoltage(), 0);
    // Sample fed nothing into the group, so it is still fresh and holds its default level.
    EXPECT_TRUE(input.BatteryLevel().Changed());
    EXPECT_EQ(input.BatteryLevel().Newest(), 3);
}

} // namespace
