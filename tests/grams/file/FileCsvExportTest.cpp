// The trace and event-table CSV exports of a loaded public sample: header
// pairs, the thresholds and totals as texts, the headings by the distance
// unit, the rows, and files replaced only whole.

#include "support/grams/sync/EnglishScreenTexts.h"
#include "support/grams/sync/ValidGramWorld.h"
#include "support/grams/file/FileGramWorld.h"

#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace filegramtest {
namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::WriteHostFile;

// The Analysis gram of the file task with a total return loss a test sets.
class CsvAnalysisGram : public CAnalysisValidGram {
public:
    using CAnalysisValidGram::CAnalysisValidGram;
    // Without a value set by the test, the base class answers as usual.
    int32_t GetFunction75() override { return totalReturnLoss.value_or(CAnalysisValidGram::GetFunction75()); }
    // Static because the container makes the gram itself and the test holds no instance to set.
    // The value would outlive a test, so TearDown resets it.
    static inline std::optional<int32_t> totalReturnLoss;
};

// Splits at CRLF pairs and drops what follows the last one: "a\r\nb" gives just "a". A row without
// its line end is therefore missing from the counts below, and a lone \n stays inside its line.
std::vector<std::string> CsvLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The value of the header line with the label; "?" without one.
std::string CsvValue(const std::vector<std::string>& lines, const std::string& label)
{
    for (const std::string& line : lines) {
        // rfind with position 0 tests the start of the line alone. The comma keeps "Return Loss"
        // from matching a longer label that begins the same way. The first match wins, and an
        // empty value comes back as "", which differs from the "?" of a missing line.
        if (line.rfind(label + ",", 0) == 0) {
            return line.substr(label.size() + 1);
        }
    }
    return "?";
}

// Gives the number of lines when no line has the prefix, so callers check the index against
// lines.size() before using it.
size_t CsvLineIndex(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) {
            return i;
        }
    }
    return lines.size();
}

class FileCsvExportTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        // Registered before BuildContainer, so that the container is built with this Analysis
        // gram.
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<CsvAnalysisGram>);
        BuildContainer();
        SetSystemSettingsReader(&settings_);
    }
    void TearDown() override
    {
        // The reader points at a member of this fixture, so it is taken away before the fixture is
        // destroyed.
        SetSystemSettingsReader(nullptr);
        CsvAnalysisGram::totalReturnLoss.reset();
        FileGramWorld::TearDown();
    }
    // A relabelled public sample loaded as the trace in use; false when
    // absent. The first has no key events of its own, the second three.
    bool LoadSample(const std::string& sample = "trace-a.SOR")
    {
        // Whichever sample is asked for is stored as A1.SOR, so listing and loading use one path.
        // The listing comes after the file is there.
        if (!AddSample("A1.SOR", sample)) {
            return false;
        }
        ListSource();
        const std::string path = folder_->Path("src") + "/A1.SOR";
        return File().LoadTraceFile(path.c_str(), "A1.SOR", 1) == 0;
    }
    IWaveformViewer& Viewer() { return *Container().GetCurrentWaveformViewer(); }
    std::vector<std::string> Exported(const std::string& name) { return CsvLines(ReadHostFile(DestinationHost(name))); }

    lumidoc::test::EnglishScreenTextRange texts_;
    lumidoc::test::ValidWorldSystemSettings settings_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would run on.
#define SKIP_WITHOUT_SAMPLE(call)                                                                                      \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(FileCsvExportTest, TraceCsvHoldsTheHeaderAndEveryPoint)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    // Type 4 writes the trace points, type 5 the event table.
    ASSERT_EQ(File().SaveCsvByType(4, DestinationPath("T.CSV").c_str()), 0);
    const std::vector<std::string> lines = Exported("T.CSV");
    // The pattern checks the form alone: weekday, month, a day that may be padded with a space,
    // the time and the year.
    EXPECT_TRUE(std::regex_match(CsvValue(lines, "Date/Time"),
                                 std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [A-Z][a-z]{2} [ 0-3][0-9] "
                                            "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}")));
    EXPECT_EQ(CsvValue(lines, "IOR"), "1.47110");
    EXPECT_EQ(CsvValue(lines, "Wavelength"), "SM 1310nm");
    EXPECT_EQ(CsvValue(lines, "Pulse Width"), "1us");
    const size_t columns = CsvLineIndex(lines, "[km],[dB]");
    ASSERT_LT(columns, lines.size());
    // The header's count must equal the rows after the column line: with that line at index 20 of
    // 121 lines, 121 - 20 - 1 = 100 points.
    EXPECT_EQ(std::to_string(lines.size() - columns - 1), CsvValue(lines, "Data Size"));
    EXPECT_TRUE(std::regex_match(lines[columns + 1], std::regex("-?[0-9]+\\.[0-9]{5},-?[0-9]+\\.[0-9]{3}")));
}

