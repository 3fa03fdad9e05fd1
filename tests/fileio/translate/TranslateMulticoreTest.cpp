// The translator's multicore project copies: the walks over fibres and cores,
// the acquisition check against the unit, the value conversions, and a whole
// project through store, file and load.

#include "fileio/translate/Translate.h"

#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/fileio/project/MpjTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "fileio/io/FileInterface.h"
#include "fileio/sor/SorMakerBlockAcq.h"
#include "fileio/project/FileIoMulticoreFiber.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using McAcq = CSorQuentaraSpecialAcquisitionParametersBlock;

// Label area double that remembers each text it is given, so that a test can check both the
// wording of the label and how often a load set it. The list is not emptied between loads.
class MpjLabelGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;
    // Appends instead of overwriting, so a second call during one load would show as a second
    // element. The text must not be null, because a std::string is built from it.
    int32_t SetLabel(const char* text) override
    {
        labels.emplace_back(text);
        return 0;
    }
    std::vector<std::string> labels;
};

// System area double with a fixed identity. StoreWritesTheInstrumentIdentity expects these same
// values in the stored project, so the two have to be changed together.
class MpjSystemGram : public CSystemBaseGram {
public:
    using CSystemBaseGram::CSystemBaseGram;
    // Serves the four text getters. The copy is bounded by the size of the caller's buffer, and
    // the result is 0 whatever the text.
    static int32_t Copy(const char* text, char* buffer, size_t size)
    {
        lumidoc::values::CopyStringBounded(buffer, text, size);
        return 0;
    }
    int32_t GetModel(char* buffer, size_t size) override { return Copy("KM5510-X", buffer, size); }
    int32_t GetSerialNumber(char* buffer, size_t size) override { return Copy("SN-17", buffer, size); }
    int32_t GetFirmwareVersion(char* buffer, size_t size) override { return Copy("2.40", buffer, size); }
    int32_t GetModelCode(char* buffer, size_t size) override { return Copy("/OPT", buffer, size); }
    // The store turns such a code into version text: the high byte comes before the point and the
    // low byte after it as two hexadecimal digits. 0x0105 is expected as "1.05" and 0x0210 below
    // as "2.10", not as "2.16".
    uint32_t GetConfigCode() override { return 0x0105; }
    uint32_t GetFpgaVersionNumber() override { return 0x0210; }
};

// The file task's container over an application record of its own.
class MpjTranslateSettings {
public:
    // The order matters. The registrations of an earlier test are cleared first, and the three
    // kinds are registered before the container is built from the areas that name them. The record
    // is connected before it is bound, and the unit comes last.
    MpjTranslateSettings()
    {
        lumidoc::test::ClearGramKinds();
        RegisterGramKind(kAreaLabel, GramKind::File, &MakeGram<MpjLabelGram>);
        RegisterGramKind(kAreaSystem, GramKind::File, &MakeGram<MpjSystemGram>);
        RegisterMiscBaseGram();
        static constexpr GramSlotFill kAreas[] = {
            {kAreaLabel, GramKind::File},
            {kAreaSystem, GramKind::File},
            {kAreaMisc, GramKind::File},
        };
        ConnectTraceModelObjects(*record_, "");
        gram_ = std::make_unique<lumidoc::test::TestContainer>(kAreas);
        gram_->BindApplicationObjects(record_.get());
        gram_->SetOtdrUnitSpec(&unit);
    }
    // The registrations are shared beyond this object, so they are cleared here too and the next
    // test starts without them. This body runs before the members go, so the container still
    // exists at that point.
    ~MpjTranslateSettings() { lumidoc::test::ClearGramKinds(); }
    MpjTranslateSettings(const MpjTranslateSettings&) = delete;
    MpjTranslateSettings& operator=(const MpjTranslateSettings&) = delete;

    CGram& Gram() { return *gram_; }
    CMulticoreFiberProjectDataBase& Database() { return *gram_->GetMulticoreProjectDataBase(); }
    CMiscInformation& Misc() { return *gram_->GetMulticoreTraceRecord()->GetMiscInformation(); }
    // The cast is unchecked. It holds because the constructor registers MpjLabelGram as the maker
    // for the label area; registering another class there would make it undefined behaviour.
    MpjLabelGram& Label() { return static_cast<MpjLabelGram&>(*gram_->GetLabelGram()); }

