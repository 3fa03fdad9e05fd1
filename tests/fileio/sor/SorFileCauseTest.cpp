// What a file's bytes are as a SOR file, told to the user when a load fails:
// the public samples (version 1 and 2) are whole with their supplier names,
// cut copies are damaged, text and empty files are no SOR files.

#include "support/fileio/SorFileTestSupport.h"

#include "fileio/sor/SorRelabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using sortest::LoadBytes;
using sortest::SampleFolder;
using sortest::SampleNames;

TEST(SorInspectTest, SamplesAreWholeAndCutOnesDamaged)
{
    const std::map<std::string, std::string> suppliers = {{"trace-a.SOR", "Hewlett Packard"},
                                                          {"trace-b.SOR", "OptixS"}};
    int seen = 0;
    for (const std::string& name : SampleNames()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = LoadBytes(SampleFolder() / name);
        ASSERT_FALSE(bytes.empty());
        ++seen;
        const SorFileInspection whole = InspectSorFile(bytes);
        EXPECT_EQ(whole.shape, SorFileShape::kWhole);
        EXPECT_EQ(whole.neededBytes, bytes.size());
        EXPECT_TRUE(whole.hasSupplier);
        if (const auto found = suppliers.find(name); found != suppliers.end()) {
            EXPECT_EQ(whole.supplierName.substr(0, found->second.size()), found->second);
        }
        for (const size_t kept : {size_t{3000}, bytes.size() - 1, size_t{20}}) {
            const SorFileInspection cut =
                InspectSorFile(std::span<const uint8_t>(bytes.data(), std::min(kept, bytes.size())));
            EXPECT_EQ(cut.shape, SorFileShape::kDamaged) << kept;
        }
    }
    if (seen == 0) {
        GTEST_SKIP() << "public sample SOR files absent";
    }
}

TEST(SorInspectTest, TextAndEmptyFilesAreNoSorFiles)
{
    const std::string text = "Splice at 2 km, see the photo.\n";
    EXPECT_EQ(InspectSorFile(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())).shape,
              SorFileShape::kNotSor);
    EXPECT_EQ(InspectSorFile({}).shape, SorFileShape::kNotSor);
    const uint8_t mapOnly[] = {'M', 'a', 'p', 0};
    EXPECT_EQ(InspectSorFile(mapOnly).shape, SorFileShape::kDamaged);
}
