// Storing a trace slot and the settings into a cleared file image.

#include "fileio/translate/Translate.h"

#include "support/params/FakeGrams.h"
#include "support/fileio/translate/TranslateSlot.h"
#include "TranslateTableBuilder.h"
#include "fileio/sor/SorVer2.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/UnitTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace {

using translatetest::TranslateSlot;

// ---- A settings container with the values the store groups read ----

class StoreAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    // The four entries hold different values, so a test can tell from the stored number which list
    // entry it came from, also when an entry moved to another index in the file.
    int32_t GetListIndexOfRefraction0() override { return groupIndex[0]; }
    int32_t GetListIndexOfRefraction1() override { return groupIndex[1]; }
    int32_t GetListIndexOfRefraction2() override { return groupIndex[2]; }
    int32_t GetListIndexOfRefraction3() override { return groupIndex[3]; }
    int32_t GetListBackscatterCoefficient0() override { return backscatter[0]; }
    int32_t GetListBackscatterCoefficient1() override { return backscatter[1]; }
    int32_t GetListBackscatterCoefficient2() override { return backscatter[2]; }
    int32_t GetListBackscatterCoefficient3() override { return backscatter[3]; }
    int32_t groupIndex[4] = {146000, 146100, 146200, 146300};
    // Negative as the settings keep them; the file gets the positive amount, 49000 for the first
    // entry.
    int32_t backscatter[4] = {-49000, -50000, -51000, -52000};
};

// Functions 147 to 150 supply the fourth event-table threshold of list entries 0 to 3, and 152 to
// 155 the fifth, so entry 1 is stored with 120 and 12000.
class StoreAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    uint16_t GetDistanceUnit() override { return distanceUnit; }
    int32_t GetFunction147() override { return 110; }
    int32_t GetFunction148() override { return 120; }
    int32_t GetFunction149() override { return 130; }
    int32_t GetFunction150() override { return 140; }
    int32_t GetFunction152() override { return 11000; }
    int32_t GetFunction153() override { return 12000; }
    int32_t GetFunction154() override { return 13000; }
    int32_t GetFunction155() override { return 14000; }
    // 0 is stored as "km", 1 as "mi" and 2 as "kf". A test changes it through
    // StoreSettings::Analysis().
    uint16_t distanceUnit = 0;
};

class StoreMiscGram : public CMiscBaseGram {
public:
    using CMiscBaseGram::CMiscBaseGram;
    uint16_t GetLanguage() override { return language; }
    uint16_t language = 2; // "FR"
};

// Cuts the text to the caller's buffer size and reports success in every case, so the overrides
// below cannot be used to test a failing read.
int32_t CopyText(const char* text, char* buffer, size_t size)
{
    lumidoc::values::CopyStringBounded(buffer, text, size);
    return kGramDone;
}

class StoreSystemGram : public CSystemBaseGram {
public:
    using CSystemBaseGram::CSystemBaseGram;
    int32_t GetSerialNumber(char* buffer, size_t size) override { return CopyText("SN-4711", buffer, size); }
    int32_t GetFirmwareVersion(char* buffer, size_t size) override { return CopyText("2.10.03", buffer, size); }
    int32_t GetModelCode(char* buffer, size_t size) override { return CopyText("/DF/OPT2", buffer, size); }
    // The low word 0x0120 becomes the text "1.20": high byte, point, then the low byte as two
    // hexadecimal digits.
    uint32_t GetConfigCode() override { return 0x10120; } // only the low 16 bits are a version word
    uint32_t GetFpgaVersionNumber() override { return 0x0305; }
};

// The file task's container as the store direction reads it.
class StoreSettings {
public:
    // The order matters: the registry is emptied, the kinds are registered, and then the container
    // is built, since its constructor fills the slots from the registered kinds.
    StoreSettings()
    {
        lumidoc::test::ClearGramKinds();
        RegisterGramKind(kAreaAcquisition, GramKind::File, &MakeGram<StoreAcquisitionGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::File, &MakeGram<StoreAnalysisGram>);
        RegisterGramKind(kAreaMisc, GramKind::File, &MakeGram<StoreMiscGram>);
        RegisterGramKind(kAreaSystem, GramKind::File, &MakeGram<StoreSystemGram>);
        // These three areas use the real classes; the tests set what they need through the
        // setters.
        RegisterDisplayBaseGram();
        RegisterLabelBaseGram();
        RegisterCalibrateOTDRBaseGram();
        gram_ = std::make_unique<Container>();
        gram_->SetOtdrUnitSpec(&unitSpec);
    }
    // The registry is shared by the whole test program, so it is emptied again to keep these kinds
    // out of later tests.
    ~StoreSettings() { lumidoc::test::ClearGramKinds(); }
    // A copy would clear the shared registry a second time, and the container keeps the address of
    // the unitSpec beside it.
    StoreSettings(const StoreSettings&) = delete;
    StoreSettings& operator=(const StoreSettings&) = delete;

    CGram& Gram() { return *gram_; }
    // The cast holds because the constructor registered exactly this class for the acquisition
    // area. Changing that registration means changing the cast too.
    StoreAcquisitionGram& Acquisition() { return static_cast<StoreAcquisitionGram&>(*gram_->GetAcquisitionGram()); }
    StoreAnalysisGram& Analysis() { return static_cast<StoreAnalysisGram&>(*gram_->GetAnalysisGram()); }

    // Declared before gram_, so it is built earlier and destroyed later than the container that
    // points to it.
    COtdrUnitSpec unitSpec;

private:
    class Container : public CGram {
    public:
        Container()
        {
            // The areas listed here are the seven registered by the constructor of StoreSettings;
            // a new area needs an entry in both places.
            static constexpr GramSlotFill kAreas[] = {
                {kAreaAcquisition, GramKind::File}, {kAreaAnalysis, GramKind::File},
                {kAreaDisplay, GramKind::File},     {kAreaLabel, GramKind::File},
                {kAreaMisc, GramKind::File},        {kAreaSystem, GramKind::File},
                {kAreaCalibrateOTDR, GramKind::File},
            };
            FillSlots(kAreas);
        }
    };

    std::unique_ptr<Container> gram_;
};

// ---- A measured trace in a slot ----

using translatetest::FillTable;
using translatetest::FillTrace;
constexpr int32_t kCount = translatetest::kTraceCount;
constexpr int32_t kGroupIndex = translatetest::kTraceGroupIndex;

// Uses the library's own conversion for the expected values, so the event tests check which point
// was stored and from which origin, not the conversion itself.
int32_t PositionOf(const CWaveform& trace, int32_t point)
{
    return lumidoc::values::SampleIndexToPosition(trace.GetAcquisitionOffset(), trace.GetSamplingInterval(), point);
}

// The file time of a position from an origin, rounded up.
int32_t FileTime(int32_t position, int32_t origin)
{
    const int32_t span = position - origin;
    // Integer division cuts towards zero, which already is upwards for a negative span: 11 gives
    // 2, 10 gives 1 and -11 gives -1.
    return span > 0 ? (span + 9) / 10 : span / 10;
}