    // The container is handed the address of this member. Being declared before the container, it
    // is destroyed after it.
    COtdrUnitSpec unit;

private:
    // Declared before the container that is bound to it, because members are destroyed in reverse
    // order: the container goes first and its bound record is still there.
    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();
    std::unique_ptr<lumidoc::test::TestContainer> gram_;
};

// Each test gets its own settings, translator and empty project, so nothing carries over from one
// test to the next.
class TranslateMulticoreTest : public ::testing::Test {
protected:
    MpjTranslateSettings settings;
    CTranslate translate;
    std::unique_ptr<CMulticoreFiberProject> file = std::make_unique<CMulticoreFiberProject>();
};

// Passes one null at a time, so each argument has to be checked by itself. The argument order
// differs: a store takes the container first, a load takes the project file first.
TEST_F(TranslateMulticoreTest, NullArgumentsFail)
{
    EXPECT_FALSE(translate.StoreMulticoreProject(nullptr, file.get()));
    EXPECT_FALSE(translate.StoreMulticoreProject(&settings.Gram(), nullptr));
    EXPECT_FALSE(translate.LoadMulticoreProject(nullptr, &settings.Gram()));
    EXPECT_FALSE(translate.LoadMulticoreProject(file.get(), nullptr));
}

// The core index limit is inclusive, so 1 means the two cores a and b, and three fibres give 3 * 2
// = 6 records. The numbering starts at 5 to show that records carry fibre numbers and not
// positions.
TEST_F(TranslateMulticoreTest, StoreWalksEveryCoreOfEveryFiber)
{
    CMulticoreFiberProjectDataBase& database = settings.Database();
    ASSERT_TRUE(database.SetFirstFiberNumber(5));
    ASSERT_TRUE(database.SetMaxCoreIndex(1));
    ASSERT_TRUE(database.SetFiberCount(3));
    ASSERT_TRUE(translate.StoreMulticoreProject(&settings.Gram(), file.get()));
    const CMulticoreFiberProjectParams& project = *file->GetProjectParams();
    ASSERT_EQ(project.GetFiberRecordCount(), 6);
    EXPECT_EQ(project.GetCoresInUse(), 1);
    EXPECT_STREQ(project.GetCoreRange(), "a-b");
    EXPECT_EQ(project.GetGroupSize(), 1);
    // The fibre is the outer loop and the core the inner one: record i belongs to fibre 5 + i / 2
    // and core i % 2. Record 3 is therefore fibre 6, core 1.
    const int32_t expected[6][2] = {{5, 0}, {5, 1}, {6, 0}, {6, 1}, {7, 0}, {7, 1}};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(project.GetFiberData(i)->GetFiberNumber(), expected[i][0]);
        EXPECT_EQ(project.GetFiberData(i)->GetCoreIndex(), expected[i][1]);
    }
    // Nine group items, whatever is in use.
    EXPECT_EQ(project.GetFiberGroups()->GetGroupCount(), 9);
    // The counts are checked again in the composed image, since the getters alone do not show
    // which blocks are written out.
    const std::vector<std::string> names = mpjtest::BlockNames(mpjtest::ComposeImage(*file));
    EXPECT_EQ(std::count(names.begin(), names.end(), "GroupItemParams"), 9);
    EXPECT_EQ(std::count(names.begin(), names.end(), "FiberDataParams"), 6);
}

