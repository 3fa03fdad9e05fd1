/*
 * Fills the blocks of an in-memory trace file field by field, runs a loader of CTranslate on it
 * and checks what arrives in the model objects. The tests in the first half mostly call one loader
 * directly, while those on the whole slot go through LoadTrace, which runs a full load into slot 0
 * with the slot's viewer and the settings. The test framework builds the fixture anew for each
 * test, so nothing carries over between tests. Within a test, file, slot and settings keep their
 * state from one load to the next, so the order of the setters and loads matters.
 */
#include "fileio/translate/Translate.h"

#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using translatetest::FileTimeOfPoint;
using translatetest::kEnglish;
using translatetest::kJapanese;
using translatetest::MakeTraceFile;
using translatetest::TranslateSettings;
using translatetest::TranslateSlot;

// Nonzero asks the loader for the data points. With 0 the trace values such as range and point
// count are still set, but the points stay out, so tests about single values pass 0.
constexpr uint16_t kLoadPoints = 1;

class TranslateLoadTest : public ::testing::Test {
protected:
    // The accessors go through file at each call, so they follow a test that replaces file, as
    // SettingsOnlyFileKeepsThePointsButSetsTheCount does. A block reference taken before such a
    // replacement would dangle.
    CSorQuentaraSpecialBlock& Special() { return *file->GetSpecialBlock(); }
    CSorQuentaraSpecialAnalysisParametersBlock& AnalysisBlock() { return *Special().GetAnalysisParametersBlock(); }
    CSorQuentaraSpecialAcquisitionParametersBlock& AcqBlock() { return *Special().GetAcquisitionParametersBlock(); }
    CSorQuentaraSpecialViewParametersBlock& ViewBlock() { return *Special().GetViewParametersBlock(); }
    CSorQuentaraSpecialMiscParametersBlock& MiscBlock() { return *Special().GetMiscParametersBlock(); }
    CSorGeneralParametersBlock& General() { return *file->GetGeneralParametersBlock(); }
    CSorFixedParametersBlock& Fixed() { return *file->GetFixedParametersBlock(); }
    // LoadTrace loads into this same slot, so after it the tests can read trace, misc, events,
    // marker and viewer from here.
    TranslateSlot& Slot() { return settings.Slot(0); }

    // Runs the full load. Only the viewer and the settings are handed over, yet the results are
    // read from the other members of slot 0 as well, so the viewer must be the one of that slot.
    bool LoadTrace(uint16_t loadPoints = kLoadPoints, int32_t language = kEnglish)
    {
        return translate.LoadTraceFromFile(file.get(), &Slot().viewer, "C:\\DATA\\A.SOR", language, loadPoints,
                                           &settings.Gram());
    }

    CTranslate translate;
    // The tests rely on its defaults: 10000 points at an interval of 2000, wavelength 1310, and a
    // stored level that reads 30000 once inverted.
    std::unique_ptr<CSorVer2> file = MakeTraceFile();
    TranslateSettings settings;
};

// ---- The trace ----

TEST_F(TranslateLoadTest, PointsAreInvertedAndTheTraceValuesConverted)
{
    CSorDataPointsBlock& points = *file->GetDataPointsBlock();
    // The trace holds 65535 minus the file value: 0 gives 65535, 65535 gives 0 and 1000 gives
    // 64535. The two ends of the range are included because 65535 doubles as the mark for no
    // value, which GetDataPoint returns as -1 while the raw array keeps 65535.
    points.SetPoint(0, 0);
    points.SetPoint(1, 65535);
    points.SetPoint(2, 1000);
    // The top bit is set, so a stamp taken through a signed 32-bit value would turn negative on
    // its way to the 64-bit date.
    Fixed().SetDateTimeStamp(0xF0000000u);
    Fixed().SetGroupIndex(146800);
    // The trace counts in units ten times finer, so 2500000 becomes 25000000. The 10000 points of
    // 2000 alone span 20000000, so an offset of 4000 would push the end past a range of that
    // length.
    Fixed().SetAcquisitionRange(2500000); // room for the offset
    Fixed().SetAcquisitionOffset(400);    // 4000: two points of 2000
    Fixed().SetAverageCount(1024);
    // The trace takes a tenth of this, cut to a whole number: 305 gives 30.
    Fixed().SetAveragingTime(305);
    AnalysisBlock().SetBackscatterCoefficient(50005);
    AnalysisBlock().SetLevelLimit(46000);
    AnalysisBlock().SetAnalysisLevel(33000);

    CWaveform& trace = *Slot().trace;
    ASSERT_TRUE(translate.LoadWaveform(file.get(), &trace, kLoadPoints));
    EXPECT_EQ(trace.GetDataPoint(0), -1) << "file 0 is no value (65535)";
    EXPECT_EQ(trace.GetDataPoints()[0], 65535);
    EXPECT_EQ(trace.GetDataPoint(1), 0);
    EXPECT_EQ(trace.GetDataPoint(2), 64535);
    EXPECT_EQ(trace.GetDataPoint(9999), 30000);
    EXPECT_EQ(trace.GetDateTime(), int64_t{0xF0000000u}) << "the 32-bit stamp is not sign-extended";
    EXPECT_EQ(trace.GetWavelength(), 1310);
    EXPECT_EQ(trace.GetAcquisitionRange(), 25000000);
    EXPECT_EQ(trace.GetPulseWidth(), 100);
    EXPECT_EQ(trace.GetBackscatterCoefficient(), -50000) << "negated and cut toward zero";
    EXPECT_EQ(trace.GetGroupIndex(), 146800);
    EXPECT_EQ(trace.GetDataPointCount(), 10000);
    EXPECT_EQ(trace.GetSamplingInterval(), 2000);
    EXPECT_EQ(trace.GetAcquisitionOffset(), 4000);
    EXPECT_EQ(trace.GetAverageCount(), 1024);
    EXPECT_EQ(trace.GetAveragingTime(), 30);
    EXPECT_EQ(trace.GetLevelLimit(), 46000);
    EXPECT_EQ(trace.GetAnalysisLevel(), 33000);
}

