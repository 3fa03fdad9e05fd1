/*
 * Tests the CSV form of power-meter results, written and read by the same File() object, in mode 5
 * for plain power-meter files and mode 11 for multi-fibre loss tests. Results are put into data_
 * or into a multicore project, composed to text or to a file, checked row by row and parsed back
 * after the stored results are cleared. Powers, references and offsets are kept as integers in
 * thousandths, and times as seconds that the text shows in local time. The loss-test settings are
 * global, so the fixture returns them to their defaults before and after a test.
 */
#include "support/grams/file/FileGramWorld.h"

#include "grams/file/FileTextLines.h"
#include "measure/LossTestResultRecord.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <ctime>

namespace filegramtest {
namespace {

// The company name holds a comma without quotes, so its line cannot be treated as two plain
// fields. The parser compares company, model and function, and RefusedTexts changes them one at a
// time.
constexpr char kMeterHead[] = "Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,KP5510\nFunction,PowerMeter\n";
// The leading line feed makes the empty line between the settings and the Data line.
constexpr char kColumns[] = "\nData,Ver1.00\nCore,No,nm,Data,Unit,Modulation,Reference(dBm),Offset(dB),Date,SKIP\n";

// Gives the seconds for a local date and time, to match the local times in the CSV. struct tm
// counts years from 1900 and months from 0, so April 2019 becomes 119 and 3.
int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime find out whether daylight saving applies on that date; a fixed
    // 0 could shift the result by an hour.
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}

class PowerMeterCsvTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        Container().SetPowerMeterManager(&data_);
        // Mode 11 writes and reads these settings, so values left by one test would show up in the
        // text of another.
        GetMultiFiberLossTestSetting().SetDefaults();
    }
    void TearDown() override
    {
        GetMultiFiberLossTestSetting().SetDefaults();
        FileGramWorld::TearDown();
    }
    std::string Compose(uint16_t mode)
    {
        // The text's end is taken from text.length and not from a terminator. EXPECT is used
        // because a gtest ASSERT cannot stand in a function that returns a value.
        std::vector<char> buffer(200000);
        FileTextArea text{buffer.data(), buffer.size()};
        EXPECT_EQ(File().ComposePowerMeterCsv(mode, text), 0);
        return {buffer.data(), text.length};
    }
    int32_t Parse(uint16_t mode, const std::string& text)
    {
        return File().ParsePowerMeterCsv(mode, text.data(), text.size());
    }
    // Stores one reading. Core 0 is letter a, and slots 0 to 2 become No 1 to 3 in the rows. Only
    // the array entries at the given slot are filled; the others stay zero, which means not
    // measured. With unit 1 and modulation 0 the row shows dBm and CW.
    void PutMeasured(int32_t fibre, int32_t core, int32_t slot, int32_t power, int64_t when)
    {
        LossTestReadingRecord reading{};
        reading.fibre = fibre;
        reading.core = core;
        reading.slot = slot;
        reading.record.measured[slot] = 1;
        reading.record.wavelength[slot] = 1310;
        reading.record.power[slot] = power;
        reading.record.unit[slot] = 1;
        reading.record.modulation[slot] = 0;
        reading.record.reference[slot] = -3000;
        reading.record.offset[slot] = 0;
        reading.record.time[slot] = when;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(data_.PutReading(reading));
    }
    // A power-meter text with the fibres' rows all empty.
    static std::string EmptyRowsText(int32_t fibres, int32_t tape)
    {
        // The tape value is the index of the last core letter: 0 writes "off", and 4 writes "a-e"
        // for five cores.
        std::string text = std::string(kMeterHead) + "Start No,1\nTape No Type," +
                           (tape == 0 ? std::string("off") : "a-" + std::string(1, static_cast<char>('a' + tape))) +
                           "\nNumber Of Fibers," + std::to_string(fibres) + "\n" + kColumns;
        for (int32_t fibre = 1; fibre <= fibres; ++fibre) {
            // A fibre has tape + 1 cores with three rows each, so 20 fibres with tape 4 give 300
            // lines. The letter is left out when the tape is off.
            for (int32_t core = 0; core <= tape; ++core) {
                for (int32_t k = 1; k <= 3; ++k) {
                    text += std::to_string(fibre) + (tape != 0 ? std::string(1, static_cast<char>('a' + core)) : "") +
                            "," + std::to_string(k) + ",,,,,,,,\n";
                }
            }
        }
        return text;
    }
    CPowerMeterData data_;
};