TEST_F(TranslateMulticoreTest, StoreWritesTheInstrumentIdentity)
{
    // An empty short text makes the store fall back on the firmware version, which is why "2.40"
    // is expected in two fields below.
    settings.Database().SetShortText("");
    ASSERT_TRUE(translate.StoreMulticoreProject(&settings.Gram(), file.get()));
    const CMulticoreFiberSystemParams& system = *file->GetSystemParams();
    EXPECT_STREQ(system.GetModelName(), "KM5510-X");
    EXPECT_STREQ(system.GetSerialNumber(), "SN-17");
    EXPECT_STREQ(system.GetUnitSerialNumber(), "0");
    EXPECT_STREQ(system.GetWriterVersion(), "2.40");
    EXPECT_STREQ(system.GetShortText(), "2.40"); // the project has none
    EXPECT_STREQ(system.GetFirstVersion(), "1.05");
    EXPECT_STREQ(system.GetSecondVersion(), "2.10");
    EXPECT_STREQ(system.GetOptionText(), "/OPT");
    EXPECT_STREQ(system.GetCodePageText(), "Latin-1");
    EXPECT_STREQ(system.GetIdentificationText(), "");
    EXPECT_NE(system.GetDateTime(), 0); // the time of the save
}

// Mode 2 overrides the flag: the parameters hold 0, yet the record gets 1. The same record is then
// stored again with mode 1 and has to read 0, so a value left from an earlier store must be
// overwritten.
TEST_F(TranslateMulticoreTest, NormalSpeedStoresFlagCAsSet)
{
    CMulticoreFiberAcquisitionParameter parameters;
    CMacroAcqParams record;
    parameters.SetFlagC(0);
    parameters.SetMeasurementMode(2);
    ASSERT_TRUE(translate.StoreMulticoreAcquisition(&parameters, 1, 0, 1, &record));
    EXPECT_EQ(record.GetFlagC(), 1);
    EXPECT_STREQ(record.GetSpeedMode(), "Normal");
    parameters.SetMeasurementMode(1);
    ASSERT_TRUE(translate.StoreMulticoreAcquisition(&parameters, 1, 0, 1, &record));
    EXPECT_EQ(record.GetFlagC(), 0);
    EXPECT_STREQ(record.GetSpeedMode(), "HighSpeed");
}

// Readings 0 and 2 have data and reading 1 has none, so the store has to close the gap: reading 2
// becomes record 1. Copied by its own index it would lie outside the count of 2 and be lost to a
// reader of the file.
TEST_F(TranslateMulticoreTest, EveryReadingWithDataIsAmongTheCountedRecords)
{
    CMulticoreFiber& fiber = *settings.Database().GetFiber(0);
    fiber.GetPowerMeterData(0)->SetDataFlag(1);
    fiber.GetPowerMeterData(0)->SetReference(-1000);
    fiber.GetPowerMeterData(2)->SetDataFlag(1);
    fiber.GetPowerMeterData(2)->SetReference(-3333);
    ASSERT_TRUE(translate.StoreMulticoreProject(&settings.Gram(), file.get()));
    const CMulticoreFiberFiberDataParams& record = *file->GetProjectParams()->GetFiberData(0);
    ASSERT_EQ(record.GetPowerMeterCount(), 2);
    EXPECT_EQ(record.GetPowerMeter(0)->GetLevel(), -1000);
    EXPECT_EQ(record.GetPowerMeter(1)->GetLevel(), -3333);
}

// A one-fibre project file of one trace whose acquisition record the test fills.
class TranslateMulticoreLoadTest : public TranslateMulticoreTest {
protected:
    // Runs before each test of this fixture. One fibre, one record and one wavelength must agree,
    // so that a load visits exactly the trace that Acq() returns. The reset comes first because it
    // would undo the counts.
    void SetUp() override
    {
        file->Reset();
        CMulticoreFiberProjectParams& project = *file->GetProjectParams();
        project.SetFiberCount(1);
        project.SetFiberRecordCount(1);
        project.SetWavelengthCount(1);
    }
    CMulticoreFiberFiberDataParams& Fiber() { return *file->GetProjectParams()->GetFiberData(0); }
    CMacroAcqParams& Acq() { return *Fiber().GetTrace(0)->GetAcqParams(); }
    // Looks the entry up by fibre number, which starts at 1 here, and by core. GetFiber(), used
    // elsewhere, counts entries from 0. The lookup is repeated on each call, so it also serves
    // after a load.
    CMulticoreFiber& Entry() { return *settings.Database().GetFiberEntry(1, 0); }
    bool Load() { return translate.LoadMulticoreProject(file.get(), &settings.Gram()); }
};