// Gives each test a fresh slot and a cleared image. The settings container is not part of it,
// because only some tests need one; they create a StoreSettings themselves.
class TranslateStoreTest : public ::testing::Test {
protected:
    TranslateStoreTest()
    {
        // The cleared state holds defaults that tests rely on to show that a field was not
        // written, such as the language "EN" and a section start of -1.
        file_->Initialize();
    }

    // file_ is never replaced, only cleared again, so references to its blocks stay usable after
    // another Initialize().
    CSorVer2& File() { return *file_; }
    CSorQuentaraSpecialBlock& Special() { return *file_->GetSpecialBlock(); }
    CSorQuentaraSpecialAnalysisParametersBlock& AnalysisBlock() { return *Special().GetAnalysisParametersBlock(); }
    CSorQuentaraSpecialEventParametersBlock& EventBlock() { return *Special().GetEventParametersBlock(); }

    // Stores the slot's table with the offset and interval of its own trace, so the times in the
    // file belong to the points the table refers to.
    bool StoreEvents(uint16_t copyInformation = 1, int32_t distanceUnit = 0)
    {
        CWaveform& trace = *slot_->trace;
        return translate_.StoreEventList(&slot_->events, trace.GetAcquisitionOffset(), trace.GetSamplingInterval(),
                                         file_.get(), distanceUnit, &trace, copyInformation);
    }

    CTranslate translate_;
    std::unique_ptr<TranslateSlot> slot_ = std::make_unique<TranslateSlot>();
    std::unique_ptr<CSorVer2> file_ = std::make_unique<CSorVer2>();
};

// ---- Trace values ----

TEST_F(TranslateStoreTest, WaveformValuesTakeTheFileUnits)
{
    FillTrace(*slot_, 200, 4000);
    CWaveform& trace = *slot_->trace;
    // Has a bit set above the low 32, to show that only the low 32 bits reach the file stamp.
    trace.SetDateTime((int64_t{1} << 32) + 1700000000);
    trace.SetFiberType(1);
    trace.SetAverageCount(4096);
    trace.SetAveragingTime(30);
    trace.SetLevelLimit(46000);
    trace.SetAnalysisLevel(30000);
    trace.SetAcquisitionMode(2);
    // The two ends of the sample range: 0 is the largest value in the file's inverted scale, and
    // 65535 means a point without a value.
    trace.SetDataPoint(0, 0);
    trace.SetDataPoint(1, 65535);
    // Negative on purpose: the file field has 16 bits, so -5 reads back as 65536 - 5 = 65531.
    trace.SetExtraValueA(-5);
    trace.SetExtraValueB(7);
    trace.SetExtraValueC(9);
    trace.SetExtraShortA(1);
    trace.SetExtraIndex(33);
    // Longer than the count of 3 set below, so the stored count has to come from SetExtraListCount
    // and not from the array.
    const int32_t list[6] = {4, 5, 6, 0, 0, 0};
    trace.SetExtraList(list);
    trace.SetExtraListCount(3);
    ASSERT_EQ(trace.GetAcquisitionOffset(), 4000);

    ASSERT_TRUE(translate_.StoreWaveform(&trace, file_.get(), 0, 1));
    const CSorFixedParametersBlock& fixed = *File().GetFixedParametersBlock();
    EXPECT_EQ(fixed.GetDateTimeStamp(), 1700000000u);
    // The actual wavelength is stored in tenths of a nanometre, the nominal one in whole
    // nanometres: 15500 and 1550.
    EXPECT_EQ(fixed.GetActualWavelength(), 15500);
    EXPECT_EQ(File().GetGeneralParametersBlock()->GetNominalWavelength(), 1550);
    EXPECT_EQ(fixed.GetAcquisitionRange(), 10000000);
    EXPECT_EQ(fixed.GetPulseWidth(), 100);
    // -50 dB: the analysis block keeps positive thousandths, the fixed block
    // -value / 100 + 300.
    EXPECT_EQ(AnalysisBlock().GetBackscatterCoefficient(), 50000);
    EXPECT_EQ(fixed.GetBackscatterCoefficient(), 800);
    EXPECT_EQ(fixed.GetGroupIndex(), kGroupIndex);
    EXPECT_STREQ(Special().GetMiscParametersBlock()->GetFiberTypeText(), "SM");
    // Positions go from steps of 10 ps to 100 ps: 4000 / 10 = 400.
    EXPECT_EQ(fixed.GetAcquisitionOffset(), 400);
    // The spacing is stored a thousand times finer than the interval, 200 * 1000, so an interval
    // that is no multiple of 10 loses nothing.
    EXPECT_EQ(fixed.GetDataSpacing(), 200000);
    EXPECT_EQ(fixed.GetAverageCount(), 4096);
    // Stored in tenths of a second: 30 * 10.
    EXPECT_EQ(fixed.GetAveragingTime(), 300);
    EXPECT_EQ(AnalysisBlock().GetLevelLimit(), 46000);
    EXPECT_EQ(AnalysisBlock().GetAnalysisLevel(), 30000);
    // The distance fields of a 10,000,000 range and a 4000 offset.
    EXPECT_GT(fixed.GetAcquisitionRangeDistance(), 0);
    EXPECT_LT(fixed.GetAcquisitionOffsetDistance(), fixed.GetAcquisitionRangeDistance());

    const CSorDataPointsBlock& points = *File().GetDataPointsBlock();
    // The count is kept in four places, which have to agree when the points are stored.
    EXPECT_EQ(Special().GetSetupParametersBlock()->GetPointCount(), kCount);
    EXPECT_EQ(points.GetDataPointCount(), kCount);
    EXPECT_EQ(points.GetScaledPointCount(), kCount);
    EXPECT_EQ(fixed.GetDataPointCount(), kCount);
    // A point 0 is stored as 65535, a point without value as 0.
    EXPECT_EQ(points.GetPoints()[0], 65535);
    EXPECT_EQ(points.GetPoints()[1], 0);
    // Levels are stored upside down as 65535 - value; the last index is checked as well to cover
    // the end of the loop.
    EXPECT_EQ(points.GetPoints()[2], 65535 - trace.GetDataPoint(2));
    EXPECT_EQ(points.GetPoints()[kCount - 1], 65535 - trace.GetDataPoint(kCount - 1));

    const CSorQuentaraSpecialAcquisitionParametersBlock& acq = *Special().GetAcquisitionParametersBlock();
    EXPECT_STREQ(acq.GetMeasurementMode(), "RealTime");
    EXPECT_EQ(acq.GetHasExtraValuesAB(), 1);
    EXPECT_EQ(acq.GetExtraValueA(), 65531);
    EXPECT_EQ(acq.GetExtraValueB(), 7);
    EXPECT_EQ(acq.GetExtraValueC(), 9);
    EXPECT_EQ(acq.GetShortValueA(), 1);
    EXPECT_EQ(acq.GetIndexValue(), 33);
    EXPECT_EQ(acq.GetHasValueList(), 1);
    EXPECT_EQ(acq.GetValueListCount(), 3);
    EXPECT_EQ(acq.GetValueListEntry(2), 6);
    EXPECT_EQ(acq.GetWrittenRevision(), 104);
}

