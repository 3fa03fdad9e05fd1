// The CalibrateOTDR, CalibratePowerMeter, Notify, OpticalPowerMeterNotify and Print areas.
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "params/GramContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/CalibratePowerMeterBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/NotifyBaseGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "params/areas/PrintBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// Acquisition and PowerMeter grams whose wavelength the test chooses.
uint16_t currentWavelengthCode = 0;
// These values sit outside the grams because the registry builds the grams through a factory,
// leaving the test no constructor argument to pass them by. SetUp puts both back to 0.
int32_t currentPowerMeterWavelength = 0;

// Calibration functions that work on the current wavelength ask this gram for its code, so a test
// can move them through their tables by changing one variable.
class CurrentWavelengthAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    uint16_t GetWavelength() override { return currentWavelengthCode; }
};

class WavelengthPowerMeterGram : public CPowerMeterBaseGram {
public:
    using CPowerMeterBaseGram::CPowerMeterBaseGram;
    // The argument is ignored, so whichever one a caller passes, the same wavelength comes back.
    int32_t GetWavelengthDetail(uint16_t) override { return currentPowerMeterWavelength; }
};

// Besides the two calibration areas, the container needs the areas they take their current indexes
// from: acquisition, light source, power meter and power monitor.
constexpr GramSlotFill kSlots[] = {
    {kAreaAcquisition, GramKind::Sync}, {kAreaCalibrateOTDR, GramKind::Sync},
    {kAreaCalibratePowerMeter, GramKind::Sync}, {kAreaLightSource, GramKind::Sync},
    {kAreaPowerMeter, GramKind::Sync}, {kAreaPowerMonitor, GramKind::Sync},
};

// Builds a container in which the calibration grams can reach the neighbouring areas, the
// measurement data objects and the unit record they look up while handling a request.
class CalibrationAreasTest : public GramRegistryTest {
protected:
    void SetUp() override
    {
        GramRegistryTest::SetUp();
        RegisterCalibrateOTDRBaseGram();
        RegisterCalibratePowerMeterBaseGram();
        RegisterLightSourceBaseGram();
        RegisterPowerMonitorBaseGram();
        // Acquisition and PowerMeter get the test's own classes in place of the stock base grams.
        // This must come before the container is built, as it creates its grams from the
        // registered kinds.
        RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<CurrentWavelengthAcquisitionGram>);
        RegisterGramKind(kAreaPowerMeter, GramKind::Sync, &MakeGram<WavelengthPowerMeterGram>);
        container_ = std::make_unique<TestContainer>(kSlots);
        container_->SetPowerMonitorManager(&monitor_);
        container_->SetPowerMeterManager(&meter_);
        container_->SetOtdrUnitSpec(&unitSpec_);
        // The variables outlive a single test, so a code left by the previous one would otherwise
        // select a different table entry.
        currentWavelengthCode = 0;
        currentPowerMeterWavelength = 0;
    }

    CAbstractFunctionGram& Calibration() { return *container_->GetAreaGram(kAreaCalibrateOTDR); }
    uint32_t Get32(uint32_t function, uint32_t index = 0)
    {
        return DispatchGet32(*container_, kAreaCalibrateOTDR, function, index);
    }
    // Fills the buffer with 'x' first, so a refused get shows up as 40 'x' characters instead of
    // an empty text. strnlen keeps the read inside the buffer when no terminator was written.
    std::string GetText(int32_t area, uint32_t function, uint32_t index = 0)
    {
        char buffer[40];
        std::memset(buffer, 'x', sizeof buffer);
        GramFunctionRequest request = TextRequest(area, function, kOperationGet, buffer, index);
        container_->Dispatch(&request);
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }
    int32_t SetText(int32_t area, uint32_t function, const char* text, uint32_t index = 0)
    {
        GramFunctionRequest request = TextRequest(area, function, kOperationSet, text, index);
        return container_->Dispatch(&request);
    }

    CPowerMonitorData monitor_;
    CPowerMeterData meter_;
    COtdrUnitSpec unitSpec_;
    // Declared last and so destroyed first: the container holds pointers to the three objects
    // above, and they must outlive it.
    std::unique_ptr<TestContainer> container_;
};