// With flag A at 1 the unit check passes over the stored range of 12345, and also over the pulse
// width and the search value, although flags B and C are 0.
TEST_F(TranslateMulticoreLoadTest, AutomaticFlagAChecksTheUnitWithAutomaticValues)
{
    Acq().SetFlagA(1);
    Acq().SetRange(12345);
    Acq().SetFlagB(0);
    Acq().SetPulseWidth(7);
    Acq().SetFlagC(0);
    Acq().SetSearchValue(999);
    EXPECT_TRUE(Load());
    Acq().SetFlagA(0); // now the range is checked, and no unit offers it
    EXPECT_FALSE(Load());
}

// The load returns false for 850, which this unit does not offer. Changing only the wavelength
// lets the same project load, so no other condition in the record was the cause.
TEST_F(TranslateMulticoreLoadTest, AConditionTheUnitCannotOfferStopsTheLoad)
{
    Acq().SetWavelength(850);
    EXPECT_FALSE(Load());
    Acq().SetWavelength(1550);
    EXPECT_TRUE(Load());
    EXPECT_EQ(Entry().GetTrace(0)->GetAcquisitionParameter()->GetWavelength(), 1550);
}

TEST_F(TranslateMulticoreLoadTest, AnEarlyWritersCountCodesAreCorrected)
{
    Acq().SetAverageUnit("Index");
    struct Case {
        const char* version;
        int32_t code;
        int32_t loaded;
    };
    // Columns are writer version, code in the file and code after loading. Under "1.05" code 0
    // becomes 16 and code 5 becomes 3, while 1 stays as it is. Under "1.06" code 5 stays 5, so the
    // version decides. Text after "1.05", as in "1.05.02", does not prevent the correction.
    const Case cases[] = {
        {"1.05.02", 5, 3}, {"1.05", 0, 16}, {"1.05", 1, 1}, {"1.06", 5, 5}, {"", 0, 0},
    };
    // Each round loads over the result of the round before. Neighbouring rows expect different
    // codes, so a load that left the old code in place would fail.
    for (const Case& c : cases) {
        file->GetSystemParams()->SetWriterVersion(c.version);
        // The file record holds the count in converted form, while the loaded parameter is
        // compared as the plain index, so the index is converted before it is put into the record.
        Acq().SetAverageCount(McAcq::IndexToAverageCountCode(c.code));
        ASSERT_TRUE(Load()) << c.version;
        EXPECT_EQ(Entry().GetTrace(0)->GetAcquisitionParameter()->GetAverageCountCode(), c.loaded)
            << c.version << " code " << c.code;
    }
    // The short text counts as well.
    file->GetSystemParams()->SetWriterVersion("2.00");
    // Writer version "2.00" gives no reason for a correction, so the change from 5 to 3 can only
    // come from this text.
    file->GetSystemParams()->SetShortText("1.05 site A");
    Acq().SetAverageCount(McAcq::IndexToAverageCountCode(5));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Entry().GetTrace(0)->GetAcquisitionParameter()->GetAverageCountCode(), 3);
}

// The database entry starts with a trace and a reading marked as having data. A record that is not
// fully measured must clear both, or results of the previous project would seem to belong to the
// new one.
TEST_F(TranslateMulticoreLoadTest, AFiberNotFullyMeasuredLosesItsTraceDataFirst)
{
    settings.Database().SetFiberCount(1);
    Entry().GetTrace(0)->SetDataFlag(1);
    Entry().GetPowerMeterData(0)->SetDataFlag(1);
    Fiber().SetAllMeasured(0);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Entry().GetTrace(0)->GetDataFlag(), 0);
    EXPECT_EQ(Entry().GetPowerMeterData(0)->GetDataFlag(), 0);
    // The trace status comes after: a measured trace keeps its flag.
    Fiber().SetAllMeasured(1);
    // The first load left the flag at 0, so the 1 expected below must come from this status and
    // cannot be a leftover.
    Fiber().GetTrace(0)->GetTraceStatus()->SetMeasured(1);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Entry().GetTrace(0)->GetDataFlag(), 1);
}