TEST_F(TranslateStoreTest, WaveformWithoutPointsKeepsOnlyTheSetupCount)
{
    FillTrace(*slot_, 200, 0);
    ASSERT_TRUE(translate_.StoreWaveform(slot_->trace.get(), file_.get(), 0, 0));
    // The setup count still tells how long the trace was, while the three counts that describe
    // stored points stay 0.
    EXPECT_EQ(Special().GetSetupParametersBlock()->GetPointCount(), kCount);
    EXPECT_EQ(File().GetDataPointsBlock()->GetDataPointCount(), 0);
    EXPECT_EQ(File().GetDataPointsBlock()->GetScaledPointCount(), 0);
    EXPECT_EQ(File().GetFixedParametersBlock()->GetDataPointCount(), 0);
    // The point array keeps its cleared state.
    EXPECT_EQ(File().GetDataPointsBlock()->GetPoints()[0], 65535);
}

// Each call passes a single null and real objects otherwise, so the refusal can come only from
// that argument.
TEST_F(TranslateStoreTest, NullObjectsAreRefused)
{
    EXPECT_FALSE(translate_.StoreWaveform(nullptr, file_.get(), 0, 1));
    EXPECT_FALSE(translate_.StoreWaveform(slot_->trace.get(), nullptr, 0, 1));
    EXPECT_FALSE(translate_.StoreEventList(nullptr, 0, 200, file_.get(), 0, slot_->trace.get(), 1));
    EXPECT_FALSE(translate_.StoreMarker(nullptr, file_.get()));
    EXPECT_FALSE(translate_.StoreAcquisitionParameter(nullptr, file_.get(), 0));
    EXPECT_FALSE(translate_.StoreMiscInformation(nullptr, file_.get()));
    EXPECT_FALSE(translate_.StoreSystemInformation(nullptr, file_.get(), 1));
    EXPECT_FALSE(translate_.StoreAnalysisThresholds(nullptr, file_.get()));
    EXPECT_FALSE(translate_.StoreIntervalMarker(nullptr, file_.get()));
    EXPECT_FALSE(translate_.StoreTraceToFile(nullptr, file_.get(), 0, 1));
    EXPECT_FALSE(translate_.StoreTraceToFile(&slot_->viewer, nullptr, 0, 1));
    EXPECT_FALSE(translate_.StoreSettingsToFile(nullptr, file_.get(), &slot_->viewer, 0));
}

// ---- Information records ----

TEST_F(TranslateStoreTest, LabelFormatsAndCodesTakeTheirTexts)
{
    struct Case {
        int32_t code;
        const char* text;
    };
    // Code 9 lies past the known formats and takes the text of code 2.
    const Case formats[] = {{0, "No"},          {1, "Comment"},       {2, "Comment+No"},
                            {3, "No+Comment"},  {4, "Comment+WL+No"}, {5, "No+Comment+WL"},
                            {6, "WL+Comment+No"}, {7, "WL+No"},       {8, "No+WL"},
                            {9, "Comment+No"}};
    CMiscInformation& misc = slot_->misc;
    for (const Case& c : formats) {
        ASSERT_TRUE(misc.SetMakerCode(c.code));
        ASSERT_TRUE(translate_.StoreMiscInformation(&misc, file_.get()));
        EXPECT_STREQ(Special().GetMiscParametersBlock()->GetLabelFormat(), c.text) << c.code;
    }

    // 652, 657 and 651 are the ITU-T G-series numbers of the fibre types. The codes 7 and -1 have
    // no number of their own and fall back to 652.
    const std::pair<int32_t, uint16_t> fiberTypes[] = {{0, 652}, {5, 657}, {6, 651}, {7, 652}, {-1, 652}};
    for (const auto& [code, number] : fiberTypes) {
        misc.SetFiberTypeCode(code);
        ASSERT_TRUE(translate_.StoreMiscInformation(&misc, file_.get()));
        EXPECT_EQ(File().GetGeneralParametersBlock()->GetFiberType(), number) << code;
    }
    // A code without a text of its own, 9 here, is stored as "BC", the same as code 1.
    const Case currentData[] = {{0, "CC"}, {1, "BC"}, {2, "RC"}, {3, "OT"}, {9, "BC"}};
    for (const Case& c : currentData) {
        misc.SetCurrentDataCode(c.code);
        ASSERT_TRUE(translate_.StoreMiscInformation(&misc, file_.get()));
        EXPECT_STREQ(File().GetGeneralParametersBlock()->GetCurrentDataFlag(), c.text) << c.code;
    }
}

TEST_F(TranslateStoreTest, MiscInformationFillsTheGeneralAndLabelFields)
{
    CMiscInformation& misc = slot_->misc;
    misc.SetOperator("Ann");
    misc.SetCableId("C-12");
    misc.SetFiberId("F-3");
    misc.SetOriginatingLocation("North");
    misc.SetTerminatingLocation("South");
    misc.SetCableCode("CC-9");
    misc.SetComment("after repair");
    misc.SetMakerText("ID-2");
    misc.SetMakerText2("Route 7");
    misc.SetMakerNumber(42);
    ASSERT_TRUE(translate_.StoreMiscInformation(&misc, file_.get()));
    const CSorGeneralParametersBlock& general = *File().GetGeneralParametersBlock();
    EXPECT_STREQ(general.GetOperator(), "Ann");
    EXPECT_STREQ(general.GetCableId(), "C-12");
    EXPECT_STREQ(general.GetFiberId(), "F-3");
    EXPECT_STREQ(general.GetOriginatingLocation(), "North");
    EXPECT_STREQ(general.GetTerminatingLocation(), "South");
    EXPECT_STREQ(general.GetCableCode(), "CC-9");
    EXPECT_STREQ(general.GetComment(), "after repair");
    const CSorQuentaraSpecialMiscParametersBlock& block = *Special().GetMiscParametersBlock();
    EXPECT_STREQ(block.GetSecondIdText(), "ID-2");
    EXPECT_STREQ(block.GetLabelText(), "Route 7");
    EXPECT_EQ(block.GetLabelNumber(), 42);
    // Without an item count the label has no suffix; this is checked before the count is set
    // below.
    EXPECT_EQ(block.GetHasLabelSuffix(), 0);

    // A count of 3 gives the range "a-d", whose last letter is 'a' + 3. The index 2 is stored
    // unchanged as the position.
    ASSERT_TRUE(misc.SetItemCount(3));
    ASSERT_TRUE(misc.SetItemIndex(2));
    ASSERT_TRUE(translate_.StoreMiscInformation(&misc, file_.get()));
    // block still refers to the same image, so it shows the second store without being fetched
    // again.
    EXPECT_EQ(block.GetHasLabelSuffix(), 1);
    EXPECT_STREQ(block.GetLabelSuffixRange(), "a-d");
    EXPECT_EQ(block.GetLabelSuffixPosition(), 2);
}

