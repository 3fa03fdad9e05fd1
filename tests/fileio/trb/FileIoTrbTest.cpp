// The TRB and TRD readers over files made by the test writer: the section
// layout and its refusals, the SOR image built from the sections, and the
// image's way through the SOR writer and the translator into a trace slot.

#include "fileio/sor/FileIoSor.h"
#include "fileio/trb/FileIoTrd.h"
#include "fileio/NoiseStep.h"
#include "fileio/translate/Translate.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/TrbTestSupport.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using sortest::CMemoryFile;
using sortest::kWorkBufferLength;
using trbtest::BuildTrbFile;
using trbtest::TrbDescription;
using trbtest::TrbEvent;

// The fixture owns both readers, one SOR image and one work buffer. A test describes a file,
// ReadFile turns it into bytes and runs them through the reader of that kind, and the accessors
// below then look into the image the reader filled. The image is shared by successive reads within
// a test, so a value from an earlier read stays visible unless the next one overwrites it or the
// test calls Initialize.
class FileIoTrbTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, although they are declared further down,
    // so sor_ already exists here.
    FileIoTrbTest() { sor_->Initialize(); }

    // Reads the description's file with the reader of its kind: 0 or the code.
    int32_t ReadFile(const TrbDescription& d) { return ReadBytes(BuildTrbFile(d), d.trd); }

    // Takes raw bytes rather than a description, so that a test can also read a file cut short.
    // The result is the reader's error code, 0 for success.
    int32_t ReadBytes(const std::vector<uint8_t>& bytes, bool trd)
    {
        // The file lives only for this call while the readers outlive it, so each read has to
        // attach its own file first.
        CMemoryFile file(bytes);
        // The cast gives both branches of the conditional one type, the interface, so the same
        // calls below serve either reader.
        IOtdrFileIo& io = trd ? static_cast<IOtdrFileIo&>(*trd_) : *trb_;
        io.Attach(buffer_.data(), kWorkBufferLength, &file);
        // Starting from -1 keeps a reader that forgets to set the code from passing as a success.
        int32_t error = -1;
        const bool read = io.Read(*sor_, trd ? "C:\\DATA\\A.TRD" : "C:\\DATA\\A.TRB", error);
        // The return value and the code must tell the same story: true exactly when the code is 0.
        // This is checked on refused files as well as on good ones.
        EXPECT_EQ(read, error == 0);
        EXPECT_FALSE(file.IsOpen()) << "the file is always closed";
        return error;
    }

    CSorFixedParametersBlock& Fixed() { return *sor_->GetFixedParametersBlock(); }
    CSorGeneralParametersBlock& General() { return *sor_->GetGeneralParametersBlock(); }
    CSorQuentaraSpecialBlock& Special() { return *sor_->GetSpecialBlock(); }
    CSorQuentaraSpecialAnalysisParametersBlock& Analysis() { return *Special().GetAnalysisParametersBlock(); }
    // Searches the block map by name, which shows whether a block was announced in the image and
    // not merely whether its object exists.
    bool MapHas(const char* name)
    {
        // The count is taken as one more than the entries that can be looked up. Adding 1 to the
        // index instead of subtracting 1 from the unsigned count keeps a count of 0 from wrapping
        // round to a huge limit.
        for (uint32_t i = 0; i + 1 < sor_->GetMapBlockHeader()->GetBlockCount(); ++i) {
            if (std::strcmp(sor_->GetMapBlock(i)->GetName(), name) == 0) {
                return true;
            }
        }
        return false;
    }

    // The readers and the SOR writer get a raw pointer into this storage, so it must not be
    // resized while one of them is in use.
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(kWorkBufferLength);
    std::unique_ptr<CFileIoTrb> trb_ = std::make_unique<CFileIoTrb>();
    std::unique_ptr<CFileIoTrd> trd_ = std::make_unique<CFileIoTrd>();
    std::unique_ptr<CSorVer2> sor_ = std::make_unique<CSorVer2>();
};

