/*
 * Pins down what COtdrUnitSpec answers for unit types 1 to 13, from wavelengths, ranges, pulse
 * widths and attenuations to timing, light source, power monitor and default calibration. A test
 * installs a unit type and then asks with a wavelength code or an acquisition condition; most
 * look-ups return success and write their result through pointers. The installed type belongs to
 * the process, not to the object, so constructing another COtdrUnitSpec resets it for all. The
 * fixture therefore starts from type 1 and puts it back, and two flags feed the factory and
 * product mode queries.
 */
#include "measure/OtdrUnitCapabilities.h"

#include "measure/SystemManagerQuery.h"

#include "WavelengthCodes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace measure_test;

// Copies the first count entries alone; what lies behind them in the fixed array is not part of
// the answer.
std::vector<uint16_t> Codes(const WavelengthCodeList& list)
{
    return {list.codes.begin(), list.codes.begin() + list.count};
}

// The same cut at count for the lists of ranges, pulse widths, attenuations and modulations.
std::vector<uint16_t> Values(const SelectableList& list)
{
    return {list.values.begin(), list.values.begin() + list.count};
}

// Keeps the given order and any duplicates or zeros, which some tests pass on purpose. There is no
// bounds check, so the codes must fit the fixed array.
WavelengthCodeList ListOf(std::initializer_list<uint16_t> codes)
{
    WavelengthCodeList list;
    for (uint16_t code : codes) {
        list.codes[static_cast<size_t>(list.count++)] = code;
    }
    return list;
}

// At namespace scope so that the lambdas in SetUp can read them without a capture and tests can
// change them after the queries are installed.
bool factoryMode = false;
bool productFlag = false;

// Every test starts on unit type 1 without factory or product mode.
class OtdrUnitCapabilitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier test left set, for instance one that ended early while a mode was
        // on.
        factoryMode = productFlag = false;
        SetSystemManagerQuery([] { return factoryMode; }, [] { return productFlag; }, nullptr);
    }
    void TearDown() override
    {
        SetSystemManagerQuery(nullptr, nullptr, nullptr);
        COtdrUnitSpec restore; // installs unit type 1 again for the next test
    }

    // A refused type ends this helper but not the test, which would go on with the type installed
    // before.
    void Install(uint16_t type) { ASSERT_TRUE(unit.SetUnitType(type)) << type; }

    // GoogleTest builds a new fixture for each test, so this constructor installs type 1 before
    // SetUp runs.
    COtdrUnitSpec unit;
};

TEST_F(OtdrUnitCapabilitiesTest, InstalledTypeIsSharedAndOnlyKnownTypesAreAccepted)
{
    uint16_t type = 0;
    ASSERT_TRUE(unit.GetUnitType(&type));
    EXPECT_EQ(type, 1);
    Install(9);
    // Replaces the type 9 that was installed through the other object.
    COtdrUnitSpec other;
    other.GetUnitType(&type);
    EXPECT_EQ(type, 1); // construction installs type 1 for the whole process
    // Installed through one object and read through the other, which shows the sharing in the
    // opposite direction.
    Install(8);
    EXPECT_TRUE(other.GetUnitType(&type));
    EXPECT_EQ(type, 8);
    // Values on both sides of the valid range 1 to 13. A refusal must leave type 8 installed and
    // not fall back to type 1.
    for (uint16_t unknown : {0, 14, 0xFFFF}) {
        EXPECT_FALSE(unit.SetUnitType(unknown));
        unit.GetUnitType(&type);
        EXPECT_EQ(type, 8);
    }
}

TEST_F(OtdrUnitCapabilitiesTest, UnitColumns)
{
    struct Case {
        uint16_t type;
        uint16_t wavelength;
        int32_t c8;
        int32_t c9;
    };
    // Two types for each pattern of the last two columns, which are 1 and 0 or 0 and 1. Type 9
    // also shows that the defaults follow the unit: its wavelength is 850 nm, not 1310 nm.
    for (const Case& c : {Case{1, k1310, 1, 0}, Case{4, k1310, 0, 1}, Case{9, k850, 1, 0}, Case{11, k1310, 0, 1}}) {
        Install(c.type);
        uint16_t code = 0;
        int32_t value = 0;
        EXPECT_TRUE(unit.GetUnitColumn2(&code));
        EXPECT_EQ(code, c.wavelength);
        EXPECT_TRUE(unit.GetDefaultPowerMonitorWavelength(&code));
        EXPECT_EQ(code, c.wavelength);
        EXPECT_TRUE(unit.GetDefaultLightSourceWavelength(&code));
        EXPECT_EQ(code, c.wavelength);
        EXPECT_TRUE(unit.GetUnitColumn8(&value));
        EXPECT_EQ(value, 8);
        EXPECT_EQ(unit.GetUnitColumn14(), 1);
        EXPECT_TRUE(unit.GetUnitColumn16(&value));
        EXPECT_EQ(value, c.c8) << c.type;
        EXPECT_TRUE(unit.GetUnitColumn18(&value));
        EXPECT_EQ(value, c.c9) << c.type;
    }
}

TEST_F(OtdrUnitCapabilitiesTest, WavelengthListsFollowTheUnitsOrder)
{
    struct Case {
        uint16_t type;
        std::vector<uint16_t> all;
        std::vector<uint16_t> mainPort;
    };
    // Types 7 and 12 have a wavelength that port 1 does not serve, 1650 nm and 1240 nm. Type 12
    // also shows that the order is the unit's own and not ascending, since 1240 nm comes last.
    const Case cases[] = {
        {1, {k1310, k1550}, {k1310, k1550}},
        {8, {k1310, k1490, k1550, k1625}, {k1310, k1490, k1550, k1625}},
        {7, {k1310, k1550, k1650}, {k1310, k1550}},
        {9, {k850, k1300}, {k850, k1300}},
        {12, {k1310, k1550, k1625, k1240}, {k1310, k1550, k1625}},
    };
    for (const Case& c : cases) {
        Install(c.type);
        WavelengthCodeList list;
        ASSERT_TRUE(unit.GetSelectableWavelengths(&list));
        EXPECT_EQ(Codes(list), c.all) << c.type;
        ASSERT_TRUE(unit.GetWavelengthsOfPort(1, &list));
        EXPECT_EQ(Codes(list), c.mainPort) << c.type;
    }
    // Relies on type 12 still being installed from the last row of the table; a row added after it
    // would change what port 0 returns.
    WavelengthCodeList second;
    ASSERT_TRUE(unit.GetWavelengthsOfPort(0, &second));
    EXPECT_EQ(Codes(second), std::vector<uint16_t>{k1240});
}