TEST_F(TranslateStoreTest, SystemInformationOnlyWithCopyInformation)
{
    CSystemInformation& system = slot_->system;
    system.SetLanguageCode("GE");
    system.SetSupplierName("SOME SUPPLIER");
    system.SetMainframeId("KM5510");
    system.SetMainframeSerialNumber("123");
    system.SetOpticalModuleId("MOD");
    system.SetOpticalModuleSerialNumber("77");
    system.SetSoftwareRevision("1.2.3");
    system.SetSystemCode(2);
    system.SetSystemTextA("01.02");
    system.SetSystemTextF("unit 2");
    system.SetSystemTextG("/DF");

    // With 0 the call succeeds but writes nothing, so the mainframe and language still have the
    // values of the cleared image.
    ASSERT_TRUE(translate_.StoreSystemInformation(&system, file_.get(), 0));
    EXPECT_STREQ(File().GetSupplierParametersBlock()->GetMainframeId(), "KM5510");
    EXPECT_STREQ(File().GetGeneralParametersBlock()->GetLanguageCode(), "EN");

    ASSERT_TRUE(translate_.StoreSystemInformation(&system, file_.get(), 1));
    const CSorSupplierParametersBlock& supplier = *File().GetSupplierParametersBlock();
    EXPECT_STREQ(File().GetGeneralParametersBlock()->GetLanguageCode(), "GE");
    EXPECT_STREQ(supplier.GetSupplierName(), "SOME SUPPLIER");
    EXPECT_STREQ(supplier.GetMainframeSerialNumber(), "123");
    EXPECT_STREQ(supplier.GetOpticalModuleId(), "MOD");
    EXPECT_STREQ(supplier.GetOpticalModuleSerialNumber(), "77");
    EXPECT_STREQ(supplier.GetSoftwareRevision(), "1.2.3");
    EXPECT_STREQ(Special().GetMiscParametersBlock()->GetInstrumentVariant(), "WorldWide");
    // The texts A and F go to the numbered fields 1 and 6, while G goes to the separate note
    // field.
    EXPECT_STREQ(Special().GetSystemParametersBlock()->GetSystemIdText1(), "01.02");
    EXPECT_STREQ(Special().GetSystemParametersBlock()->GetSystemIdText6(), "unit 2");
    EXPECT_STREQ(Special().GetSystemParametersBlock()->GetSystemNote(), "/DF");
}

TEST_F(TranslateStoreTest, AcquisitionParametersTakeTheirTexts)
{
    CAcquisitionParameter& parameters = slot_->parameters;
    parameters.SetFlagA(1);
    parameters.SetMeasurementMode(2);
    parameters.SetSettingCode(1);
    parameters.SetSearchValue(1234);
    // Deliberately 0: measurement mode 2 has to set the third flag in the file without help from
    // this flag.
    parameters.SetFlagC(0);
    parameters.SetFlagG(1);
    // Both the count code and the time code are set below, so the unit alone decides which text is
    // written: "6" for count code 2 under unit 1, "3min" for time code 8 under unit 2.
    parameters.SetAveragingUnit(1);
    parameters.SetAverageCountCode(2);
    parameters.SetAveragingTimeCode(8);
    ASSERT_TRUE(translate_.StoreAcquisitionParameter(&parameters, file_.get(), 1));
    const CSorQuentaraSpecialAcquisitionParametersBlock& acq = *Special().GetAcquisitionParametersBlock();
    EXPECT_EQ(acq.GetAcqFlag1(), 1);
    EXPECT_STREQ(acq.GetSpeedMode(), "Normal");
    EXPECT_STREQ(acq.GetSettingMode(), "Auto");
    EXPECT_EQ(acq.GetAcqValue1(), 1234);
    // The third flag is set whenever the speed mode is 2.
    EXPECT_EQ(acq.GetAcqFlag3(), 1);
    EXPECT_EQ(acq.GetAcqFlag6(), 1);
    EXPECT_STREQ(acq.GetAverageUnit(), "Index");
    EXPECT_STREQ(acq.GetAverageCountCode(), "6");
    EXPECT_STREQ(acq.GetAverageTimeCode(), "");

    parameters.SetAveragingUnit(2);
    parameters.SetMeasurementMode(1);
    // Needed because the store writes only the text of the unit in use: the "6" of the first pass
    // has to be gone before the count text is expected to be empty.
    file_->Initialize();
    ASSERT_TRUE(translate_.StoreAcquisitionParameter(&parameters, file_.get(), 1));
    EXPECT_STREQ(acq.GetSpeedMode(), "HighSpeed");
    EXPECT_EQ(acq.GetAcqFlag3(), 0);
    EXPECT_STREQ(acq.GetAverageUnit(), "Time");
    EXPECT_STREQ(acq.GetAverageTimeCode(), "3min");
    EXPECT_STREQ(acq.GetAverageCountCode(), "");
}

// ---- Markers and thresholds ----

TEST_F(TranslateStoreTest, FreeMarkerPointsAndMethod)
{
    FillTrace(*slot_, 200, 0);
    // The marker has no points yet. Storing it still succeeds and writes the method, only the flag
    // for the points stays 0.
    ASSERT_TRUE(translate_.StoreMarker(&slot_->marker, file_.get()));
    EXPECT_EQ(AnalysisBlock().GetHasFreeMarkerPoints(), 0);
    EXPECT_STREQ(AnalysisBlock().GetFreeMarkerApproximation(), "TPA");

    IMarker& marker = slot_->marker;
    // Switched off before the points are set, so that the plain series below is not held to the
    // checks made for a user's edits.
    marker.SetEditChecking(false);
    const int32_t points[6] = {100, 200, 300, 400, 500, 600}; // kinds 0 to 5
    for (int32_t kind = 0; kind < 6; ++kind) {
        ASSERT_TRUE(marker.SetMarkerPoint(kind, points[kind]));
    }
    marker.SetApproximationMethod(1, true);
    ASSERT_TRUE(translate_.StoreMarker(&marker, file_.get()));
    EXPECT_EQ(AnalysisBlock().GetHasFreeMarkerPoints(), 1);
    const int32_t fileOrder[6] = {100, 400, 600, 200, 500, 300}; // kinds 0, 3, 5, 1, 4, 2
    // Kind k holds 100 * (k + 1), so each stored number names its kind: index 1 holds 400, which
    // is kind 3.
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(AnalysisBlock().GetFreeMarkerPoint(i), fileOrder[i]) << i;
    }
    // The least-squares method of the marker is kept.
    EXPECT_STREQ(AnalysisBlock().GetFreeMarkerApproximation(), "LSA");
}