// Upper-cased first 30 characters of the supplier name, as the load's maker
// test looks at them.
std::string SupplierHead(CSorVer2& sor)
{
    // A name shorter than 30 characters is taken whole, since substr stops at the end of the
    // string.
    std::string head = std::string(sor.GetSupplierParametersBlock()->GetSupplierName()).substr(0, 30);
    for (char& c : head) {
        // toupper is undefined for negative values other than EOF, and a plain char above 127 may
        // be negative, hence the step through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return head;
}

// Pins the mapping from file kind to reader: 2 is TRD, 3 is TRB, and 4 has no reader and gives
// null. Asking twice for kind 2 must give the same object, so callers share one reader of that
// kind.
TEST_F(FileIoTrbTest, TheReadersAreHandedOutByFileKind)
{
    EXPECT_NE(dynamic_cast<CFileIoTrd*>(GetOtdrFileIo(2)), nullptr);
    EXPECT_NE(dynamic_cast<CFileIoTrb*>(GetOtdrFileIo(3)), nullptr);
    EXPECT_EQ(dynamic_cast<CFileIoTrd*>(GetOtdrFileIo(3)), nullptr) << "kind 3 is the plain TRB reader";
    EXPECT_EQ(GetOtdrFileIo(2), GetOtdrFileIo(2));
    EXPECT_NE(GetOtdrFileIo(1), GetOtdrFileIo(3));
    EXPECT_EQ(GetOtdrFileIo(4), nullptr);
}

// Follows one description through the whole conversion, section by section. Values not set here
// come from the defaults of TrbDescription, so changing a default there changes what has to be
// expected here.
TEST_F(FileIoTrbTest, AFileBecomesTheSorImageOfItsSections)
{
    TrbDescription d;
    // The comment is 66 characters long. Only the first 36 arrive, so the word at its end must be
    // gone.
    d.comment = std::string(60, 'c') + "ENDING";
    d.mainframeSerial = 1234;
    d.moduleSerial = 98765432;
    d.distanceUnit = 2;
    d.levelPosition = 12345;
    // Three chosen levels at the start; the points after them take the description's filler level,
    // which the check of point 4999 shows to be 30000.
    d.points = {0, 1000, 40000};
    ASSERT_EQ(ReadFile(d), 0);

    EXPECT_STREQ(General().GetLanguageCode(), "EN");
    EXPECT_STREQ(General().GetCableId(), "CABLE-7");
    EXPECT_STREQ(General().GetTerminatingLocation(), "HALL B");
    EXPECT_EQ(General().GetFiberType(), 652);
    EXPECT_EQ(General().GetNominalWavelength(), 1310);
    EXPECT_STREQ(General().GetCurrentDataFlag(), "BC");
    EXPECT_EQ(General().GetUserOffset(), 0);
    EXPECT_STREQ(General().GetOperator(), "OPERATOR");
    EXPECT_EQ(std::string(General().GetComment()), std::string(36, 'c')) << "cut to the SOR field";

    CSorSupplierParametersBlock& supplier = *sor_->GetSupplierParametersBlock();
    EXPECT_STREQ(supplier.GetSupplierName(), kSorMakerCompanyName);
    EXPECT_NE(SupplierHead(*sor_).find(kSorMakerName), std::string::npos);
    EXPECT_STREQ(supplier.GetMainframeId(), "KM3000");
    EXPECT_STREQ(supplier.GetOpticalModuleId(), "MU-1");
    EXPECT_STREQ(supplier.GetSoftwareRevision(), "2.10");
    // Serial numbers become text of eight digits with leading zeros: 1234 turns into 00001234,
    // while 98765432 already fills the width.
    EXPECT_STREQ(supplier.GetMainframeSerialNumber(), "00001234");
    EXPECT_STREQ(supplier.GetOpticalModuleSerialNumber(), "98765432");

    EXPECT_EQ(Fixed().GetDateTimeStamp(), 1700000000u);
    EXPECT_STREQ(Fixed().GetUnitsOfDistance(), "Kf");
    // The actual wavelength is held in tenths of a nanometre, so 13100 here matches the nominal
    // 1310 above.
    EXPECT_EQ(Fixed().GetActualWavelength(), 13100);
    EXPECT_EQ(Fixed().GetPulseWidth(), 100);
    EXPECT_EQ(Fixed().GetPulseWidthCount(), 1);
    EXPECT_EQ(Fixed().GetDataPointCount(), 5000);
    EXPECT_EQ(Fixed().GetDataSpacing(), 1000000) << "10 ns a point: 10,000 points in 100-ps units";
    // The range counts 100-ps units: 5000 points of 10 ns, which is 100 units each, give 500000.
    EXPECT_EQ(Fixed().GetAcquisitionRange(), 500000);
    EXPECT_EQ(Fixed().GetAcquisitionRangeDistance(), 100);
    EXPECT_EQ(Fixed().GetGroupIndex(), 146700);
    // The SOR field holds the file's value divided by 100 plus 300, so 7900 becomes 379. The
    // analysis block further down keeps the undivided 7900.
    EXPECT_EQ(Fixed().GetBackscatterCoefficient(), 7900 / 100 + 300);
    EXPECT_EQ(Fixed().GetAverageCount(), 4096);
    EXPECT_EQ(Fixed().GetAveragingTime(), 30) << "the low 16 bits of 0x10003, x 10";
    EXPECT_EQ(Fixed().GetPowerOffsetFirstPoint(), 250);
    EXPECT_EQ(Fixed().GetLossThreshold(), 200);
    EXPECT_EQ(Fixed().GetReflectanceThreshold(), 60000);
    EXPECT_EQ(Fixed().GetEndOfFiberThreshold(), 3000);
    EXPECT_STREQ(Fixed().GetTraceType(), "ST");

    CSorDataPointsBlock& points = *sor_->GetDataPointsBlock();
    EXPECT_EQ(points.GetDataPointCount(), 5000);
    EXPECT_EQ(points.GetScaledPointCount(), 5000);
    EXPECT_EQ(points.GetScaleFactor(), 1000);
    // SOR levels run the other way from the file's, as 65535 minus the level: 0 gives 65535, 1000
    // gives 64535 and 40000 gives 25535.
    EXPECT_EQ(points.GetPoints()[0], 65535);
    EXPECT_EQ(points.GetPoints()[1], 64535);
    EXPECT_EQ(points.GetPoints()[2], 25535);
    EXPECT_EQ(points.GetPoints()[4999], 35535);
    // One entry past the 5000 points is still readable and holds 65535, the same value a level of
    // 0 gives.
    EXPECT_EQ(points.GetPoints()[5000], 65535);

    EXPECT_STREQ(Special().GetMiscParametersBlock()->GetInstrumentVariant(), "Standard");
    EXPECT_STREQ(Special().GetMiscParametersBlock()->GetFiberTypeText(), "SM");
    EXPECT_EQ(Analysis().GetBackscatterCoefficient(), 7900);
    EXPECT_EQ(Analysis().GetLevelLimit(), 7000 + 34124);
    EXPECT_EQ(Analysis().GetAnalysisLevel(), 21122);
    EXPECT_EQ(Analysis().GetReturnLossThreshold(), 60000);
    EXPECT_STREQ(Analysis().GetEventTableApproximation(), "LSA");
    EXPECT_EQ(Analysis().GetHasCursor(), 0);
    EXPECT_EQ(Analysis().GetHasFreeMarkerPoints(), 0);
    CSorQuentaraSpecialAcquisitionParametersBlock& acq = *Special().GetAcquisitionParametersBlock();
    EXPECT_STREQ(acq.GetMeasurementMode(), "Average");
    EXPECT_STREQ(acq.GetSpeedMode(), "Normal");
    EXPECT_EQ(acq.GetAcqValue1(), 250);
    EXPECT_STREQ(acq.GetAverageUnit(), "Index");
    EXPECT_STREQ(acq.GetAverageCountCode(), "1024");
    EXPECT_STREQ(acq.GetAverageTimeCode(), "30sec");
    CSorQuentaraSpecialViewParametersBlock& view = *Special().GetViewParametersBlock();
    EXPECT_EQ(view.GetLevelRange(), 47000);
    EXPECT_EQ(view.GetStartPoint(), 0);
    // The zoom span is the file's range divided by the table entry and then by 100, here 10000000
    // / 1 / 100 = 100000.
    EXPECT_EQ(view.GetZoomSpan(), 10000000 / 1 / 100) << "row 1 (5000 points), column 0";
    EXPECT_EQ(view.GetLevelPosition(), 12345);
    EXPECT_EQ(view.GetLevelScale(), 40000 / 8);
    EXPECT_EQ(Special().GetSetupParametersBlock()->GetPointCount(), 5000);
    CSorQuentaraSpecialMultiAcquisitionParametersBlock& multi = *Special().GetMultiAcquisitionParametersBlock();
    EXPECT_EQ(multi.GetWavelengthCount(), 1);
    EXPECT_EQ(multi.GetWavelength(0), 1310);
    EXPECT_EQ(multi.GetGroupIndex(0), 146700);
    EXPECT_EQ(multi.GetBackscatterCoefficient(0), 7900);

    EXPECT_TRUE(MapHas("DataPts"));
    EXPECT_TRUE(MapHas("QuentaraSpecial"));
}

// Checks that a file whose lengths, counts or indexes contradict each other is refused as a whole,
// and that values exactly on the limits are still accepted.
TEST_F(FileIoTrbTest, FilesThatDoNotHoldTogetherAreRefused)
{
    // Each case starts from a fresh description and applies its change to it. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer.
    struct Case {
        const char* what;
        bool trd;
        void (*change)(TrbDescription&);
    };
    const Case cases[] = {
        {"one byte after section 11", false, [](TrbDescription& d) { d.trailingBytes = 1; }},
        {"one byte after section 11 (TRD)", true, [](TrbDescription& d) { d.trailingBytes = 1; }},
        {"comment length past the file", false, [](TrbDescription& d) { d.commentLengthChange = 1000; }},
        {"comment length far past the file", false, [](TrbDescription& d) { d.commentLengthChange = 0x7FFF0000; }},
        {"comment length one short of the texts", false, [](TrbDescription& d) { d.commentLengthChange = -1; }},
        {"fewer points than the count", false, [](TrbDescription& d) { d.pointCountField = 5001; }},
        {"more than 60,000 points", false,
         [](TrbDescription& d) {
             d.pointCount = 60001;
             // The range grows along with the count, so the two still agree and the number of
             // points is what gets the file refused.
             d.range = 60001 * 2000;
         }},
        {"more than 101 events", false, [](TrbDescription& d) { d.eventCount = 102; }},
        {"101 events and the reference event", false,
         [](TrbDescription& d) {
             // 101 events are accepted without a reference, as the limit check below shows. The
             // reference event adds one more entry, and that is what goes too far.
             d.eventCount = 101;
             d.reference = 2000;
         }},
        {"level-table count past the table", false, [](TrbDescription& d) { d.levelTableCount = 7; }},
        {"band index past band 3 (TRD)", true, [](TrbDescription& d) { d.bandIndex = 4; }},
        // The data spacing (interval x 50) would not fit its field.
        {"sampling interval 0x7FFFFFFF", false, [](TrbDescription& d) { d.interval = 0x7FFFFFFF; }},
        {"sampling interval 0x7FFFFFFF (TRD)", true, [](TrbDescription& d) { d.interval = 0x7FFFFFFF; }},
        {"sampling interval past the limit", false,
         [](TrbDescription& d) { d.interval = CFileIoTrb::kIntervalLimit + 1; }},
        {"sampling interval above 2^31", false, [](TrbDescription& d) { d.interval = INT32_MIN; }},
    };
    for (const Case& c : cases) {
        TrbDescription d;
        d.trd = c.trd;
        c.change(d);
        sor_->Initialize();
        // The marker text is set after Initialize, which would otherwise clear it. Finding it
        // unchanged after the refusal shows that the reader had not written its comment into the
        // image before it gave up.
        sor_->GetGeneralParametersBlock()->SetComment("UNTOUCHED");
        EXPECT_EQ(ReadFile(d), kFileErrorFormat) << c.what;
        EXPECT_STREQ(General().GetComment(), "UNTOUCHED") << c.what;
    }

    // The limits themselves are files like any other.
    TrbDescription full;
    full.pointCount = 60000;
    full.range = 60000 * 2000;
    full.eventCount = 101;
    EXPECT_EQ(ReadFile(full), 0);
    EXPECT_EQ(Fixed().GetDataPointCount(), 60000);
    // 101 events and the end event make 102 key events.
    EXPECT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 102);
    full.trd = true;
    // The same reference value that makes a full TRB file fail is harmless in a TRD file, where
    // the count stays at 102.
    full.reference = 2000;
    EXPECT_EQ(ReadFile(full), 0) << "a TRD file has no reference event";
    EXPECT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 102);
    TrbDescription widest;
    // The limit itself must still be read, while one more is refused above. The two together pin
    // the comparison to the exact value.
    widest.interval = CFileIoTrb::kIntervalLimit;
    EXPECT_EQ(ReadFile(widest), 0);
    EXPECT_NEAR(Fixed().GetDataSpacing(), CFileIoTrb::kIntervalLimit * 50.0, 1.0);

    const std::vector<uint8_t> bytes = BuildTrbFile(TrbDescription{});
    // The cuts are an empty file, a few bytes, the 322 bytes that ReadHeader asks for with no more
    // behind them, and a file lacking just its last byte. The test accepts any non-zero code, as
    // it does not say which error each cut must give.
    for (size_t cut : {size_t{0}, size_t{13}, size_t{322}, bytes.size() - 1}) {
        EXPECT_NE(ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)), false), 0)
            << cut << " bytes";
    }
}