TEST_F(TranslateMulticoreLoadTest, DatesAfter2038StayInTheFuture)
{
    // Above the largest int32_t, 2147483647. The file fields are signed, so the value is held
    // there as -1879048192 and has to return to the same unsigned number. Treating it as a
    // negative time would move it before 1970.
    constexpr uint32_t kAfter2038 = 0x90000000u; // 2046
    file->GetSystemParams()->SetDateTime(static_cast<int32_t>(kAfter2038));
    Fiber().GetTrace(0)->GetTraceStatus()->SetDateTime(static_cast<int32_t>(kAfter2038));
    // The reading count here and the inspection setting below bring these two records into the
    // load, so that their dates are tested along with those of the project and the trace.
    Fiber().SetPowerMeterCount(1);
    Fiber().GetPowerMeter(0)->SetDateTime(static_cast<int32_t>(kAfter2038));
    Fiber().SetInspection(1);
    Fiber().GetProbeStatus()->SetDateTime(static_cast<int32_t>(kAfter2038));
    ASSERT_TRUE(Load());
    EXPECT_EQ(settings.Database().GetDateTime(), kAfter2038);
    EXPECT_EQ(Entry().GetTrace(0)->GetDateTime(), kAfter2038);
    EXPECT_EQ(Entry().GetPowerMeterData(0)->GetDateTime(), kAfter2038);
    EXPECT_EQ(Entry().GetInspecProbe()->GetDateTime(), kAfter2038);
}

// One label record feeds three places. Text 1 goes to the fibre and the label area, texts 3 and 7
// go to the operator and the originating location, and fibre type and data state become codes: 651
// turns into 6 and "RC" into 2.
TEST_F(TranslateMulticoreLoadTest, TheLabelGoesToTheFiberTheLabelAreaAndTheMiscInformation)
{
    CMulticoreFiberLabelParams& label = *Fiber().GetLabel();
    label.SetText(1, "F-01");
    label.SetText(3, "Ann");
    label.SetText(7, "North");
    label.SetFiberType(651);
    label.SetCurrentData("RC");
    ASSERT_TRUE(Load());
    EXPECT_STREQ(Entry().GetLabelData()->GetText(), "F-01");
    ASSERT_EQ(settings.Label().labels.size(), 1u);
    EXPECT_EQ(settings.Label().labels[0], "F-01");
    EXPECT_STREQ(settings.Misc().GetOperator(), "Ann");
    EXPECT_STREQ(settings.Misc().GetOriginatingLocation(), "North");
    EXPECT_EQ(settings.Misc().GetFiberTypeCode(), 6);
    EXPECT_EQ(settings.Misc().GetCurrentDataCode(), 2);

    // Stores into a fresh record, so the values must come from the reverse mapping: code 6 gives
    // 651 again and code 2 gives "RC".
    CMulticoreFiberLabelParams stored;
    ASSERT_TRUE(translate.StoreMulticoreLabel(&settings.Gram(), &stored, Entry().GetLabelData()));
    EXPECT_EQ(stored.GetFiberType(), 651);
    EXPECT_STREQ(stored.GetCurrentData(), "RC");
    EXPECT_STREQ(stored.GetText(3), "Ann");
}