// A data spacing that is no whole number of the model's 10-ps units (15.625
// here): the points are laid onto the truncated interval, each taking the
// file point nearest in time, so the trace keeps its length in time and an
// event lands on the point the file shows it at.
TEST_F(TranslateLoadTest, PointsOfAFractionalSpacingAreLaidOntoTheModelsGrid)
{
    CSorDataPointsBlock& points = *file->GetDataPointsBlock();
    // Each file point holds its index plus one, so the value that arrives tells which file point
    // was taken. The highest, 10000, still fits the 16-bit point.
    for (int32_t i = 0; i < 10000; ++i) {
        points.SetPoint(i, static_cast<uint16_t>(i + 1));
    }
    // In thousandths of the trace's unit: 15625 is 15.625, which the trace's whole-number interval
    // cuts to 15.
    Fixed().SetDataSpacing(15625);
    Fixed().SetAcquisitionRange(2500000);
    CWaveform& trace = *Slot().trace;
    ASSERT_TRUE(translate.LoadWaveform(file.get(), &trace, kLoadPoints));
    EXPECT_EQ(trace.GetSamplingInterval(), 15);
    // 9999 file points of 15.625 span 10415.6 points of 15.
    EXPECT_EQ(trace.GetDataPointCount(), 10416);
    // The indices cover both ends and the place where the grids meet again: 25 steps of 15 and 24
    // steps of 15.625 are both 375. Index 24 lies at 23.04 file points and takes point 23, index
    // 25 takes point 24, and the last, 10415, lies at 9998.4 and takes point 9998. Copying by
    // index would give 24 for index 24 and run past the file's 10000 points at the end.
    for (const int32_t j : {0, 1, 24, 25, 5000, 10415}) {
        const auto nearest = static_cast<int32_t>(j * 15.0 / 15.625 + 0.5);
        EXPECT_EQ(trace.GetDataPoint(j), 65535 - (nearest + 1)) << j;
    }
    // A whole number of units keeps the file's points one for one.
    Fixed().SetDataSpacing(20000);
    ASSERT_TRUE(translate.LoadWaveform(file.get(), &trace, kLoadPoints));
    EXPECT_EQ(trace.GetDataPointCount(), 10000);
    // File point 5000 holds 5001, so an unchanged index is what makes this value come out.
    EXPECT_EQ(trace.GetDataPoint(5000), 65535 - 5001);
}

TEST_F(TranslateLoadTest, RangeTimesThatAreNoDistanceRangeTakeTheNextLongerOne)
{
    struct Case {
        int32_t fileRange;
        int32_t range; // -1: the trace keeps the range it had
    };
    // The file value times ten is matched against the ranges. An exact match stays, 2000000 giving
    // 20000000, while 2000001 gives 20000010 and moves up to 25000000. Beyond 256000000 there is
    // no range left. The last two rows also guard the multiplication: in 32 bits 2147483647 times
    // ten would wrap to -10 and pass for a very short range.
    const Case cases[] = {
        {2000000, 20000000},    {2000001, 25000000}, {5, 100000},         {12000000, 150000000},
        {25599999, 256000000}, {25600001, -1},      {300000000, -1},     {2147483647, -1},
    };
    CWaveform& trace = *Slot().trace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileRange);
        // 12345 is not one of the ranges, so finding it afterwards proves that the loader left the
        // field alone. It is set again for each case, since the case before may have stored a
        // range.
        trace.SetAcquisitionRange(12345);
        Fixed().SetAcquisitionRange(c.fileRange);
        // The return value is left unchecked here, because the cases mix ranges that are found
        // with ranges that are not and the test is about the value left in the trace.
        translate.LoadWaveform(file.get(), &trace, 0);
        EXPECT_EQ(trace.GetAcquisitionRange(), c.range == -1 ? 12345 : c.range);
    }
}

TEST_F(TranslateLoadTest, RangeCodeTable)
{
    struct Case {
        int32_t time;
        int32_t code;
    };
    // A time equal to a limit already belongs to the next code: 249999 gives 5 and 250000 gives
    // 10. Zero and negative times fall to the lowest code, 2, and from 256000000 on the result is
    // 0, meaning no code.
    const Case cases[] = {
        {-5, 2},           {0, 2},           {99999, 2},        {100000, 5},       {249999, 5},
        {250000, 10},      {999999, 20},     {2499999, 50},     {4999999, 100},    {9999999, 200},
        {14999999, 300},   {19999999, 400},  {20000010, 500},   {49999999, 1000},  {99999999, 2000},
        {149999999, 3000}, {199999999, 4000}, {255999999, 5120}, {256000000, 0},    {2147483647, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translate.RangeCodeAtOrAbove(c.time), c.code) << c.time;
    }
}

