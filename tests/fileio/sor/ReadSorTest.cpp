// The SOR reader over the public samples, small hand-made files and mutated
// bytes.

#include "fileio/sor/FileIoSor.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/SorKeyEventsDrop.h"
#include "support/fileio/SorKeyEventsEdit.h"
#include "support/fileio/SorTraceEdits.h"
#include "support/fileio/TavoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <memory>
#include <random>
#include <sstream>

namespace {

using sortest::BuildSorFile;
using sortest::CMemoryFile;
using sortest::FileBlock;
using sortest::kWorkBufferLength;
using sortest::PlainBlocks;

class ReadSorTest : public ::testing::Test {
protected:
    ReadSorTest() : buffer_(kWorkBufferLength), io_(std::make_unique<CFileIoSor>()), sor_(std::make_unique<CSorVer2>())
    {
        sor_->Initialize();
        source_ = std::make_unique<CSorVer2>();
        source_->Initialize();
    }

    // The reader's result for the bytes: 0 or its error code.
    int32_t ReadBytes(const std::vector<uint8_t>& bytes)
    {
        CMemoryFile file(bytes);
        io_->Attach(buffer_.data(), kWorkBufferLength, &file);
        int32_t error = -1;
        const bool read = io_->Read(*sor_, "C:\\T.SOR", error);
        EXPECT_EQ(read, error == 0);
        EXPECT_FALSE(file.IsOpen());
        return error;
    }

    std::vector<uint8_t> buffer_;
    std::unique_ptr<CFileIoSor> io_;
    std::unique_ptr<CSorVer2> sor_;
    std::unique_ptr<CSorVer2> source_; // the blocks of hand-made files
};

std::vector<double> Numbers(const std::string& list)
{
    std::vector<double> values;
    std::stringstream stream(list);
    std::string field;
    while (std::getline(stream, field, ',')) {
        values.push_back(std::stod(field));
    }
    return values;
}

TEST_F(ReadSorTest, EverySampleReadsWithTheManifestValues)
{
    std::ifstream manifest(sortest::SampleFolder() / "manifest.tsv");
    if (!manifest) {
        GTEST_SKIP() << "no sample SOR files";
    }
    std::string line;
    std::getline(manifest, line);
    int samples = 0;
    while (std::getline(manifest, line)) {
        std::vector<std::string> f;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t')) {
            f.push_back(field);
        }
        ASSERT_GE(f.size(), 12u);
        SCOPED_TRACE(f[0]);
        ++samples;
        ASSERT_EQ(ReadBytes(sortest::LoadBytes(sortest::SampleFolder() / f[0])), 0);
        std::string supplier = sor_->GetSupplierParametersBlock()->GetSupplierName();
        supplier.erase(0, supplier.find_first_not_of(' '));
        supplier.erase(supplier.find_last_not_of(' ') + 1);
        EXPECT_EQ(supplier, f[2]);
        const CSorFixedParametersBlock* fixed = sor_->GetFixedParametersBlock();
        EXPECT_EQ(fixed->GetActualWavelength(), std::lround(std::stod(f[3]) * 10));
        EXPECT_EQ(fixed->GetPulseWidth(), std::stoi(f[4]));
        EXPECT_EQ(fixed->GetGroupIndex(), std::lround(std::stod(f[5]) * 100000));
        EXPECT_EQ(sor_->GetDataPointsBlock()->GetDataPointCount(), std::stoi(f[6]));
        // Setup and MultiAcq are completed from the standard blocks.
        CSorQuentaraSpecialBlock* special = sor_->GetSpecialBlock();
        EXPECT_EQ(sor_->GetSpecialBlock()->GetSetupParametersBlock()->GetPointCount(), std::stoi(f[6]));
        EXPECT_EQ(special->GetMultiAcquisitionParametersBlock()->GetWavelengthCount(), 1);
        EXPECT_FALSE(io_->HasBlockSizeMismatch());
        const uint16_t events = sor_->GetKeyEventBlockHeader()->GetKeyEventCount();
        if (f[1] == "1") {
            EXPECT_EQ(events, 0); // issue-1 key events are skipped
            continue;
        }
        ASSERT_EQ(events, std::stoi(f[8]));
        const std::vector<double> km = Numbers(f[9]);
        const std::vector<double> loss = Numbers(f[10]);
        const std::vector<double> reflectance = Numbers(f[11]);
        const double groupIndex = fixed->GetGroupIndex() / 100000.0;
        for (uint32_t i = 0; i < events; ++i) {
            const CSorKeyEventBlock* event = sor_->GetKeyEventBlock(i);
            EXPECT_NEAR(event->GetPropagationTime() * 1e-10 * 299792458.0 / groupIndex / 1000.0, km[i], 0.0006);
            EXPECT_EQ(static_cast<int16_t>(event->GetEventLoss()), std::lround(loss[i] * 1000));
            EXPECT_EQ(event->GetReflectance(), std::lround(reflectance[i] * 1000));
        }
    }
    EXPECT_GT(samples, 0);
}