// Everything the project database holds of a project, as text.
std::string DescribeProject(CMulticoreFiberProjectDataBase& d, CMiscInformation& misc)
{
    // One text for the whole project lets the round trip be judged by a single comparison. A field
    // left out here is not covered by that test, so a new project field belongs in this function
    // as well as in FillDatabase.
    std::ostringstream o;
    o << d.GetProjectName() << '|' << d.GetFileNameRule() << '|' << d.GetFirstFiberNumber() << '|'
      << d.GetFiberCount() << '|' << d.GetWavelengthCount() << '|' << int{d.GetAutoSearchOn()}
      << int{d.GetPlugCheckOn()} << int{d.GetFiberInUseAlarmOn()} << int{d.GetFlagD()} << int{d.GetFlagE()} << '|'
      << d.GetMaxCoreIndex() << '|' << d.GetEffectiveGroupSize() << '|' << d.GetDateTime() << '|' << d.GetShortText() << '\n';
    // Groups are numbered from 1, and all nine are listed whether in use or not.
    for (int32_t g = 1; g <= 9; ++g) {
        o << int{d.GetFiberGroups()->GetGroupFlag(g)} << d.GetFiberGroups()->GetGroupName(g) << ';';
    }
    o << '\n' << misc.GetMakerText() << '|' << misc.GetCableId() << '|' << misc.GetFiberTypeCode() << '\n';
    for (int32_t n = 0; n < d.GetTotalEntryCount(); ++n) {
        CMulticoreFiber& f = *d.GetFiber(n);
        o << "fibre " << n << ' ' << int{f.GetMeasured()} << ' ' << f.GetGroupNumber() << ' '
          << f.GetLabelData()->GetText() << '\n';
        for (int32_t t = 0; t < d.GetWavelengthCount(); ++t) {
            CMulticoreFiberTrace& trace = *f.GetTrace(t);
            const CMulticoreFiberAcquisitionParameter& a = *trace.GetAcquisitionParameter();
            const CMulticoreFiberAnalysisParameter& n2 = *trace.GetAnalysisParameter();
            o << trace.GetFileName() << ' ' << int{trace.GetDataFlag()} << ' ' << trace.GetDateTime() << ' '
              << trace.GetJudgement() << " acq " << a.GetWavelength() << ',' << a.GetFiberType() << ','
              << a.GetAcquisitionOffset() << ',' << int{a.GetFlagA()} << ',' << a.GetAcquisitionRange() << ','
              << a.GetSettingCode() << ',' << a.GetSamplingInterval() << ',' << a.GetDataPointCount() << ','
              << int{a.GetFlagB()} << ',' << a.GetPulseWidth() << ',' << int{a.GetFlagC()} << ','
              << a.GetSearchValue() << ',' << a.GetMeasurementMode() << ',' << a.GetAveragingUnit() << ','
              << a.GetAverageCountCode() << ',' << a.GetAveragingTimeCode() << " ana " << n2.GetGroupIndex() << ','
              << n2.GetBackscatterCoefficient() << ',' << n2.GetAnalysisPointFlag() << ','
              << n2.GetAnalysisPointIndex() << ',' << n2.GetApproximationMethod() << ','
              << n2.GetEventTableMethod() << ',' << n2.GetSearchSpliceLossThreshold() << ','
              << n2.GetSearchReturnLossThreshold() << ',' << n2.GetSearchEndOfFiberThreshold() << ','
              << n2.GetSearchSplitterLossThreshold() << ',' << int{n2.GetFixedMaximumFlag()} << ','
              << int{n2.GetOptionFlag()} << ',' << n2.GetSpliceLossThreshold() << ','
              << n2.GetReturnLossThreshold() << ',' << n2.GetSplitterLossThreshold() << ','
              << n2.GetSectionLossThreshold() << ',' << n2.GetTotalLossThreshold() << ','
              << n2.GetReflectiveLossThreshold() << " ov " << trace.GetOverviewDataPoints()->GetLevelCount();
            // The level count is written before the levels, so a shortened list shows even if its
            // values agree. With a count of 0 the pointer is not read.
            const int32_t* levels = trace.GetOverviewDataPoints()->GetLevels();
            for (int32_t v = 0; v < trace.GetOverviewDataPoints()->GetLevelCount(); ++v) {
                o << ',' << levels[v];
            }
            o << '\n';
        }
        // Reads three readings although FillDatabase fills two, so the third checks that an empty
        // reading comes back empty.
        for (int32_t k = 0; k < 3; ++k) {
            const CMulticorePowerMeterData& r = *f.GetPowerMeterData(k);
            o << "pm " << int{r.GetDataFlag()} << ',' << r.GetPower() << ',' << r.GetWavelength() << ','
              << r.GetUnit() << ',' << r.GetReference() << ',' << r.GetModulation() << ',' << r.GetCalibrationOffset() << ','
              << r.GetDateTime() << '\n';
        }
        CMulticoreFiberInspecProbe& p = *f.GetInspecProbe();
        o << "insp " << int{p.GetDataFlag()} << ',' << p.GetFileName() << ',' << p.GetJudgement() << ','
          << p.GetDateTime() << ',' << p.GetThumbnail()->GetLength();
        // Samples the picture instead of printing it whole: 6912 bytes give seven values, at
        // offsets 0, 997 and so on up to 5982. The conversion to int prints each byte as a number
        // and not as a character.
        for (int32_t b = 0; b < p.GetThumbnail()->GetLength(); b += 997) {
            o << ',' << int{p.GetThumbnail()->GetData()[b]};
        }
        o << '\n';
    }
    return o.str();
}

