// The CSV exports: event table, merged event table and trace points, read
// back by a strict RFC 4180 reader; numbers and markers of the cells, the
// padding of small event files, the buffer and file failures, and numbers
// that do not follow the process locale.

#include "fileio/csv/CsvFile.h"
#include "fileio/csv/EventListCsvFile.h"
#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterface.h"
#include "fileio/io/IFileInterface.h"
#include "fileio/csv/MergeEventListCsvFile.h"
#include "fileio/csv/TraceCsvFile.h"

#include "support/platform/util/UtilTestSupport.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using CsvRecords = std::vector<std::vector<std::string>>;

// A strict RFC 4180 reader: records end with CR LF, a quoted cell may hold
// commas, CR, LF and doubled quotes; a bare CR or LF, a quote inside an
// unquoted cell or text after a closing quote fails the test. Spaces after
// the last record are the event file's padding and are dropped.
CsvRecords ReadCsvRecords(std::string text)
{
    // The padding is cut when nothing but spaces follows the last CR LF. Any other text stays in
    // and is reported further down as a record without an end.
    const size_t lastRecordEnd = text.rfind("\r\n");
    if (lastRecordEnd != std::string::npos &&
        text.find_first_not_of(' ', lastRecordEnd + 2) == std::string::npos) {
        text.resize(lastRecordEnd + 2);
    }
    CsvRecords records;
    std::vector<std::string> record;
    std::string cell;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    ADD_FAILURE() << "unterminated quoted cell";
                    return records;
                }
                if (text[i] == '"') {
                    // Two quotes inside a quoted cell stand for one: the seven characters "a""b"
                    // with their outer quotes give the cell a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    // A single quote closes the cell. The index then stands behind it, where a
                    // comma or CR LF must follow.
                    ++i;
                    break;
                }
                cell += text[i++];
            }
        } else {
            // An unquoted cell may be empty. A blank line therefore gives a record with one empty
            // cell, which is how the expected headers describe it.
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                EXPECT_NE(text[i], '"') << "quote in an unquoted cell at " << i;
                cell += text[i++];
            }
        }
        // Both kinds of cell arrive here. At the end of the text the last record has no CR LF,
        // which a strict reader does not accept.
        if (i >= text.size()) {
            ADD_FAILURE() << "record without CR LF at the end";
            return records;
        }
        record.push_back(cell);
        cell.clear();
        if (text[i] == ',') {
            ++i;
        } else if (text.compare(i, 2, "\r\n") == 0) {
            records.push_back(record);
            record.clear();
            i += 2;
        } else {
            ADD_FAILURE() << "bare line break or text after a quoted cell at " << i;
            return records;
        }
    }
    return records;
}

// A file interface over memory: the writes are appended, opening, writing
// and closing can be made to fail, and abandoning is recorded.
class CCsvTestFile : public IFileInterface {
public:
    virtual ~CCsvTestFile() = default;

    int32_t Open(const char* path, const char* mode) override
    {
        // Path and mode are joined so that one comparison checks both. The attempt is noted before
        // the failure code is looked at, so an empty list proves that no opening was even tried.
        opens.push_back(std::string(path) + "|" + mode);
        if (openCode != 0) {
            return openCode;
        }
        // Opening empties the memory, so after several exports through one object the bytes are
        // those of the last one.
        bytes.clear();
        open = true;
        return 0;
    }
    int32_t Close() override
    {
        // The file counts as closed even when closing reports a failure.
        open = false;
        return closeCode;
    }
    // An export has to manage with Open, Write, Close and Abandon; reading and size questions get
    // -1 here.
    int32_t Read(void*, uint32_t) override { return -1; }
    int32_t Write(const void* data, uint32_t length) override
    {
        ++writes;
        // The file takes what is left up to the limit: with a limit of 100 and 80 bytes held, a
        // write of 50 takes 20. The inner minimum keeps the unsigned subtraction from wrapping
        // once the limit is reached.
        const uint32_t taken = std::min<uint32_t>(length, writeLimit - std::min<uint32_t>(writeLimit, bytes.size()));
        bytes.append(static_cast<const char*>(data), taken);
        return static_cast<int32_t>(taken);
    }
    int32_t Seek(int64_t, int32_t) override { return 1; }
    bool Exists(const char*) override { return false; }
    int64_t GetFileSize(const char*) override { return -1; }
    int64_t GetOpenFileSize() override { return -1; }
    int32_t Abandon() override
    {
        abandoned = true;
        open = false;
        // An abandoned file leaves nothing behind, so its bytes go too.
        bytes.clear();
        return 0;
    }
    int32_t GetFormatErrorCode() override { return kFileErrorFormat; }
    int32_t GetOpenErrorCode() override { return kFileErrorOpen; }
    // A failed write gives the no-space code here, which differs from the kFileErrorWrite that the
    // exports report when they refuse before opening. The tests can thus tell the two apart.
    int32_t GetWriteErrorCode() override { return kFileErrorNoSpace; }
    int32_t GetReadErrorCode() override { return kFileErrorRead; }
    int32_t GetUnsupportedErrorCode() override { return kFileErrorUnsupported; }

