// The SOR writer: round trips over real files, the checksum, the refusals.

#include "fileio/io/FileInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lumidoc::util::test::TempFolder;
using sortest::kWorkBufferLength;
using sortest::Serialise;

class WriteSorTest : public ::testing::Test {
protected:
    WriteSorTest() : buffer_(kWorkBufferLength), io_(std::make_unique<CFileIoSor>())
    {
        first_ = std::make_unique<CSorVer2>();
        second_ = std::make_unique<CSorVer2>();
        first_->Initialize();
        second_->Initialize();
    }

    bool ReadFile(const std::string& path, CSorVer2& sor, int32_t& error)
    {
        CFileInterface file;
        io_->Attach(buffer_.data(), kWorkBufferLength, &file);
        return io_->Read(sor, path.c_str(), error);
    }
    bool WriteFile(const std::string& path, const CSorVer2& sor, int32_t& error, int32_t length = kWorkBufferLength)
    {
        CFileInterface file;
        io_->Attach(buffer_.data(), length, &file);
        return io_->Write(sor, path.c_str(), error);
    }

    TempFolder folder_;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<CFileIoSor> io_;
    std::unique_ptr<CSorVer2> first_;
    std::unique_ptr<CSorVer2> second_;
};

// The bytes of every standard block and of the special sub-blocks the
// reader keeps whatever the block order.
std::vector<uint8_t> KeptImage(CSorVer2& sor)
{
    return Serialise([&sor](CByteWriter& out) {
        sor.GetGeneralParametersBlock()->Write(out);
        sor.GetSupplierParametersBlock()->Write(out);
        sor.GetFixedParametersBlock()->Write(out);
        WriteSorKeyEvents(out, *sor.GetKeyEventBlockHeader(), sor.GetKeyEventBlocks(), *sor.GetKeyEventBlockFooter());
        sor.GetDataPointsBlock()->Write(out);
    });
}

TEST_F(WriteSorTest, SamplesRoundTripWithTheChecksumLast)
{
    const std::vector<std::string> names = sortest::SampleNames();
    if (names.empty()) {
        GTEST_SKIP() << "no sample SOR files";
    }
    std::string instrumentFolder;
    ASSERT_TRUE(lumidoc::os::ToInstrumentPath(sortest::SampleFolder().string(), instrumentFolder));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        int32_t error = -1;
        ASSERT_TRUE(ReadFile(instrumentFolder + "\\" + name, *first_, error));
        ASSERT_TRUE(WriteFile(folder_.Path(name), *first_, error));
        EXPECT_EQ(error, 0);
        const std::vector<uint8_t> written = sortest::LoadBytes(folder_.Host(name));
        ASSERT_GT(written.size(), 2u);
        EXPECT_EQ(sortest::U16At(written, written.size() - 2),
                  ComputeSorChecksum(std::span(written).first(written.size() - 2)));
        ASSERT_TRUE(ReadFile(folder_.Path(name), *second_, error));
        EXPECT_EQ(KeptImage(*first_), KeptImage(*second_));
        CSorQuentaraSpecialBlock* a = first_->GetSpecialBlock();
        CSorQuentaraSpecialBlock* b = second_->GetSpecialBlock();
        EXPECT_EQ(a->GetAnalysisParametersBlock()->GetBackscatterCoefficient(),
                  b->GetAnalysisParametersBlock()->GetBackscatterCoefficient());
        EXPECT_STREQ(a->GetAnalysisParametersBlock()->GetEventTableApproximation(),
                     b->GetAnalysisParametersBlock()->GetEventTableApproximation());
        EXPECT_EQ(a->GetSetupParametersBlock()->GetPointCount(), b->GetSetupParametersBlock()->GetPointCount());
        EXPECT_EQ(a->GetMultiAcquisitionParametersBlock()->GetWavelength(0),
                  b->GetMultiAcquisitionParametersBlock()->GetWavelength(0));
        // The rebuilt map describes the written file.
        EXPECT_EQ(first_->GetMapBlockHeader()->GetSize(), second_->GetMapBlockHeader()->GetSize());
        EXPECT_EQ(first_->GetMapBlockHeader()->GetBlockCount(), second_->GetMapBlockHeader()->GetBlockCount());
    }
}