TEST_F(CalibrationAreasTest, FreshCalibrationGramAnswersItsDefaults)
{
    struct Case {
        uint32_t function;
        uint32_t expected;
    };
    const Case cases[] = {{2, 1}, {8, 1}, {9, 1}, {10, 2048}, {11, 2048}, {12, 2048}, {19, 200}, {16, 1}};
    for (const Case& c : cases) {
        // Functions 2, 9 and 16 are compared on their low 16 bits; for the others the whole 32-bit
        // answer must match.
        EXPECT_EQ(Get32(c.function) & (c.function == 2 || c.function == 9 || c.function == 16 ? 0xFFFF : ~0u),
                  c.expected)
            << c.function;
    }
    EXPECT_EQ(GetText(kAreaCalibrateOTDR, 101, 1), "BIDI02");
    EXPECT_EQ(GetText(kAreaCalibrateOTDR, 102, 0), "12345678");
    EXPECT_EQ(Get32(103, 1), 1u);
    // Function 19 set stores nothing.
    EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, 19, 5), 0);
    // The set of 5 was answered with 0 like a successful one, yet the value is still 200.
    EXPECT_EQ(Get32(19), 200u);
}

TEST_F(CalibrationAreasTest, LaserPulseFollowsTheCurrentWavelengthAndRefusesCodesOutsideTheTable)
{
    struct Case {
        uint16_t code;
        uint32_t expected;
    };
    // Code 9 is the last in the table, so 10 is the first one outside. Codes outside it read as 0
    // instead of failing.
    const Case cases[] = {{5, 1000}, {1, 2300}, {8, 0}, {10, 0}, {0xFFFE, 0}};
    for (const Case& c : cases) {
        currentWavelengthCode = c.code;
        EXPECT_EQ(Get32(104), c.expected) << c.code;
    }
    // A set at a code outside the table touches no byte of the block.
    const std::vector<uint8_t> before = BlockBytes(Calibration());
    for (uint16_t code : {uint16_t{10}, uint16_t{0xFFFE}}) {
        currentWavelengthCode = code;
        for (uint32_t function : {100u, 104u, 118u, 158u, 173u, 184u}) {
            // The answer is 0 even though nothing is stored, so the proof lies in the block
            // comparison after the loops.
            EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, function, 0x12345678), 0);
        }
    }
    EXPECT_EQ(BlockBytes(Calibration()), before);
    currentWavelengthCode = 9;
    DispatchSet(*container_, kAreaCalibrateOTDR, 118, 77);
    // Function 118 writes to row 14 of a table that starts at byte 248 with 40 bytes a row. Code 9
    // is the last dword of that row: 248 + 560 + 36 = 844.
    EXPECT_EQ(BlockDword(Calibration(), 248 + 14 * 40 + 9 * 4), 77u);
}

// The indexes tried include the first one past the end: 2 for functions 101 and 103, which have
// entries 0 and 1, and 10 for function 120. A refused number reads as 0, while a refused text
// leaves the caller's buffer untouched.
TEST_F(CalibrationAreasTest, RequestIndexesOutsideTheirTablesAreRefused)
{
    const std::vector<uint8_t> before = BlockBytes(Calibration());
    EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, 103, 9, 2), 0);
    EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, 120, 9, 10), 0);
    EXPECT_EQ(SetText(kAreaCalibrateOTDR, 101, "PART", 2), 0);
    EXPECT_EQ(SetText(kAreaCalibrateOTDR, 102, "PART", 0xFFFF), 0);
    EXPECT_EQ(BlockBytes(Calibration()), before);
    EXPECT_EQ(Get32(103, 2), 0u);
    EXPECT_EQ(GetText(kAreaCalibrateOTDR, 101, 2), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    // Functions 119 and 120 address the same table.
    EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, 120, 4321, 2), 0);
    // Function 120 takes its index from the request, whereas 119 takes it from the light source's
    // wavelength. With both at 2 they must meet in the same entry.
    container_->GetLightSourceGram()->SetWavelength(2);
    EXPECT_EQ(Get32(119), 4321u);
}