TEST_F(PowerMeterCsvTest, RowsOfATapedFibre)
{
    ASSERT_TRUE(data_.SetLossTestStartNumber(12));
    ASSERT_TRUE(data_.SetLossTestTapeType(1));
    ASSERT_TRUE(data_.SetLossTestFiberCount(1));
    PutMeasured(12, 0, 0, -23456, LocalSeconds(2019, 4, 1, 10, 20, 30));
    // Core 1 is letter b; its rows must carry SKIP although it has no reading.
    ASSERT_TRUE(data_.SetFiberSkipped(12, 1, 1));
    const std::string text = Compose(5);
    EXPECT_TRUE(text.starts_with("Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,"));
    EXPECT_NE(text.find("\nFunction,PowerMeter\nStart No,12\nTape No Type,a-b\n"), std::string::npos) << text;
    // Traced from the stored integers: -23456 is written as -23.456 with three decimals, and the
    // reference -3000 as -3.00 with two.
    EXPECT_NE(text.find("\n12a,1,1310,-23.456,dBm,CW,-3.00,0.00,2019/04/01 10:20:30,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n12a,2,,,,,,,,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n12b,2,,,,,,,,SKIP\n"), std::string::npos) << text;

    // Read back in the same mode, the results come back.
    data_.ClearLossTestResults();
    // The results were cleared just before, so the values checked below can only come from the
    // text.
    ASSERT_EQ(Parse(5, text), 0);
    LossTestResultRecord record{};
    ASSERT_TRUE(data_.GetLossTestResult(12, 0, record));
    EXPECT_EQ(record.measured[0], 1);
    EXPECT_EQ(record.power[0], -23456);
    EXPECT_EQ(record.reference[0], -3000);
    EXPECT_EQ(record.time[0], LocalSeconds(2019, 4, 1, 10, 20, 30));
    EXPECT_TRUE(data_.IsFiberSkipped(12, 1));
}

TEST_F(PowerMeterCsvTest, SingleFibresCarryNoLetter)
{
    ASSERT_TRUE(data_.SetLossTestStartNumber(7));
    ASSERT_TRUE(data_.SetLossTestTapeType(0));
    const std::string text = Compose(5);
    EXPECT_NE(text.find("Tape No Type,off\n"), std::string::npos);
    EXPECT_NE(text.find("\n7,1,,,,,,,,\n"), std::string::npos) << text;
}

TEST_F(PowerMeterCsvTest, RowLimitOfAHundred)
{
    // The limit counts fibres times cores, not lines: 20 fibres of five cores make exactly 100 and
    // pass, while 21 make 105 and give 703.
    EXPECT_EQ(Parse(5, EmptyRowsText(20, 4)), 0);
    EXPECT_EQ(Parse(5, EmptyRowsText(21, 4)), 703);
}

TEST_F(PowerMeterCsvTest, RefusedTexts)
{
    // The accepted text is the base for the refused ones, so a case fails for its one change
    // alone.
    const std::string good = std::string(kMeterHead) + "Start No,1\nTape No Type,off\nNumber Of Fibers,1\n" + kColumns;
    const std::string row = "1,1,1310,-1.000,dBm,CW,0.00,0.00,2019/04/01 10:20:30,\n";
    const std::string rest = "1,2,,,,,,,\n1,3,,,,,,,\n";
    // Works on a copy and changes only the first match. The searched text must be present:
    // otherwise find returns npos and replace throws.
    const auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // The good text comes first to prove the base is valid. Every refusal gives the same 703, so
    // the number does not tell which rule was broken. The long field is "dBm" plus 47 letters, 50
    // characters in all.
    const struct {
        const char* what;
        std::string text;
        uint16_t mode;
        int32_t expected;
    } cases[] = {
        {"good", good + row + rest, 5, 0},
        {"a wrong No field", good + replaced(row, "1,1,", "1,2,") + rest, 5, 703},
        {"a year 2008", good + replaced(row, "2019/", "2008/") + rest, 5, 703},
        {"month 13", good + replaced(row, "2019/04", "2019/13") + rest, 5, 703},
        {"another company", replaced(good, "QUENTARA", "SOMEBODY") + row + rest, 5, 703},
        {"another model", replaced(good, "Model,KP5510", "Model,XY5510") + row + rest, 5, 703},
        {"a loss-test file in mode 5", replaced(good, "Function,PowerMeter", "Function,Multi Fiber LossTest") + row + rest,
         5, 703},
        {"a field of 50 characters", good + replaced(row, "dBm", "dBm" + std::string(47, 'x')) + rest, 5, 703},
        {"no Data line", replaced(good, "Data,Ver1.00", "Nothing") + row + rest, 5, 703},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.mode, c.text), c.expected) << c.what;
    }
}