TEST_F(FileIoTrbTest, AFileLargerThanTheWorkBufferIsAFormatError)
{
    CMemoryFile file(BuildTrbFile(TrbDescription{}));
    // The length given equals the file's size exactly, and that is already refused: the buffer has
    // to be longer than the file. The real buffer is larger than stated here, so the reader must
    // go by the length it was told.
    trb_->Attach(buffer_.data(), static_cast<int32_t>(file.Bytes().size()), &file);
    int32_t error = 0;
    EXPECT_FALSE(trb_->Read(*sor_, "C:\\A.TRB", error));
    EXPECT_EQ(error, kFileErrorFormat);
    // These readers go one way only. Write reports its own code, so a caller can tell a format
    // that cannot be written from a damaged file.
    EXPECT_FALSE(trb_->Write(*sor_, "C:\\A.TRB", error));
    EXPECT_EQ(error, kFileErrorUnsupported);
}

TEST_F(FileIoTrbTest, WithoutEventsAndReferenceThereIsNoKeyEventBlock)
{
    // The default description has no events, no end point and no reference, so the key event block
    // must be missing from the map as well as empty.
    ASSERT_EQ(ReadFile(TrbDescription{}), 0);
    EXPECT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
    EXPECT_FALSE(MapHas("KeyEvents"));
    EXPECT_STREQ(Analysis().GetDistanceReference(), "OFF");
    EXPECT_EQ(Special().GetEventParametersBlock()->GetEventCount(), 0);

    TrbDescription withReference;
    withReference.reference = 200000; // point 100
    ASSERT_EQ(ReadFile(withReference), 0);
    EXPECT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
    EXPECT_STREQ(Analysis().GetDistanceReference(), "RefPoint");
    // Point 100 at 100 units of 100 ps a point gives 10000. Without events the reference survives
    // only as this offset and the RefPoint text, not as a key event.
    EXPECT_EQ(General().GetUserOffset(), 10000);
}