    std::string bytes;
    std::vector<std::string> opens;
    int32_t openCode = 0;
    int32_t closeCode = 0;
    uint32_t writeLimit = UINT32_MAX;
    int writes = 0;
    bool open = false;
    bool abandoned = false;
};

// There are eight titles, but each event row has a ninth cell for the comment, which has no title.
const char* const kCsvTestTitles[CEventListCsvFile::kColumnCount] = {
    "No.", "Distance", "Splice Loss", "Return Loss", "Cumulative Loss", "Unit Loss", "Type", "IOR"};

// The 19 header lines as the export stores them: label i with value "v<i>".
template <typename Writer>
void SetCsvTestHeader(Writer& writer)
{
    using Setter = void (CCsvFile::*)(const char*, const char*);
    // The setters are members of the common base, so one table serves the event, merged and trace
    // writers. Their order is the order of the lines in the file.
    static const Setter setters[CCsvFile::kHeaderLineCount] = {
        &CCsvFile::SetLabelLine,           &CCsvFile::SetDateLine,          &CCsvFile::SetWavelengthLine,
        &CCsvFile::SetDistanceRangeLine,   &CCsvFile::SetPulseWidthLine,    &CCsvFile::SetAttenuationLine,
        &CCsvFile::SetAveragingLine,       &CCsvFile::SetIorLine,           &CCsvFile::SetDataSizeLine,
        &CCsvFile::SetSampleIntervalLine,  &CCsvFile::SetApproxMethodLine,  &CCsvFile::SetBackscatterLevelLine,
        &CCsvFile::SetSpliceLossLine,      &CCsvFile::SetReturnLossLine,    &CCsvFile::SetEndOfFiberLine,
        &CCsvFile::SetDistanceLine,        &CCsvFile::SetTotalLossLine,     &CCsvFile::SetTotalReturnLossLine,
        &CCsvFile::SetEventCountLine,
    };
    for (int32_t i = 0; i < CCsvFile::kHeaderLineCount; ++i) {
        const std::string label = "L" + std::to_string(i + 1);
        const std::string value = "v" + std::to_string(i + 1);
        (writer.*setters[i])(label.c_str(), value.c_str());
    }
}

// The header records of the event file (totals) or the merged file.
CsvRecords ExpectedCsvHeader(bool withTotals, int lastLine = 19)
{
    CsvRecords records;
    // Lines beyond lastLine are left out, so a call with 10 gives the shorter header of the trace
    // file.
    auto add = [&](int first, int last) {
        for (int i = first; i <= last && i <= lastLine; ++i) {
            records.push_back({"L" + std::to_string(i), "v" + std::to_string(i)});
        }
    };
    add(1, 2);
    records.push_back({""});
    add(3, 10);
    records.push_back({""});
    if (lastLine > 10) {
        add(11, 15);
        records.push_back({""});
        if (withTotals) {
            add(16, 19);
            records.push_back({""});
        }
        records.push_back({""});
    }
    return records;
}