TEST_F(TranslateStoreTest, AnalysisThresholdsOfTheAdapter)
{
    CAutoSearchAdapter& adapter = slot_->adapter;
    adapter.SetSpliceLossThreshold(150);
    // Too large for the 16-bit field of the fixed block, which is held at 65535, while the
    // analysis block keeps 70000.
    adapter.SetReturnLossThreshold(70000);
    adapter.SetFirstEndOfFiberThreshold(5000);
    adapter.SetSplitterLossThreshold(4000);
    ASSERT_TRUE(translate_.StoreAnalysisThresholds(&adapter, file_.get()));
    const CSorFixedParametersBlock& fixed = *File().GetFixedParametersBlock();
    EXPECT_EQ(fixed.GetLossThreshold(), 150);
    EXPECT_EQ(AnalysisBlock().GetReturnLossThreshold(), 70000);
    EXPECT_EQ(fixed.GetReflectanceThreshold(), 65535);
    EXPECT_EQ(fixed.GetEndOfFiberThreshold(), 5000);
    // The splitter threshold was set above, but it is stored only together with the fixed-maximum
    // flag.
    EXPECT_EQ(AnalysisBlock().GetHasAdapterValues(), 0);

    adapter.SetFixedMaximumFlag(1);
    ASSERT_TRUE(translate_.StoreAnalysisThresholds(&adapter, file_.get()));
    // The flag replaces the adapter's own 5000 with 65000. The image is not cleared in between, so
    // the second store overwrites the first.
    EXPECT_EQ(fixed.GetEndOfFiberThreshold(), 65000);
    EXPECT_EQ(AnalysisBlock().GetHasAdapterValues(), 1);
    EXPECT_EQ(AnalysisBlock().GetAdapterValue(), 4000);
    EXPECT_EQ(AnalysisBlock().GetAdapterSwitch(), 1);
}

TEST_F(TranslateStoreTest, IntervalMarkerOnlyWhenBothEndsAreSet)
{
    FillTrace(*slot_, 200, 0);
    CIntervalAnalysisMarker& interval = slot_->interval;
    const CSorQuentaraSpecialSectionAnalysisParametersBlock& section =
        *Special().GetSectionAnalysisParametersBlock();
    ASSERT_TRUE(interval.SetStart(100));
    ASSERT_TRUE(translate_.StoreIntervalMarker(&interval, file_.get()));
    // A lone start is no error: the store returns true and the section keeps its cleared value of
    // -1.
    EXPECT_EQ(section.GetSectionStart(), -1);

    ASSERT_TRUE(interval.SetEnd(300));
    interval.SetApproximationMethod(0);
    ASSERT_TRUE(translate_.StoreIntervalMarker(&interval, file_.get()));
    EXPECT_EQ(section.GetSectionStart(), 100);
    EXPECT_EQ(section.GetSectionEnd(), 300);
    EXPECT_STREQ(section.GetSectionApproximation(), "TPA");
    // No origin has been set, so the reference point stays at -1 until SetOrigin gives it 50
    // below.
    EXPECT_EQ(section.GetSectionReferencePoint(), -1);
    // 200 points of 5 thousandths: a loss of 1 dB.
    EXPECT_EQ(section.GetHasSectionValue1(), 1);
    EXPECT_EQ(section.GetSectionValue1(), 1000);

    ASSERT_TRUE(interval.SetOrigin(50));
    ASSERT_TRUE(translate_.StoreIntervalMarker(&interval, file_.get()));
    EXPECT_EQ(section.GetSectionReferencePoint(), 50);
}

// ---- Event table ----

TEST_F(TranslateStoreTest, ReferenceEventLeadsTheEventArrays)
{
    // An offset of 4000 is 20 points at this interval; the expected times below include it through
    // PositionOf.
    FillTrace(*slot_, 200, 4000);
    FillTable(*slot_, true);
    ASSERT_TRUE(StoreEvents());

    EXPECT_STREQ(AnalysisBlock().GetDistanceReference(), "RefEvent");
    // Three table events and the reference event in front of them.
    EXPECT_EQ(File().GetKeyEventBlockHeader()->GetKeyEventCount(), 4);
    EXPECT_EQ(EventBlock().GetEventCount(), 4);
    EXPECT_EQ(EventBlock().GetHasEventExtraValue(), 1);
    // Index 0 is the reference event: the trace's group index and no
    // cumulative loss; table event i follows at i + 1.
    EXPECT_EQ(EventBlock().GetEventGroupIndex(0), kGroupIndex);
    EXPECT_EQ(EventBlock().GetEventValueA(0), 0);
    // Event numbers in the file start at 1 and the reference takes number 1, so table event i is
    // found at index i + 1 with number i + 2.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(EventBlock().GetEventGroupIndex(i + 1), 146100 + 100 * i) << i;
        EXPECT_EQ(File().GetKeyEventBlock(static_cast<uint32_t>(i + 1))->GetEventNumber(), i + 2) << i;
    }
    EXPECT_EQ(File().GetKeyEventBlock(0)->GetEventNumber(), 1);
    EXPECT_EQ(File().GetKeyEventBlock(0)->GetAttenuationCoefficient(), 0);
    EXPECT_STREQ(File().GetKeyEventBlock(1)->GetComment(), "splice");
    // Table event 1 is stored with a single blank, not with an empty text.
    EXPECT_STREQ(File().GetKeyEventBlock(2)->GetComment(), " ");

    // The user offset is the reference point's position; every time counts
    // from there.
    const CWaveform& trace = *slot_->trace;
    const int32_t origin = PositionOf(trace, 101);
    EXPECT_EQ(File().GetGeneralParametersBlock()->GetUserOffset(), FileTime(origin, 0));
    EXPECT_EQ(File().GetKeyEventBlock(0)->GetPropagationTime(), 0);
    // This point lies before the reference, so the time is negative: (61 - 101) * 200 = -8000,
    // stored as -800.
    EXPECT_EQ(File().GetKeyEventBlock(0)->GetMarkerLocation(0), FileTime(PositionOf(trace, 61), origin));
    // (801 - 101) * 200 = 140000, stored as 14000. The offset drops out because both positions
    // contain it.
    EXPECT_EQ(File().GetKeyEventBlock(2)->GetPropagationTime(), FileTime(PositionOf(trace, 801), origin));
    EXPECT_EQ(File().GetKeyEventBlock(2)->GetMarkerLocation(3), FileTime(PositionOf(trace, 1493), origin));
    // The end-to-end span runs from the reference, time 0, to the last event at point 1503.
    EXPECT_EQ(File().GetKeyEventBlockFooter()->GetEndToEndMarkerPosition(0), 0);
    EXPECT_EQ(File().GetKeyEventBlockFooter()->GetEndToEndMarkerPosition(1),
              FileTime(PositionOf(trace, 1503), origin));
}