TEST_F(TranslateLoadTest, FibreTypeAndAcquisitionModeTexts)
{
    struct FibreCase {
        const char* text;
        uint16_t generalType;
        int32_t fiberType;
    };
    // The text decides first: SM gives 1 and GI gives 2 whatever the number says. Only the text
    // Unknown hands the choice to the number of the general block, where 652 gives 1 and 651 gives
    // 2, so those two rows run against what the same numbers sit beside in the first two.
    const FibreCase fibres[] = {
        {"SM", 651, 1}, {"GI", 652, 2}, {"Unknown", 651, 2}, {"Unknown", 652, 1}, {"XY", 655, 1},
    };
    CWaveform& trace = *Slot().trace;
    for (const FibreCase& c : fibres) {
        MiscBlock().SetFiberTypeText(c.text);
        General().SetFiberType(c.generalType);
        translate.LoadWaveform(file.get(), &trace, 0);
        EXPECT_EQ(trace.GetFiberType(), c.fiberType) << c.text << " " << c.generalType;
    }
    struct ModeCase {
        const char* text;
        int32_t mode;
    };
    // Only the text Unknown gives 0. A text that matches none of the names, such as Other, counts
    // as an average measurement and gives 1.
    const ModeCase modes[] = {{"Unknown", 0}, {"Average", 1}, {"RealTime", 2}, {"Other", 1}, {"", 1}};
    for (const ModeCase& c : modes) {
        AcqBlock().SetMeasurementMode(c.text);
        translate.LoadWaveform(file.get(), &trace, 0);
        EXPECT_EQ(trace.GetAcquisitionMode(), c.mode) << c.text;
    }
}

TEST_F(TranslateLoadTest, OptionalAcquisitionValuesFollowTheirFlags)
{
    CSorQuentaraSpecialAcquisitionParametersBlock& acq = AcqBlock();
    CWaveform& trace = *Slot().trace;
    // Without the groups: the values that mean none.
    ASSERT_TRUE(translate.LoadWaveform(file.get(), &trace, 0));
    EXPECT_EQ(trace.GetExtraValueA(), -32768);
    EXPECT_EQ(trace.GetExtraValueB(), -32768);
    EXPECT_EQ(trace.GetExtraValueC(), 0);
    EXPECT_EQ(trace.GetExtraShortA(), 0);
    EXPECT_EQ(trace.GetExtraShortB(), 0);
    EXPECT_EQ(trace.GetExtraIndex(), -1);
    EXPECT_EQ(trace.GetExtraListCount(), 0);

    acq.SetHasExtraValuesAB(1);
    // The file field is 16 bits wide and unsigned, the trace value is signed: 0xFFFE has to arrive
    // as -2 and not as 65534.
    acq.SetExtraValueA(0xFFFE);
    acq.SetExtraValueB(7);
    acq.SetHasExtraValueC(1);
    acq.SetExtraValueC(-70000);
    acq.SetHasShortValueA(1);
    acq.SetShortValueA(1);
    acq.SetHasShortValueB(1);
    acq.SetShortValueB(1);
    acq.SetHasIndexValue(1);
    acq.SetIndexValue(42);
    acq.SetHasValueList(1);
    // The count stays below the six entries written next. Entries 3 to 5 hold 103 to 105 in the
    // file, so a 0 in the trace at index 3 shows that the count, not the stored content, sets the
    // limit.
    acq.SetValueListCount(3);
    for (int32_t i = 0; i < 6; ++i) {
        acq.SetValueListEntry(i, static_cast<uint16_t>(100 + i));
    }
    ASSERT_TRUE(translate.LoadWaveform(file.get(), &trace, 0));
    EXPECT_EQ(trace.GetExtraValueA(), -2) << "sign-extended";
    EXPECT_EQ(trace.GetExtraValueB(), 7);
    EXPECT_EQ(trace.GetExtraValueC(), -70000);
    EXPECT_EQ(trace.GetExtraShortA(), 1);
    EXPECT_EQ(trace.GetExtraShortB(), 1);
    EXPECT_EQ(trace.GetExtraIndex(), 42);
    EXPECT_EQ(trace.GetExtraListCount(), 3);
    const int32_t* list = trace.GetExtraList();
    EXPECT_EQ(list[2], 102);
    EXPECT_EQ(list[3], 0) << "entries past the count are 0";

    // A list that announces more than the six it can hold gives its first six.
    acq.SetValueListCount(9);
    ASSERT_TRUE(translate.LoadWaveform(file.get(), &trace, 0));
    // The count is cut to six along with the entries, so a reader that loops up to it stays inside
    // the list.
    EXPECT_EQ(trace.GetExtraListCount(), 6);
    EXPECT_EQ(trace.GetExtraList()[5], 105);
}

// ---- Markers, records and thresholds ----

TEST_F(TranslateLoadTest, FreeMarkerPointsGoToTheirKinds)
{
    // The file's order is not the order of the kinds. File indices 0 to 5 go to kinds 0, 3, 5, 1,
    // 4 and 2; index 1, for example, holds 40 and becomes kind 3. The values are chosen so that a
    // correct mapping yields 10 to 60 in rising order, and a swapped pair shows up at once.
    const int32_t filePoints[6] = {10, 40, 60, 20, 50, 30};
    for (int32_t i = 0; i < 6; ++i) {
        AnalysisBlock().SetFreeMarkerPoint(i, filePoints[i]);
    }
    CStandardFreeMarker& marker = Slot().marker;
    ASSERT_TRUE(translate.LoadMarker(file.get(), &marker));
    const int32_t expected[6] = {10, 20, 30, 40, 50, 60}; // kinds 0 to 5
    for (int32_t kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(marker.GetMarkerPoint(kind), expected[kind]) << kind;
    }
    // A point past the data-point limit is refused.
    AnalysisBlock().SetFreeMarkerPoint(2, 300000);
    EXPECT_FALSE(translate.LoadMarker(file.get(), &marker));
    EXPECT_FALSE(translate.LoadMarker(file.get(), nullptr));
}