TEST_F(ReadSorTest, PlainFileOfAnotherSupplierIsCompleted)
{
    source_->GetGeneralParametersBlock()->SetNominalWavelength(1550);
    source_->GetFixedParametersBlock()->SetReflectanceThreshold(40000);
    // The file's coefficient (0.1 dB at 1 ns) where it lies within 6 dB of
    // the factory one of 1550 nm (-82.0 dB at 1 ns, 52000 here); else, and
    // for none given, the factory one, keeping the file's value where it
    // gave an implausible one.
    const struct {
        uint16_t fixedCoefficient;
        uint16_t expected;
        int32_t replaced;
    } cases[] = {{800, 50000, 0},      {0, 52000, 0},      {760, 46000, 0},     {880, 58000, 0},
                 {500, 52000, -50000}, {600, 52000, -60000}, {890, 52000, -89000}, {949, 52000, -94900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixedCoefficient);
        source_->GetFixedParametersBlock()->SetBackscatterCoefficient(c.fixedCoefficient);
        ASSERT_EQ(ReadBytes(BuildSorFile(PlainBlocks(*source_))), 0);
        CSorQuentaraSpecialBlock* special = sor_->GetSpecialBlock();
        EXPECT_EQ(special->GetAnalysisParametersBlock()->GetBackscatterCoefficient(), c.expected);
        EXPECT_EQ(sor_->GetReplacedBackscatter(), c.replaced);
        EXPECT_EQ(special->GetAnalysisParametersBlock()->GetReturnLossThreshold(), 40000);
        EXPECT_EQ(special->GetMultiAcquisitionParametersBlock()->GetWavelengthCount(), 1);
        EXPECT_EQ(special->GetMultiAcquisitionParametersBlock()->GetWavelength(0), 1550);
        EXPECT_EQ(special->GetMultiAcquisitionParametersBlock()->GetBackscatterCoefficient(0), c.expected);
        EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 20000);
    }
}

// A file of another maker that counts its key events from the front panel
// while it gives a user offset (its first key event lies at the offset
// itself) is read as one counting them from the user offset: trace-c with
// every event moved by its user offset reads the same times and markers as
// trace-c. Events that do not start at the offset stay as they are.
TEST_F(ReadSorTest, ForeignKeyEventsCountedFromTheFrontPanelCountFromTheUserOffset)
{
    const std::vector<uint8_t> original = sortest::LoadBytes(sortest::SampleFolder() / "trace-c.SOR");
    if (original.empty()) {
        GTEST_SKIP() << "no sample SOR files";
    }
    ASSERT_EQ(ReadBytes(original), 0);
    const int32_t userOffset = sor_->GetGeneralParametersBlock()->GetUserOffset();
    ASSERT_GT(userOffset, 0);
    const int32_t count = sor_->GetKeyEventBlockHeader()->GetKeyEventCount();
    std::vector<int32_t> times;
    for (int32_t k = 0; k < count; ++k) {
        times.push_back(sor_->GetKeyEventBlock(static_cast<uint32_t>(k))->GetPropagationTime());
    }
    ASSERT_EQ(times.front(), 0);
    for (const int32_t delta : {userOffset, userOffset + 5, 100}) {
        SCOPED_TRACE(delta);
        std::vector<uint8_t> moved;
        ASSERT_TRUE(sortest::ShiftSorKeyEvents(original, delta, moved));
        ASSERT_EQ(ReadBytes(moved), 0);
        // Within a data point of the offset (10 units here) the events are
        // counted again; 100 units from the launch is an event of its own,
        // behind the launch event put in at time 0.
        const bool ownEvent = delta == 100;
        const int32_t back = ownEvent ? 0 : userOffset;
        const uint32_t first = ownEvent ? 1 : 0;
        if (ownEvent) {
            EXPECT_EQ(sor_->GetKeyEventBlock(0)->GetPropagationTime(), 0);
        }
        for (int32_t k = 0; k < count; ++k) {
            EXPECT_EQ(sor_->GetKeyEventBlock(first + static_cast<uint32_t>(k))->GetPropagationTime(),
                      times[k] + delta - back)
                << k;
        }
        EXPECT_STREQ(sor_->GetSpecialBlock()->GetAnalysisParametersBlock()->GetDistanceReference(), "RefEvent");
    }
}