TEST_F(TranslateStoreTest, KeyEventValuesOfAnEvent)
{
    // 20 ns a point: the fibre falls 1.2 dB/km, a fibre's figure.
    constexpr int32_t kInterval = 2000;
    FillTrace(*slot_, kInterval, 0);
    FillTable(*slot_, false);
    // Set after the table is filled and before it is stored, because the losses, the "LS" entry
    // and the method text below all belong to this method.
    slot_->events.SetApproximationMethod(1, true);
    ASSERT_TRUE(StoreEvents());
    EXPECT_STREQ(AnalysisBlock().GetDistanceReference(), "StartPoint");
    EXPECT_STREQ(AnalysisBlock().GetEventTableApproximation(), "LSA");
    // Without a reference event no place is taken in front, so table event i is key event i.
    // Fatal, since the blocks are read by index below.
    ASSERT_EQ(File().GetKeyEventBlockHeader()->GetKeyEventCount(), 3);

    // The event at 800 is a reflection of 8 dB: code "1", found by the
    // search ("F"), least squares "LS".
    const CSorKeyEventBlock& reflection = *File().GetKeyEventBlock(1);
    EXPECT_STREQ(reflection.GetEventCode(), "1F9999");
    EXPECT_STREQ(reflection.GetLossMeasurementTechnique(), "LS");
    // Reflectance is stored as a negative level, although the height of the reflection above the
    // trace is positive.
    EXPECT_LT(reflection.GetReflectance(), 0);
    EXPECT_EQ(EventBlock().GetEventExtraValue(1), 1);
    // The step at 400 is a loss of 0.5 dB; the section before it falls by
    // 5 thousandths a point.
    const CSorKeyEventBlock& step = *File().GetKeyEventBlock(0);
    EXPECT_EQ(step.GetEventCode()[0], '0');
    // The field is read as a signed 16-bit number because a loss can be negative. The 20
    // thousandths of tolerance allow for the loss being fitted from the trace and not read from
    // one step.
    EXPECT_NEAR(static_cast<int16_t>(step.GetEventLoss()), 500, 20);
    bool valid = false;
    // Taken from the table itself, so this checks that the value of event 1 lands at index 1, not
    // how the sum is formed.
    const double cumulative = slot_->events.GetCumulativeLoss(1, valid, 0);
    ASSERT_TRUE(valid);
    EXPECT_EQ(EventBlock().GetEventValueA(1), lumidoc::values::ToMilliRounded(cumulative, 2));
    double sectionLoss = 0;
    int32_t sectionPoints = 0;
    ASSERT_TRUE(slot_->events.GetSectionLoss(0, sectionLoss, sectionPoints));
    // The section is measured at the event's own group index.
    const double km = lumidoc::values::PositionSpanToDistance(kInterval * sectionPoints, 0, 146100, 0) / 1e14;
    // Loss divided by length gives dB/km, stored in thousandths. The length uses 146100, the group
    // index of event 0, so the trace's own index would give a different figure.
    EXPECT_EQ(step.GetAttenuationCoefficient(), lumidoc::values::ToMilliRounded(sectionLoss / km, 2));
    // Without a reference every time counts from position 0.
    EXPECT_EQ(step.GetPropagationTime(), PositionOf(*slot_->trace, 400) / 10);
    // With no reference the span starts at the first event, 400 * 2000 / 10 = 80000, and not at 0.
    EXPECT_EQ(File().GetKeyEventBlockFooter()->GetEndToEndMarkerPosition(0), PositionOf(*slot_->trace, 400) / 10);
}