TEST_F(TranslateLoadTest, AcquisitionParameterCodes)
{
    CSorQuentaraSpecialAcquisitionParametersBlock& acq = AcqBlock();
    // The numbered file flags go to lettered ones: 1 to A, 2 to B, 3 to C, 4 to D, 5 to E and 6 to
    // G. Neighbours A and B, and C and D, get different values so that a mix-up between them would
    // show.
    acq.SetAcqFlag1(1);
    acq.SetAcqFlag2(0);
    acq.SetSpeedMode("HighSpeed");
    acq.SetSettingMode("Max");
    acq.SetAcqValue1(-7);
    acq.SetAcqFlag3(0);
    acq.SetAcqFlag4(1);
    acq.SetAcqFlag5(1);
    // The unit becomes code 2 for Time, and for Index, used in the next test, code 1.
    acq.SetAverageUnit("Time");
    acq.SetAverageTimeCode("3min");
    acq.SetAverageCountCode("10");
    acq.SetAcqFlag6(1);
    CAcquisitionParameter& parameters = Slot().parameters;
    ASSERT_TRUE(translate.LoadAcquisitionParameter(file.get(), &parameters, 0));
    EXPECT_EQ(parameters.GetFlagA(), 1);
    EXPECT_EQ(parameters.GetFlagB(), 0);
    EXPECT_EQ(parameters.GetMeasurementMode(), 1);
    EXPECT_EQ(parameters.GetSettingCode(), 2);
    EXPECT_EQ(parameters.GetSearchValue(), -7);
    EXPECT_EQ(parameters.GetFlagC(), 0);
    EXPECT_EQ(parameters.GetFlagD(), 1);
    EXPECT_EQ(parameters.GetFlagE(), 1);
    EXPECT_EQ(parameters.GetAveragingUnit(), 2);
    EXPECT_EQ(parameters.GetAveragingTimeCode(), 8);
    EXPECT_EQ(parameters.GetFlagG(), 1);

    // The normal speed sets the third flag.
    acq.SetSpeedMode("Normal");
    // AcqFlag3 is still 0 in the file, so the 1 in flag C comes from the speed text alone.
    ASSERT_TRUE(translate.LoadAcquisitionParameter(file.get(), &parameters, 0));
    EXPECT_EQ(parameters.GetFlagC(), 1);
}

TEST_F(TranslateLoadTest, AverageCountCodesOfTheShiftedRelease)
{
    struct Case {
        const char* software;
        uint16_t revision;
        const char* text;
        int32_t code;
    };
    // The shifted codes need both conditions, a software revision from 1.05 and block revision
    // 110. The first two rows each miss one of them and give 6 for the text 10, while the third
    // meets both and gives 4. In the shifted table the text 6 has no entry of its own and gives 0.
    // The last two rows use shorter revision texts, which must be recognised too.
    const Case cases[] = {
        {"1.00.00.00", 110, "10", 6}, {"1.05.00.01", 100, "10", 6}, {"1.05.00.01", 110, "10", 4},
        {"1.05.00.01", 110, "Auto", 1}, {"1.05.00.01", 110, "Unknown", 16}, {"1.05", 110, "6", 0},
        {"1.5", 110, "7", 3},
    };
    // Set once for all cases, so that the count text is the setting in force and the averaging
    // unit stays 1 throughout.
    AcqBlock().SetAverageUnit("Index");
    CAcquisitionParameter& parameters = Slot().parameters;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.software << " " << c.revision << " " << c.text);
        file->GetSupplierParametersBlock()->SetSoftwareRevision(c.software);
        Special().GetMapBlockHeader()->SetRevision(c.revision);
        AcqBlock().SetAverageCountCode(c.text);
        ASSERT_TRUE(translate.LoadAcquisitionParameter(file.get(), &parameters, 0));
        EXPECT_EQ(parameters.GetAveragingUnit(), 1);
        EXPECT_EQ(parameters.GetAverageCountCode(), c.code);
    }
}

TEST_F(TranslateLoadTest, MiscInformationFromTheGeneralAndMiscBlocks)
{
    General().SetOperator("Ann");
    General().SetCableId("C-1");
    General().SetFiberId("F-2");
    General().SetOriginatingLocation("North");
    General().SetTerminatingLocation("South");
    General().SetCableCode("K9");
    General().SetCurrentDataFlag("RC");
    General().SetComment("splice test");
    // Two texts of the misc block land in fields with similar names: the second ID goes to
    // GetMakerText and the label text to GetMakerText2. They differ here so that a swap fails the
    // test.
    MiscBlock().SetSecondIdText("second");
    MiscBlock().SetLabelFormat("WL+No");
    MiscBlock().SetLabelNumber(12);
    MiscBlock().SetHasLabelSuffix(1);
    // The item count is the distance between the two letters, not the number of letters: from a to
    // d it is 3. The position counts from 0, so 2 stands for c and 3 would be the last one
    // allowed.
    MiscBlock().SetLabelSuffixRange("a-d");
    MiscBlock().SetLabelSuffixPosition(2);
    MiscBlock().SetLabelText("label");

    CMiscInformation& misc = Slot().misc;
    ASSERT_TRUE(translate.LoadMiscInformation(file.get(), &misc, kEnglish, kLoadPoints, 1));
    EXPECT_STREQ(misc.GetOperator(), "Ann");
    EXPECT_STREQ(misc.GetMakerText(), "second");
    EXPECT_STREQ(misc.GetCableId(), "C-1");
    EXPECT_STREQ(misc.GetFiberId(), "F-2");
    EXPECT_STREQ(misc.GetOriginatingLocation(), "North");
    EXPECT_STREQ(misc.GetTerminatingLocation(), "South");
    EXPECT_STREQ(misc.GetCableCode(), "K9");
    EXPECT_EQ(misc.GetCurrentDataCode(), 2);
    EXPECT_STREQ(misc.GetComment(), "splice test");
    EXPECT_EQ(misc.GetMakerCode(), 7);
    EXPECT_EQ(misc.GetMakerNumber(), 12);
    EXPECT_EQ(misc.GetItemCount(), 3);
    EXPECT_EQ(misc.GetItemIndex(), 2);
    EXPECT_STREQ(misc.GetMakerText2(), "label");

    struct FibreCase {
        uint16_t number;
        int32_t code;
    };
    // Numbers without a code of their own, here 650 and 658, share code 0 with 652. This coding is
    // separate from the fibre type of the trace, where 652 gives 1.
    for (const FibreCase& c : {FibreCase{652, 0}, FibreCase{655, 3}, FibreCase{657, 5}, FibreCase{651, 6},
                               FibreCase{650, 0}, FibreCase{658, 0}}) {
        General().SetFiberType(c.number);
        translate.LoadMiscInformation(file.get(), &misc, kEnglish, kLoadPoints, 0);
        EXPECT_EQ(misc.GetFiberTypeCode(), c.code) << c.number;
    }

    // Without the suffix the item count is 0; a label number above 9999 is refused.
    MiscBlock().SetHasLabelSuffix(0);
    // The suffix range a-d is still stored in the block; the cleared flag alone brings the count
    // to 0.
    ASSERT_TRUE(translate.LoadMiscInformation(file.get(), &misc, kEnglish, kLoadPoints, 0));
    EXPECT_EQ(misc.GetItemCount(), 0);
    MiscBlock().SetLabelNumber(10000);
    EXPECT_FALSE(translate.LoadMiscInformation(file.get(), &misc, kEnglish, kLoadPoints, 0));
    // A suffix position past the suffix range is refused.
    MiscBlock().SetLabelNumber(1);
    // The label number was put back to 1 just before, so the refusal below can only come from the
    // position: 9 exceeds the 3 that a-d allows.
    MiscBlock().SetHasLabelSuffix(1);
    MiscBlock().SetLabelSuffixPosition(9);
    EXPECT_FALSE(translate.LoadMiscInformation(file.get(), &misc, kEnglish, kLoadPoints, 0));
}