// A TRB file without a level table has 12041 added to its non-zero points before they are
// inverted: 1000 becomes 13041 and 30000 becomes 42041. For 60000 the sum would be 72041, which
// does not fit 16 bits, so it stops at 65535 and inverts to 0.
TEST_F(FileIoTrbTest, WithoutALevelTableTheNonZeroPointsAreRaisedBeforeInversion)
{
    TrbDescription d;
    d.levelTableCount = 0;
    d.points = {0, 1000, 30000, 60000};
    ASSERT_EQ(ReadFile(d), 0);
    // The pointer is taken once and used again after the later reads, which relies on the data
    // block keeping its array in place from one read to the next.
    const uint16_t* points = sor_->GetDataPointsBlock()->GetPoints();
    EXPECT_EQ(points[0], 65535) << "0 stays 0";
    EXPECT_EQ(points[1], 65535 - 13041);
    EXPECT_EQ(points[2], 65535 - 42041);
    EXPECT_EQ(points[3], 0) << "raised to the top of the scale, not around it";
    EXPECT_EQ(Analysis().GetLevelLimit(), 46241);
    EXPECT_EQ(Analysis().GetAnalysisLevel(), 33164);
    EXPECT_EQ(Special().GetViewParametersBlock()->GetLevelRange(), 40000);

    // A TRD file raises by its point offset, and not at all without one.
    d.trd = true;
    d.pointOffset = 5000;
    ASSERT_EQ(ReadFile(d), 0);
    // The raise is the file's own offset here: 1000 + 5000 = 6000 before inversion.
    EXPECT_EQ(points[1], 65535 - 6000);
    d.pointOffset = 0;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(points[1], 65535 - 1000);
    // With a level table nothing is raised.
    d.trd = false;
    d.levelTableCount = 1;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(points[1], 65535 - 1000);
}