TEST_F(TranslateStoreTest, DistanceReferenceAndEmptyTables)
{
    struct Case {
        bool analysed;
        bool reference;
        const char* text;
        // With analysis the three table events are stored, plus one for a reference. Without
        // analysis the count is 0 even though the table is filled.
        uint16_t keyEvents;
    };
    const Case cases[] = {
        {true, true, "RefEvent", 4},
        {true, false, "StartPoint", 3},
        {false, true, "RefPoint", 0},
        {false, false, "OFF", 0},
    };
    for (const Case& c : cases) {
        // A new slot for each case, so a reference event from the case before cannot carry over
        // into one without.
        slot_ = std::make_unique<TranslateSlot>();
        file_->Initialize();
        FillTrace(*slot_, 200, 0);
        FillTable(*slot_, c.reference);
        // Has to follow FillTable, which leaves the table marked as analysed.
        slot_->events.SetAnalysed(c.analysed);
        ASSERT_TRUE(StoreEvents());
        EXPECT_STREQ(AnalysisBlock().GetDistanceReference(), c.text);
        EXPECT_EQ(File().GetKeyEventBlockHeader()->GetKeyEventCount(), c.keyEvents) << c.text;
    }
    // copyInformation 0 writes no key events.
    ASSERT_TRUE(StoreEvents(0));
    EXPECT_EQ(File().GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
    EXPECT_EQ(EventBlock().GetEventCount(), 0);
}

TEST_F(TranslateStoreTest, TableSettingsGoToTheAnalysisBlock)
{
    FillTrace(*slot_, 200, 0);
    CEventList& events = slot_->events;
    events.SetOptionFlag(true);
    events.SetSpliceLossThreshold(150);
    events.SetReturnLossThreshold(45000);
    events.SetSplitterLossThreshold(5000);
    events.SetSectionLossThreshold(350);
    events.SetTotalLossThreshold(20000);
    events.SetReflectiveLossThreshold(600);
    events.SetStartPoint(25);
    events.SetApproximationMethod(0, true);
    // The table holds no events here; its settings are stored all the same.
    ASSERT_TRUE(StoreEvents());
    const CSorQuentaraSpecialAnalysisParametersBlock& analysis = AnalysisBlock();
    EXPECT_EQ(analysis.GetEventTableEnabled(), 1);
    // The six numbered thresholds follow this order: splice, return, splitter, section, total and
    // reflective loss. Different values in each make a swap visible.
    EXPECT_EQ(analysis.GetEventTableThreshold1(), 150);
    EXPECT_EQ(analysis.GetEventTableThreshold2(), 45000);
    EXPECT_EQ(analysis.GetEventTableThreshold3(), 5000);
    EXPECT_EQ(analysis.GetEventTableThreshold4(), 350);
    EXPECT_EQ(analysis.GetEventTableThreshold5(), 20000);
    EXPECT_EQ(analysis.GetEventTableThreshold6(), 600);
    EXPECT_EQ(analysis.GetReferenceValue(), 25);
    EXPECT_STREQ(analysis.GetEventTableApproximation(), "TPA");
}

// ---- Settings and the whole trace ----

TEST_F(TranslateStoreTest, WavelengthListEntriesUpToAnEmptyThirdEntry)
{
    StoreSettings settings;
    StoreAcquisitionGram& acquisition = settings.Acquisition();
    auto& multi = *Special().GetMultiAcquisitionParametersBlock();
    // Writes all four entries on each call, so nothing of an earlier list remains in the settings.
    const auto setList = [&acquisition](uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        const uint16_t codes[4] = {a, b, c, d};
        for (uint16_t i = 0; i < 4; ++i) {
            acquisition.SetFunction85(i, codes[i], 0);
        }
    };
    // The codes 3, 5 and 6 are 1310, 1550 and 1625 nm. The empty third entry ends the list, so
    // 1625 in fourth place is not stored and the count is 2.
    setList(3, 5, 65535, 6);
    // Outside the setting mode nothing of the list is written.
    acquisition.SetSetting(0);
    ASSERT_TRUE(translate_.StoreAcquisitionSettings(&settings.Gram(), file_.get()));
    EXPECT_EQ(multi.GetWavelengthCount(), 0);

    // Setting 3 counts as the setting mode; with 0 the call above succeeded without writing the
    // list.
    acquisition.SetSetting(3);
    ASSERT_TRUE(translate_.StoreAcquisitionSettings(&settings.Gram(), file_.get()));
    EXPECT_EQ(multi.GetWavelengthCount(), 2);
    EXPECT_EQ(multi.GetWavelength(0), 1310);
    EXPECT_STREQ(multi.GetFiberTypeText(0), "SM");
    EXPECT_EQ(multi.GetGroupIndex(0), 146000);
    // Stored without its sign: the settings hold -49000.
    EXPECT_EQ(multi.GetBackscatterCoefficient(0), 49000);
    EXPECT_EQ(multi.GetEventTableThreshold4(0), 110);
    EXPECT_EQ(multi.GetEventTableThreshold5(0), 11000);
    EXPECT_EQ(multi.GetWavelength(1), 1550);
    EXPECT_EQ(multi.GetBackscatterCoefficient(1), 50000);
    EXPECT_EQ(multi.GetEventTableThreshold5(1), 12000);

    // A full list: the codes 1 and 2 are graded-index wavelengths and give "GI", the other two are
    // single-mode.
    setList(1, 2, 5, 6);
    ASSERT_TRUE(translate_.StoreAcquisitionSettings(&settings.Gram(), file_.get()));
    EXPECT_EQ(multi.GetWavelengthCount(), 4);
    EXPECT_EQ(multi.GetWavelength(0), 850);
    EXPECT_STREQ(multi.GetFiberTypeText(0), "GI");
    EXPECT_STREQ(multi.GetFiberTypeText(1), "GI");
    EXPECT_EQ(multi.GetWavelength(3), 1625);
    EXPECT_EQ(multi.GetGroupIndex(3), 146300);
    EXPECT_EQ(multi.GetEventTableThreshold4(3), 140);

    // An empty entry between two set ones leaves no hole for the reader.
    setList(3, 65535, 5, 0);
    ASSERT_TRUE(translate_.StoreAcquisitionSettings(&settings.Gram(), file_.get()));
    EXPECT_EQ(multi.GetWavelengthCount(), 2);
    EXPECT_EQ(multi.GetWavelength(1), 1550);
    // File index 1 holds the values of list entry 2, 146200 and not 146100: the empty second entry
    // is skipped, and the group index moves along with its wavelength.
    EXPECT_EQ(multi.GetGroupIndex(1), 146200);
}

TEST_F(TranslateStoreTest, DisplayAnalysisAndLabelSettings)
{
    StoreSettings settings;
    CGram& gram = settings.Gram();
    FillTrace(*slot_, 200, 0);
    FillTable(*slot_, true);
    // The view flag is 0 only if this flag is 1 and function 38 is 0. The calls below change one
    // of the two at a time.
    slot_->system.SetSystemFlag(1);

    gram.GetDisplayGram()->SetFunction38(0);
    ASSERT_TRUE(translate_.StoreDisplaySettings(&gram, file_.get(), &slot_->viewer));
    EXPECT_EQ(Special().GetViewParametersBlock()->GetViewFlag(), 0);
    gram.GetDisplayGram()->SetFunction38(1);
    ASSERT_TRUE(translate_.StoreDisplaySettings(&gram, file_.get(), &slot_->viewer));
    EXPECT_EQ(Special().GetViewParametersBlock()->GetViewFlag(), 1);
    gram.GetDisplayGram()->SetFunction38(0);
    slot_->system.SetSystemFlag(0);
    ASSERT_TRUE(translate_.StoreDisplaySettings(&gram, file_.get(), &slot_->viewer));
    EXPECT_EQ(Special().GetViewParametersBlock()->GetViewFlag(), 1);
    // A missing viewer is accepted here, unlike in the other store calls, and leaves the view flag
    // at 1.
    ASSERT_TRUE(translate_.StoreDisplaySettings(&gram, file_.get(), nullptr));
    EXPECT_EQ(Special().GetViewParametersBlock()->GetViewFlag(), 1);

    // Unit 3 has no text of its own and is stored as "km".
    const std::pair<uint16_t, const char*> units[] = {{0, "km"}, {1, "mi"}, {2, "kf"}, {3, "km"}};
    for (const auto& [unit, text] : units) {
        settings.Analysis().distanceUnit = unit;
        ASSERT_TRUE(translate_.StoreAnalysisSettings(&gram, file_.get()));
        EXPECT_STREQ(File().GetFixedParametersBlock()->GetUnitsOfDistance(), text) << unit;
    }

    // Of the four settings only 2 puts the label settings into the file.
    const std::pair<uint16_t, uint8_t> labels[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}};
    for (const auto& [setting, flag] : labels) {
        gram.GetLabelGram()->SetFunction15(setting);
        ASSERT_TRUE(translate_.StoreLabelSettings(&gram, file_.get()));
        EXPECT_EQ(Special().GetMiscParametersBlock()->GetHasLabelSettings(), flag) << setting;
    }
}