TEST_F(CalibrationAreasTest, TextSetsKeepTheirLimits)
{
    struct Case {
        uint32_t function;
        uint32_t index;
        const char* stored;
    };
    // The 20-character input is cut to 15 characters by functions 101 and 102, to 10 by 174 and
    // 175, and to 4 by 176.
    const Case cases[] = {{101, 0, "ABCDEFGHIJKLMNO"}, {102, 1, "ABCDEFGHIJKLMNO"},
                          {174, 0, "ABCDEFGHIJ"},      {175, 0, "ABCDEFGHIJ"},
                          {176, 0, "ABCD"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetText(kAreaCalibrateOTDR, c.function, "ABCDEFGHIJKLMNOPQRST", c.index), 0);
        EXPECT_EQ(GetText(kAreaCalibrateOTDR, c.function, c.index), c.stored) << c.function;
    }
    // The model name field ends in zeros after its 10 characters.
    EXPECT_EQ(BlockWord(Calibration(), 2270), 0);
}

TEST_F(CalibrationAreasTest, CurrentIndexesComeFromTheOtherAreasAndTheUnit)
{
    // Function 14: power-monitor code 3 selects byte 1264, others byte 2296.
    container_->GetPowerMonitorGram()->SetWavelength(3);
    DispatchSet(*container_, kAreaCalibrateOTDR, 14, 11);
    container_->GetPowerMonitorGram()->SetWavelength(5);
    // Reading before the second set shows that code 5 selects another value: -300 is its default,
    // not the 11 just stored under code 3.
    EXPECT_EQ(static_cast<int32_t>(Get32(14)), -300);
    DispatchSet(*container_, kAreaCalibrateOTDR, 14, 22);
    EXPECT_EQ(BlockDword(Calibration(), 1264), 11u);
    EXPECT_EQ(BlockDword(Calibration(), 2296), 22u);
    // APD selector: the unit's record of the current wavelength (unit type 1:
    // 1550 nm uses APD index 1; 1625 nm is not fitted, so index 0).
    currentWavelengthCode = 5;
    DispatchSet(*container_, kAreaCalibrateOTDR, 132, 999);
    EXPECT_EQ(BlockDword(Calibration(), 148), 999u);
    currentWavelengthCode = 6;
    // The 999 stored under code 5 does not appear here, so code 6 really selects a different
    // entry, whose default is 785.
    EXPECT_EQ(Get32(132), 785u);
    // Power-monitor APD-DA index: unit type 1 gives index 1 for 1310 nm.
    container_->GetPowerMonitorGram()->SetWavelength(3);
    DispatchSet(*container_, kAreaCalibrateOTDR, 149, 4321);
    // Index 1 is the second dword of the table at byte 1392, that is byte 1396.
    EXPECT_EQ(BlockDword(Calibration(), 1392 + 4), 4321u);
    // Power-monitor index: DAC values live in the data object.
    monitor_.SetRange(6);
    DispatchSet(*container_, kAreaCalibrateOTDR, 145, 1234);
    // Range 6 is the last valid index. The value goes to the monitor object, so it must be looked
    // up there and not in the block.
    EXPECT_EQ(monitor_.GetCalibrationDac(6), 1234);
    monitor_.SetRange(7);
    EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, 145, 1), 0);
    // Range 7 is refused, not clamped: a clamp to 6 would read back the 1234 stored above.
    EXPECT_EQ(Get32(145), 0u);
    EXPECT_EQ(DispatchSet(*container_, kAreaCalibrateOTDR, 147, 1), 0);
    // The last entry, at byte 1348, must stay 0, which again rules out a clamp of range 7 to 6.
    EXPECT_EQ(BlockDword(Calibration(), 1324 + 6 * 4), 0u);
}

