#include "app/state/TraceSlotBackup.h"

#include "analysis/record/OtdrFactory.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/MiscInformation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A linked application record (large: on the heap).
std::unique_ptr<COtdrFactory> LinkedRecord()
{
    auto record = std::make_unique<COtdrFactory>();
    ConnectTraceModelObjects(*record, "");
    return record;
}

// Values different from what the linking gives, per slot.
void ChangeSlot(COtdrFactory& record, int32_t n)
{
    IWaveformViewer& viewer = *record.GetTraceSlot(n);
    viewer.GetAutoSearchAdapter()->SetSpliceLossThreshold(250 + n * 10);
    viewer.GetAutoSearchAdapter()->SetReturnLossThreshold(40000 + n * 1000);
    viewer.GetAutoSearchAdapter()->SetFixedMaximumFlag(1);
    viewer.GetEventList()->SetOptionFlag(true);
    viewer.GetEventList()->SetSpliceLossThreshold(1500 + n * 10);
    viewer.GetEventList()->SetReflectiveLossThreshold(700 + n * 10);
    viewer.GetWaveform()->SetBackscatterCoefficient(-55000 - n * 10);
    viewer.GetWaveform()->SetGroupIndex(146500 + n);
    viewer.GetAcquisitionParameter()->SetAveragingTimeCode(7);
    viewer.GetAcquisitionParameter()->SetFlagF(1);
    viewer.GetMiscInformation()->SetOperator("ANN");
    viewer.GetMiscInformation()->SetMakerText("FIBRE WORKS");
    viewer.GetMiscInformation()->SetItemCount(5);
    viewer.GetMiscInformation()->SetItemIndex(3);
}

void ExpectSlotChanged(COtdrFactory& record, int32_t n)
{
    IWaveformViewer& viewer = *record.GetTraceSlot(n);
    EXPECT_EQ(viewer.GetAutoSearchAdapter()->GetSpliceLossThreshold(), 250 + n * 10);
    EXPECT_EQ(viewer.GetAutoSearchAdapter()->GetReturnLossThreshold(), 40000 + n * 1000);
    EXPECT_EQ(viewer.GetAutoSearchAdapter()->GetFixedMaximumFlag(), 1);
    EXPECT_TRUE(viewer.GetEventList()->GetOptionFlag());
    EXPECT_EQ(viewer.GetEventList()->GetSpliceLossThreshold(), 1500 + n * 10);
    EXPECT_EQ(viewer.GetEventList()->GetReflectiveLossThreshold(), 700 + n * 10);
    EXPECT_EQ(viewer.GetWaveform()->GetBackscatterCoefficient(), -55000 - n * 10);
    EXPECT_EQ(viewer.GetWaveform()->GetGroupIndex(), 146500 + n);
    EXPECT_EQ(viewer.GetAcquisitionParameter()->GetAveragingTimeCode(), 7);
    EXPECT_EQ(viewer.GetAcquisitionParameter()->GetFlagF(), 1);
    EXPECT_STREQ(viewer.GetMiscInformation()->GetOperator(), "ANN");
    EXPECT_STREQ(viewer.GetMiscInformation()->GetMakerText(), "FIBRE WORKS");
    EXPECT_EQ(viewer.GetMiscInformation()->GetItemCount(), 5);
    EXPECT_EQ(viewer.GetMiscInformation()->GetItemIndex(), 3);
}

std::vector<uint8_t> SavedRecord(const CTraceSlotBackup& backup)
{
    std::vector<uint8_t> bytes(backup.GetBackupRecordSize(), 0xAA);
    backup.SaveBackupRecord(bytes.data());
    return bytes;
}

TEST(TraceSlotBackupTest, SlotSettingsComeBackOnlyOnceTheNewRecordIsLinked)
{
    const auto saved = LinkedRecord();
    for (int32_t n : {0, 5, 7}) {
        ChangeSlot(*saved, n);
    }
    const CTraceSlotBackup writer(*saved);
    const std::vector<uint8_t> bytes = SavedRecord(writer);
    ASSERT_EQ(bytes.size(), sizeof(TraceSlotBackupRecord));

    const auto restored = LinkedRecord();
    const int32_t linkedSplice = restored->GetTraceSlot(0)->GetAutoSearchAdapter()->GetSpliceLossThreshold();
    CTraceSlotBackup reader(*restored);
    EXPECT_FALSE(reader.ApplyRestored()) << "nothing staged yet";
    ASSERT_TRUE(reader.CheckBackupRecord(bytes.data()));
    reader.RestoreBackupRecord(bytes.data());
    // Staged only: the linking that follows a restore would undo a write.
    EXPECT_EQ(restored->GetTraceSlot(0)->GetAutoSearchAdapter()->GetSpliceLossThreshold(), linkedSplice);

    ASSERT_TRUE(reader.ApplyRestored());
    for (int32_t n : {0, 5, 7}) {
        SCOPED_TRACE(n);
        ExpectSlotChanged(*restored, n);
    }
    // An unchanged slot keeps what it had.
    EXPECT_EQ(restored->GetTraceSlot(3)->GetAutoSearchAdapter()->GetSpliceLossThreshold(), linkedSplice);
    EXPECT_STREQ(restored->GetTraceSlot(3)->GetMiscInformation()->GetOperator(), "");
    EXPECT_FALSE(reader.ApplyRestored()) << "applied once";
}

TEST(TraceSlotBackupTest, RecordWithAnUnterminatedLabelIsRefused)
{
    const auto record = LinkedRecord();
    CTraceSlotBackup backup(*record);
    const std::vector<uint8_t> good = SavedRecord(backup);
    EXPECT_TRUE(backup.CheckBackupRecord(good.data()));
    const size_t slotSize = sizeof(TraceSlotBackupValues);
    for (const size_t field : {offsetof(TraceSlotBackupValues, operatorName), offsetof(TraceSlotBackupValues, comment),
                               offsetof(TraceSlotBackupValues, label)}) {
        for (const size_t slot : {size_t{0}, size_t{7}}) {
            std::vector<uint8_t> bad = good;
            std::memset(bad.data() + slot * slotSize + field, 'x', TraceSlotBackupValues::kTextSize);
            EXPECT_FALSE(backup.CheckBackupRecord(bad.data())) << "field " << field << " slot " << slot;
        }
    }
}

} // namespace