TEST_F(TranslateLoadTest, SystemInformationAndItsOptionFlag)
{
    CSorSupplierParametersBlock& supplier = *file->GetSupplierParametersBlock();
    supplier.SetSupplierName("MAKER");
    supplier.SetMainframeId("M1");
    supplier.SetMainframeSerialNumber("S1");
    supplier.SetOpticalModuleId("O1");
    supplier.SetOpticalModuleSerialNumber("0123456789");
    supplier.SetSoftwareRevision("2.00");
    General().SetLanguageCode("FR");
    MiscBlock().SetInstrumentVariant("WorldWide");
    CSorQuentaraSpecialSystemParametersBlock& block = *Special().GetSystemParametersBlock();
    block.SetSystemIdText1("01.02");
    block.SetSystemIdText6("unit six");
    // The option flag is set by DF standing as one piece among the parts of the note. The note
    // itself is passed on unchanged as text G.
    block.SetSystemNote("/AB/DF/XY");

    CSystemInformation& system = Slot().system;
    ASSERT_TRUE(translate.LoadSystemInformation(file.get(), &system, "C:\\DATA\\T.SOR", kEnglish));
    EXPECT_STREQ(system.GetFileName(), "C:\\DATA\\T.SOR");
    EXPECT_STREQ(system.GetLanguageCode(), "FR");
    EXPECT_STREQ(system.GetSupplierName(), "MAKER");
    EXPECT_STREQ(system.GetMainframeId(), "M1");
    EXPECT_STREQ(system.GetMainframeSerialNumber(), "S1");
    EXPECT_STREQ(system.GetOpticalModuleId(), "O1");
    EXPECT_STREQ(system.GetOpticalModuleSerialNumber(), "0123456789");
    EXPECT_STREQ(system.GetSoftwareRevision(), "2.00");
    EXPECT_EQ(system.GetSystemCode(), 2);
    EXPECT_STREQ(system.GetSystemTextA(), "01.02");
    EXPECT_STREQ(system.GetSystemTextF(), "unit six");
    EXPECT_STREQ(system.GetSystemTextG(), "/AB/DF/XY");
    EXPECT_EQ(system.GetSystemFlag(), 1);

    // D and F are both present but separated, so they do not count. The same object is loaded
    // again, which also shows that a flag set by an earlier load is taken back to 0.
    block.SetSystemNote("/AB/D/F");
    ASSERT_TRUE(translate.LoadSystemInformation(file.get(), &system, "x", kEnglish));
    EXPECT_EQ(system.GetSystemFlag(), 0);
    EXPECT_FALSE(translate.LoadSystemInformation(file.get(), nullptr, "x", kEnglish));
}

TEST_F(TranslateLoadTest, AnalysisThresholdsOfTheAdapter)
{
    // The three values lie between the steps of the adapter and are cut down, not rounded: 45678
    // becomes 45000 and 5555 becomes 5000, where rounding to the nearest thousand would give 46000
    // and 6000.
    Fixed().SetLossThreshold(125);
    AnalysisBlock().SetReturnLossThreshold(45678);
    Fixed().SetEndOfFiberThreshold(5555);
    CAutoSearchAdapter& adapter = Slot().adapter;

    // Without adapter values the splitter threshold and the switch are the defaults.
    AnalysisBlock().SetAdapterValue(1250);
    AnalysisBlock().SetAdapterSwitch(1);
    ASSERT_TRUE(translate.LoadAnalysisThresholds(file.get(), &adapter));
    EXPECT_EQ(adapter.GetSpliceLossThreshold(), 120);
    EXPECT_EQ(adapter.GetReturnLossThreshold(), 45000);
    EXPECT_EQ(adapter.GetEndOfFiberEntry(0), 5000);
    EXPECT_EQ(adapter.GetSplitterLossThreshold(), 3000);
    EXPECT_EQ(adapter.GetFixedMaximumFlag(), 0);

    // This one flag brings in the threshold and the switch together. The threshold is cut like the
    // others, from 1250 to 1200.
    AnalysisBlock().SetHasAdapterValues(1);
    ASSERT_TRUE(translate.LoadAnalysisThresholds(file.get(), &adapter));
    EXPECT_EQ(adapter.GetSplitterLossThreshold(), 1200);
    EXPECT_EQ(adapter.GetFixedMaximumFlag(), 1);
    EXPECT_FALSE(translate.LoadAnalysisThresholds(file.get(), nullptr));
}

