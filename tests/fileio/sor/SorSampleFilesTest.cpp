// Block parsing over the public sample SOR files: walks each file's map,
// parses the blocks the instrument keeps and compares with the manifest.

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorVer2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSampleFolder = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";

// getline yields no field after a final separator, so an empty one is added: "1,2," gives three
// fields. A manifest row whose last column is empty thus keeps its full field count. An empty line
// gives no fields.
std::vector<std::string> SplitFields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, separator)) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == separator) {
        fields.emplace_back();
    }
    return fields;
}

// Turns "0.25,-45.1" into 250 and -45100. Rounding keeps a product that lands just below a whole
// number from losing one. An empty list gives no values, but an empty item between commas makes
// stod throw.
std::vector<int32_t> Thousandths(const std::string& list)
{
    std::vector<int32_t> values;
    for (const std::string& text : SplitFields(list, ',')) {
        values.push_back(static_cast<int32_t>(std::lround(std::stod(text) * 1000.0)));
    }
    return values;
}

struct Sample {
    std::string file;
    int issue;
    std::string supplier;
    int32_t wavelengthTenths; // 0.1 nm
    int32_t pulseWidth;
    // Index times 100000, so 1.4682 is held as 146820.
    int32_t groupIndex;
    int32_t dataPoints;
    int32_t keyEvents;
    // One value per key event, in event order, in thousandths of the manifest's unit; the same
    // holds for the reflectances.
    std::vector<int32_t> lossesMilli;
    std::vector<int32_t> reflectancesMilli;
};

std::vector<Sample> LoadManifest()
{
    std::vector<Sample> samples;
    std::ifstream manifest(kSampleFolder / "manifest.tsv");
    std::string line;
    std::getline(manifest, line); // column names
    while (std::getline(manifest, line)) {
        const std::vector<std::string> f = SplitFields(line, '\t');
        // Index 11 is the highest used below, so shorter rows, blank lines among them, are passed
        // over.
        if (f.size() < 12) {
            continue;
        }
        // The values follow the declaration order of Sample, so reordering its fields would
        // silently mix up the integers. Columns 7 and 9 are not used.
        samples.push_back({f[0], std::stoi(f[1]), f[2], static_cast<int32_t>(std::lround(std::stod(f[3]) * 10)),
                           std::stoi(f[4]), static_cast<int32_t>(std::lround(std::stod(f[5]) * 100000)),
                           std::stoi(f[6]), std::stoi(f[8]), Thousandths(f[10]), Thousandths(f[11])});
    }
    return samples;
}

// Parses every block of the file that the image keeps; false at the first
// block that fails or when the walk does not end at the file's end.
bool ParseBlocks(const std::vector<uint8_t>& file, CSorVer2& sor, bool& issue2)
{
    // Set before anything can fail, because the map and the blocks after it are read according to
    // the issue.
    issue2 = IsSorIssue2(file);
    CSorMapBlockHeader header;
    CSorMapBlock entries[30];
    header.Initialize();
    for (CSorMapBlock& entry : entries) {
        entry.Initialize();
    }
    CByteReader in(file);
    if (!ReadSorMap(in, issue2, header, entries)) {
        return false;
    }
    bool mismatch = false;
    // The block count includes the map, which has no entry of its own: a count of 4 means entries
    // 0 to 2. The blocks are taken in map order from a single reader, so each branch has to leave
    // it at the start of the next block.
    for (int32_t i = 0; i + 1 < header.GetBlockCount(); ++i) {
        const char* name = entries[i].GetName();
        const int32_t size = entries[i].GetSize();
        bool ok = true;
        if (size <= 0) {
            continue;
        } else if (std::strcmp(name, "GenParams") == 0) {
            ok = sor.GetGeneralParametersBlock()->Read(in, issue2, size);
        } else if (std::strcmp(name, "SupParams") == 0) {
            ok = sor.GetSupplierParametersBlock()->Read(in, issue2, size);
        } else if (std::strcmp(name, "FxdParams") == 0) {
            // Key events of an issue 1 file fail this condition and end in the last branch, which
            // moves over them by their size.
            ok = sor.GetFixedParametersBlock()->Read(in, issue2, size);
        } else if (std::strcmp(name, "KeyEvents") == 0 && issue2) {
            ok = ReadSorKeyEvents(in, size, *sor.GetKeyEventBlockHeader(), sor.GetKeyEventBlocks(),
                                  *sor.GetKeyEventBlockFooter());
        } else if (std::strcmp(name, "DataPts") == 0) {
            ok = sor.GetDataPointsBlock()->Read(in, issue2, size);
        } else if (std::strcmp(name, CSorQuentaraSpecialBlock::GetBlockName()) == 0) {
            // This Read is given no size, so the distance moved depends on the block's own
            // contents; a wrong distance would upset the blocks after it or the final position
            // check.
            ok = sor.GetSpecialBlock()->Read(in, true, mismatch);
        } else {
            in.MoveBy(size);
        }
        if (!ok) {
            ADD_FAILURE() << "block " << name;
            return false;
        }
    }
    // Bytes left over after the last block also count as a failure, which catches a map that lists
    // less than the file holds.
    return !in.Failed() && in.Position() == file.size();
}