TEST_F(WriteSorTest, ExistingPathIsNeverOverwritten)
{
    lumidoc::util::test::WriteHostFile(folder_.Host("A.SOR"), "keep");
    int32_t error = 0;
    EXPECT_FALSE(WriteFile(folder_.Path("A.SOR"), *first_, error));
    EXPECT_EQ(error, kFileErrorExists);
    const std::vector<uint8_t> kept = sortest::LoadBytes(folder_.Host("A.SOR"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep");
}

TEST_F(WriteSorTest, ImageLargerThanTheBufferIsAWriteError)
{
    first_->GetDataPointsBlock()->SetDataPointCount(100000);
    int32_t error = 0;
    EXPECT_FALSE(WriteFile(folder_.Path("B.SOR"), *first_, error, 150000));
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_FALSE(std::filesystem::exists(folder_.Host("B.SOR")));
    EXPECT_TRUE(WriteFile(folder_.Path("B.SOR"), *first_, error, 250000));
}

// A write cut by a full disk removes the file it created, so the same path
// can be written once there is room again.
TEST_F(WriteSorTest, AFailedWriteLeavesNoFileAndARetrySucceeds)
{
    first_->GetDataPointsBlock()->SetDataPointCount(20000);
    int32_t error = 0;
    {
        lumidoc::util::test::FileSizeLimit limit(10000);
        EXPECT_FALSE(WriteFile(folder_.Path("C.SOR"), *first_, error));
    }
    EXPECT_EQ(error, kFileErrorWrite);
    EXPECT_FALSE(std::filesystem::exists(folder_.Host("C.SOR")));
    EXPECT_EQ(lumidoc::util::test::CountEntries(folder_.Host()), 0u);
    ASSERT_TRUE(WriteFile(folder_.Path("C.SOR"), *first_, error)) << error;
    ASSERT_TRUE(ReadFile(folder_.Path("C.SOR"), *second_, error)) << error;
    EXPECT_EQ(second_->GetDataPointsBlock()->GetDataPointCount(), 20000);
}

TEST_F(WriteSorTest, FileErrorsOfReading)
{
    lumidoc::util::test::WriteHostFile(folder_.Host("EMPTY.SOR"), "");
    std::filesystem::resize_file(folder_.Host("EMPTY.SOR"), 0);
    {
        std::ofstream big(folder_.Host("BIG.SOR"), std::ios::binary);
        big << "MapGenParams";
    }
    std::filesystem::resize_file(folder_.Host("BIG.SOR"), kWorkBufferLength);
    const struct {
        const char* name;
        int32_t expected;
    } cases[] = {{"EMPTY.SOR", kFileErrorRead}, {"BIG.SOR", kFileErrorFormat}, {"MISSING.SOR", kFileErrorInvalidPath}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t error = 0;
        EXPECT_FALSE(ReadFile(folder_.Path(c.name), *first_, error));
        EXPECT_EQ(error, c.expected);
    }
}

TEST_F(WriteSorTest, LnkParamsIsDroppedOnRewrite)
{
    std::vector<sortest::FileBlock> blocks = sortest::PlainBlocks(*first_);
    blocks.insert(blocks.begin() + 3, sortest::FileBlock{"LnkParams", std::vector<uint8_t>(40, 7)});
    const std::vector<uint8_t> file = sortest::BuildSorFile(blocks);
    lumidoc::util::test::WriteHostFile(folder_.Host("L.SOR"),
                                       std::string(reinterpret_cast<const char*>(file.data()), file.size()));
    int32_t error = 0;
    ASSERT_TRUE(ReadFile(folder_.Path("L.SOR"), *second_, error));
    ASSERT_TRUE(WriteFile(folder_.Path("L2.SOR"), *second_, error));
    const std::vector<uint8_t> written = sortest::LoadBytes(folder_.Host("L2.SOR"));
    const std::string text(written.begin(), written.end());
    EXPECT_EQ(text.find("LnkParams"), std::string::npos);
    EXPECT_NE(text.find(CSorQuentaraSpecialBlock::GetBlockName()), std::string::npos);
}

} // namespace