// The cases sit on both sides of each tested border, in tenths of a nanometre. The upper limit
// belongs to the lower band: for model 1, 13100 is band 0 and 13101 is band 1.
TEST_F(FileIoTrbTest, TheTrbBandRulesPickGroupIndexAndBackscatter)
{
    struct Case {
        uint16_t model;
        uint16_t wavelength;
        // The two bands are listed apart because they can differ. There are four backscatter
        // values but three group indexes in this description, so model 8 at 16251 takes
        // backscatter band 3 and group index band 0, giving 374 and 146100.
        int32_t groupBand;
        int32_t backscatterBand;
    };
    const Case cases[] = {
        {1, 13100, 0, 0},  {1, 13101, 1, 1},  {1, 15500, 1, 1},  {1, 15501, 2, 2},  {14, 16250, 0, 0},
        {3, 8500, 0, 0},   {3, 8501, 1, 1},   {3, 13000, 1, 1},  {3, 13001, 2, 2},  {4, 16500, 0, 0},
        {5, 16501, 1, 1},  {10, 13100, 0, 0}, {11, 16600, 1, 1}, {6, 15500, 0, 0},  {6, 15501, 1, 1},
        {6, 16250, 1, 1},  {6, 16251, 2, 2},  {8, 13100, 0, 0},  {8, 13101, 1, 1},  {8, 15500, 1, 1},
        {8, 15501, 2, 2},  {8, 16250, 2, 2},  {8, 16251, 0, 3},  {12, 13830, 0, 0}, {12, 13831, 1, 1},
        {13, 13100, 0, 0}, {13, 13101, 1, 1}, {13, 13830, 1, 1}, {13, 13831, 2, 2}, {13, 15500, 2, 2},
        {13, 15501, 0, 3}, {0, 8500, 0, 0},
    };
    // Every band has a value of its own, so the result tells which band was picked. The file holds
    // ten times the group index: 1462000 is read as 146200.
    const uint32_t groups[] = {1461000, 1462000, 1463000};
    const uint16_t backscatters[] = {7100, 7200, 7300, 7400};
    for (const Case& c : cases) {
        TrbDescription d;
        d.modelCode = c.model;
        d.wavelength = c.wavelength;
        d.groupIndexes = {groups[0], groups[1], groups[2]};
        d.backscatter = {backscatters[0], backscatters[1], backscatters[2], backscatters[3]};
        ASSERT_EQ(ReadFile(d), 0);
        const auto where = ::testing::Message() << "model " << c.model << ", wavelength " << c.wavelength;
        EXPECT_EQ(Fixed().GetGroupIndex(), static_cast<int32_t>(groups[c.groupBand] / 10)) << where;
        EXPECT_EQ(Fixed().GetBackscatterCoefficient(), backscatters[c.backscatterBand] / 100 + 300) << where;
        EXPECT_EQ(Analysis().GetBackscatterCoefficient(), backscatters[c.backscatterBand]) << where;
    }

    // A band without a value falls back to band 0.
    TrbDescription d;
    d.wavelength = 15500;
    // 15500 selects band 1, whose entries are zero here. Zero counts as no value, so both results
    // come from band 0 and not from the filled band 2.
    d.groupIndexes = {1461000, 0, 1463000};
    d.backscatter = {7100, 0, 7300, 7400};
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(Fixed().GetGroupIndex(), 146100);
    EXPECT_EQ(Analysis().GetBackscatterCoefficient(), 7100);
    // The graded-index wavelengths.
    d.wavelength = 8500;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(General().GetFiberType(), 651);
    EXPECT_STREQ(Special().GetMiscParametersBlock()->GetFiberTypeText(), "GI");
}

// A TRD file names its band directly, so no model or wavelength rule takes part. Its group index
// also has to lie within 130000 to 179999, or 148000 is used in its place.
TEST_F(FileIoTrbTest, ATrdFilePicksItsBandByIndex)
{
    TrbDescription d;
    d.trd = true;
    d.groupIndexes = {1461000, 1462000, 1463000};
    d.backscatter = {7100, 7200, 7300, 7400};
    d.bandIndex = 1;
    d.fiberTypeCode = 2;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(Fixed().GetGroupIndex(), 146200);
    EXPECT_EQ(Fixed().GetBackscatterCoefficient(), 72 + 300);
    EXPECT_EQ(Analysis().GetBackscatterCoefficient(), 7200);
    EXPECT_EQ(General().GetFiberType(), 655);

    d.bandIndex = 3;
    // Band 3 has a group index field apart from the three others. Divided by ten, 1900000 gives
    // 190000, which is out of range.
    d.band3GroupIndex = 1900000;
    d.fiberTypeCode = 7;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(Fixed().GetGroupIndex(), 148000) << "190000 lies outside 130000 .. 179999";
    EXPECT_EQ(Special().GetMultiAcquisitionParametersBlock()->GetGroupIndex(0), 148000);
    EXPECT_EQ(Analysis().GetBackscatterCoefficient(), 7400);
    EXPECT_EQ(General().GetFiberType(), 651);
    // The two values probe the edges: 179999 is still accepted, while 129999, one below the lower
    // limit, is replaced by 148000.
    d.band3GroupIndex = 1799990;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(Fixed().GetGroupIndex(), 179999);
    d.band3GroupIndex = 1299990;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(Fixed().GetGroupIndex(), 148000);
}

// Three events 1000 points apart with their comments, the end at 4000.
TrbDescription ThreeEventFile()
{
    TrbDescription d;
    d.eventCount = 3;
    d.startPoint = 10;
    d.endPoint = 4000;
    // Each row holds the four marker points of one event. The second is the event's own position,
    // as the key event's propagation time shows.
    d.events = {{995, 1000, 1005, 1010}, {1995, 2000, 2005, 2010}, {2995, 3000, 3005, 3010}};
    // The fourth text belongs to the end event. The 120 characters of the third exceed the SOR
    // comment, which keeps 110.
    d.comments = {"FIRST", "SECOND", std::string(120, 'x'), "END"};
    for (size_t i = 0; i < 4; ++i) {
        // Divided by ten these become 146500 to 146503, one apart, so an index shifted by one
        // event would show.
        d.eventGroupIndexes[i] = 1465000 + static_cast<uint32_t>(i) * 10;
    }
    d.approximation = "TPA";
    return d;
}

