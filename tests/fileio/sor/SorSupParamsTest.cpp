/*
 * Checks the supplier block's defaults, its reading in both issues and its writing. The block is a
 * run of zero-terminated texts in fixed order, which issue 2 precedes with the block name. Read is
 * told the block's size and has to refuse one that doesn't match; a final round trip feeds Write's
 * output back to Read.
 */
#include "fileio/sor/SorSupParams.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using sortest::Bytes;

TEST(SorSupParamsTest, DefaultsNameTheMakerAndTheInstrument)
{
    CSorSupplierParametersBlock block;
    block.SetSupplierName("other");
    block.Initialize();
    EXPECT_STREQ(block.GetName(), "SupParams");
    EXPECT_EQ(std::strlen(block.GetSupplierName()), 43u);
    EXPECT_NE(std::string(block.GetSupplierName()).substr(0, 30).find("QUENTARA"), std::string::npos);
    EXPECT_STREQ(block.GetMainframeId(), "KM5510");
    EXPECT_STREQ(block.GetMainframeSerialNumber(), " ");
    EXPECT_STREQ(block.GetOpticalModuleId(), " ");
    EXPECT_STREQ(block.GetOpticalModuleSerialNumber(), "0");
    EXPECT_STREQ(block.GetSoftwareRevision(), "1.00.00.00");
    EXPECT_STREQ(block.GetOtherText(), " ");
    // The 17 is "SupParams" with its zero, 10 bytes, plus the zeros of the seven texts. The rest
    // are the text lengths in written order, 80 bytes in all.
    EXPECT_EQ(block.GetWrittenSize(), 17 + 43 + 6 + 1 + 1 + 1 + 10 + 1);
}

TEST(SorSupParamsTest, ReadsBothIssuesAndWritesTheIssue2Layout)
{
    const std::string longSerial(20, '9');
    for (bool issue2 : {true, false}) {
        SCOPED_TRACE(issue2);
        Bytes bytes;
        if (issue2) {
            bytes.Text("SupParams");
        }
        bytes.Text("Other Maker").Text("OTDR 1").Text("SN1").Text("MOD").Text(longSerial).Text("v2").Text("");
        CSorSupplierParametersBlock block;
        block.Initialize();
        CByteReader in(bytes.Get());
        ASSERT_TRUE(block.Read(in, issue2, bytes.Size()));
        EXPECT_STREQ(block.GetSupplierName(), "Other Maker");
        EXPECT_STREQ(block.GetMainframeId(), "OTDR 1");
        EXPECT_STREQ(block.GetMainframeSerialNumber(), "SN1");
        EXPECT_STREQ(block.GetOpticalModuleId(), "MOD");
        // Only ten of the twenty digits are kept, but the whole text is consumed, as the correct
        // "v2" after it shows.
        EXPECT_EQ(block.GetOpticalModuleSerialNumber(), std::string(10, '9'));
        EXPECT_STREQ(block.GetSoftwareRevision(), "v2");
        EXPECT_STREQ(block.GetOtherText(), "");

        // A new reader is needed because the first has already moved through the bytes. The stated
        // size is two more than the texts occupy.
        CByteReader wrong(bytes.Get());
        EXPECT_FALSE(block.Read(wrong, issue2, bytes.Size() + 2));
    }
    CSorSupplierParametersBlock block;
    block.Initialize();
    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { block.Write(out); });
    EXPECT_EQ(static_cast<int32_t>(image.size()), block.GetWrittenSize());
    CSorSupplierParametersBlock copy;
    CByteReader in(image);
    ASSERT_TRUE(copy.Read(in, true, block.GetWrittenSize()));
    EXPECT_STREQ(copy.GetSupplierName(), block.GetSupplierName());
    EXPECT_STREQ(copy.GetSoftwareRevision(), "1.00.00.00");
}

} // namespace