TEST_F(TranslateLoadTest, IntervalMarkerInsideTheSetupCountOnly)
{
    CSorQuentaraSpecialSectionAnalysisParametersBlock& section = *Special().GetSectionAnalysisParametersBlock();
    CIntervalAnalysisMarker& interval = Slot().interval;
    // The interval is checked against the point count of the trace in the slot, so the trace has
    // to be loaded first; its 10000 points make 9999 the last valid end.
    ASSERT_TRUE(translate.LoadWaveform(file.get(), Slot().trace.get(), kLoadPoints));
    struct Case {
        int32_t start;
        int32_t end;
    };
    // In turn: no start, an end one past the last point, an end before the start, and neither set.
    // These run before the accepted pair, while the marker is still fresh, so -1 and automatic
    // mean that nothing of the refused pair got in.
    for (const Case& c : {Case{-1, 100}, Case{100, 10000}, Case{200, 100}, Case{-1, -1}}) {
        section.SetSectionStart(c.start);
        section.SetSectionEnd(c.end);
        EXPECT_FALSE(translate.LoadIntervalMarker(file.get(), &interval)) << c.start << " " << c.end;
        EXPECT_EQ(interval.GetStart(), -1);
        EXPECT_TRUE(interval.IsAutomatic());
    }
    section.SetSectionStart(100);
    // The last point itself is allowed as the end, one below the refused 10000 above.
    section.SetSectionEnd(9999);
    section.SetSectionApproximation("TPA");
    section.SetSectionReferencePoint(50);
    ASSERT_TRUE(translate.LoadIntervalMarker(file.get(), &interval));
    EXPECT_EQ(interval.GetStart(), 100);
    EXPECT_EQ(interval.GetEnd(), 9999);
    EXPECT_EQ(interval.GetApproximationMethod(), 0);
    EXPECT_EQ(interval.GetOrigin(), 50);
    EXPECT_FALSE(interval.IsAutomatic());
}

// ---- The whole trace slot ----

TEST_F(TranslateLoadTest, NullArgumentsChangeNothing)
{
    // The file holds 1310, so a load that began its work before checking its arguments would
    // replace this 1550. The calls below pass one null at a time, since each argument needs its
    // own check.
    Slot().trace->SetWavelength(1550);
    EXPECT_FALSE(translate.LoadTraceFromFile(nullptr, &Slot().viewer, "a", kEnglish, 1, &settings.Gram()));
    EXPECT_FALSE(translate.LoadTraceFromFile(file.get(), nullptr, "a", kEnglish, 1, &settings.Gram()));
    EXPECT_FALSE(translate.LoadTraceFromFile(file.get(), &Slot().viewer, nullptr, kEnglish, 1, &settings.Gram()));
    EXPECT_FALSE(translate.LoadTraceFromFile(file.get(), &Slot().viewer, "a", kEnglish, 1, nullptr));
    EXPECT_EQ(Slot().trace->GetWavelength(), 1550);
    EXPECT_FALSE(translate.LoadWaveform(file.get(), nullptr, 1));
    EXPECT_FALSE(translate.LoadEventList(nullptr, &Slot().events, kEnglish));
}

TEST_F(TranslateLoadTest, TextsUseTheFilesLanguageOrTheCallersAndNeverSplitACharacter)
{
    // 35 ASCII characters and a two-byte character: the cable ID field keeps
    // 36 bytes, so only the lead byte of the character arrives.
    const std::string ascii(35, 'A');
    const std::string withKanji = ascii + "\x88\x9F";
    General().SetCableId(withKanji.c_str());
    // Guards the premise of the cases: without a cut inside the character the lengths 35 and 36
    // below would say nothing about the language.
    ASSERT_EQ(std::strlen(General().GetCableId()), 36u);
    struct Case {
        const char* fileLanguage;
        int32_t callerLanguage;
        size_t length;
    };
    // A language code the loader knows takes precedence over the caller's. In a two-byte language
    // the lone lead byte is dropped, leaving 35 bytes; in a one-byte language it counts as a
    // character of its own and all 36 stay.
    const Case cases[] = {
        {"XX", kJapanese, 35}, // unknown: the caller's language, a two-byte one
        {"XX", kEnglish, 36},
        {"JA", kEnglish, 35},
        {"EN", kJapanese, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileLanguage << " " << c.callerLanguage);
        General().SetLanguageCode(c.fileLanguage);
        ASSERT_TRUE(LoadTrace(kLoadPoints, c.callerLanguage));
        EXPECT_EQ(std::strlen(Slot().misc.GetCableId()), c.length);
        EXPECT_EQ(std::string(Slot().misc.GetCableId()).substr(0, 35), ascii);
    }
}