// Reads the same three events without a reference, with one as TRB and with one as TRD, and last
// an end point without events. The end becomes a key event of its own each time.
TEST_F(FileIoTrbTest, EventsBecomeKeyEventsWithTheirEnd)
{
    TrbDescription d = ThreeEventFile();
    ASSERT_EQ(ReadFile(d), 0);
    ASSERT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 4);
    EXPECT_TRUE(MapHas("KeyEvents"));
    // Point i lies at 1000 x i (10-ps units): 100 x i in the file's units.
    for (uint32_t k = 0; k < 3; ++k) {
        const CSorKeyEventBlock& event = *sor_->GetKeyEventBlock(k);
        const int32_t point = 1000 * static_cast<int32_t>(k + 1);
        EXPECT_EQ(event.GetEventNumber(), k);
        // For the first event, point 1000 gives 100000, and its markers give 99500, 100000, 100500
        // and 101000.
        EXPECT_EQ(event.GetPropagationTime(), 100 * point);
        EXPECT_EQ(event.GetMarkerLocation(0), 100 * (point - 5));
        EXPECT_EQ(event.GetMarkerLocation(1), 100 * point);
        EXPECT_EQ(event.GetMarkerLocation(2), 100 * (point + 5));
        EXPECT_EQ(event.GetMarkerLocation(3), 100 * (point + 10));
        // The file's TPA becomes 2P in the key events, and LSA becomes LS further down.
        EXPECT_STREQ(event.GetLossMeasurementTechnique(), "2P");
    }
    EXPECT_STREQ(sor_->GetKeyEventBlock(0)->GetComment(), "FIRST");
    EXPECT_EQ(std::string(sor_->GetKeyEventBlock(2)->GetComment()), std::string(110, 'x'));
    EXPECT_EQ(sor_->GetKeyEventBlock(3)->GetPropagationTime(), 400000);
    EXPECT_STREQ(sor_->GetKeyEventBlock(3)->GetComment(), "END");
    EXPECT_STREQ(Analysis().GetDistanceReference(), "StartPoint");
    EXPECT_EQ(Analysis().GetReferenceValue(), 10);
    EXPECT_STREQ(Analysis().GetEventTableApproximation(), "TPA");
    CSorQuentaraSpecialEventParametersBlock& events = *Special().GetEventParametersBlock();
    EXPECT_EQ(events.GetEventCount(), 4);
    EXPECT_EQ(events.GetEventGroupIndex(0), 146500);
    EXPECT_EQ(events.GetEventGroupIndex(3), 146503);

    // With a reference the TRB file starts with the reference event and
    // measures from it; a TRD file has no reference event.
    d.reference = 200000; // point 100, file time 10000
    d.approximation = "LSA";
    ASSERT_EQ(ReadFile(d), 0);
    ASSERT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 5);
    // The reference event keeps its distance from the start of the trace, 10000, while its own
    // marker is 0 because markers are measured from the reference. The first real event moves to
    // 90000 and the end to 390000.
    EXPECT_EQ(sor_->GetKeyEventBlock(0)->GetPropagationTime(), 10000);
    EXPECT_EQ(sor_->GetKeyEventBlock(0)->GetMarkerLocation(1), 0);
    EXPECT_EQ(sor_->GetKeyEventBlock(1)->GetPropagationTime(), 100000 - 10000);
    EXPECT_EQ(sor_->GetKeyEventBlock(1)->GetEventNumber(), 1);
    EXPECT_STREQ(sor_->GetKeyEventBlock(1)->GetComment(), "FIRST");
    EXPECT_STREQ(sor_->GetKeyEventBlock(4)->GetLossMeasurementTechnique(), "LS");
    EXPECT_EQ(sor_->GetKeyEventBlock(4)->GetPropagationTime(), 400000 - 10000);
    EXPECT_STREQ(Analysis().GetDistanceReference(), "RefEvent");
    EXPECT_EQ(General().GetUserOffset(), 10000);

    d.trd = true;
    ASSERT_EQ(ReadFile(d), 0);
    // The TRD file loses the reference entry but not the reference itself: times are still 10000
    // lower, so the first event at 90000 is now entry 0.
    ASSERT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 4);
    EXPECT_EQ(sor_->GetKeyEventBlock(0)->GetPropagationTime(), 100000 - 10000);

    // An end point alone still gives the end event.
    TrbDescription endOnly;
    endOnly.endPoint = 4000;
    ASSERT_EQ(ReadFile(endOnly), 0);
    ASSERT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 1);
    EXPECT_EQ(sor_->GetKeyEventBlock(0)->GetPropagationTime(), 400000);
    EXPECT_EQ(Special().GetEventParametersBlock()->GetEventCount(), 1);
}

TEST_F(FileIoTrbTest, CursorMarkersAndViewComeFromTheAcquisitionSection)
{
    TrbDescription d;
    // Positions in the file run at 2000 units a point, twice the 10-ps units of the sampling
    // interval. Dividing 500000 by 2000 gives point 250.
    d.cursor = 2 * 1000 * 250;  // point 250
    // Unset markers become -1, and so does the one at point 6000, because the trace has 5000
    // points. The slots keep their places, so the marker at point 20 stays at index 4.
    d.freeMarkers = {2 * 1000 * 10, trbtest::kNone, 2 * 1000 * 6000, trbtest::kNone, 2 * 1000 * 20, trbtest::kNone};
    d.speedText = "OFF";
    d.averagingUnit = 1;
    d.averagingTimeIndex = 9;
    // The value 5 arrives as 1, so the flag is reduced to on or off.
    d.acquisitionFlag4 = 5;
    // The shorter range selects the first row of the zoom table. The step of 3 and the addend of 2
    // lead to column 5, whose divisor is 40: 2000000 / 40 / 100 = 500.
    d.range = 2000000;
    d.zoomStep = 3;
    d.zoomStepLimit = 3;
    d.zoomStepAddend = 2;
    d.levelScaleIndex = 5;
    d.viewStart = 2 * 1000 * 40;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(Analysis().GetHasCursor(), 1);
    EXPECT_EQ(Analysis().GetCursorPoint(), 250);
    EXPECT_EQ(Analysis().GetHasFreeMarkerPoints(), 1);
    EXPECT_EQ(Analysis().GetFreeMarkerPoint(0), 10);
    EXPECT_EQ(Analysis().GetFreeMarkerPoint(1), -1);
    EXPECT_EQ(Analysis().GetFreeMarkerPoint(2), -1) << "past the points";
    EXPECT_EQ(Analysis().GetFreeMarkerPoint(4), 20);
    CSorQuentaraSpecialAcquisitionParametersBlock& acq = *Special().GetAcquisitionParametersBlock();
    EXPECT_STREQ(acq.GetSpeedMode(), "HighSpeed");
    EXPECT_STREQ(acq.GetAverageUnit(), "Time");
    EXPECT_STREQ(acq.GetAverageTimeCode(), "30min");
    EXPECT_EQ(acq.GetAcqFlag4(), 1);
    CSorQuentaraSpecialViewParametersBlock& view = *Special().GetViewParametersBlock();
    EXPECT_EQ(view.GetZoomSpan(), 2000000 / 40 / 100) << "row 0, column 3 + 2";
    EXPECT_EQ(view.GetLevelScale(), 1600 / 8);
    EXPECT_EQ(view.GetStartPoint(), 40);

    // Off the rows and tables the view keeps its defaults.
    d.zoomStep = 9;
    d.levelScaleIndex = 6;
    d.averagingTimeIndex = 11;
    ASSERT_EQ(ReadFile(d), 0);
    EXPECT_EQ(view.GetZoomSpan(), 0);
    EXPECT_EQ(view.GetLevelScale(), 5000);
    EXPECT_STREQ(acq.GetAverageTimeCode(), "Unknown");
}