TEST_F(TranslateStoreTest, InstrumentIdentityUnlessSettingsOnly)
{
    StoreSettings settings;
    CGram& gram = settings.Gram();
    // Part 0 supplies the system texts 3 and 4, part 1 the texts 5 and 6, name first and serial
    // number second.
    gram.GetCalibrateOTDRGram()->SetPartNameAt("OTDR-A", 0);
    gram.GetCalibrateOTDRGram()->SetPartSerialNumberAt("S-100", 0);
    gram.GetCalibrateOTDRGram()->SetPartNameAt("OTDR-B", 1);
    gram.GetCalibrateOTDRGram()->SetPartSerialNumberAt("S-200", 1);
    settings.unitSpec.SetUnitType(3);

    // The final 1 stores settings only: the call succeeds, and the identity fields keep the values
    // of the cleared image.
    ASSERT_TRUE(translate_.StoreSettingsToFile(&gram, file_.get(), &slot_->viewer, 1));
    EXPECT_STREQ(File().GetSupplierParametersBlock()->GetMainframeId(), "KM5510");
    EXPECT_STREQ(File().GetGeneralParametersBlock()->GetLanguageCode(), "EN");

    ASSERT_TRUE(translate_.StoreSettingsToFile(&gram, file_.get(), &slot_->viewer, 0));
    const CSorSupplierParametersBlock& supplier = *File().GetSupplierParametersBlock();
    EXPECT_STREQ(File().GetGeneralParametersBlock()->GetLanguageCode(), "FR");
    // These two are emptied, not left alone: the mainframe field held a default before this store.
    EXPECT_STREQ(supplier.GetSupplierName(), "");
    EXPECT_STREQ(supplier.GetMainframeId(), "");
    EXPECT_STREQ(supplier.GetMainframeSerialNumber(), "SN-4711");
    // The expected name comes from the same lookup for unit type 3 as set above, so the test does
    // not depend on the wording of the catalogue.
    char moduleName[lumidoc::messages::kMessageTextSize] = {};
    lumidoc::values::GetIdNameText(3, moduleName);
    EXPECT_STREQ(supplier.GetOpticalModuleId(), moduleName);
    EXPECT_STREQ(supplier.GetOpticalModuleSerialNumber(), "0");
    EXPECT_STREQ(supplier.GetSoftwareRevision(), "2.10.03");
    EXPECT_STREQ(Special().GetMiscParametersBlock()->GetInstrumentVariant(), "Standard");
    const CSorQuentaraSpecialSystemParametersBlock& system = *Special().GetSystemParametersBlock();
    EXPECT_STREQ(system.GetSystemIdText1(), "1.20");
    // The FPGA word 0x0305 becomes "3.05"; the low byte keeps its leading zero.
    EXPECT_STREQ(system.GetSystemIdText2(), "3.05");
    EXPECT_STREQ(system.GetSystemIdText3(), "OTDR-A");
    EXPECT_STREQ(system.GetSystemIdText4(), "S-100");
    EXPECT_STREQ(system.GetSystemIdText5(), "OTDR-B");
    EXPECT_STREQ(system.GetSystemIdText6(), "S-200");
    EXPECT_STREQ(system.GetSystemNote(), "/DF/OPT2");

    // A language without an abbreviation leaves the file's code.
    file_->Initialize();
    // The image was cleared just before, as the "FR" of the earlier store would otherwise still be
    // there. The cast relies on StoreMiscGram being registered for this area.
    static_cast<StoreMiscGram*>(gram.GetMiscGram())->language = 6;
    ASSERT_TRUE(translate_.StoreSettingsToFile(&gram, file_.get(), &slot_->viewer, 0));
    EXPECT_STREQ(File().GetGeneralParametersBlock()->GetLanguageCode(), "EN");
}

TEST_F(TranslateStoreTest, TraceWithoutCopyInformationHasNoEventsAndNoPoints)
{
    StoreSettings settings;
    FillTrace(*slot_, 200, 0);
    FillTable(*slot_, false);
    slot_->system.SetSupplierName("SOME SUPPLIER");
    ASSERT_TRUE(translate_.StoreSettingsToFile(&settings.Gram(), file_.get(), &slot_->viewer, 0));
    // The final 0 leaves out events, points and supplier texts. The table and the supplier name
    // were filled above, so their absence from the file is due to this argument.
    ASSERT_TRUE(translate_.StoreTraceToFile(&slot_->viewer, file_.get(), 0, 0));
    EXPECT_EQ(File().GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
    EXPECT_EQ(File().GetDataPointsBlock()->GetDataPointCount(), 0);
    EXPECT_EQ(File().GetDataPointsBlock()->GetWrittenPointCount(), 0);
    EXPECT_EQ(File().GetFixedParametersBlock()->GetDataPointCount(), 0);
    EXPECT_EQ(Special().GetSetupParametersBlock()->GetPointCount(), kCount);
    // The supplier texts stay those of the settings.
    EXPECT_STREQ(File().GetSupplierParametersBlock()->GetSupplierName(), "");

    // Clears the image so that the second pass starts from the same state as the first and differs
    // only in the last argument.
    file_->Initialize();
    ASSERT_TRUE(translate_.StoreSettingsToFile(&settings.Gram(), file_.get(), &slot_->viewer, 0));
    ASSERT_TRUE(translate_.StoreTraceToFile(&slot_->viewer, file_.get(), 0, 1));
    EXPECT_EQ(File().GetKeyEventBlockHeader()->GetKeyEventCount(), 3);
    EXPECT_EQ(File().GetDataPointsBlock()->GetDataPointCount(), kCount);
    // With copy information the trace's text replaces the empty one the settings wrote, which
    // works only because the trace is stored after the settings.
    EXPECT_STREQ(File().GetSupplierParametersBlock()->GetSupplierName(), "SOME SUPPLIER");
}

TEST_F(TranslateStoreTest, ViewValuesOfTheViewer)
{
    FillTrace(*slot_, 200, 0);
    CNormalWaveformViewer& viewer = slot_->viewer;
    viewer.SetLevelRange(20000);
    viewer.SetLevelScale(2500);
    viewer.SetLevelPosition(30000);
    ASSERT_TRUE(translate_.StoreTraceToFile(&viewer, file_.get(), 0, 1));
    const CSorQuentaraSpecialViewParametersBlock& view = *Special().GetViewParametersBlock();
    // Compared with what the viewer reports and not with the numbers set above, so a value
    // adjusted by the viewer does not matter here.
    EXPECT_EQ(view.GetLevelRange(), viewer.GetLevelRange());
    EXPECT_EQ(view.GetLevelScale(), viewer.GetLevelScale());
    EXPECT_EQ(view.GetLevelPosition(), viewer.GetLevelPosition());
    EXPECT_EQ(view.GetZoomSpan(), viewer.GetZoomSpan());
    EXPECT_EQ(view.GetStartPoint(), viewer.GetStartPoint());
    const CSorFixedParametersBlock& fixed = *File().GetFixedParametersBlock();
    EXPECT_EQ(fixed.GetWindowCoordinate(1), 65535 - viewer.GetLevelPosition());
    // The lower edge of the window lies eight scale divisions below the upper one, and both are
    // inverted like the data points. With 30000 and 2500 the edges are 35535 and 55535.
    EXPECT_EQ(fixed.GetWindowCoordinate(3), 65535 - (viewer.GetLevelPosition() - 8 * viewer.GetLevelScale()));
    // No cursor has been set yet, so the flag is 0. The second store below sets both the flag and
    // the point.
    EXPECT_EQ(AnalysisBlock().GetHasCursor(), 0);

    ASSERT_TRUE(viewer.SetCursorPoint(700));
    ASSERT_TRUE(translate_.StoreTraceToFile(&viewer, file_.get(), 0, 1));
    EXPECT_EQ(AnalysisBlock().GetHasCursor(), 1);
    EXPECT_EQ(AnalysisBlock().GetCursorPoint(), 700);
}

} // namespace