TEST_F(PowerMeterCsvTest, MonthZeroIsDecemberOfTheYearBefore)
{
    int64_t seconds = 0;
    // Month 0 is accepted and counts back one month from January, as mktime does with a month of
    // -1, whereas RefusedTexts shows that month 13 is refused.
    ASSERT_TRUE(CFileFileGram::ParseCsvDateTime("2019/00/15 12:00:00", seconds));
    EXPECT_EQ(seconds, LocalSeconds(2018, 12, 15, 12, 0, 0));
    EXPECT_FALSE(CFileFileGram::ParseCsvDateTime("2008/12/15 12:00:00", seconds));
}

TEST_F(PowerMeterCsvTest, LossTestOffsetIsWrittenSignedAndTheOldFormReads)
{
    ASSERT_TRUE(data_.SetCalibrationOffset(0, -1500));
    // Only the first wavelength is set. The other two keep their unset value of -1, which the file
    // shows as 65535, its unsigned 16-bit form.
    GetMultiFiberLossTestSetting().SetWavelength(0, 1310);
    const std::string text = Compose(11);
    EXPECT_NE(text.find("\nFunction,Multi Fiber LossTest\nProject Name,"), std::string::npos) << text;
    EXPECT_NE(text.find("\nWavelength1,1310\nWavelength2,65535\nWavelength3,65535\nOffset,-1500\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Parse(11, text), 0);
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetWavelength(0), 1310);
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetWavelength(1), -1) << "65535 reads as unset";
    std::string old = text;
    // The older form holds the offset as an unsigned 16-bit number: 65536 - 1500 = 64036. The 12
    // is the length of "Offset,-1500".
    old.replace(old.find("Offset,-1500"), 12, "Offset,64036");
    EXPECT_EQ(Parse(11, old), 0);
}

TEST_F(PowerMeterCsvTest, AFileWrittenAtAPathReadsBack)
{
    ASSERT_TRUE(data_.SetLossTestStartNumber(3));
    // The last second of a leap day exercises the date conversion in both directions; slot 1
    // leaves No 1 without a reading.
    PutMeasured(3, 0, 1, -5000, LocalSeconds(2020, 2, 29, 23, 59, 59));
    const std::string path = DestinationPath("PM.CSV");
    ASSERT_EQ(File().WritePowerMeterCsvFile(path.c_str(), 5), 0);
    data_.ClearLossTestResults();
    EXPECT_EQ(File().ReadPowerMeterCsvFile(path.c_str(), 5), 0);
    EXPECT_TRUE(data_.HasMeasurement(3, 0));
    // The codes keep the causes apart: 700 for a file that cannot be opened, 704 for one that
    // cannot be written, and 703 for a text that is refused.
    EXPECT_EQ(File().ReadPowerMeterCsvFile(DestinationPath("NONE.CSV").c_str(), 5), 700);
    EXPECT_EQ(File().WritePowerMeterCsvFile(DestinationPath("none/PM.CSV").c_str(), 5), 704);
}

TEST_F(PowerMeterCsvTest, TheTextAreaKeepsTheResults)
{
    ASSERT_TRUE(data_.SetLossTestStartNumber(5));
    PutMeasured(5, 0, 0, -7000, LocalSeconds(2021, 6, 1, 8, 0, 0));
    // No path is given here: the text stays in memory in an area chosen by the mode, so it must be
    // restored with the mode it was stored under.
    ASSERT_EQ(File().StorePowerMeterCsvText(11), 0);
    data_.ClearLossTestResults();
    EXPECT_EQ(File().RestorePowerMeterCsvText(11), 0);
    EXPECT_TRUE(data_.HasMeasurement(5, 0));
    EXPECT_EQ(File().RestorePowerMeterCsvText(5), 703) << "the other mode's area is empty";
}