// A falling trace with noise, long enough for the noise step to smooth it.
TrbDescription NoisyFile(bool trd)
{
    TrbDescription d;
    d.trd = trd;
    d.noiseStepFlag = 1;
    d.pulseWidth = 20000; // a median window past 100 points
    // The count and the range must be changed together, as the range covers the points at 2000
    // units each.
    d.pointCount = 20000;
    d.range = 20000 * 2000;
    // The fixed seed makes the trace repeatable. The distribution may give other numbers with
    // another standard library, which does no harm because the expected result is computed from
    // the same points.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-400, 400);
    for (int32_t i = 0; i < d.pointCount; ++i) {
        // The level falls from 45000 to 15002 over the trace, and with 400 of noise either way it
        // stays well inside 16 bits.
        d.points.push_back(static_cast<uint16_t>(45000 - 3 * i / 2 + noise(random)));
    }
    return d;
}

std::vector<uint16_t> SmoothedSorPoints(const TrbDescription& d, int32_t mode)
{
    // Repeats the reader's path outside it: smooth the file's levels, then invert them. No raise
    // is applied here, so the description must be one whose points are not raised. The noise step
    // works in place on 32-bit values, hence the widened copy.
    std::vector<int32_t> work(d.points.begin(), d.points.end());
    // The range, offset and interval are halved to go from the file's units to 10-ps units. The
    // pulse width is passed as it stands.
    SmoothTraceNoise(d.pulseWidth, d.range / 2, d.offset / 2, d.interval / 2, 0, d.pointCount, mode, work.data());
    std::vector<uint16_t> points;
    for (int32_t value : work) {
        points.push_back(static_cast<uint16_t>(65535 - static_cast<uint16_t>(value)));
    }
    return points;
}

TEST_F(FileIoTrbTest, TheNoiseFlagRunsTheNoiseStepInTheReadersMode)
{
    for (bool trd : {false, true}) {
        const TrbDescription d = NoisyFile(trd);
        ASSERT_EQ(ReadFile(d), 0);
        const std::vector<uint16_t> expected = SmoothedSorPoints(d, trd ? 1 : 0);
        // If both modes gave the same points, the comparison below would pass whichever mode the
        // reader used.
        ASSERT_NE(expected, SmoothedSorPoints(d, trd ? 0 : 1)) << "the modes must differ on this trace";
        const uint16_t* points = sor_->GetDataPointsBlock()->GetPoints();
        EXPECT_EQ(std::vector<uint16_t>(points, points + d.pointCount), expected) << (trd ? "TRD" : "TRB");
    }
}