TEST_F(OtdrUnitCapabilitiesTest, WavelengthRecordFields)
{
    Install(12);
    // The port starts at 7 because 0 is the expected answer, so a look-up that wrote nothing would
    // be noticed.
    int32_t laser = 0, auxiliary = 0, route = 0, path = 0, port = 7, kind = 0, a = 0, b = 0;
    uint16_t apd = 0;
    ASSERT_TRUE(unit.GetWavelengthHardware(k1240, &laser, &auxiliary, &apd, &route, &path));
    EXPECT_EQ(std::vector<int32_t>({laser, auxiliary, apd, route, path}), std::vector<int32_t>({6, -1, 1, 2, 1}));
    EXPECT_TRUE(unit.GetWavelengthGroup(k1240, &port));
    EXPECT_EQ(port, 0);
    EXPECT_TRUE(unit.GetLaserKind(k1625, &kind));
    EXPECT_EQ(kind, 10);
    // The flag is the return value itself, so a cleared flag and a wavelength that the unit lacks
    // both read as 0.
    EXPECT_EQ(unit.GetWavelengthFlag(k1625, 1), 1);
    EXPECT_EQ(unit.GetWavelengthFlag(k1625, 0), 0);
    EXPECT_EQ(unit.GetWavelengthFlag(k1310, 1), 0);
    EXPECT_EQ(unit.GetWavelengthFlag(k850, 1), 0); // not fitted
    Install(6);
    EXPECT_TRUE(unit.GetWavelengthSwitchFlags(k1310, &a, &b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// The outputs start with marker values and are shared by many calls, so one stray write anywhere
// in the sequence is caught by the checks at the end. Callers may thus preset a default and keep
// it when a look-up fails.
TEST_F(OtdrUnitCapabilitiesTest, FailingLookUpsLeaveTheirOutputsAlone)
{
    Install(1);
    int32_t value = -7, second = -7;
    uint16_t word = 0x7777;
    bool flag = true;
    SelectableList list;
    list.count = 3;
    const ReceiverProfileRecord* record = nullptr;
    const PowerMonitorRangeRecord* range = nullptr;
    std::array<int32_t, 3> info{-7, -7, -7};
    // Unit type 1 has 1310 and 1550 nm, so 1625 nm makes every look-up with this condition fail,
    // whatever its other fields hold.
    const AcquisitionCondition missing{k1625, 100, 100, 10, 0};
    EXPECT_FALSE(unit.GetWavelengthGroup(k1625, &value));
    EXPECT_FALSE(unit.GetLaserKind(k1625, &value));
    EXPECT_FALSE(unit.GetSelectableDistanceRanges(missing, &list));
    EXPECT_FALSE(unit.GetSelectablePulseWidths(missing, &list));
    EXPECT_FALSE(unit.GetSelectableAttenuations(missing, &list));
    // One wavelength that the unit lacks is enough to refuse the whole list, even though 1310 nm
    // alone would succeed.
    EXPECT_FALSE(unit.GetCommonDistanceRanges(ListOf({k1310, k1625}), &list));
    EXPECT_FALSE(unit.GetRangeDefaultValue(missing, &word));
    EXPECT_FALSE(unit.GetPulseWidthAttribute(missing, &word));
    EXPECT_FALSE(unit.GetPresetValue1(k1625, 100, 2, &word));
    EXPECT_FALSE(unit.GetCalibrationTableEntry(k1625, 100, 0, 0, &value, &second));
    EXPECT_FALSE(unit.FindReceiverProfile(k1310, 100, 12345, 0, &record));
    EXPECT_FALSE(unit.GetAveragePointCount(7, &value));
    EXPECT_FALSE(unit.GetSamplingMultiplier(3, &value));
    EXPECT_FALSE(unit.GetSamplingFactor(100, 0x4000, &value));
    EXPECT_FALSE(unit.GetAutoRangeStepSpan(k1625, 0, {}, &word, &word, &flag));
    EXPECT_FALSE(unit.GetLightSourceLevel(k1625, &value, &second));
    EXPECT_FALSE(unit.GetPowerMonitorDetector(k850, &value, &second));
    EXPECT_FALSE(unit.GetPowerMonitorRangeRecord(5, k1310, &range, &value));
    EXPECT_FALSE(unit.GetPowerMonitorDetectorInfo(k850, &info));
    // A zero code makes the list invalid; it is neither skipped nor taken as the end.
    EXPECT_FALSE(unit.SelectPreferredWavelength(ListOf({k1310, 0}), &word));
    EXPECT_EQ(value, -7);
    EXPECT_EQ(second, -7);
    EXPECT_EQ(word, 0x7777);
    EXPECT_TRUE(flag);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(range, nullptr);
    EXPECT_EQ(info[0], -7);
}

TEST_F(OtdrUnitCapabilitiesTest, DistanceRangesOfTheLaserKind)
{
    SelectableList list;
    // The wavelength alone decides here. The other fields of the condition are left out and so are
    // zero.
    ASSERT_TRUE(unit.GetSelectableDistanceRanges({k1310}, &list));
    EXPECT_EQ(Values(list),
              (std::vector<uint16_t>{1, 2, 5, 10, 20, 50, 100, 200, 300, 500, 1000, 2000, 3000, 4000, 5120}));
    Install(9);
    ASSERT_TRUE(unit.GetSelectableDistanceRanges({k850}, &list));
    EXPECT_EQ(Values(list), (std::vector<uint16_t>{1, 2, 5, 10, 20, 50, 100, 200, 300, 500, 1000}));
    uint16_t pulseWidth = 0;
    // The default pulse width belongs to a pair of wavelength and range, here 1300 nm with range
    // 1000.
    ASSERT_TRUE(unit.GetRangeDefaultValue({k1300, 1000}, &pulseWidth));
    EXPECT_EQ(pulseWidth, 1000);
}

TEST_F(OtdrUnitCapabilitiesTest, PulseWidthsOfTheRangeAndTheFullListInFactoryOrProductMode)
{
    SelectableList list;
    // The offered widths depend on the range: 200 stops at 2000, while 5120 goes on to 20000 but
    // has no 3, 10, 20 or 30.
    ASSERT_TRUE(unit.GetSelectablePulseWidths({k1310, 200}, &list));
    EXPECT_EQ(Values(list), (std::vector<uint16_t>{1, 3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000}));
    ASSERT_TRUE(unit.GetSelectablePulseWidths({k1310, 5120}, &list));
    EXPECT_EQ(Values(list), (std::vector<uint16_t>{1, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000}));
    ASSERT_TRUE(unit.GetSelectablePulseWidths({k1310, 1}, &list));
    EXPECT_EQ(Values(list), std::vector<uint16_t>{1});
    // 400 is not an offered range, and the look-up fails instead of using the nearest one.
    EXPECT_FALSE(unit.GetSelectablePulseWidths({k1310, 400}, &list));

    const std::vector<uint16_t> full{1, 3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000};
    // Either mode is enough on its own. Each flag is cleared again before the next one is tried,
    // so the two are tested separately.
    for (bool* mode : {&factoryMode, &productFlag}) {
        *mode = true;
        for (uint16_t range : {2, 200, 5120}) {
            ASSERT_TRUE(unit.GetSelectablePulseWidths({k1310, range}, &list));
            EXPECT_EQ(Values(list), full) << range;
        }
        *mode = false;
    }
}

TEST_F(OtdrUnitCapabilitiesTest, AttenuationsRunFromZeroToTheEntrysMaximum)
{
    SelectableList list;
    // After the entries 1 and 10 the list goes up in steps of 2500 to the maximum. A maximum of
    // 15000 gives six steps and so eight entries.
    ASSERT_TRUE(unit.GetSelectableAttenuations({k1310, 100, 10, 0, 0}, &list));
    EXPECT_EQ(Values(list), (std::vector<uint16_t>{1, 10, 2500, 5000, 7500, 10000, 12500, 15000}));
    ASSERT_TRUE(unit.GetSelectableAttenuations({k1310, 100, 30, 0, 1}, &list)); // entry 1: 20000
    // 20000 / 2500 = 8 steps, plus the two leading entries, makes 10.
    EXPECT_EQ(list.count, 10);
    // Pulse width 1 offers the single entry 1, so there are no steps to choose from.
    ASSERT_TRUE(unit.GetSelectableAttenuations({k1310, 100, 1, 0, 1}, &list));
    EXPECT_EQ(Values(list), std::vector<uint16_t>{1});
    Install(4); // 1550 nm is laser kind 8: 35000 at 10000 ns
    ASSERT_TRUE(unit.GetSelectableAttenuations({k1550, 5120, 10000, 0, 0}, &list));
    // 35000 / 2500 = 14 steps plus two leading entries, so the maximum sits at index 15.
    EXPECT_EQ(list.count, 16);
    EXPECT_EQ(list.values[15], 35000);
    Install(9); // the multimode kinds have no entry 1
    EXPECT_TRUE(unit.GetSelectableAttenuations({k850, 100, 100, 0, 0}, &list));
    EXPECT_FALSE(unit.GetSelectableAttenuations({k850, 100, 100, 0, 1}, &list));
    EXPECT_FALSE(unit.GetSelectableAttenuations({k850, 100, 2000, 0, 0}, &list));
    uint16_t attenuation = 0;
    Install(1);
    // The range is 0 because this look-up does not need one; wavelength, pulse width and entry
    // select the value. The same width and entry give 7500 at 1310 nm but 5000 at 1550 nm.
    ASSERT_TRUE(unit.GetPulseWidthAttribute({k1310, 0, 1000, 0, 1}, &attenuation));
    EXPECT_EQ(attenuation, 7500);
    ASSERT_TRUE(unit.GetPulseWidthAttribute({k1550, 0, 1000, 0, 1}, &attenuation)); // kind 5
    EXPECT_EQ(attenuation, 5000);
}

TEST_F(OtdrUnitCapabilitiesTest, CorrectionKeepsWhatTheUnitOffers)
{
    struct Case {
        AcquisitionCondition in;
        std::array<uint16_t, 4> out;
    };
    // The fields are checked in order: wavelength, range, pulse width, attenuation. A value that
    // is not offered becomes 0 and so do the fields after it: range 400 also clears width and
    // attenuation. Where the list has just the entry 1, the result is 1 instead: range 1 turns
    // width 3 into 1, and width 1 turns attenuation 2500 into 1. Attenuation 22500 passes with
    // entry 1 but not with entry 0.
    const Case cases[] = {
        {{k1310, 5120, 20000, 27500, 0}, {k1310, 5120, 20000, 27500}},
        {{k1310, 5120, 20000, 30000, 0}, {k1310, 5120, 20000, 0}},
        {{k1310, 1, 3, 10, 0}, {k1310, 1, 1, 1}},
        {{k1310, 200, 1, 2500, 0}, {k1310, 200, 1, 1}},
        {{k1310, 200, 100, 1, 0}, {k1310, 200, 100, 1}},
        {{k1310, 200, 100, 22500, 1}, {k1310, 200, 100, 22500}},
        {{k1310, 200, 100, 22500, 0}, {k1310, 200, 100, 0}},
        {{k1310, 200, 5000, 10, 0}, {k1310, 200, 0, 0}},
        {{k1310, 400, 100, 10, 0}, {k1310, 0, 0, 0}},
        {{k1490, 100, 100, 10, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The nines show that all four corrected fields are written, even when the result is 0.
        AcquisitionCondition out{9, 9, 9, 9, 7};
        unit.CorrectAcquisitionCondition(c.in, out);
        EXPECT_EQ((std::array<uint16_t, 4>{out.wavelength, out.range, out.pulseWidth, out.attenuation}), c.out)
            << c.in.wavelength << " " << c.in.range << " " << c.in.pulseWidth << " " << c.in.attenuation;
        // The entry selector of the input picks the table entry, but the one in the output stays
        // as the caller set it.
        EXPECT_EQ(out.entrySelector, 7);
    }
}

TEST_F(OtdrUnitCapabilitiesTest, CommonListsKeepTheFirstWavelengthsOrder)
{
    Install(5); // 1310, 1550, 1625 nm: laser kinds 2, 6, 10
    SelectableList list;
    ASSERT_TRUE(unit.GetCommonDistanceRanges(ListOf({k1310, k1550, k1625}), &list));
    EXPECT_EQ(list.count, 15);
    // The condition carries range 300 and no wavelength, since the wavelengths come from the list.
    // A width stays if both wavelengths offer it.
    ASSERT_TRUE(unit.GetCommonPulseWidths(ListOf({k1625, k1310}), {0, 300}, &list));
    EXPECT_EQ(Values(list), (std::vector<uint16_t>{1, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000}));
    // Maxima at 10000 ns: 30000 (kinds 2 and 6) and 27500 (kind 10).
    ASSERT_TRUE(unit.GetCommonAttenuations(ListOf({k1310, k1550, k1625}), {0, 5120, 10000, 0, 0}, &list));
    // The smallest maximum limits the common list: 27500 / 2500 = 11 steps plus the entries 1 and
    // 10 makes 13.
    EXPECT_EQ(list.count, 13);
    EXPECT_EQ(list.values[12], 27500);
    // An empty list has no first wavelength to start from, so it is refused and the earlier 13
    // entries stay.
    EXPECT_FALSE(unit.GetCommonDistanceRanges(WavelengthCodeList{}, &list));
    EXPECT_EQ(list.count, 13);
}

TEST_F(OtdrUnitCapabilitiesTest, PresetsByDistanceAndKey)
{
    uint16_t value = 0;
    // Thresholds include their own value: 250000 still belongs to its row, and one more moves on
    // to the next row.
    ASSERT_TRUE(unit.GetPresetValue1(k1310, 250000, 128, &value));
    EXPECT_EQ(value, 20);
    ASSERT_TRUE(unit.GetPresetValue1(k1310, 250001, 2, &value)); // the next threshold
    EXPECT_EQ(value, 100);
    ASSERT_TRUE(unit.GetPresetValue2(k1310, 10000000, 32, &value));
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(unit.GetPresetValue3(k1310, 10000000, 16, &value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(unit.GetPresetValue1(k1310, 50000000, 64, &value));
    EXPECT_EQ(value, 5000);
    value = 0;
    // Beyond the highest threshold the look-up fails and does not fall back to the last row;
    // 50000000 was still accepted above.
    EXPECT_FALSE(unit.GetPresetValue1(k1310, 60000000, 2, &value));
    // The key must be one that the table has; 3 is refused, not rounded to 2.
    EXPECT_FALSE(unit.GetPresetValue1(k1310, 100, 3, &value));
    EXPECT_EQ(value, 0);
    Install(6); // 1310 nm is laser kind 3, 1625 nm laser kind 11 (thresholds up to 25000000)
    ASSERT_TRUE(unit.GetPresetValue1(k1310, 50000000, 64, &value));
    EXPECT_EQ(value, 2000);
    ASSERT_TRUE(unit.GetPresetValue1(k1625, 10000000, 64, &value));
    EXPECT_EQ(value, 500);
    // The top threshold depends on the laser kind: one above 25000000 fails here, while 1310 nm on
    // the same unit accepts 50000000.
    EXPECT_FALSE(unit.GetPresetValue1(k1625, 25000001, 64, &value));
}

TEST_F(OtdrUnitCapabilitiesTest, PreferredWavelength)
{
    uint16_t code = 0;
    // The list need not match the unit: type 1 is installed, yet 1625, 850 and 1240 nm are
    // accepted. In all three lists the expected code is both the longest wavelength and the last
    // entry, so a new case should separate the two.
    ASSERT_TRUE(unit.SelectPreferredWavelength(ListOf({k1310, k1625}), &code));
    EXPECT_EQ(code, k1625);
    ASSERT_TRUE(unit.SelectPreferredWavelength(ListOf({k850, k1300}), &code));
    EXPECT_EQ(code, k1300);
    ASSERT_TRUE(unit.SelectPreferredWavelength(ListOf({k1240, k1490, k1650}), &code));
    EXPECT_EQ(code, k1650);
    code = 0;
    EXPECT_FALSE(unit.SelectPreferredWavelength(ListOf({k1310, 0}), &code));
    EXPECT_FALSE(unit.SelectPreferredWavelength(WavelengthCodeList{}, &code));
    EXPECT_EQ(code, 0);
    int32_t level = 0;
    // Takes the wavelength in nanometres, not a wavelength code as the calls above do. The close
    // values 1300 and 1310 give very different levels.
    EXPECT_TRUE(unit.GetReferenceLevel(1300, &level));
    EXPECT_EQ(level, -20000);
    EXPECT_TRUE(unit.GetReferenceLevel(1310, &level));
    EXPECT_EQ(level, -3000);
}

TEST_F(OtdrUnitCapabilitiesTest, CalibrationParameters)
{
    int32_t first = 0, level = 0, threshold = 0;
    // 10 ns entry 0 on kind 1: calibration key 1, three columns.
    for (int32_t column = 0; column < 3; ++column) {
        ASSERT_TRUE(unit.GetCalibrationTableEntry(k1310, 10, column, 0, &first, &level)) << column;
        EXPECT_EQ(first, 1024);
    }
    // The value left by the last pass of the loop, so it belongs to column 2.
    EXPECT_EQ(level, 23000);
    EXPECT_TRUE(unit.GetCalibrationColumnA(k1310, 10, 1, 0, &threshold));
    EXPECT_EQ(threshold, 7500);
    // Column 3 is a valid index that this key leaves empty, while 7 and -1 lie outside the seven
    // columns 0 to 6. All three fail alike.
    EXPECT_FALSE(unit.GetCalibrationTableEntry(k1310, 10, 3, 0, &first, &level));
    EXPECT_FALSE(unit.GetCalibrationTableEntry(k1310, 10, 7, 0, &first, &level));
    EXPECT_FALSE(unit.GetCalibrationTableEntry(k1310, 10, -1, 0, &first, &level));
    EXPECT_TRUE(unit.HasThirdCalibrationColumn(k1310, 10, 1, 0));
    EXPECT_FALSE(unit.HasThirdCalibrationColumn(k1310, 10, 2, 0));
    // The limit depends on the wavelength and not on the installed unit; type 1 has neither 850
    // nor 1300 nm.
    EXPECT_EQ(unit.GetTypeLimit(k850), 500);
    EXPECT_EQ(unit.GetTypeLimit(k1300), 200);
    EXPECT_EQ(unit.GetTypeLimit(k1310), 100);

    // A written column (even one that was missing) reads back until rewritten.
    ASSERT_TRUE(unit.SetCalibrationColumnC(k1310, 10, 0, 0, 111));
    ASSERT_TRUE(unit.GetCalibrationTableEntry(k1310, 10, 0, 0, &first, &level));
    EXPECT_EQ(level, 111);
    ASSERT_TRUE(unit.SetCalibrationColumnC(k1310, 10, 0, 0, 0));
    // Fills an empty column by writing all three of its values through member function pointers,
    // after which it can be read.
    for (auto set : {&COtdrUnitSpec::SetCalibrationColumnA, &COtdrUnitSpec::SetCalibrationColumnB,
                     &COtdrUnitSpec::SetCalibrationColumnC}) {
        ASSERT_TRUE((unit.*set)(k1310, 10, 6, 0, 5));
    }
    EXPECT_TRUE(unit.GetCalibrationColumnA(k1310, 10, 6, 0, &threshold));
    // A value of -1 marks an entry as missing, so writing it to all three values takes the column
    // away again.
    for (auto set : {&COtdrUnitSpec::SetCalibrationColumnA, &COtdrUnitSpec::SetCalibrationColumnB,
                     &COtdrUnitSpec::SetCalibrationColumnC}) {
        ASSERT_TRUE((unit.*set)(k1310, 10, 6, 0, -1));
    }
    EXPECT_FALSE(unit.GetCalibrationColumnA(k1310, 10, 6, 0, &threshold));
    // Writing has the same limits as reading: the column index must be at most 6 and the
    // wavelength must be fitted.
    EXPECT_FALSE(unit.SetCalibrationColumnA(k1310, 10, 7, 0, 5));
    EXPECT_FALSE(unit.SetCalibrationColumnA(k1625, 10, 0, 0, 5));
}

TEST_F(OtdrUnitCapabilitiesTest, ReceiverProfileOfAnAttenuation)
{
    const ReceiverProfileRecord* record = nullptr;
    ASSERT_TRUE(unit.FindReceiverProfile(k1310, 3, 10, 0, &record)); // profile 1
    const int32_t head[22] = {10, 1, 1, 1, 4, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // The words are compared as one vector, so a failure prints the whole record and not just the
    // first difference.
    EXPECT_EQ(std::vector<int32_t>(record->words, record->words + 22), std::vector<int32_t>(head, head + 22));
    EXPECT_DOUBLE_EQ(record->factor, 0.0169);
    EXPECT_EQ(std::vector<int32_t>(record->tailWords, record->tailWords + 6),
              (std::vector<int32_t>{0, 0, 0, 0, 1, 0}));
    int32_t word20 = 7;
    // The same wavelength with a wide pulse and a high attenuation leads to another profile, whose
    // word 20 is 990 where profile 1 has 0.
    ASSERT_TRUE(unit.GetReceiverProfileWord20(k1310, 10000, 27500, 0, &word20)); // profile 7
    EXPECT_EQ(word20, 990);
    // 2000 lies between the steps 10 and 2500. The look-up wants an exact step and does not round.
    EXPECT_FALSE(unit.FindReceiverProfile(k1310, 3, 2000, 0, &record)); // not an attenuation step
}

// Every condition the unit offers reaches a receiver record within the
// controller's word ranges and a calibration row with its first column.
TEST_F(OtdrUnitCapabilitiesTest, EveryOfferedConditionHasItsProfileAndCalibration)
{
    // Without factory mode range 200 would end at pulse width 2000, and the wider pulses would go
    // unchecked.
    factoryMode = true; // every pulse width at every range
    for (uint16_t type = 1; type <= 13; ++type) {
        Install(type);
        WavelengthCodeList wavelengths;
        ASSERT_TRUE(unit.GetSelectableWavelengths(&wavelengths));
        for (int32_t w = 0; w < wavelengths.count; ++w) {
            const uint16_t code = wavelengths.codes[static_cast<size_t>(w)];
            SelectableList widths;
            ASSERT_TRUE(unit.GetSelectablePulseWidths({code, 200}, &widths));
            // Starts at 1 to pass over the leading entry, pulse width 1, which has no attenuation
            // steps.
            for (int32_t p = 1; p < widths.count; ++p) {
                for (uint16_t entry : {0, 1}) {
                    AcquisitionCondition c{code, 200, widths.values[static_cast<size_t>(p)], 0, entry};
                    SelectableList attenuations;
                    if (!unit.GetSelectableAttenuations(c, &attenuations)) {
                        continue; // no entry 1, or a width the kind does not have
                    }
                    int32_t first = 0, level = 0;
                    EXPECT_TRUE(unit.GetCalibrationTableEntry(code, c.pulseWidth, 0, entry, &first, &level))
                        << type << " " << code << " " << c.pulseWidth;
                    // Likewise passes over the leading attenuation entry 1, so the first one
                    // looked up is 10.
                    for (int32_t a = 1; a < attenuations.count; ++a) {
                        const uint16_t attenuation = attenuations.values[static_cast<size_t>(a)];
                        const ReceiverProfileRecord* r = nullptr;
                        // Must be ASSERT, because the record is read right after and would still
                        // be null on failure. The streamed values name the condition that has no
                        // profile.
                        ASSERT_TRUE(unit.FindReceiverProfile(code, c.pulseWidth, attenuation, entry, &r))
                            << type << " " << code << " " << c.pulseWidth << " " << attenuation;
                        const int32_t* v = r->words;
                        EXPECT_TRUE(v[1] >= 1 && v[1] <= 12 && v[2] >= 1 && v[2] <= 12);
                        EXPECT_TRUE(v[3] == 1 || v[3] == 2);
                        // Words 4 to 6 go together: either all three are -1 or all three are
                        // within their ranges. A mixture fails.
                        EXPECT_TRUE((v[4] == -1 && v[5] == -1 && v[6] == -1) ||
                                    (v[4] >= 4 && v[4] <= 15 && v[5] >= 4 && v[5] <= 15 && (v[6] == 1 || v[6] == 2)));
                        EXPECT_TRUE(v[8] >= 1 && v[8] <= 10 && v[18] == 1);
                        EXPECT_TRUE(v[20] == -260 || v[20] == 0 || v[20] == 250 || v[20] == 500 || v[20] == 990);
                        EXPECT_TRUE(r->factor >= 0 && r->factor <= 0.533);
                    }
                }
            }
        }
    }
}

TEST_F(OtdrUnitCapabilitiesTest, ShotCountAndMeasurementTime)
{
    int32_t count = 0;
    // The time budget is divided by the time of one shot and the quotient goes down to a power of
    // two: 1192 becomes 1024, and below 360 becomes 256 and 57 becomes 32.
    ASSERT_TRUE(unit.ComputeShotCount(5, 2, 1, &count)); // 3e9 / 2516480 = 1192
    EXPECT_EQ(count, 1024);
    count = -1;
    // Mode 0 has no shot count; the call fails and the output keeps its -1.
    EXPECT_FALSE(unit.ComputeShotCount(5, 2, 0, &count));
    EXPECT_EQ(count, -1);
    ASSERT_TRUE(unit.ComputeShotCount(5, 2, 2, &count)); // real-time points: 4e8 / 1108480 = 360
    EXPECT_EQ(count, 256);
    ASSERT_TRUE(unit.ComputeShotCount(5120, 20, 1, &count)); // 3e9 / 52513280 = 57
    EXPECT_EQ(count, 32);
    ASSERT_TRUE(unit.ComputeShotCount(2, 3200, 1, &count)); // 3e9 / 108800 = 27573
    // 27573 would give 16384 as a power of two, but 4096 is the upper limit.
    EXPECT_EQ(count, 4096);
    // A set measure time replaces the budget of the mode, 10 giving 10e6. The divisor is 2516480
    // even in mode 2, and the quotient is cut to a whole number but not to a power of two, so 3
    // stays 3.
    unit.SetMeasureTime(10); // 10e6 / 2516480 = 3
    ASSERT_TRUE(unit.ComputeShotCount(5, 2, 2, &count));
    EXPECT_EQ(count, 3);
    unit.SetMeasureTime(2000000); // 2e12 / 2516480: limited
    ASSERT_TRUE(unit.ComputeShotCount(5, 2, 2, &count));
    // The quotient of about 794761 shows that the limit of 4096 also holds for a set measure time.
    EXPECT_EQ(count, 4096);
    // Zero switches the fixed time off again, before the estimates below.
    unit.SetMeasureTime(0);

    // 10240 real-time points x 100 x 1024 shots = 1.05e9.
    EXPECT_EQ(unit.EstimateMeasurementTime(k1310, 5, 10, 2, 1, 0), 1);
    // Other modes: a quarter of the shots (256) raised to 1024, plus 1024 for
    // each further column of calibration key 1: 3072 shots, 3.1e9.
    EXPECT_EQ(unit.EstimateMeasurementTime(k1310, 5, 10, 2, 0, 0), 3);
    // The largest values stay within 64-bit arithmetic: 5190450 x 100 x ...
    EXPECT_GT(unit.EstimateMeasurementTime(k1310, 5120, 10000, 2, 0, 0), 3000);
    // There is no separate status: an unknown sampling value or a wavelength that the unit lacks
    // gives 0, which callers must treat as no estimate.
    EXPECT_EQ(unit.EstimateMeasurementTime(k1310, 5, 10, 3, 1, 0), 0);
    EXPECT_EQ(unit.EstimateMeasurementTime(k1625, 5, 10, 2, 0, 0), 0);
}

TEST_F(OtdrUnitCapabilitiesTest, SamplingTables)
{
    // Starts at -1 because the first value expected in it is 0.
    int32_t value = 0, second = -1, third = 0;
    // Range 400 has a point count although the unit does not offer it for a measurement, so the
    // sampling tables cover more than the selectable ranges.
    ASSERT_TRUE(unit.GetAveragePointCount(400, &value));
    EXPECT_EQ(value, 421120);
    ASSERT_TRUE(unit.GetRealtimePointCount(5120, 2, &value));
    EXPECT_EQ(value, 5190450);
    // Real-time points exist for certain pairs of range and sampling value; range 1 and sampling
    // value 1 have none here.
    EXPECT_FALSE(unit.GetRealtimePointCount(1, 2, &value));
    EXPECT_FALSE(unit.GetRealtimePointCount(5, 1, &value));
    ASSERT_TRUE(unit.GetSamplingEntryLong(2, &second, &third));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1024);
    ASSERT_TRUE(unit.GetSamplingEntryShort(3200, &second, &third));
    EXPECT_EQ(third, 2048);
    ASSERT_TRUE(unit.GetSamplingFactor(5120, 20, &value));
    EXPECT_EQ(value, 205);
    ASSERT_TRUE(unit.GetSamplingFactor(2, 20, &value));
    EXPECT_EQ(value, 205);
    ASSERT_TRUE(unit.GetSamplingMultiplier(50, &value));
    EXPECT_EQ(value, 4);
}

TEST_F(OtdrUnitCapabilitiesTest, AutoRangeStepsAndTheLongAverageTable)
{
    int32_t key = 0;
    uint16_t a = 0, b = 0, c = 0, f = 0, g = 0, h = 0;
    int32_t d = 0, e = 0;
    bool hasNext = false;
    // Laser kind 1 has steps 0 to 2, so step 3 has no key.
    ASSERT_TRUE(unit.GetAutoRangeStepKey(k1310, 2, &key));
    EXPECT_EQ(key, 2);
    EXPECT_FALSE(unit.GetAutoRangeStepKey(k1310, 3, &key));
    // All fields are zero, which selects the normal steps.
    const AutoRangeTableState normal{};
    ASSERT_TRUE(unit.GetAutoRangeStepSpan(k1310, 0, normal, &g, &h, &hasNext));
    // The flag is widened to an integer so that all three outputs fit one comparison; the last 1
    // means that another step follows.
    EXPECT_EQ(std::vector<int>({g, h, hasNext}), std::vector<int>({2, 300, 1}));
    ASSERT_TRUE(unit.GetAutoRangeStepSpan(k1310, 2, normal, &g, &h, &hasNext));
    EXPECT_FALSE(hasNext);
    ASSERT_TRUE(unit.GetAutoRangeStepLimits(k1310, 0, normal, &b, &c));
    EXPECT_EQ(b, 200);
    ASSERT_TRUE(unit.GetAutoRangeStepTiming(k1310, 1, normal, &a, &d, &f, &e));
    EXPECT_EQ(std::vector<int32_t>({a, d, f, e}), std::vector<int32_t>({500, 256, 800, 6250}));

    // The last field selects the table: 16 still takes the long-average steps, 17 already takes
    // the next set. For step 1 the value d tells them apart, with 256 for normal, 1024 for long
    // and 2048 for many averages.
    const AutoRangeTableState longAverage{5, 1, 16};
    ASSERT_TRUE(unit.GetAutoRangeStepLimits(k1310, 0, longAverage, &b, &c));
    EXPECT_EQ(b, 1000);
    ASSERT_TRUE(unit.GetAutoRangeStepTiming(k1310, 1, longAverage, &a, &d, &f, &e));
    EXPECT_EQ(d, 1024);
    const AutoRangeTableState manyAverages{5, 1, 17}; // steps 0 and 1 take keys 15 and 16
    ASSERT_TRUE(unit.GetAutoRangeStepSpan(k1310, 0, manyAverages, &g, &h, &hasNext));
    EXPECT_EQ(h, 100);
    ASSERT_TRUE(unit.GetAutoRangeStepLimits(k1310, 1, manyAverages, &b, &c));
    EXPECT_EQ(b, 5000);
    ASSERT_TRUE(unit.GetAutoRangeStepTiming(k1310, 1, manyAverages, &a, &d, &f, &e));
    EXPECT_EQ(d, 2048);
    // With the middle field at 0 the last one has no effect: even 40 gives the normal 256.
    const AutoRangeTableState functionOff{5, 0, 40};
    ASSERT_TRUE(unit.GetAutoRangeStepTiming(k1310, 1, functionOff, &a, &d, &f, &e));
    EXPECT_EQ(d, 256);

    Install(9); // kind 14: keys 12 and 13, no third step
    ASSERT_TRUE(unit.GetAutoRangeStepSpan(k850, 1, normal, &g, &h, &hasNext));
    EXPECT_EQ(g, 50);
    EXPECT_FALSE(hasNext);
    EXPECT_FALSE(unit.GetAutoRangeStepLimits(k850, 2, normal, &b, &c));
    // Kind 15 keeps its own key 14 although this state moves laser kind 1 to keys 15 and 16; h is
    // 1000 here and 100 there.
    ASSERT_TRUE(unit.GetAutoRangeStepSpan(k1300, 0, manyAverages, &g, &h, &hasNext)); // kind 15: key 14
    EXPECT_EQ(h, 1000);
}

TEST_F(OtdrUnitCapabilitiesTest, FaultLocatorSteps)
{
    uint16_t b = 0, c = 0, g = 0, h = 0, a = 0, f = 0;
    int32_t d = 0, e = 0;
    // Starts as true so that the false expected from the last step must have been written.
    bool hasNext = true;
    // The five keys 0 to 4 agree on this limit at step 2. Key 5 and step 3 are the first values
    // outside and are refused below.
    for (uint16_t key = 0; key < 5; ++key) {
        ASSERT_TRUE(unit.GetFaultLocatorStepLimits(key, 2, &b, &c));
        EXPECT_EQ(b, 10000);
    }
    ASSERT_TRUE(unit.GetFaultLocatorStepSpan(0, 2, &g, &h, &hasNext));
    EXPECT_FALSE(hasNext);
    ASSERT_TRUE(unit.GetFaultLocatorStepTiming(3, 1, &a, &d, &f, &e));
    EXPECT_EQ(e, 6250);
    EXPECT_FALSE(unit.GetFaultLocatorStepLimits(5, 0, &b, &c));
    EXPECT_FALSE(unit.GetFaultLocatorStepLimits(0, 3, &b, &c));
}

TEST_F(OtdrUnitCapabilitiesTest, LightSource)
{
    WavelengthCodeList list;
    ASSERT_TRUE(unit.GetLightSourceWavelengths(&list));
    EXPECT_EQ(Codes(list), (std::vector<uint16_t>{k1310, k1550}));
    SelectableList modulations;
    ASSERT_TRUE(unit.GetLightSourceModulations(k1550, &modulations));
    EXPECT_EQ(Values(modulations), (std::vector<uint16_t>{0, 1, 2, 3}));
    // Starts at 9 because the expected default is 0, which is also the first modulation of the
    // list.
    uint16_t modulation = 9;
    ASSERT_TRUE(unit.GetDefaultModulation(k1550, &modulation));
    EXPECT_EQ(modulation, 0);
    int32_t level = 0, tolerance = 0;
    ASSERT_TRUE(unit.GetLightSourceLevel(k1310, &level, &tolerance));
    EXPECT_EQ(level, -3000);
    EXPECT_EQ(tolerance, 50);
    int32_t column = 0;
    ASSERT_TRUE(unit.GetLaserKindColumn1({k1310}, &column));
    EXPECT_EQ(column, 1);
    Install(9); // the multimode lasers have no modulation set
    ASSERT_TRUE(unit.GetLightSourceWavelengths(&list));
    // Having no light source is not an error for the list, which succeeds and is empty. Asking
    // about a single wavelength does fail.
    EXPECT_EQ(list.count, 0);
    EXPECT_FALSE(unit.GetLightSourceModulations(k850, &modulations));
    EXPECT_FALSE(unit.GetDefaultModulation(k850, &modulation));
}

TEST_F(OtdrUnitCapabilitiesTest, PowerMonitor)
{
    WavelengthCodeList list;
    ASSERT_TRUE(unit.GetPowerMonitorWavelengths(&list));
    // The power monitor covers more than the laser: type 1 measures at two wavelengths but
    // monitors five.
    EXPECT_EQ(Codes(list), (std::vector<uint16_t>{k1310, k1490, k1550, k1625, k1650}));
    int32_t kind = 0, index = 0;
    ASSERT_TRUE(unit.GetPowerMonitorDetector(k1490, &kind, &index));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(index, 1);
    Install(3);
    ASSERT_TRUE(unit.GetPowerMonitorApdIndex(k1550, &index));
    EXPECT_EQ(index, 0);
    int32_t value = 0, w4 = 0;
    ASSERT_TRUE(unit.GetPowerMonitorRangeLevel(k1550, 4, &value));
    EXPECT_EQ(value, -45500);
    ASSERT_TRUE(unit.GetPowerMonitorRangeLimits(k1550, 0, &value, &w4));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(w4, 550);
    ASSERT_TRUE(unit.GetPowerMonitorRangeValue2(k1550, 2, &value));
    EXPECT_EQ(value, 8192);
    ASSERT_TRUE(unit.GetPowerMonitorRangeValue5(k1550, 3, &value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(unit.GetPowerMonitorTopRange(k1550, &value));
    // The top range is the highest valid index, so ranges run from 0 to 4 and the request for
    // range 5 below fails.
    EXPECT_EQ(value, 4);
    std::array<int32_t, 3> info{};
    ASSERT_TRUE(unit.GetPowerMonitorDetectorInfo(k1550, &info));
    EXPECT_EQ(info, (std::array<int32_t, 3>{2, 4, 32768}));
    const PowerMonitorRangeRecord* record = nullptr;
    // Hands out a pointer to the record together with the detector index, so several fields can be
    // read after one look-up.
    ASSERT_TRUE(unit.GetPowerMonitorRangeRecord(3, k1550, &record, &index));
    EXPECT_DOUBLE_EQ(record->factor, 0.24505);
    EXPECT_EQ(record->limits[1], 700);
    EXPECT_FALSE(unit.GetPowerMonitorRangeLevel(k1550, 5, &value));
    Install(9);
    // As with the light source, a unit without a power monitor gives success and an empty list.
    ASSERT_TRUE(unit.GetPowerMonitorWavelengths(&list));
    EXPECT_EQ(list.count, 0);
}

TEST_F(OtdrUnitCapabilitiesTest, DefaultCalibrationOfUnitType1)
{
    const OtdrUnitDefaultCalibration* r = nullptr;
    ASSERT_TRUE(unit.GetUnitDefaultCalibration(&r));
    EXPECT_EQ(r->version, 0);
    EXPECT_EQ(r->offsetData[0], 2048);
    EXPECT_EQ(r->offsetData[1], 2048);
    // The record is ordered by position in the unit's wavelength list and not by wavelength code.
    // Type 1 has two wavelengths, so positions 2 and 3 are 0.
    EXPECT_EQ(std::vector<int32_t>(r->referenceDistance, r->referenceDistance + 4),
              (std::vector<int32_t>{4000, 4000, 0, 0}));
    const int32_t drives[6][2] = {{1700, 1650}, {1600, 1550}, {1500, 1500}, {1150, 1250}, {1000, 1000}, {1000, 1000}};
    for (int32_t d = 0; d < 15; ++d) {
        for (int32_t p = 0; p < 2; ++p) {
            // The first six drives have values and the other nine must be 0, so the table needs no
            // rows for them.
            EXPECT_EQ(r->laserPulse[d][p], d < 6 ? drives[d][p] : 0) << d << " " << p;
        }
    }
    EXPECT_EQ(r->laserTemperature[1][0], -15);
    EXPECT_EQ(r->gateBias[0][0], 2347);
    EXPECT_EQ(r->gateBias[14][1], 2147);
    EXPECT_EQ(std::vector<int32_t>(r->apdM, r->apdM + 7), (std::vector<int32_t>{785, 1100, 1900, 2000, 2000, 2000, 2000}));
    EXPECT_EQ(r->apdHighLow[0], 170);
    EXPECT_EQ(r->apdHighLow[1], 140);
    EXPECT_EQ(r->laserCw[0][0], 600);
    EXPECT_EQ(r->laserCw[0][1], 700);
    EXPECT_EQ(r->olsRange[0], 2);
    EXPECT_EQ(std::vector<int32_t>(r->laserDelay, r->laserDelay + 4), (std::vector<int32_t>{0, 10, 8, 9}));
    EXPECT_EQ((std::vector<int32_t>{r->ddf[0][0], r->ddf[1][0], r->ddf[2][0], r->ddf[3][0]}),
              (std::vector<int32_t>{5, 24, 24, 23}));
    EXPECT_EQ(r->plugAndReferences[0][1], 220);
    EXPECT_EQ(r->laserBias[0], 4095);
    EXPECT_EQ(r->laserBias[1], 0);
    EXPECT_EQ(r->opmAbsValue, 200);
    EXPECT_EQ(r->opmAbsValue2, 200);
    EXPECT_EQ(r->opmZeroDa, 1700);
    EXPECT_EQ(r->opmZeroAd, 16700);
    EXPECT_EQ(std::vector<int32_t>(r->opmStep, r->opmStep + 5), (std::vector<int32_t>{-300, 200, 300, -1400, -200}));
    EXPECT_EQ(std::vector<int32_t>(r->opmLambda, r->opmLambda + 5), (std::vector<int32_t>{0, 0, 641, -473, 713}));
    EXPECT_EQ(r->opmApdDa, 785);
}

// Both ends belong to the range.
bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
// For fields where 0 means that no value is set; it passes even though the range itself leaves it
// out.
bool ZeroOr(int32_t value, int32_t low, int32_t high) { return value == 0 || Within(value, low, high); }

TEST_F(OtdrUnitCapabilitiesTest, EveryDefaultCalibrationStaysWithinTheUnitsBounds)
{
    for (uint16_t type = 1; type <= 13; ++type) {
        Install(type);
        const OtdrUnitDefaultCalibration* r = nullptr;
        ASSERT_TRUE(unit.GetUnitDefaultCalibration(&r));
        WavelengthCodeList wavelengths;
        unit.GetSelectableWavelengths(&wavelengths);
        // Adds the unit type to every failure message in this pass of the loop, since the checks
        // themselves do not name it.
        SCOPED_TRACE(type);
        EXPECT_TRUE(r->version == 0 || r->version == 1);
        EXPECT_TRUE(r->offsetData[0] == 2048 && r->offsetData[1] == 2048);
        for (int32_t p = 0; p < 4; ++p) {
            // Positions beyond the unit's own wavelengths must be empty, so many checks below
            // depend on this flag or accept 0.
            const bool listed = p < wavelengths.count;
            EXPECT_EQ(r->referenceDistance[p], listed ? 4000 : 0);
            for (const auto& drive : r->laserPulse) {
                EXPECT_TRUE(ZeroOr(drive[p], 900, 3750));
            }
            // ZeroOr above would also accept a listed wavelength without a pulse value. This
            // closes that gap for the first drive: it is set exactly where a wavelength is listed.
            EXPECT_TRUE(listed ? r->laserPulse[0][p] != 0 : r->laserPulse[0][p] == 0);
            EXPECT_TRUE(Within(r->laserTemperature[0][p], -20, 60) && Within(r->laserTemperature[1][p], -20, 60));
            for (const auto& bias : r->gateBias) {
                EXPECT_TRUE(ZeroOr(bias[p], 1266, 2347));
            }
            for (const auto& cw : r->laserCw) {
                EXPECT_TRUE(ZeroOr(cw[p], 600, 900));
            }
            EXPECT_TRUE(Within(r->olsRange[p], 0, 2));
            for (const auto& ddf : r->ddf) {
                EXPECT_TRUE(Within(ddf[p], 0, 24));
            }
            for (const auto& level : r->plugAndReferences) {
                EXPECT_TRUE(level[p] == 0 || level[p] == 220);
            }
        }
        for (int32_t m : r->apdM) {
            EXPECT_TRUE(ZeroOr(m, 222, 2000));
        }
        EXPECT_TRUE(Within(r->apdHighLow[0], 140, 170) && Within(r->apdHighLow[1], 140, 170));
        for (int32_t delay : r->laserDelay) {
            EXPECT_TRUE(Within(delay, 0, 10));
        }
        for (int32_t bias : r->laserBias) {
            // Two fixed values and nothing between them, which is stricter than a range; the zero
            // and APD values further down are checked in the same way.
            EXPECT_TRUE(bias == 0 || bias == 4095);
        }
        EXPECT_TRUE(Within(r->opmAbsValue, -450, 200) && Within(r->opmAbsValue2, -450, 200));
        EXPECT_TRUE(r->opmZeroDa == 0 || r->opmZeroDa == 1700);
        EXPECT_TRUE(r->opmZeroAd == 0 || r->opmZeroAd == 16700);
        for (int32_t step : r->opmStep) {
            EXPECT_TRUE(Within(step, -1400, 1200));
        }
        for (int32_t lambda : r->opmLambda) {
            EXPECT_TRUE(Within(lambda, -473, 713));
        }
        EXPECT_TRUE(r->opmApdDa == 0 || r->opmApdDa == 785);
    }
}

} // namespace