TEST_F(TranslateLoadTest, SettingsOnlyFileKeepsThePointsButSetsTheCount)
{
    // 5000 differs from the usual 10000, so the count checked below must come from this file. The
    // file is replaced before the first block is touched, because General() below has to write
    // into the new one.
    file = MakeTraceFile(5000);
    General().SetComment("file comment");
    CWaveform& trace = *Slot().trace;
    // Put into the trace before the load, so that reading 0 at this index afterwards proves the
    // reset.
    trace.SetDataPoint(10, 1234);

    // The label setting 1 keeps the comment out when no points are loaded.
    settings.Label().SetFunction15(1);
    ASSERT_TRUE(LoadTrace(0));
    EXPECT_EQ(trace.GetDataPointCount(), 5000);
    EXPECT_FALSE(trace.HasData()) << "the reset left the trace empty and nothing was loaded";
    EXPECT_EQ(trace.GetDataPoint(10), 0);
    EXPECT_STREQ(Slot().misc.GetComment(), "");

    settings.Label().SetFunction15(0);
    ASSERT_TRUE(LoadTrace(0));
    EXPECT_STREQ(Slot().misc.GetComment(), "file comment");

    // The same setting no longer matters once points are loaded: the comment then belongs to the
    // trace shown and is taken over.
    settings.Label().SetFunction15(1);
    ASSERT_TRUE(LoadTrace(kLoadPoints));
    EXPECT_EQ(trace.GetDataPoint(10), 30000);
    EXPECT_STREQ(Slot().misc.GetComment(), "file comment");
}

TEST_F(TranslateLoadTest, ViewStartAndZoomFromTheViewBlock)
{
    struct Case {
        int32_t start;
        int32_t shownStart;
    };
    CNormalWaveformViewer& viewer = Slot().viewer;
    // A start below 0, one just past the last point 9999 and one far outside all fall back to 0.
    // Each is tried with the spans 0 and -1, which both stand for no stored zoom.
    for (const Case& c : {Case{-5, 0}, Case{10000, 0}, Case{123456, 0}}) {
        ViewBlock().SetStartPoint(c.start);
        for (int32_t span : {0, -1}) {
            SCOPED_TRACE(testing::Message() << c.start << " " << span);
            ViewBlock().SetZoomSpan(span);
            ASSERT_TRUE(LoadTrace());
            EXPECT_TRUE(viewer.IsZoomStepValid()) << "no stored zoom shows the whole trace";
            EXPECT_EQ(viewer.GetZoomSpan(), viewer.GetWholeTraceSpan());
            EXPECT_EQ(viewer.GetStartPoint(), c.shownStart);
        }
    }

    // A stored zoom and start inside the trace are kept.
    ViewBlock().SetZoomSpan(viewer.GetMinimumSpan());
    ViewBlock().SetStartPoint(4000);
    ASSERT_TRUE(LoadTrace());
    EXPECT_TRUE(viewer.IsZoomStepValid());
    EXPECT_LT(viewer.GetZoomSpan(), viewer.GetWholeTraceSpan());
    EXPECT_EQ(viewer.GetStartPoint(), 4000);

    // The level axis as stored (the viewer clamps).
    ViewBlock().SetLevelRange(30000);
    // Larger than the viewer allows: it comes back as 7500, a quarter of the level range of 30000.
    // Range and position lie within their limits and stay as stored.
    ViewBlock().SetLevelScale(9000);
    ViewBlock().SetLevelPosition(25000);
    ASSERT_TRUE(LoadTrace());
    EXPECT_EQ(viewer.GetLevelRange(), 30000);
    EXPECT_EQ(viewer.GetLevelScale(), 7500);
    EXPECT_EQ(viewer.GetLevelPosition(), 25000);
}

TEST_F(TranslateLoadTest, OptionFlagAndDisplayModeResetTheZoom)
{
    CNormalWaveformViewer& viewer = Slot().viewer;
    // This note sets the option flag that SystemInformationAndItsOptionFlag checks, and with it
    // the zoom reset becomes possible at all.
    Special().GetSystemParametersBlock()->SetSystemNote("/DF");
    struct Case {
        uint16_t displayMode;
        uint8_t viewFlag;
        bool wholeTrace;
    };
    // Without a reference event only display mode 1 with view flag 0 resets.
    const Case cases[] = {{0, 1, false}, {0, 0, false}, {1, 0, true}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayMode << " " << int{c.viewFlag});
        settings.Display().SetFunction38(c.displayMode);
        ViewBlock().SetViewFlag(c.viewFlag);
        // A stored zoom that is not the whole trace is needed in each case; only then does a span
        // equal to the whole trace mean that the load has reset it.
        ViewBlock().SetZoomSpan(viewer.GetMinimumSpan());
        ASSERT_TRUE(LoadTrace());
        EXPECT_EQ(viewer.GetZoomSpan() == viewer.GetWholeTraceSpan(), c.wholeTrace);
    }
    // Without the option flag the stored zoom stays.
    Special().GetSystemParametersBlock()->SetSystemNote(" ");
    ASSERT_TRUE(LoadTrace());
    EXPECT_LT(viewer.GetZoomSpan(), viewer.GetWholeTraceSpan());
}

TEST_F(TranslateLoadTest, CursorAndFreeMarkerFromTheAnalysisBlock)
{
    CNormalWaveformViewer& viewer = Slot().viewer;
    AnalysisBlock().SetHasCursor(1);
    AnalysisBlock().SetCursorPoint(2500);
    AnalysisBlock().SetFreeMarkerApproximation("LSA");
    AnalysisBlock().SetHasFreeMarkerPoints(1);
    for (int32_t i = 0; i < 6; ++i) {
        // -1 marks a point as not set, so only the one written after the loop reaches the marker.
        AnalysisBlock().SetFreeMarkerPoint(i, -1);
    }
    AnalysisBlock().SetFreeMarkerPoint(1, 700); // kind 3
    ASSERT_TRUE(LoadTrace());
    EXPECT_EQ(viewer.GetCursorPoint(), 2500);
    EXPECT_EQ(Slot().marker.GetApproximationMethod(), 1);
    EXPECT_EQ(Slot().marker.GetMarkerPoint(3), 700);

    // A cursor past the setup count is not set; a refused marker point
    // leaves the marker reset.
    AnalysisBlock().SetCursorPoint(10000);
    // The trace has 10000 points, so 20000 is refused. The refusal concerns the marker alone, and
    // the load as a whole still succeeds.
    AnalysisBlock().SetFreeMarkerPoint(1, 20000);
    ASSERT_TRUE(LoadTrace());
    EXPECT_EQ(viewer.GetCursorPoint(), -1);
    EXPECT_EQ(Slot().marker.GetMarkerPoint(3), -1);
    // The file still says LSA, which gave 1 above, so 0 means that the refusal drops the method
    // together with the points.
    EXPECT_EQ(Slot().marker.GetApproximationMethod(), 0) << "the reset restores the marker's own method";
}