// A project of one taped fibre: core a with three readings in dBm, dB and
// W, core b marked. The readings' fields: power, unit, wavelength,
// modulation, reference, offset, as the power-meter records keep them.
TEST_F(PowerMeterCsvTest, ProjectResultsInTheRowsUnits)
{
    CMulticoreFiberProjectDataBase* project = Container().GetMulticoreProjectDataBase();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->SetFirstFiberNumber(12));
    ASSERT_TRUE(project->SetMaxCoreIndex(1));
    ASSERT_TRUE(project->SetFiberCount(1));
    // Entries are found by the fibre's number, which starts at 12 here, and by the core's index,
    // not by a position in the project.
    CMulticoreFiber* coreA = project->GetFiberEntry(12, 0);
    CMulticoreFiber* coreB = project->GetFiberEntry(12, 1);
    ASSERT_NE(coreA, nullptr);
    ASSERT_NE(coreB, nullptr);
    const auto when = static_cast<uint64_t>(LocalSeconds(2019, 4, 1, 10, 20, 30));
    // Unit 1 prints the power as it is, -23.456 dBm. Unit 0 subtracts the reference: -23456 + 3000
    // = -20456, so -20.456 dB. Unit 2 turns dBm into power: -25 dBm is 0.003162 mW, written as
    // 3.162 uw.
    const struct {
        int32_t power;
        int32_t unit;
        int32_t modulation;
    } readings[] = {{-23456, 1, 0}, {-23456, 0, 1}, {-25000, 2, 2}};
    for (int32_t k = 0; k < 3; ++k) {
        CMulticorePowerMeterData* reading = coreA->GetPowerMeterData(k);
        reading->SetDataFlag(1);
        reading->SetPower(readings[k].power);
        reading->SetUnit(readings[k].unit);
        // Gives 1310, 1550 and 1790, so that each row can be told apart by its wavelength.
        reading->SetWavelength(1310 + 240 * k);
        reading->SetModulation(readings[k].modulation);
        reading->SetReference(-3000);
        reading->SetCalibrationOffset(500);
        // The time is handed over as its low and high 32-bit halves.
        reading->SetDateTime(static_cast<uint32_t>(when), static_cast<uint32_t>(when >> 32));
    }
    // The mark on the core decides its rows: all three come out empty with SKIP, even though
    // reading 0 has its data flag set.
    coreB->SetMeasured(1);
    coreB->GetPowerMeterData(0)->SetDataFlag(1);

    // "%6.3f" pads a short Data field on the left.
    const std::string path = DestinationPath("PROJECT.CSV");
    ASSERT_EQ(File().WriteProjectResultCsv(path.c_str()), 0);
    const std::string text = lumidoc::util::test::ReadHostFile(DestinationHost("PROJECT.CSV"));
    EXPECT_TRUE(text.starts_with("Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,")) << text;
    EXPECT_NE(text.find("\nFunction,PowerMeter\nStart No,12\nTape No Type,a-b\nNumber Of Fibers,1\n" + std::string(kColumns)),
              std::string::npos)
        << text;
    // That line belongs to the loss-test heading of mode 11; a project's results are written with
    // the power-meter heading instead.
    EXPECT_EQ(text.find("Project Name,"), std::string::npos);
    EXPECT_NE(text.find("\n12a,1,1310,-23.456,dBm,CW,-3.00,0.50,2019/04/01 10:20:30,\n"
                        "12a,2,1550,-20.456,dB,270Hz,-3.00,0.50,2019/04/01 10:20:30,\n"
                        "12a,3,1790, 3.162,uw,1kHz,-3.00,0.50,2019/04/01 10:20:30,\n"
                        "12b,1,,,,,,,,SKIP\n12b,2,,,,,,,,SKIP\n12b,3,,,,,,,,SKIP\n"),
              std::string::npos)
        << text;
    // The file reads back as a power-meter file.
    EXPECT_EQ(File().ReadPowerMeterCsvFile(path.c_str(), 5), 0);
    // The fibre number comes from the file's Start No, so the project's results arrive in data_
    // under fibre 12, with core b skipped.
    EXPECT_TRUE(data_.HasMeasurement(12, 0));
    EXPECT_TRUE(data_.IsFiberSkipped(12, 1));

    // A time without a local form writes nothing.
    coreA->GetPowerMeterData(2)->SetDateTime(0xFFFFFFFFU, 0x7FFFFFFFU);
    // The two halves make the largest signed 64-bit number of seconds, whose year does not fit
    // into struct tm, so the local time conversion fails. The result is the 704 of a failed write,
    // and no partly written file may remain.
    EXPECT_EQ(File().WriteProjectResultCsv(DestinationPath("BAD.CSV").c_str()), 704);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("BAD.CSV")));
    EXPECT_EQ(File().WriteProjectResultCsv(DestinationPath("none/PROJECT.CSV").c_str()), 704);
}

} // namespace
} // namespace filegramtest