// A file of another maker that counts its times from the instrument's own
// time 0, its transceiver, the front-panel offset before its port (the
// acquisition offset 0, every key-event time moved by the offset) is read
// as one counting them from the port: trace-c so saved with its own 44 m
// offset, or with a 10.2 m one, reads trace-c's key-event times and marker
// locations and its first point at minus the offset. trace-c itself, whose
// acquisition offset is minus its front-panel offset, and a file without a
// front-panel offset keep their times.
TEST_F(ReadSorTest, ForeignTimesCountedFromTheTransceiverCountFromTheFrontPanel)
{
    const std::vector<uint8_t> original = sortest::LoadBytes(sortest::SampleFolder() / "trace-c.SOR");
    if (original.empty()) {
        GTEST_SKIP() << "no sample SOR files";
    }
    ASSERT_EQ(ReadBytes(original), 0);
    const CSorFixedParametersBlock& fixed = *sor_->GetFixedParametersBlock();
    ASSERT_EQ(fixed.GetFrontPanelOffset(), 2147);
    ASSERT_EQ(fixed.GetAcquisitionOffset(), -2147);
    // Each key event's time and marker locations.
    const auto timesOf = [this](int32_t k) {
        const CSorKeyEventBlock& event = *sor_->GetKeyEventBlock(static_cast<uint32_t>(k));
        std::vector<int32_t> times{event.GetPropagationTime()};
        for (int32_t i = 0; i < CSorKeyEventBlock::kMarkerLocationCount; ++i) {
            times.push_back(event.GetMarkerLocation(i));
        }
        return times;
    };
    const int32_t count = sor_->GetKeyEventBlockHeader()->GetKeyEventCount();
    std::vector<std::vector<int32_t>> events;
    for (int32_t k = 0; k < count; ++k) {
        events.push_back(timesOf(k));
    }
    for (const int32_t panel : {2147, 500}) {
        SCOPED_TRACE(panel);
        std::vector<uint8_t> saved;
        ASSERT_TRUE(sortest::CountSorTimesFromTransceiver(original, panel, saved));
        ASSERT_EQ(ReadBytes(saved), 0);
        EXPECT_EQ(fixed.GetFrontPanelOffset(), panel);
        EXPECT_EQ(fixed.GetAcquisitionOffset(), -panel);
        ASSERT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), count);
        for (int32_t k = 0; k < count; ++k) {
            EXPECT_EQ(timesOf(k), events[static_cast<size_t>(k)]) << k;
        }
    }
    // Without a front-panel offset the acquisition offset is the first
    // point's time from the port, whatever it is.
    // (Points 1600 units apart here.)
    source_->GetFixedParametersBlock()->SetFrontPanelOffset(0);
    source_->GetFixedParametersBlock()->SetAcquisitionOffset(10000);
    ASSERT_EQ(ReadBytes(BuildSorFile(PlainBlocks(*source_))), 0);
    EXPECT_EQ(fixed.GetAcquisitionOffset(), 10000);
    source_->GetFixedParametersBlock()->SetFrontPanelOffset(3000);
    ASSERT_EQ(ReadBytes(BuildSorFile(PlainBlocks(*source_))), 0);
    EXPECT_EQ(fixed.GetAcquisitionOffset(), 7000);
}