TEST_F(CalibrationAreasTest, MissingAreasStoreNothingAndUnhandledIdsAnswerZero)
{
    // Without a container there is no other area to ask for a current index, and the functions
    // that need one must cope with that.
    CCalibrateOTDRBaseGram lone(nullptr);
    const std::vector<uint8_t> before = BlockBytes(lone);
    for (uint32_t function : {128u, 148u, 14u, 3u, 21u, 50u, 129u, 157u, 185u}) {
        GramFunctionRequest set = SetRequest32(kAreaCalibrateOTDR, function, 5);
        EXPECT_EQ(lone.Dispatch(&set), 0) << function;
    }
    lone.SetDefaults();
    // Also shows that a fresh gram already holds its defaults, since SetDefaults changes no byte.
    EXPECT_EQ(BlockBytes(lone), before);
    GramFunctionRequest get = GetRequest(kAreaCalibrateOTDR, 185);
    EXPECT_EQ(lone.Dispatch(&get), 0);
    EXPECT_TRUE(RestUntouched(get, 0));
}

// The image is written over memory filled with 0xCC. Bytes still holding 0xCC afterwards are the
// ones the copy skips, and callers may rely on finding their old content there.
TEST_F(CalibrationAreasTest, CalibrationImageLeavesUntouchedBytesAlone)
{
    auto& gram = static_cast<CCalibrateOTDRBaseGram&>(Calibration());
    // The value comes first and the index second: 55 goes to entry 2, which the image shows at
    // byte 1268 + 2 * 4.
    monitor_.SetCalibrationDac(55, 2);
    std::vector<uint8_t> image(sizeof(OtdrCalibrationBlock), 0xCC);
    gram.CopyCalibrationImage(reinterpret_cast<OtdrCalibrationBlock*>(image.data()));
    const std::vector<uint8_t> block = BlockBytes(gram);
    for (size_t i = 1616; i < 1620; ++i) {
        EXPECT_EQ(image[i], 0xCC) << i;
    }
    for (size_t i : {74u, 75u, 90u, 2289u, 2294u, 2380u, 2381u}) {
        EXPECT_EQ(image[i], 0xCC) << i;
    }
    // The text starts at byte 10, so its six characters and terminator fill bytes 10 to 16. Byte
    // 17 stays 0xCC because texts are copied up to their terminator without padding the field.
    EXPECT_EQ(image[10 + 7], 0xCC);  // after "BIDI01" and its terminator
    EXPECT_EQ(image[2260], 0);       // empty model name
    EXPECT_EQ(image[2261], 0xCC);
    EXPECT_EQ(0, std::memcmp(&image[104], &block[104], 1268 - 104)); // every table up to 1268
    EXPECT_EQ(image[1268 + 8], 55);                                   // DAC from the data object
    // The comparison resumes at 1324 because the DAC values from 1268 on come from the monitor
    // object and need not match the block.
    EXPECT_EQ(0, std::memcmp(&image[1324], &block[1324], 1596 - 1324));
    EXPECT_EQ(0, std::memcmp(&image[1620], &block[1620], 2260 - 1620));
    EXPECT_EQ(0, std::memcmp(&image[2296], &block[2296], 2380 - 2296));
    EXPECT_EQ(0, std::memcmp(&image[2382], &block[2382], 2504 - 2382));
}