TEST_F(FileCsvExportTest, EventCsvTextsFollowTheSettings)
{
    SKIP_WITHOUT_SAMPLE(LoadSample("trace-b.SOR"));
    IEventList* events = Viewer().GetEventList();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->GetEventCount(), 2);
    IAutoSearchAdapter* adapter = Viewer().GetAutoSearchAdapter();
    ASSERT_NE(adapter, nullptr);
    // Thresholds are in thousandths of a dB: 60000 prints as 60dB and 50 as 0.05dB, without
    // trailing zeros.
    adapter->SetReturnLossThreshold(60000);
    adapter->SetSpliceLossThreshold(50);
    // The added 0x100000 marks the value as a bound and prints as "<"; the 45500 below it is the
    // value in thousandths, 45.500dB.
    CsvAnalysisGram::totalReturnLoss = 0x100000 + 45500;
    // Unit 1 turns the column headings to miles, while the Distance pair of the header is still
    // expected in km.
    settings_.distanceUnit = 1;

    ASSERT_EQ(File().SaveCsvByType(5, DestinationPath("E.CSV").c_str()), 0);
    std::vector<std::string> lines = Exported("E.CSV");
    EXPECT_EQ(CsvValue(lines, "Return Loss"), "60dB");
    EXPECT_EQ(CsvValue(lines, "Splice Loss"), "0.05dB");
    EXPECT_EQ(CsvValue(lines, "Total RL"), "<45.500dB");
    EXPECT_TRUE(std::regex_match(CsvValue(lines, "Distance"), std::regex("[0-9]+\\.[0-9]{5}km")));
    EXPECT_EQ(CsvValue(lines, "Number of Event"), "2");
    EXPECT_EQ(CsvValue(lines, "Average Duration"), "15sec");

    size_t headings = CsvLineIndex(lines, "EventNo,");
    // Three rows are read after the headings, so the index of the last one has to exist. The two
    // counted events give the rows 1 and END, and REF is the start row in front of them.
    ASSERT_LT(headings + 3, lines.size());
    EXPECT_EQ(lines[headings],
              "EventNo,Distance(mi(mile)),Splice Loss(dB),Return Loss(dB),Cumul-Loss(dB),dB/mi,Event Type,Section IOR");
    // The file's launch event is the reference: the start row comes first.
    EXPECT_EQ(lines[headings + 1].rfind("REF,", 0), 0u) << lines[headings + 1];
    EXPECT_EQ(lines[headings + 2].rfind("1,", 0), 0u) << lines[headings + 2];
    EXPECT_EQ(lines[headings + 3].rfind("END,", 0), 0u) << lines[headings + 3];

    // Without the start-row flag the rows begin with the first event.
    ASSERT_TRUE(events->SetReferenceEventInUse(false));
    // A new file name, so the rows cannot come from the export before.
    ASSERT_EQ(File().SaveCsvByType(5, DestinationPath("F.CSV").c_str()), 0);
    lines = Exported("F.CSV");
    headings = CsvLineIndex(lines, "EventNo,");
    ASSERT_LT(headings + 1, lines.size());
    EXPECT_EQ(lines[headings + 1].rfind("1,", 0), 0u) << lines[headings + 1];

    // A total return loss the trace does not have prints no value.
    CsvAnalysisGram::totalReturnLoss = static_cast<int32_t>(0xEFFFFFFFu); // the no-value marker
    ASSERT_EQ(File().SaveCsvByType(5, DestinationPath("G.CSV").c_str()), 0);
    // The label's line is still written, with nothing after the comma; a missing line would give
    // "?".
    EXPECT_EQ(CsvValue(Exported("G.CSV"), "Total RL"), "");
}

TEST_F(FileCsvExportTest, ExportReplacesAnExistingFileOnlyWhole)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    WriteHostFile(DestinationHost("T.CSV"), "old");
    {
        // Caps file sizes at 4096 bytes so that the export fails part way. The block ends the cap,
        // and the last save of the test runs without it.
        lumidoc::util::test::FileSizeLimit limit(4096);
        EXPECT_NE(File().SaveCsvByType(4, DestinationPath("T.CSV").c_str()), 0);
        // The same failure with no file to replace: here no part of a file may appear under the
        // new name.
        EXPECT_NE(File().SaveCsvByType(4, DestinationPath("NEW.CSV").c_str()), 0);
    }
    EXPECT_EQ(ReadHostFile(DestinationHost("T.CSV")), "old");
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("NEW.CSV")));
    // T.CSV is the one entry, so the failed saves left no partial or temporary file beside it.
    EXPECT_EQ(lumidoc::util::test::CountEntries(folder_->Host("dst")), 1u);

    ASSERT_EQ(File().SaveCsvByType(4, DestinationPath("T.CSV").c_str()), 0);
    EXPECT_EQ(CsvLines(ReadHostFile(DestinationHost("T.CSV"))).front().rfind("Label,", 0), 0u);
}

} // namespace
} // namespace filegramtest