// A key-events block that holds no event reads as no block at all: no
// event, and the table's approximation, event types and distance reference
// are not taken from a key event 0 that does not exist (the search then
// runs as on the file without the block).
TEST_F(ReadSorTest, AnEmptyKeyEventsBlockReadsAsNone)
{
    const std::vector<uint8_t> original = sortest::LoadBytes(sortest::SampleFolder() / "trace-e.SOR");
    if (original.empty()) {
        GTEST_SKIP() << "no sample SOR files";
    }
    std::vector<uint8_t> dropped;
    std::vector<uint8_t> emptied;
    ASSERT_TRUE(sortest::DropSorKeyEvents(original, dropped));
    ASSERT_TRUE(sortest::EditSorKeyEvents(original, emptied,
                                          [](std::vector<sortest::SorKeyEventRecord>& records) { records.clear(); }));
    ASSERT_EQ(ReadBytes(dropped), 0);
    CSorQuentaraSpecialBlock& special = *sor_->GetSpecialBlock();
    const std::string approximation = special.GetAnalysisParametersBlock()->GetEventTableApproximation();
    const std::string reference = special.GetAnalysisParametersBlock()->GetDistanceReference();
    const uint8_t types = special.GetEventParametersBlock()->GetHasEventExtraValue();
    ASSERT_EQ(ReadBytes(emptied), 0);
    EXPECT_EQ(sor_->GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
    EXPECT_EQ(special.GetAnalysisParametersBlock()->GetEventTableApproximation(), approximation);
    EXPECT_EQ(special.GetAnalysisParametersBlock()->GetDistanceReference(), reference);
    EXPECT_EQ(special.GetEventParametersBlock()->GetHasEventExtraValue(), types);
}

TEST_F(ReadSorTest, MapAndBlockAcceptanceRules)
{
    const auto withFiller = [this](int32_t fillers) {
        std::vector<FileBlock> blocks = PlainBlocks(*source_);
        for (int32_t i = 0; i < fillers; ++i) {
            blocks.insert(blocks.begin() + 3, FileBlock{"X" + std::to_string(i), {1, 2}});
        }
        return BuildSorFile(blocks);
    };
    const auto without = [this](const std::string& name) {
        std::vector<FileBlock> blocks = PlainBlocks(*source_);
        std::erase_if(blocks, [&name](const FileBlock& b) { return b.name == name; });
        return BuildSorFile(blocks);
    };
    const auto zeroSized = [this](const std::string& name) {
        std::vector<FileBlock> blocks = PlainBlocks(*source_);
        for (FileBlock& block : blocks) {
            if (block.name == name) {
                block.mapSize = 0;
                block.bytes.clear();
            }
        }
        return BuildSorFile(blocks);
    };
    std::vector<FileBlock> lnk = PlainBlocks(*source_);
    lnk.insert(lnk.begin() + 3, FileBlock{"LnkParams", std::vector<uint8_t>(40, 7)});
    std::vector<FileBlock> wrongSize = PlainBlocks(*source_);
    wrongSize[2].mapSize += 2;
    std::vector<uint8_t> trailing = BuildSorFile(PlainBlocks(*source_));
    trailing.push_back(0);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t expected;
    } cases[] = {
        {"30 entries", withFiller(25), 0},
        {"31 entries", withFiller(26), kFileErrorFormat},
        {"LnkParams skipped", BuildSorFile(lnk), 0},
        {"no Cksum", without("Cksum"), kFileErrorFormat},
        {"no GenParams", without("GenParams"), kFileErrorFormat},
        {"no SupParams", without("SupParams"), kFileErrorFormat},
        {"no FxdParams", without("FxdParams"), kFileErrorFormat},
        {"neither points nor special", without("DataPts"), kFileErrorFormat},
        {"zero-size GenParams", zeroSized("GenParams"), kFileErrorFormat},
        {"zero-size Cksum", zeroSized("Cksum"), kFileErrorFormat},
        {"block size off", BuildSorFile(wrongSize), kFileErrorFormat},
        {"byte after the blocks", trailing, kFileErrorFormat},
        {"empty file", {}, kFileErrorRead},
        {"no GenParams text", std::vector<uint8_t>(300, 'A'), kFileErrorFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadBytes(c.bytes), c.expected);
    }
}