// A project of two-core fibres 3 to 5 at two wavelengths, with readings,
// pictures, labels and settings away from their defaults.
void FillDatabase(CMulticoreFiberProjectDataBase& d, CMiscInformation& misc)
{
    // The counts are set before the loop below, which depends on them: three fibres of two cores
    // give six entries, n from 0 to 5.
    d.SetProjectName("Route 9");
    d.SetFileNameRule(3);
    d.SetFirstFiberNumber(3);
    d.SetMaxCoreIndex(1);
    d.SetFiberCount(3);
    d.SetWavelengthCount(2);
    d.SetAutoSearchOn(0);
    d.SetPlugCheckOn(1);
    d.SetFlagE(1);
    // Does not fit a signed 32-bit field as a positive number, so the round trip covers late dates
    // too.
    d.SetDateTime(0x90000001u, 0);
    d.SetShortText("Site B");
    d.GetFiberGroups()->SetGroupFlag(2, 1);
    d.GetFiberGroups()->SetGroupName(2, "West");
    misc.SetMakerText("Maker");
    misc.SetCableId("C-7");
    misc.SetFiberTypeCode(3);
    for (int32_t n = 0; n < d.GetTotalEntryCount(); ++n) {
        CMulticoreFiber& f = *d.GetFiber(n);
        f.SetGroupNumber(n % 3);
        f.GetLabelData()->SetText(("L" + std::to_string(n)).c_str());
        for (int32_t t = 0; t < 2; ++t) {
            CMulticoreFiberTrace& trace = *f.GetTrace(t);
            // Entry and wavelength both go into the name, so a trace loaded into the wrong place
            // shows. Entry 4 at the second wavelength gets "T41.SOR".
            trace.SetFileName(("T" + std::to_string(n * 10 + t) + ".SOR").c_str());
            // Odd entries have data and even ones have none, so the project contains both forms.
            // Only those with data get overview levels below.
            trace.SetDataFlag(n % 2);
            trace.SetDateTime(1000u + static_cast<uint32_t>(n), 0);
            trace.SetJudgement(1 + t);
            CMulticoreFiberAcquisitionParameter& a = *trace.GetAcquisitionParameter();
            a.SetWavelength(t == 0 ? 1310 : 1550);
            a.SetFiberType(1);
            a.SetSamplingInterval(2000);
            a.SetDataPointCount(5000);
            a.SetAcquisitionOffset(4000);
            a.SetSettingCode(2);
            a.SetPulseWidth(100);
            // The 0 survives only together with measurement mode 1, set below. Mode 2 is stored
            // with this flag as 1, and the project would not read back the same.
            a.SetFlagC(0);
            a.SetSearchValue(7500);
            a.SetMeasurementMode(1);
            a.SetAveragingUnit(t == 0 ? 1 : 2);
            // Only the code of the averaging unit in use goes to the file.
            a.SetAverageCountCode(t == 0 ? 7 : 1);
            // The code not in use is 1 in both traces, because that is what it has to be again
            // after a load that cannot take it from the file.
            a.SetAveragingTimeCode(t == 0 ? 1 : 9);
            CMulticoreFiberAnalysisParameter& an = *trace.GetAnalysisParameter();
            an.SetGroupIndex(146500 + n);
            an.SetBackscatterCoefficient(-52000);
            an.SetAnalysisPointIndex(1200);
            an.SetAnalysisPointFlag(1);
            an.SetApproximationMethod(1);
            an.SetEventTableMethod(0);
            an.SetSearchSpliceLossThreshold(200);
            an.SetSearchSplitterLossThreshold(4000);
            an.SetFixedMaximumFlag(1);
            an.SetReflectiveLossThreshold(1500);
            an.SetSectionLossThreshold(700);
            if (trace.GetDataFlag() == 1) {
                // Levels rise in steps of 10 from a start that depends on the entry, so swapped
                // entries or shifted values show. For entry 3 they run from 20003 to 20993.
                std::vector<int32_t> levels(100);
                for (int32_t v = 0; v < 100; ++v) {
                    levels[static_cast<size_t>(v)] = 20000 + v * 10 + n;
                }
                trace.GetOverviewDataPoints()->SetLevelCount(100);
                trace.GetOverviewDataPoints()->SetLevels(levels.data(), 100);
            }
        }
        for (int32_t k = 0; k < 2; ++k) {
            CMulticorePowerMeterData& r = *f.GetPowerMeterData(k);
            r.SetDataFlag(1);
            r.SetPower(k + 1);
            r.SetWavelength(1490);
            r.SetUnit(2);
            r.SetReference(-12345 - n);
            r.SetModulation(3);
            r.SetCalibrationOffset(4);
            r.SetDateTime(0xA0000000u + static_cast<uint32_t>(k), 0);
        }
        CMulticoreFiberInspecProbe& p = *f.GetInspecProbe();
        p.SetDataFlag(1);
        p.SetFileName("P.BMP");
        p.SetJudgement(2);
        p.SetDateTime(77, 0);
        std::vector<uint8_t> bytes(6912);
        for (size_t b = 0; b < bytes.size(); ++b) {
            // The cast keeps the low eight bits, so the pattern wraps and differs from entry to
            // entry. For n = 2 and b = 40 the sum 282 gives 26.
            bytes[b] = static_cast<uint8_t>(b * 7 + static_cast<size_t>(n));
        }
        p.GetThumbnail()->SetData(bytes.data(), 6912);
    }
}