TEST_F(CalibrationAreasTest, PowerMeterCalibrationReadsTheDataObject)
{
    for (uint16_t detector = 0; detector < 2; ++detector) {
        for (uint16_t range = 0; range < 15; ++range) {
            // Numbers the detector and range pairs from 0 to 29 without repeats, so a wrong
            // detector or range gives a wrong answer and cannot match by chance.
            const int32_t cell = detector * 15 + range;
            meter_.SetCalibrationTableB(detector, cell, range);
            for (uint16_t modulation = 0; modulation < 4; ++modulation) {
                meter_.SetCalibrationTableD(detector, range, modulation, cell * 4 + modulation);
            }
        }
    }
    meter_.SetDetectorRange(0, 2);
    meter_.SetDetectorRange(1, 3);
    meter_.SetModulation(1);
    meter_.SetCalibrationWordA(0x4321);
    meter_.SetModuleShortIdText(1, "FC/PC");
    // Detector 1 is at range 3, so table B answers 1 * 15 + 3 = 18.
    EXPECT_EQ(DispatchGet32(*container_, kAreaCalibratePowerMeter, 104, 1), 18u);
    // Detector 0 is at range 2 with modulation 1, so table D answers 2 * 4 + 1 = 9.
    EXPECT_EQ(DispatchGet32(*container_, kAreaCalibratePowerMeter, 108, 0), 9u);
    EXPECT_EQ(DispatchGet16(*container_, kAreaCalibratePowerMeter, 5), 0x4321);
    EXPECT_EQ(DispatchGet32(*container_, kAreaCalibratePowerMeter, 104, 2), 0u); // no detector 2
    EXPECT_EQ(GetText(kAreaCalibratePowerMeter, 111, 1), "FC/PC");
    // Set functions 1, 11, 12 and get of 2 do nothing.
    for (uint32_t function : {1u, 11u, 12u, 5u}) {
        EXPECT_EQ(DispatchSet(*container_, kAreaCalibratePowerMeter, function, 1), 0);
    }
    // Function 5 was among the sets above, and the word still holds 0x4321: a set through the
    // request does not reach the data object.
    EXPECT_EQ(DispatchGet16(*container_, kAreaCalibratePowerMeter, 5), 0x4321);
}

TEST_F(CalibrationAreasTest, PowerMeterLambdaStoresAndInterpolatesAtThePowerMeterWavelength)
{
    struct Step {
        int32_t wavelength;
        uint32_t value;
    };
    // 700 is a wavelength the table refuses. 1320 is stored twice to show that a repeated set does
    // not upset the interpolation.
    for (const Step& s : {Step{1300, 100}, Step{1320, 200}, Step{700, 999}, Step{1320, 200}}) {
        currentPowerMeterWavelength = s.wavelength;
        EXPECT_EQ(DispatchSet(*container_, kAreaCalibratePowerMeter, 107, s.value, 0), 0);
    }
    struct Case {
        int32_t wavelength;
        uint32_t expected;
    };
    // 1310 lies halfway between the stored points, so the answer is 100 + (200 - 100) * 10 / 20 =
    // 150. At 700 the answer is 0 and not the 999 sent there, while a stored wavelength gives back
    // its exact value.
    for (const Case& c : {Case{1310, 150}, Case{700, 0}, Case{1320, 200}}) {
        currentPowerMeterWavelength = c.wavelength;
        EXPECT_EQ(DispatchGet32(*container_, kAreaCalibratePowerMeter, 107, 0), c.expected) << c.wavelength;
    }
}

class CountingNotifyGram : public CNotifyBaseGram {
public:
    using CNotifyBaseGram::CNotifyBaseGram;
    // Counts the runs and keeps the value, so the test can show that just one of the three
    // requests for function 5 got through.
    int32_t OnAverageEnd(int32_t value) override
    {
        ++runs;
        last = value;
        return 40;
    }
    int32_t OnNotification26(uint16_t index) override { return 1000 + index; }
    // The 16-bit parameter keeps the low half of the request's value: 0x12345678 arrives as
    // 0x5678.
    int32_t OnNotification76(uint16_t value) override { return value; }
    int32_t OnNotification20() override { return 20; }
    int runs = 0;
    int32_t last = 0;
};