TEST_F(FileIoTrbTest, ReadHeaderGivesTheIdentificationRecord)
{
    TrbDescription d;
    d.comment = "HEAD";
    d.mainframeSerial = 0x01020304;
    d.moduleSerial = 0x0A0B0C0D;
    CMemoryFile file(BuildTrbFile(d));
    trb_->Attach(buffer_.data(), kWorkBufferLength, &file);
    char record[128];
    // The fill value makes untouched bytes visible: the zero at offset 110 must have been written
    // and cannot be left over.
    std::memset(record, 0x55, sizeof record);
    int32_t error = -1;
    ASSERT_TRUE(trb_->ReadHeader(record, sizeof record, "C:\\A.TRB", error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(file.IsOpen());
    // Reading the header must take one request of 322 bytes, so listing many files does not load
    // their traces.
    ASSERT_EQ(file.Requested().size(), 1u);
    EXPECT_EQ(file.Requested()[0], 322u);
    EXPECT_STREQ(record, "HEAD");
    EXPECT_STREQ(record + 66, "KM3000");
    EXPECT_STREQ(record + 78, "MU-1");
    EXPECT_STREQ(record + 90, "2.10");
    // The numeric fields are read from a byte copy with the little helpers for 16 and 32 bits. The
    // 111 bytes are the record of 110 and its terminator.
    const std::vector<uint8_t> bytes(record, record + 111);
    EXPECT_EQ(sortest::U16At(bytes, 98), 0x1234);
    EXPECT_EQ(sortest::U16At(bytes, 100), 0x5678);
    EXPECT_EQ(sortest::U16At(bytes, 102), 0);
    EXPECT_EQ(sortest::I32At(bytes, 104), 0x01020304);
    // The mainframe serial keeps its full 32 bits, but the module serial has only two bytes in the
    // record, so 0x0A0B0C0D is cut to 0x0C0D.
    EXPECT_EQ(sortest::U16At(bytes, 108), 0x0C0D);
    EXPECT_EQ(bytes[110], 0) << "terminated after the record";

    // A small destination takes what fits, terminated.
    CMemoryFile again(BuildTrbFile(d));
    trb_->Attach(buffer_.data(), kWorkBufferLength, &again);
    // Three bytes hold two characters and the terminator. A short destination counts as a success,
    // not as an error.
    char small[3];
    ASSERT_TRUE(trb_->ReadHeader(small, sizeof small, "C:\\A.TRB", error));
    EXPECT_STREQ(small, "HE");

    // A file too short for the identification is a format error.
    std::vector<uint8_t> head = BuildTrbFile(d);
    // 300 bytes fall short of the 322 that the identification needs, so the read fails and must
    // still close the file.
    head.resize(300);
    CMemoryFile shortFile(head);
    trb_->Attach(buffer_.data(), kWorkBufferLength, &shortFile);
    EXPECT_FALSE(trb_->ReadHeader(record, sizeof record, "C:\\A.TRB", error));
    EXPECT_EQ(error, kFileErrorFormat);
    EXPECT_FALSE(shortFile.IsOpen());
}

// Runs the converted image through the whole chain: check, write as SOR, read into a second image,
// compare, check again and load into a slot. A reference is set so that the reference event makes
// the trip too.
TEST_F(FileIoTrbTest, AConvertedFileIsWrittenAsSorReadBackAndLoadedIntoATraceSlot)
{
    TrbDescription d = ThreeEventFile();
    d.reference = 200000;
    ASSERT_EQ(ReadFile(d), 0);
    int32_t error = -1;
    ASSERT_TRUE(CTranslate().CheckFileData(sor_.get(), error, 0)) << error;

    // Through the SOR writer and reader.
    CFileIoSor sorIo;
    CMemoryFile written;
    sorIo.Attach(buffer_.data(), kWorkBufferLength, &written);
    ASSERT_TRUE(sorIo.Write(*sor_, "C:\\DATA\\A.SOR", error)) << error;
    // A second image is used so that the values compared below can only have come from the written
    // bytes.
    auto back = std::make_unique<CSorVer2>();
    back->Initialize();
    CMemoryFile reread(written.Bytes());
    // The work buffer is used again for reading. That is fine because the finished output lies in
    // the memory file and not in the buffer.
    sorIo.Attach(buffer_.data(), kWorkBufferLength, &reread);
    ASSERT_TRUE(sorIo.Read(*back, "C:\\DATA\\A.SOR", error)) << error;

    EXPECT_STREQ(back->GetSupplierParametersBlock()->GetSupplierName(), kSorMakerCompanyName);
    EXPECT_NE(SupplierHead(*back).find(kSorMakerName), std::string::npos);
    EXPECT_STREQ(back->GetGeneralParametersBlock()->GetCableId(), General().GetCableId());
    EXPECT_EQ(back->GetGeneralParametersBlock()->GetUserOffset(), General().GetUserOffset());
    EXPECT_EQ(back->GetFixedParametersBlock()->GetGroupIndex(), Fixed().GetGroupIndex());
    EXPECT_EQ(back->GetFixedParametersBlock()->GetDataSpacing(), Fixed().GetDataSpacing());
    EXPECT_EQ(back->GetFixedParametersBlock()->GetAcquisitionRange(), Fixed().GetAcquisitionRange());
    EXPECT_EQ(back->GetFixedParametersBlock()->GetDateTimeStamp(), Fixed().GetDateTimeStamp());
    // The reference event, three events and the end make five.
    ASSERT_EQ(back->GetKeyEventBlockHeader()->GetKeyEventCount(), 5);
    for (uint32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(back->GetKeyEventBlock(k)->GetPropagationTime(), sor_->GetKeyEventBlock(k)->GetPropagationTime());
        EXPECT_STREQ(back->GetKeyEventBlock(k)->GetComment(), sor_->GetKeyEventBlock(k)->GetComment());
    }
    EXPECT_TRUE(std::equal(back->GetDataPointsBlock()->GetPoints(), back->GetDataPointsBlock()->GetPoints() + 5000,
                           sor_->GetDataPointsBlock()->GetPoints()));
    CSorQuentaraSpecialBlock& special = *back->GetSpecialBlock();
    EXPECT_STREQ(special.GetAnalysisParametersBlock()->GetDistanceReference(), "RefEvent");
    EXPECT_EQ(special.GetAnalysisParametersBlock()->GetBackscatterCoefficient(), Analysis().GetBackscatterCoefficient());
    // Index 2 is still the third file event, 1465020 / 10, although a reference event now leads
    // the key events. The group indexes do not count it.
    EXPECT_EQ(special.GetEventParametersBlock()->GetEventGroupIndex(2), 146502);
    EXPECT_EQ(special.GetViewParametersBlock()->GetZoomSpan(), Special().GetViewParametersBlock()->GetZoomSpan());
    EXPECT_STREQ(special.GetAcquisitionParametersBlock()->GetAverageCountCode(), "1024");
    EXPECT_EQ(special.GetSetupParametersBlock()->GetPointCount(), 5000);
    ASSERT_TRUE(CTranslate().CheckFileData(back.get(), error, 0)) << error;

    // Into a trace slot.
    translatetest::TranslateSettings settings;
    // The slot is a reference into the settings object, so that object has to live until the last
    // check.
    translatetest::TranslateSlot& slot = settings.Slot(0);
    ASSERT_TRUE(CTranslate().LoadTraceFromFile(back.get(), &slot.viewer, "C:\\DATA\\A.TRB",
                                               translatetest::kEnglish, 1, &settings.Gram()));
    EXPECT_EQ(slot.trace->GetWavelength(), 1310);
    EXPECT_EQ(slot.trace->GetDataPointCount(), 5000);
    EXPECT_EQ(slot.trace->GetSamplingInterval(), 1000);
    EXPECT_EQ(slot.trace->GetGroupIndex(), 146700);
    // Loading inverts the level back: the SOR value 35535 becomes the file's 30000 again.
    EXPECT_EQ(slot.trace->GetDataPoint(100), 30000);
    EXPECT_TRUE(slot.events.HasReferenceEvent());
    // The slot keeps the reference event apart from its event table, so five key events become a
    // table of four.
    EXPECT_EQ(slot.events.GetEventCount(), 4) << "three events and the end";
}

} // namespace