class CsvFileTest : public ::testing::Test {
protected:
    // A table of three events with the cases of every cell.
    void FillThreeEvents(CEventListCsvFile& writer) { FillThreeEvents(writer, buffer_.data(), buffer_.size()); }
    void FillThreeEvents(CEventListCsvFile& writer, char* buffer, size_t size)
    {
        // The last argument is the number that stands for a missing value in the cells set below.
        writer.Attach(buffer, static_cast<int32_t>(size), &file_, CCsvFile::kNoValueMarker);
        SetCsvTestHeader(writer);
        writer.SetColumnTitles(kCsvTestTitles);
        // This sets how many rows are written, and the last of them is labelled END in place of
        // its number.
        ASSERT_TRUE(writer.SetEndEventNumber(3));
        // The files show one digit more than the number given: 3 prints 1.23456 as 1.2346, and 2
        // prints 125 as 0.125.
        ASSERT_TRUE(writer.SetDistanceDecimals(3));
        ASSERT_TRUE(writer.SetLossDecimals(2));
        for (int32_t n = 0; n < 3; ++n) {
            // Events are numbered from 0 here and from 1 in the file.
            ASSERT_TRUE(writer.SetEventNumber(n, n));
        }
        writer.SetEventDistance(0, 1.23456);
        writer.SetEventSpliceLoss(0, 125);
        // The mask is added to the value and prints as a less-than sign: 45000 thousandths become
        // "<45.000".
        writer.SetEventReturnLoss(0, CEventListCsvFile::kLessThanMask + 45000);
        writer.SetEventCumulativeLoss(0, 0);
        writer.SetEventUnitLoss(0, 350);
        writer.SetEventTypeCode(0, 1);
        // The index is given in hundred-thousandths, so 146850 prints as 1.46850.
        writer.SetEventSectionIor(0, 146850);
        writer.SetEventComment(0, "splice");

        writer.SetEventDistance(1, 2.5);
        // The marker leaves the cell empty, whereas a real 0, as in the cumulative loss of the
        // first event, prints as 0.000.
        writer.SetEventSpliceLoss(1, CCsvFile::kNoValueMarker);
        writer.SetEventReturnLoss(1, CCsvFile::kNoValueMarker);
        writer.SetEventCumulativeLoss(1, -1500);
        // A unit loss of 100000 is out of range and leaves its cell empty; the -99999 of the third
        // event is still printed, as -99.999.
        writer.SetEventUnitLoss(1, 100000);
        writer.SetEventTypeCode(1, 6);
        writer.SetEventSectionIor(1, CCsvFile::kNoValueMarker);

        writer.SetEventDistance(2, 10.0);
        writer.SetEventSpliceLoss(2, 40);
        writer.SetEventReturnLoss(2, 14200);
        writer.SetEventCumulativeLoss(2, 2000);
        writer.SetEventUnitLoss(2, -99999);
        writer.SetEventTypeCode(2, 5);
        writer.SetEventSectionIor(2, 146850);
        // This comment holds a comma, quotes and a line break, each of which forces the cell into
        // quotes.
        writer.SetEventComment(2, "end, \"far\"\r\nnext line");
    }

    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    CCsvTestFile file_;
};