TEST_F(TranslateLoadTest, LabelValuesStayWithoutLabelSettingsInTheFile)
{
    CMiscInformation& misc = Slot().misc;
    // These five differ from what the file holds, so it is clear afterwards which side won. They
    // also have to survive the reset at the start of a load, unlike the data points of the trace.
    misc.SetMakerCode(5);
    misc.SetMakerNumber(77);
    misc.SetItemCount(4);
    misc.SetItemIndex(3);
    misc.SetMakerText2("kept label");
    MiscBlock().SetLabelFormat("No");
    MiscBlock().SetLabelNumber(9);
    MiscBlock().SetLabelText("file label");
    General().SetOperator("Bob");

    ASSERT_TRUE(LoadTrace());
    EXPECT_EQ(misc.GetMakerCode(), 5);
    EXPECT_EQ(misc.GetMakerNumber(), 77);
    EXPECT_EQ(misc.GetItemCount(), 4);
    EXPECT_EQ(misc.GetItemIndex(), 3);
    EXPECT_STREQ(misc.GetMakerText2(), "kept label");
    // The operator is not a label value and is taken from the file even without the flag.
    EXPECT_STREQ(misc.GetOperator(), "Bob");

    // Now the file's label replaces all of it, including the item count, which drops from 4 to 0
    // because the file has no suffix.
    MiscBlock().SetHasLabelSettings(1);
    ASSERT_TRUE(LoadTrace());
    EXPECT_EQ(misc.GetMakerCode(), 0);
    EXPECT_EQ(misc.GetMakerNumber(), 9);
    EXPECT_EQ(misc.GetItemCount(), 0);
    EXPECT_STREQ(misc.GetMakerText2(), "file label");
}

TEST_F(TranslateLoadTest, RefusedEventTableIsReset)
{
    // The user offset lies past the trace: the reference point is refused,
    // the table starts again from its defaults and the load goes on.
    AnalysisBlock().SetDistanceReference("RefEvent");
    // Three different thresholds are in play: 500 in the file, 900 in the slot and the default of
    // a new table. Only the default may remain, so neither a half-finished load nor the old table
    // survives the refusal.
    AnalysisBlock().SetEventTableThreshold1(500);
    General().SetUserOffset(FileTimeOfPoint(20000));
    file->GetKeyEventBlockHeader()->SetKeyEventCount(2);
    file->GetKeyEventBlock(1)->SetPropagationTime(FileTimeOfPoint(100));
    Slot().events.SetSpliceLossThreshold(900);
    ASSERT_TRUE(LoadTrace());
    EXPECT_EQ(Slot().events.GetEventCount(), 0);
    EXPECT_FALSE(Slot().events.HasReferenceEvent());
    EXPECT_EQ(Slot().events.GetSpliceLossThreshold(), CEventList().GetSpliceLossThreshold());
    // The trace was loaded before the event table was refused and keeps its points count.
    EXPECT_EQ(Slot().trace->GetDataPointCount(), 10000);
}

TEST_F(TranslateLoadTest, DisplayAndAnalysisSettingsAreNotTakenFromAFile)
{
    // Joins the raw data blocks of the three setting groups into one string, so that a change to
    // any byte shows, including fields without a getter used here. The size is passed explicitly
    // because the blocks may contain zero bytes.
    auto snapshot = [this] {
        std::string bytes;
        for (CAbstractFunctionGram* gram :
             {static_cast<CAbstractFunctionGram*>(&settings.Display()),
              static_cast<CAbstractFunctionGram*>(&settings.Analysis()),
              static_cast<CAbstractFunctionGram*>(&settings.Acquisition())}) {
            bytes.append(static_cast<const char*>(gram->GetDataBlock()), static_cast<size_t>(gram->GetDataSize()));
        }
        return bytes;
    };
    // Moves the settings away from their initial state before the snapshot, so that a loader
    // writing defaults would be noticed as well as one writing file values.
    settings.Display().SetFunction38(1);
    settings.Acquisition().SetAllWavelengthsRequest(1); // the setting mode
    const std::string before = snapshot();
    // Success here does not mean that something was taken over: both loaders accept the file,
    // return true and leave the settings as they are.
    EXPECT_TRUE(translate.LoadDisplaySettings(file.get(), &settings.Gram()));
    EXPECT_TRUE(translate.LoadAnalysisSettings(file.get(), &settings.Gram()));
    EXPECT_EQ(snapshot(), before);
    // A load into a given trace slot takes no acquisition setting either.
    EXPECT_TRUE(translate.LoadSettingsFromFile(file.get(), &settings.Gram(), 2));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(settings.Acquisition().groupIndex0, 0);
    EXPECT_FALSE(translate.LoadDisplaySettings(nullptr, &settings.Gram()));
    EXPECT_FALSE(translate.LoadSettingsFromFile(file.get(), nullptr, -1));
}

} // namespace