TEST_F(ReadSorTest, FailedReadLeavesTheObjectUntouched)
{
    sor_->GetGeneralParametersBlock()->SetComment("kept");
    source_->GetGeneralParametersBlock()->SetComment("other");
    std::vector<FileBlock> blocks = PlainBlocks(*source_);
    blocks.pop_back();
    EXPECT_EQ(ReadBytes(BuildSorFile(blocks)), kFileErrorFormat);
    EXPECT_STREQ(sor_->GetGeneralParametersBlock()->GetComment(), "kept");
}

TEST_F(ReadSorTest, FileOfTheBufferLengthIsRefusedBeforeReading)
{
    CMemoryFile file(std::vector<uint8_t>(kWorkBufferLength, 0));
    io_->Attach(buffer_.data(), kWorkBufferLength, &file);
    int32_t error = 0;
    EXPECT_FALSE(io_->Read(*sor_, "C:\\T.SOR", error));
    EXPECT_EQ(error, kFileErrorFormat);
    EXPECT_TRUE(file.Requested().empty());
}

// The size comes from the open file: a file put in the path's place after
// the open (here: a path size that differs) changes nothing.
TEST_F(ReadSorTest, TheOpenFileIsSizedNotItsPath)
{
    const std::vector<uint8_t> bytes = BuildSorFile(PlainBlocks(*source_));
    for (const int64_t pathSize : {int64_t{kWorkBufferLength}, int64_t{10}}) {
        SCOPED_TRACE(pathSize);
        CMemoryFile file(bytes);
        file.SetPathSize(pathSize);
        io_->Attach(buffer_.data(), kWorkBufferLength, &file);
        int32_t error = -1;
        EXPECT_TRUE(io_->Read(*sor_, "C:\\T.SOR", error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(file.Requested(), std::vector<uint32_t>{static_cast<uint32_t>(bytes.size())});
    }
}

TEST_F(ReadSorTest, ReadHeaderReadsAtMost500BytesAndTerminatesTheComment)
{
    const std::string comment = "0123456789abcdefghijklmnopqrstuvwxyz-and-more";
    source_->GetGeneralParametersBlock()->SetComment(comment.c_str());
    const std::vector<uint8_t> whole = BuildSorFile(PlainBlocks(*source_));
    ASSERT_GT(whole.size(), 500u);
    std::vector<uint8_t> small = whole;
    small.resize(300);
    for (const auto& [bytes, expected] : {std::pair{whole, 500u}, std::pair{small, 300u}}) {
        CMemoryFile file(bytes);
        io_->Attach(buffer_.data(), kWorkBufferLength, &file);
        char text[40];
        std::memset(text, 'Z', sizeof text);
        int32_t error = -1;
        ASSERT_TRUE(io_->ReadHeader(text, sizeof text, "C:\\T.SOR", error));
        EXPECT_EQ(error, 0);
        ASSERT_EQ(file.Requested().size(), 1u);
        EXPECT_EQ(file.Requested()[0], expected);
        EXPECT_EQ(std::string(text), comment.substr(0, CFileIoSor::kHeaderTextLength));
    }
}

TEST_F(ReadSorTest, ReadHeaderParsesOnlyTheBytesRead)
{
    // A GenParams block that reaches past 500 bytes must not be completed
    // from what an earlier, larger file left in the buffer.
    source_->GetGeneralParametersBlock()->SetComment("stale");
    std::vector<FileBlock> blocks = PlainBlocks(*source_);
    blocks.insert(blocks.begin(), FileBlock{"Pad", std::vector<uint8_t>(450, 1)});
    const std::vector<uint8_t> bytes = BuildSorFile(blocks);
    ASSERT_EQ(ReadBytes(bytes), 0); // the buffer now holds the whole file
    CMemoryFile file(bytes);
    io_->Attach(buffer_.data(), kWorkBufferLength, &file);
    char text[37] = "";
    int32_t error = 0;
    EXPECT_FALSE(io_->ReadHeader(text, sizeof text, "C:\\T.SOR", error));
    EXPECT_EQ(error, kFileErrorFormat);
    EXPECT_STREQ(text, "");

    std::vector<FileBlock> negative = PlainBlocks(*source_);
    negative.insert(negative.begin(), FileBlock{"Back", {}, -40});
    CMemoryFile backwards(BuildSorFile(negative));
    io_->Attach(buffer_.data(), kWorkBufferLength, &backwards);
    EXPECT_FALSE(io_->ReadHeader(text, sizeof text, "C:\\T.SOR", error));
    EXPECT_EQ(error, kFileErrorFormat);
}

// Every content fault of the samples and written files, by flipped and cut
// bytes: the reader ends with 0, 721 or 702 and never reads outside the file.
TEST_F(ReadSorTest, MutatedFilesNeverCrashTheReader)
{
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& name : sortest::SampleNames()) {
        files.push_back(sortest::LoadBytes(sortest::SampleFolder() / name));
    }
    // A written file with key events, points and the maker-special block.
    source_->GetKeyEventBlockHeader()->SetKeyEventCount(2);
    source_->GetDataPointsBlock()->SetDataPointCount(500);
    auto copy = std::make_unique<CSorVer2>(*source_);
    std::vector<uint8_t> image(kWorkBufferLength);
    ASSERT_EQ(LayOutSorMap(*copy, false, true), 0);
    CByteWriter out(image);
    WriteSorImage(*copy, out);
    image.resize(out.Position());
    files.push_back(image);
    // Foreign files with the TAVO block, after the points and before them,
    // asking for the noise step, with a view, a cursor and a backscatter index;
    // the offset is near the largest the model holds.
    source_->GetFixedParametersBlock()->SetAcquisitionOffset(200000000);
    source_->GetFixedParametersBlock()->SetDataSpacing(100000);
    source_->GetFixedParametersBlock()->SetPulseWidth(1000);
    for (int32_t i = 0; i < 500; ++i) {
        source_->GetDataPointsBlock()->SetPoint(i, static_cast<uint16_t>(20000 + 30 * i + (i % 5) * 100));
    }
    tavotest::TavoBlock tavo;
    tavotest::Poke16(tavo.settings, 166, 1);
    tavotest::Poke32(tavo.analysis, 20, 4000);
    tavotest::Poke16(tavo.analysis, 30, 3);
    tavotest::Poke32(tavo.acquisition, 24, 20000);
    tavo.settings.resize(614);
    tavotest::Poke32(tavo.settings, 0, 614);
    tavotest::Poke16(tavo.settings, 612, 1);
    // Before Cksum with an even revision, before DataPts with an odd one.
    for (const auto& [place, revision] : {std::pair<ptrdiff_t, uint16_t>{4, 200}, {3, 201}}) {
        std::vector<FileBlock> blocks = PlainBlocks(*source_);
        blocks.insert(blocks.begin() + place, FileBlock{"TAVO_Special", tavo.Get(true), FileBlock::kBytesLength,
                                                        revision});
        files.push_back(BuildSorFile(blocks));
        ASSERT_EQ(ReadBytes(files.back()), 0);
    }

    std::mt19937 random(17);
    for (const std::vector<uint8_t>& original : files) {
        for (size_t cut = 0; cut < original.size(); cut += 1 + original.size() / 97) {
            const int32_t result = ReadBytes(std::vector<uint8_t>(original.begin(), original.begin() + cut));
            EXPECT_TRUE(result == kFileErrorFormat || result == kFileErrorRead) << "cut at " << cut;
        }
        // The map, the block headers and the counts sit in the first bytes.
        const size_t front = std::min<size_t>(original.size(), 2000);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = original;
            const size_t span = round % 3 == 0 ? bytes.size() : front;
            for (int flips = 1 + round % 4; flips > 0; --flips) {
                bytes[random() % span] = static_cast<uint8_t>(random());
            }
            const int32_t result = ReadBytes(bytes);
            EXPECT_TRUE(result == 0 || result == kFileErrorFormat || result == kFileErrorRead);
        }
    }
}

} // namespace
