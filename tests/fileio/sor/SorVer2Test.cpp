/*
 * Checks the object that holds all SOR blocks, and the lookup and base class of the file readers
 * and writers. The fixture tests cover the bounds of the indexed accessors, the reset by
 * Initialize and the independence of a copy. The OtdrFileIoTest cases need no fixture: they
 * compare the pointers GetOtdrFileIo returns and call the base class directly.
 */
#include "fileio/sor/SorVer2.h"

#include "fileio/OtdrFileIo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// googletest builds a new fixture for each test, so changes to the blocks don't carry over from
// one test to the next.
class SorVer2Test : public ::testing::Test {
protected:
    void SetUp() override { sor->Initialize(); }

    std::unique_ptr<CSorVer2> sor = std::make_unique<CSorVer2>();
};

TEST_F(SorVer2Test, IndexedAccessorsStopAtTheLastEntry)
{
    EXPECT_NE(sor->GetKeyEventBlock(101), nullptr);
    EXPECT_EQ(sor->GetKeyEventBlock(102), nullptr);
    // As an unsigned index -1 becomes 4294967295, so it lies beyond the last entry like 102 does.
    EXPECT_EQ(sor->GetKeyEventBlock(static_cast<uint32_t>(-1)), nullptr);
    EXPECT_NE(sor->GetMapBlock(6), nullptr);
    EXPECT_EQ(sor->GetMapBlock(7), nullptr);
    EXPECT_EQ(sor->GetMapBlock(static_cast<uint32_t>(-1)), nullptr);
    EXPECT_EQ(sor->GetKeyEventBlocks().size(), 102u);
    // Both accessors must lead to the same storage, not to a copy.
    EXPECT_EQ(&sor->GetKeyEventBlocks()[101], sor->GetKeyEventBlock(101));
}

TEST_F(SorVer2Test, InitializeRestoresEveryBlock)
{
    // Where a block has many slots, the last one is changed, since a reset loop that stops short
    // would miss it.
    sor->GetMapBlockHeader()->SetBlockCount(3);
    sor->GetMapBlock(6)->SetName("Cksum");
    sor->GetGeneralParametersBlock()->SetCableId("cable");
    sor->GetSupplierParametersBlock()->SetSupplierName("other");
    sor->GetFixedParametersBlock()->SetUnitsOfDistance("mi");
    sor->GetKeyEventBlockHeader()->SetKeyEventCount(4);
    sor->GetKeyEventBlock(101)->SetComment("last");
    sor->GetKeyEventBlockFooter()->SetEndToEndLoss(99);
    sor->GetDataPointsBlock()->SetDataPointCount(3);
    sor->GetDataPointsBlock()->SetPoint(0, 1);
    sor->GetDataPointsBlock()->SetPoint(255999, 1);
    sor->GetSpecialBlock()->GetSetupParametersBlock()->SetPointCount(5);
    sor->GetChecksumBlock()->SetChecksum(7);

    sor->Initialize();
    EXPECT_EQ(sor->GetMapBlockHeader()->GetBlockCount(), 7);
    EXPECT_STREQ(sor->GetMapBlock(6)->GetName(), "");
    EXPECT_STREQ(sor->GetGeneralParametersBlock()->GetCableId(), " ");
    EXPECT_EQ(std::strlen(sor->GetSupplierParametersBlock()->GetSupplierName()), 43u);
    EXPECT_STREQ(sor->GetFixedParametersBlock()->GetUnitsOfDistance(), "km");
    EXPECT_EQ(sor->GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
    EXPECT_STREQ(sor->GetKeyEventBlock(101)->GetComment(), " ");
    EXPECT_EQ(sor->GetKeyEventBlockFooter()->GetEndToEndLoss(), 0);
    const CSorDataPointsBlock* points = sor->GetDataPointsBlock();
    EXPECT_EQ(points->GetDataPointCount(), 20000);
    // All 256000 slots must return to 65535, including those beyond the default count of 20000.
    // ASSERT ends the test at the first wrong slot instead of reporting thousands.
    for (int32_t i = 0; i < 256000; ++i) {
        ASSERT_EQ(points->GetPoints()[i], 65535) << i;
    }
    EXPECT_EQ(sor->GetSpecialBlock()->GetSetupParametersBlock()->GetPointCount(), 0);
    EXPECT_EQ(sor->GetChecksumBlock()->GetChecksum(), 0);
}

TEST_F(SorVer2Test, ACopyCopiesEveryBlock)
{
    sor->GetGeneralParametersBlock()->SetComment("copied");
    sor->GetKeyEventBlock(50)->SetEventNumber(51);
    sor->GetDataPointsBlock()->SetPoint(1000, 12);
    sor->GetSpecialBlock()->GetMiscParametersBlock()->SetLabelText("label");
    const auto copy = std::make_unique<CSorVer2>(*sor);
    // Resetting the source after the copy exposes shared storage: the copy would then show
    // defaults instead of the values set above.
    sor->Initialize();
    EXPECT_STREQ(copy->GetGeneralParametersBlock()->GetComment(), "copied");
    EXPECT_EQ(copy->GetKeyEventBlock(50)->GetEventNumber(), 51);
    EXPECT_EQ(copy->GetDataPointsBlock()->GetPoints()[1000], 12);
    EXPECT_STREQ(copy->GetSpecialBlock()->GetMiscParametersBlock()->GetLabelText(), "label");
}

TEST(OtdrFileIoTest, OneSorObjectServesKindsZeroAndOne)
{
    IOtdrFileIo* settingsOnly = GetOtdrFileIo(0);
    ASSERT_NE(settingsOnly, nullptr);
    // Equal pointers mean that both kinds, and repeated calls, share one object, so any state it
    // keeps is shared as well.
    EXPECT_EQ(GetOtdrFileIo(1), settingsOnly);
    EXPECT_EQ(GetOtdrFileIo(1), GetOtdrFileIo(1));
    for (int16_t kind : {4, -1}) {
        EXPECT_EQ(GetOtdrFileIo(kind), nullptr) << kind;
    }
}

TEST(OtdrFileIoTest, TheBaseSupportsNoOperation)
{
    COtdrFileIoBase base;
    uint8_t buffer[16];
    base.Attach(buffer, sizeof buffer, nullptr);
    auto sor = std::make_unique<CSorVer2>();
    // An arbitrary start value, to show that the base leaves the error untouched. A caller can
    // learn of the refusal only from the false result.
    int32_t error = 123;
    char header[37] = "kept";
    EXPECT_FALSE(base.ReadHeader(header, sizeof header, "C:\\A.SOR", error));
    EXPECT_FALSE(base.Read(*sor, "C:\\A.SOR", error));
    EXPECT_FALSE(base.Write(*sor, "C:\\A.SOR", error));
    EXPECT_EQ(error, 123);
    EXPECT_STREQ(header, "kept");
}

} // namespace