TEST(NotifyAreasTest, OperationsRunOnlyForTheWholeFlagWordOne)
{
    CountingNotifyGram notify(nullptr);
    struct Case {
        uint32_t function;
        uint32_t operation;
        int32_t result;
    };
    // Operation 0x00010001 has 1 in its low word but is not 1 as a whole, so function 5 must not
    // run. Function 200 answers 1 even with operation 0, where function 5 answers 0.
    const Case cases[] = {
        {5, 1, 40},          {5, 0, 0},           {5, 0x00010001, 0}, {26, 1, 1007},
        {76, 1, 0x5678},     {31, 1, 20},         {13, 1, 1},         {200, 0, 1},
    };
    for (const Case& c : cases) {
        GramFunctionRequest request = MakeRequest(kAreaNotify, c.function, c.operation, 7);
        request.SetValue32(0x12345678);
        const GramFunctionRequest sent = request;
        EXPECT_EQ(notify.Dispatch(&request), c.result) << c.function << " " << c.operation;
        // Results travel back as the dispatch result alone; the request must come out byte for
        // byte as it was sent.
        EXPECT_EQ(0, std::memcmp(&request, &sent, sizeof request));
    }
    EXPECT_EQ(notify.runs, 1);
    EXPECT_EQ(notify.last, 0x12345678);
    EXPECT_EQ(notify.GetDataBlock(), nullptr);
    EXPECT_EQ(notify.GetDataSize(), 0);

    COpticalPowerMeterNotifyBaseGram opm(nullptr);
    for (uint32_t function : {5u, 19u, 21u}) {
        GramFunctionRequest request = MakeRequest(kAreaOpticalPowerMeterNotify, function, 1);
        // Here 1 is the answer for ids without a handler, whereas the handled function 20 answers
        // 0.
        EXPECT_EQ(opm.Dispatch(&request), 1) << function;
    }
    GramFunctionRequest handled = MakeRequest(kAreaOpticalPowerMeterNotify, 20, 1);
    EXPECT_EQ(opm.Dispatch(&handled), 0);
}

TEST(PrintAreaTest, RomBlockDispatchAndWholeBlockCopy)
{
    ClearGramKinds();
    RegisterPrintBaseGram();
    CGramOfRom rom;
    CPrintBaseGram* factory = rom.GetPrintGram();
    ASSERT_NE(factory, nullptr);
    BlockImage expected(14);
    // The words at bytes 2, 4, 6 and 12 default to 1 and the rest of the 14 bytes to 0.
    expected.Word(2, 1).Word(4, 1).Word(6, 1).Word(12, 1);
    EXPECT_EQ(BlockBytes(*factory), expected.Bytes());

    CPrintBaseGram print(nullptr);
    // Two bytes longer than the block. CopyDataFrom is given no length and takes the block's 14
    // bytes, so a caller must supply at least that many.
    uint8_t source[16];
    for (uint8_t i = 0; i < sizeof source; ++i) {
        source[i] = static_cast<uint8_t>(0x40 + i);
    }
    print.CopyDataFrom(source);
    EXPECT_EQ(BlockBytes(print), std::vector<uint8_t>(source, source + 14));
    // A null source is ignored and the earlier content stays.
    print.CopyDataFrom(nullptr);
    EXPECT_EQ(BlockBytes(print), std::vector<uint8_t>(source, source + 14));

    GramFunctionRequest set = SetRequest16(kAreaPrint, 7, 2);
    EXPECT_EQ(print.Dispatch(&set), 0);
    GramFunctionRequest get = GetRequest(kAreaPrint, 7);
    EXPECT_EQ(print.Dispatch(&get), 0);
    EXPECT_EQ(get.GetValue16(), 2);
    EXPECT_TRUE(RestUntouched(get, 2));
    // These ids answer 0 but leave the request as sent, so a caller cannot tell from the result
    // that no value was delivered.
    for (uint32_t function : {1u, 13u}) {
        GramFunctionRequest request = GetRequest(kAreaPrint, function);
        const GramFunctionRequest sent = request;
        EXPECT_EQ(print.Dispatch(&request), 0);
        EXPECT_EQ(0, std::memcmp(&request, &sent, sizeof request));
    }
    ClearGramKinds();
}

} // namespace
} // namespace lumidoc::test