TEST(SorSampleFilesTest, BlocksOfPublicSamplesParseAsListed)
{
    if (!std::filesystem::exists(kSampleFolder / "manifest.tsv")) {
        GTEST_SKIP() << "no sample SOR files at " << kSampleFolder;
    }
    const std::vector<Sample> samples = LoadManifest();
    // A manifest without a usable row must fail here, or the loop would pass without comparing
    // anything.
    ASSERT_FALSE(samples.empty());
    auto sor = std::make_unique<CSorVer2>();
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.file);
        std::ifstream stream(kSampleFolder / sample.file, std::ios::binary);
        // The braces matter: with parentheses this line could be parsed as a function declaration.
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(file.empty());
        // The object is reused for all samples, so without this a block absent from one file would
        // still show the previous file's values.
        sor->Initialize();
        bool issue2 = false;
        ASSERT_TRUE(ParseBlocks(file, *sor, issue2));
        EXPECT_EQ(issue2, sample.issue == 2);
        // The manifest lists the supplier name without its surrounding spaces.
        std::string supplier = sor->GetSupplierParametersBlock()->GetSupplierName();
        // A name of spaces only ends up empty: npos erases everything here, and below npos + 1
        // wraps to 0, which is a valid position in an empty string.
        supplier.erase(0, supplier.find_first_not_of(' '));
        supplier.erase(supplier.find_last_not_of(' ') + 1);
        EXPECT_EQ(supplier, sample.supplier);
        const CSorFixedParametersBlock* fixed = sor->GetFixedParametersBlock();
        EXPECT_EQ(fixed->GetActualWavelength(), sample.wavelengthTenths);
        EXPECT_EQ(fixed->GetPulseWidth(), sample.pulseWidth);
        EXPECT_EQ(fixed->GetGroupIndex(), sample.groupIndex);
        EXPECT_EQ(sor->GetDataPointsBlock()->GetDataPointCount(), sample.dataPoints);
        if (!issue2) {
            continue; // issue-1 key events are skipped
        }
        // Has to stop the test on a mismatch, since the loop below goes by the manifest's count
        // and dereferences each event.
        ASSERT_EQ(sor->GetKeyEventBlockHeader()->GetKeyEventCount(), sample.keyEvents);
        for (int32_t i = 0; i < sample.keyEvents; ++i) {
            const CSorKeyEventBlock* event = sor->GetKeyEventBlock(static_cast<uint32_t>(i));
            EXPECT_EQ(event->GetEventNumber(), i + 1);
            // The cast takes the loss as a signed 16-bit number, so 65486 compares as -50, a
            // listed loss of -0.050. With at(), a manifest list shorter than the event count
            // throws instead of reading past its end.
            EXPECT_EQ(static_cast<int16_t>(event->GetEventLoss()), sample.lossesMilli.at(static_cast<size_t>(i)));
            EXPECT_EQ(event->GetReflectance(), sample.reflectancesMilli.at(static_cast<size_t>(i)));
        }
    }
}

} // namespace