TEST_F(TranslateMulticoreTest, AProjectReadsBackAsItWasSaved)
{
    lumidoc::util::test::TempFolder folder;
    CMulticoreFiberProjectDataBase& database = settings.Database();
    FillDatabase(database, settings.Misc());
    // Taken before the store and kept as text, so it stays unaffected when the database is reset
    // and loaded again.
    const std::string before = DescribeProject(database, settings.Misc());

    ASSERT_TRUE(translate.StoreMulticoreProject(&settings.Gram(), file.get()));
    std::vector<uint8_t> buffer(CFileIoMulticoreFiber::kWorkBufferSize);
    const std::string path = folder.Path("ROUTE9.MPJ");
    int32_t result = -1;
    {
        // The inner scope ends the stream and its writer before the same path is opened for
        // reading. The work buffer outlives both scopes and is used by one side at a time.
        CFileInterface stream;
        CFileIoMulticoreFiber io;
        io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &stream);
        ASSERT_TRUE(io.WriteProject(*file, path.c_str(), result)) << result;
    }
    // A new project object, so that what the load finds can have come only through the file.
    auto read = std::make_unique<CMulticoreFiberProject>();
    {
        CFileInterface stream;
        CFileIoMulticoreFiber io;
        io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &stream);
        ASSERT_TRUE(io.ReadProject(*read, path.c_str(), result)) << result;
        EXPECT_FALSE(io.HasFormatWarning());
    }
    // Empties the database so that the load has to restore it. The maker text belongs to the
    // miscellaneous information and is blanked separately.
    database.Initialise("");
    settings.Misc().SetMakerText("");
    // Guards the test itself: if the reset had changed nothing, the final comparison would pass
    // even with a load that did nothing.
    ASSERT_NE(DescribeProject(database, settings.Misc()), before);
    ASSERT_TRUE(translate.LoadMulticoreProject(read.get(), &settings.Gram()));
    EXPECT_EQ(DescribeProject(database, settings.Misc()), before);
    // The description does not include this flag, so it is checked separately.
    EXPECT_EQ(database.GetDataPresent(), 1);
}

} // namespace