TEST_F(CsvFileTest, AnEventTableFileHoldsItsHeaderTitlesStartRowAndRows)
{
    CEventListCsvFile writer;
    FillThreeEvents(writer);
    // The start row has its own set of calls and stands before event 1. It does not count towards
    // the number given to SetEndEventNumber.
    writer.SetHasStartRow(true);
    writer.SetStartRowReference();
    writer.FormatStartRowDistance();
    writer.FormatStartRowSpliceLoss(300);
    writer.FormatStartRowReturnLoss(CEventListCsvFile::kLessThanMask + 60000);
    writer.FormatStartRowCumulativeLoss();
    writer.ClearStartRowUnitLoss();
    // Code 4 prints a letter in an event row but leaves the cell of the start row empty.
    writer.FormatStartRowTypeCode(4);
    writer.FormatStartRowSectionIor(CCsvFile::kNoValueMarker);
    writer.SetStartRowComment("start, here");

    int32_t error = -1;
    ASSERT_TRUE(writer.Write("C:\\DATA\\EVENTS.CSV", error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(writer.GetLastError(), 0);
    ASSERT_EQ(file_.opens, std::vector<std::string>{"C:\\DATA\\EVENTS.CSV|w"});
    EXPECT_EQ(file_.writes, 1) << "the event file is written in one piece";
    EXPECT_FALSE(file_.open);
    EXPECT_FALSE(file_.abandoned);

    CsvRecords expected = ExpectedCsvHeader(true);
    expected.push_back(std::vector<std::string>(std::begin(kCsvTestTitles), std::end(kCsvTestTitles)));
    // The start row shows REF in place of a number, and its distance and cumulative loss are 0
    // without a value being passed in.
    expected.push_back({"REF", "0.0000", "0.300", "<60.000", "0.000", "", "", "", "start, here"});
    expected.push_back({"1", "1.2346", "0.125", "<45.000", "0.000", "0.350", "R", "1.46850", "splice"});
    expected.push_back({"2", "2.5000", "", "", "-1.500", "", "", "", ""});
    expected.push_back({"END", "10.0000", "0.040", "14.200", "2.000", "-99.999", "SP", "1.46850",
                        "end, \"far\"\r\nnext line"});
    EXPECT_EQ(ReadCsvRecords(file_.bytes), expected);
    // The raw bytes are searched as well, because the reader has already undone the quoting.
    EXPECT_NE(file_.bytes.find("\"end, \"\"far\"\"\r\nnext line\"\r\n"), std::string::npos)
        << "the comment is quoted with its quotes doubled";
}

TEST_F(CsvFileTest, TypeCodesPrintTheirLettersAndTheStartRowKnowsOnlyThree)
{
    struct Case {
        int32_t code;
        const char* row;
        const char* startRow;
    };
    // The two columns differ for codes 4 and 5, which have letters in an event row but not in the
    // start row. Codes outside 1 to 5 give an empty cell and no failure.
    const Case cases[] = {{0, "", ""},       {1, "R", "R"}, {2, "S+", "S+"}, {3, "S-", "S-"},
                          {4, "B", ""},      {5, "SP", ""}, {6, "", ""},     {-1, "", ""}};
    for (const Case& c : cases) {
        CEventListCsvFile writer;
        writer.Attach(buffer_.data(), static_cast<int32_t>(buffer_.size()), &file_, CCsvFile::kNoValueMarker);
        writer.SetEndEventNumber(1);
        writer.SetEventTypeCode(0, c.code);
        writer.SetHasStartRow(true);
        writer.FormatStartRowTypeCode(c.code);
        int32_t error = -1;
        ASSERT_TRUE(writer.Write("C:\\T.CSV", error)) << error;
        const CsvRecords records = ReadCsvRecords(file_.bytes);
        ASSERT_GE(records.size(), 2u);
        // With one event the last two records are the start row and the END row; cell 6 is the
        // type.
        EXPECT_EQ(records[records.size() - 2][6], c.startRow) << c.code;
        EXPECT_EQ(records.back()[6], c.row) << c.code;
    }
}

TEST_F(CsvFileTest, ASmallEventFileIsPaddedTo513BytesAndALargeOneIsNot)
{
    CEventListCsvFile small;
    small.Attach(buffer_.data(), static_cast<int32_t>(buffer_.size()), &file_, CCsvFile::kNoValueMarker);
    small.SetEndEventNumber(1);
    int32_t error = -1;
    ASSERT_TRUE(small.Write("C:\\S.CSV", error));
    ASSERT_EQ(file_.bytes.size(), 513u);
    const size_t text = file_.bytes.rfind("\r\n") + 2;
    // The text itself is far shorter than 513 bytes, so the size checked above comes from the
    // padding.
    EXPECT_LT(text, 300u);
    EXPECT_EQ(file_.bytes.substr(text), std::string(513 - text, ' '));

    CEventListCsvFile large;
    FillThreeEvents(large);
    // The count of 3 set by the helper is raised to the full table. The first three events keep
    // their numbers, and the loop numbers the rest.
    ASSERT_TRUE(large.SetEndEventNumber(CEventListCsvFile::kRowCount));
    for (int32_t n = 3; n < CEventListCsvFile::kRowCount; ++n) {
        large.SetEventNumber(n, n);
    }
    ASSERT_TRUE(large.Write("C:\\L.CSV", error));
    EXPECT_GT(file_.bytes.size(), 513u);
    EXPECT_EQ(file_.bytes.substr(file_.bytes.size() - 2), "\r\n") << "no padding";
    const CsvRecords records = ReadCsvRecords(file_.bytes);
    ASSERT_EQ(records.size(), ExpectedCsvHeader(true).size() + 1 + CEventListCsvFile::kRowCount);
    EXPECT_EQ(records.back()[0], "END");
    // The last row shows END, so the highest printed number is in the record before it: index 103
    // prints as 104 in a table of 105 rows.
    EXPECT_EQ(records[records.size() - 2][0], "104");
}

TEST_F(CsvFileTest, TheMergedTableEndsItsHeaderAfterTheEndOfFibreLine)
{
    CMergeEventListCsvFile writer;
    FillThreeEvents(writer);
    int32_t error = -1;
    ASSERT_TRUE(writer.Write("C:\\M.CSV", error));
    const CsvRecords records = ReadCsvRecords(file_.bytes);
    const CsvRecords header = ExpectedCsvHeader(false);
    ASSERT_GT(records.size(), header.size());
    EXPECT_EQ(CsvRecords(records.begin(), records.begin() + static_cast<long>(header.size())), header);
    EXPECT_EQ(records[header.size()][0], "No.");
    // The four records after the header are the titles and three events, as no start row was asked
    // for.
    EXPECT_EQ(records.size(), header.size() + 4);
}

TEST_F(CsvFileTest, SettersRefuseWhatTheTableCannotHold)
{
    CEventListCsvFile writer;
    writer.Attach(buffer_.data(), static_cast<int32_t>(buffer_.size()), &file_, CCsvFile::kNoValueMarker);
    // The count may run from 1 to kRowCount, while event indexes run from 0 to kRowCount - 1. A
    // refused call returns false, and the writer can be used further.
    EXPECT_FALSE(writer.SetEndEventNumber(0));
    EXPECT_FALSE(writer.SetEndEventNumber(CEventListCsvFile::kRowCount + 1));
    EXPECT_FALSE(writer.SetDistanceDecimals(0));
    EXPECT_FALSE(writer.SetLossDecimals(-1));
    EXPECT_FALSE(writer.SetEventDistance(CEventListCsvFile::kRowCount, 1.0));
    EXPECT_FALSE(writer.SetEventComment(-1, "x"));
    EXPECT_TRUE(writer.SetEventComment(CEventListCsvFile::kRowCount - 1, std::string(150, 'c').c_str()));

    // Nothing to write: no file.
    int32_t error = -1;
    // Both counts were refused above, so there are no rows, and Write gives up before it asks for
    // a file.
    EXPECT_FALSE(writer.Write("C:\\E.CSV", error));
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_TRUE(file_.opens.empty());

    // Texts keep 99 characters.
    writer.SetEndEventNumber(CEventListCsvFile::kRowCount);
    writer.SetLabelLine(std::string(150, 'a').c_str(), std::string(150, 'b').c_str());
    ASSERT_TRUE(writer.Write("C:\\E.CSV", error));
    const CsvRecords records = ReadCsvRecords(file_.bytes);
    EXPECT_EQ(records[0], (std::vector<std::string>{std::string(99, 'a'), std::string(99, 'b')}));
    // The comment was set before the refused Write and is still there, cut to 99 characters.
    EXPECT_EQ(records.back()[8], std::string(99, 'c'));
}

TEST_F(CsvFileTest, AnEventFileThatDoesNotFitTheBufferIsRefusedBeforeAFileExists)
{
    CEventListCsvFile writer;
    FillThreeEvents(writer);
    int32_t error = -1;
    ASSERT_TRUE(writer.Write("C:\\FIT.CSV", error));
    // The first export goes through the large buffer to find the exact size that the same table
    // needs.
    const size_t needed = file_.bytes.size();
    // The opening just made is forgotten, so the check below speaks of the refused export alone.
    file_.opens.clear();

    // Eight bytes beyond the needed size are filled with x, so that a write past the end can be
    // seen.
    std::vector<char> tight(needed + 8, 'x');
    FillThreeEvents(writer, tight.data(), needed - 1);
    EXPECT_FALSE(writer.Write("C:\\FIT.CSV", error));
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_TRUE(file_.opens.empty()) << "no file is created";
    // The buffer was given one byte less than needed. That byte and the eight behind it make the
    // nine that must still be x.
    EXPECT_EQ(std::string(tight.begin() + static_cast<long>(needed) - 1, tight.end()), std::string(9, 'x'))
        << "nothing is written past the buffer";
    FillThreeEvents(writer, tight.data(), needed);
    EXPECT_TRUE(writer.Write("C:\\FIT.CSV", error));
    // An exact fit is enough, so no extra byte for a terminator is asked for.
    EXPECT_EQ(file_.bytes.size(), needed);

    // A one-event file needs its 513 bytes of padding room too.
    std::fill(tight.begin(), tight.end(), 'x');
    CEventListCsvFile small;
    // The short text would fit into 512 bytes, but the padded file has 513, and the size is
    // checked against the padded one.
    small.Attach(tight.data(), 512, &file_, CCsvFile::kNoValueMarker);
    small.SetEndEventNumber(1);
    EXPECT_FALSE(small.Write("C:\\FIT.CSV", error));
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_EQ(std::string(tight.begin() + 512, tight.end()), std::string(tight.size() - 512, 'x'))
        << "nothing is written past the buffer";
    small.Attach(tight.data(), 513, &file_, CCsvFile::kNoValueMarker);
    small.SetEndEventNumber(1);
    EXPECT_TRUE(small.Write("C:\\FIT.CSV", error));

    // Without a buffer nothing fits.
    small.Attach(nullptr, 4096, &file_, CCsvFile::kNoValueMarker);
    small.SetEndEventNumber(1);
    EXPECT_FALSE(small.Write("C:\\FIT.CSV", error));
    EXPECT_EQ(error, kFileErrorWrite);
}

TEST_F(CsvFileTest, OpenWriteAndCloseFailuresGiveTheirCodesAndLeaveNoFile)
{
    struct Case {
        const char* what;
        int32_t openCode;
        uint32_t writeLimit;
        int32_t closeCode;
        int32_t expected;
        bool abandoned;
    };
    // A code from the opening is passed on, and nothing is abandoned because no file was made.
    // After an opening each failure abandons the file. A specific code from Close is kept, while a
    // plain 1 becomes kFileErrorClose.
    const Case cases[] = {
        {"the file exists", kFileErrorExists, UINT32_MAX, 0, kFileErrorExists, false},
        {"a short write", 0, 100, 0, kFileErrorNoSpace, true},
        {"a full disk at the close", 0, UINT32_MAX, kFileErrorNoSpace, kFileErrorNoSpace, true},
        {"a close without a code", 0, UINT32_MAX, 1, kFileErrorClose, true},
    };
    for (const Case& c : cases) {
        // Each case runs through the event writer, which writes in one piece, and then through the
        // trace writer, which writes in several.
        for (int kind = 0; kind < 2; ++kind) {
            CCsvTestFile file;
            file.openCode = c.openCode;
            file.writeLimit = c.writeLimit;
            file.closeCode = c.closeCode;
            int32_t error = -1;
            bool written = false;
            if (kind == 0) {
                CEventListCsvFile writer;
                writer.Attach(buffer_.data(), static_cast<int32_t>(buffer_.size()), &file, CCsvFile::kNoValueMarker);
                writer.SetEndEventNumber(1);
                written = writer.Write("C:\\F.CSV", error);
                EXPECT_EQ(writer.GetLastError(), c.expected) << c.what;
            } else {
                auto slot = std::make_unique<translatetest::TranslateSlot>();
                // 1000 points do not fit into the 256 bytes given below, so the limit of 100 bytes
                // is met while the trace file is still being written.
                slot->trace->SetDataPointCount(1000);
                CTraceCsvFile writer;
                writer.Attach(buffer_.data(), 256, &file, CCsvFile::kNoValueMarker);
                writer.SetViewer(&slot->viewer);
                written = writer.Write("C:\\F.CSV", error);
            }
            EXPECT_FALSE(written) << c.what << " " << kind;
            EXPECT_EQ(error, c.expected) << c.what << " " << kind;
            EXPECT_EQ(file.abandoned, c.abandoned) << c.what << " " << kind;
        }
    }
}

TEST_F(CsvFileTest, ARealFileIsCreatedNewAndNeverReplaced)
{
    lumidoc::util::test::TempFolder folder;
    CFileInterface file;
    CEventListCsvFile writer;
    writer.Attach(buffer_.data(), static_cast<int32_t>(buffer_.size()), &file, CCsvFile::kNoValueMarker);
    writer.SetEndEventNumber(1);
    int32_t error = -1;
    ASSERT_TRUE(writer.Write(folder.Path("A.CSV").c_str(), error)) << error;
    const std::string first = lumidoc::util::test::ReadHostFile(folder.Host("A.CSV"));
    EXPECT_EQ(first.size(), 513u);

    writer.SetEndEventNumber(1);
    // The label is changed so that a replaced file would differ in its text; its size would not
    // show it, since both texts are padded to 513 bytes.
    writer.SetLabelLine("other", "text");
    EXPECT_FALSE(writer.Write(folder.Path("A.CSV").c_str(), error));
    EXPECT_EQ(error, kFileErrorExists);
    EXPECT_EQ(lumidoc::util::test::ReadHostFile(folder.Host("A.CSV")), first);
}

// A trace slot with a trace of interval 2000, offset 4000 and group index
// 148000, its levels i x 10 thousandths of a dB.
std::unique_ptr<translatetest::TranslateSlot> MakeCsvTestTrace(int32_t count)
{
    auto slot = std::make_unique<translatetest::TranslateSlot>();
    IWaveform& trace = *slot->trace;
    EXPECT_TRUE(trace.SetDataPointCount(count));
    EXPECT_TRUE(trace.SetSamplingInterval(2000));
    EXPECT_TRUE(trace.SetAcquisitionOffset(4000));
    EXPECT_TRUE(trace.SetGroupIndex(148000));
    for (int32_t i = 0; i < count; ++i) {
        // The level must fit into 16 bits. The largest count used here, 3000, ends at 29990; from
        // index 6554 on the cast would wrap.
        trace.SetDataPoint(i, static_cast<uint16_t>(i * 10));
    }
    return slot;
}

TEST_F(CsvFileTest, ATraceFileGivesDistanceAndLevelOfEveryPoint)
{
    auto slot = MakeCsvTestTrace(3000);
    slot->trace->SetDataPoint(3, 65535); // no value
    CTraceCsvFile writer;
    // A buffer for the header and a few records: the text goes out in pieces.
    writer.Attach(buffer_.data(), 512, &file_, CCsvFile::kNoValueMarker);
    SetCsvTestHeader(writer);
    writer.SetKilometreUnitName("km");
    writer.SetMileUnitName("mi(mile)");
    writer.SetKilofootUnitName("kf(kfeet)");
    writer.SetViewer(&slot->viewer);
    int32_t error = -1;
    ASSERT_TRUE(writer.Write("C:\\DATA\\TRACE.CSV", error)) << error;
    EXPECT_EQ(error, 0);
    // The shortest record, such as "0.00810,0.000" with its CR LF, has 15 bytes. 3000 of them make
    // at least 45000 bytes, or about 88 fills of a 512 byte buffer.
    EXPECT_GT(file_.writes, 10);
    EXPECT_FALSE(file_.open);

    const CsvRecords records = ReadCsvRecords(file_.bytes);
    const CsvRecords header = ExpectedCsvHeader(false, 10);
    ASSERT_EQ(records.size(), header.size() + 1 + 3000);
    EXPECT_EQ(CsvRecords(records.begin(), records.begin() + static_cast<long>(header.size())), header);
    // No unit has been set yet, so the distances are in kilometres.
    EXPECT_EQ(records[header.size()], (std::vector<std::string>{"[km]", "[dB]"}));
    const size_t first = header.size() + 1;
    // One interval is 2.99792458 * 2 / 1.48 = 4.05125 m, and the offset of 4000 is two intervals.
    // The first point thus lies at 8.1025 m, printed as 0.00810 km, and the next at 12.1538 m.
    EXPECT_EQ(records[first], (std::vector<std::string>{"0.00810", "0.000"}));
    EXPECT_EQ(records[first + 1], (std::vector<std::string>{"0.01215", "0.010"}));
    EXPECT_EQ(records[first + 2], (std::vector<std::string>{"0.01620", "0.020"}));
    // In a trace a point without a value is not an empty cell: 65535 prints as -0.001, which is
    // what -1 thousandth would give.
    EXPECT_EQ(records[first + 3][1], "-0.001");
    EXPECT_EQ(records.back()[1], "29.990");

    // Miles and kilofeet, with the distance counted from the reference event.
    ASSERT_TRUE(slot->events.SetReferencePoint(2));
    ASSERT_TRUE(slot->events.SetReferenceEventInUse(true));
    // 7 is not a known unit and is handled like 2, in kilofeet.
    for (int32_t unit : {1, 2, 7}) {
        writer.SetDistanceUnit(unit);
        ASSERT_TRUE(writer.Write("C:\\DATA\\TRACE.CSV", error)) << error;
        const CsvRecords unitRecords = ReadCsvRecords(file_.bytes);
        ASSERT_EQ(unitRecords.size(), records.size());
        EXPECT_EQ(unitRecords[header.size()][0], unit == 1 ? "[mi(mile)]" : "[kf(kfeet)]");
        EXPECT_EQ(unitRecords[first + 2][0], "0.00000") << "the reference point is distance 0";
        // The step is worked out in kilometres, as in the rows above, and then turned into miles
        // or kilofeet.
        const double step = 2.99792458 * 2 / 1.48 / 1000 * (unit == 1 ? 0.621371192 : 3.280839895);
        // Five decimals are off by up to 0.000005 from rounding, so the tolerance is just above
        // that.
        EXPECT_NEAR(std::stod(unitRecords[first][0]), -2 * step, 0.000006);
        EXPECT_NEAR(std::stod(unitRecords.back()[0]), 2997 * step, 0.000006);
    }
}

TEST_F(CsvFileTest, ATraceFileRefusesWhatItCannotWrite)
{
    int32_t error = -1;
    CTraceCsvFile writer;
    writer.Attach(buffer_.data(), 4096, &file_, CCsvFile::kNoValueMarker);
    // The buffer and the file are in place, so the missing viewer is the one reason for this
    // refusal.
    EXPECT_FALSE(writer.Write("C:\\T.CSV", error)) << "no viewer";
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_TRUE(file_.opens.empty());

    auto slot = MakeCsvTestTrace(100);
    writer.SetViewer(&slot->viewer);
    SetCsvTestHeader(writer);
    // The trace points may go out in pieces, but the header has to fit as a whole. Its ten short
    // lines take 72 bytes and the two blank ones 4, which is more than 60.
    writer.Attach(buffer_.data(), 60, &file_, CCsvFile::kNoValueMarker);
    EXPECT_FALSE(writer.Write("C:\\T.CSV", error)) << "the header does not fit";
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_TRUE(file_.opens.empty());
}

TEST_F(CsvFileTest, NumbersAreTheSameBytesUnderADecimalCommaLocale)
{
    auto slot = MakeCsvTestTrace(10);
    // Both exports share one memory file, so the event bytes are copied out before the trace
    // export opens it and empties it.
    auto writeBoth = [&](std::string& events, std::string& trace) {
        CEventListCsvFile eventWriter;
        FillThreeEvents(eventWriter);
        int32_t error = -1;
        ASSERT_TRUE(eventWriter.Write("C:\\E.CSV", error));
        events = file_.bytes;
        CTraceCsvFile traceWriter;
        traceWriter.Attach(buffer_.data(), 4096, &file_, CCsvFile::kNoValueMarker);
        traceWriter.SetViewer(&slot->viewer);
        ASSERT_TRUE(traceWriter.Write("C:\\T.CSV", error));
        trace = file_.bytes;
    };
    std::string events;
    std::string trace;
    // The first pass runs under the locale the process already has and gives the bytes to compare
    // with.
    writeBoth(events, trace);

    // setlocale with a null name just asks for the current setting. The answer is copied because a
    // later call may overwrite the text it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        // A name that is not installed gives null and leaves the locale alone, so the loop can go
        // on trying, and skipping the test needs no restoring.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            switched = true;
            break;
        }
    }
    if (!switched) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    std::string localEvents;
    std::string localTrace;
    writeBoth(localEvents, localTrace);
    // The locale belongs to the whole process and is put back before the comparisons. A failing
    // ASSERT inside writeBoth leaves just the lambda, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(localEvents, events);
    EXPECT_EQ(localTrace, trace);
}

} // namespace
