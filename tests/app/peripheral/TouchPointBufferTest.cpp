// The gesture task's touch-point buffer: compaction, dropping released points
// and the contact description.

#include "app/peripheral/TouchPointBuffer.h"

#include <gtest/gtest.h>

namespace {

// Fills only the state and the first coordinate, so the other fields of the entry stay as the
// buffer's constructor left them.
void SetTouchPoint(TouchPointBuffer& buffer, size_t index, uint32_t state, int32_t x)
{
    buffer.Entry(index).state = state;
    buffer.Entry(index).coordinates[0] = x;
}

TEST(TouchPointBufferTest, ReleasedEntryIsDroppedAndTheRestMovesUpInOrder)
{
    TouchPointBuffer buffer;
    SetTouchPoint(buffer, 0, kTouchPointInContact, 100);
    SetTouchPoint(buffer, 1, kTouchPointReleased, 200);
    SetTouchPoint(buffer, 2, kTouchPointInContact, 300);
    buffer.SetContactKind(4);
    // Prepare drops released slot 1 and closes the gap: the 300 from slot 2 moves to slot 1, and
    // slot 2 reads as empty with coordinate 0. It also takes the contact kind from 4 back to 0.
    buffer.Prepare();
    EXPECT_EQ(buffer.Entry(0).state, kTouchPointInContact);
    EXPECT_EQ(buffer.Entry(0).coordinates[0], 100);
    EXPECT_EQ(buffer.Entry(1).state, kTouchPointInContact);
    EXPECT_EQ(buffer.Entry(1).coordinates[0], 300);
    EXPECT_EQ(buffer.Entry(2).state, kTouchPointEmpty);
    EXPECT_EQ(buffer.Entry(2).coordinates[0], 0);
    EXPECT_EQ(buffer.GetContactKind(), 0);
}

TEST(TouchPointBufferTest, CompactKeepsOrderAcrossSeveralGaps)
{
    TouchPointBuffer buffer;
    SetTouchPoint(buffer, 1, kTouchPointInContact, 1);
    SetTouchPoint(buffer, 4, kTouchPointReleased, 4);
    SetTouchPoint(buffer, 9, kTouchPointInContact, 9);
    // Compact alone only closes gaps. Slots 1, 4 and 9 become 0, 1 and 2, and the released point
    // with 4 is kept, which Prepare would have dropped.
    buffer.Compact();
    EXPECT_EQ(buffer.Entry(0).coordinates[0], 1);
    EXPECT_EQ(buffer.Entry(1).coordinates[0], 4);
    EXPECT_EQ(buffer.Entry(1).state, kTouchPointReleased);
    EXPECT_EQ(buffer.Entry(2).coordinates[0], 9);
    for (size_t i = 3; i < kTouchPointCount; ++i) {
        EXPECT_EQ(buffer.Entry(i).state, kTouchPointEmpty) << i;
    }
}

TEST(TouchPointBufferTest, ContactStartsAtTheKindAndRunsIntoTheFirstEntry)
{
    TouchPointBuffer buffer;
    buffer.SetContactKind(6);
    buffer.Entry(0).ids[0] = 11;
    buffer.Entry(0).ids[1] = 22;
    buffer.Entry(0).coordinates[0] = 33;
    // The contact takes its fields in order from the kind onwards: ids[0] gives x1, ids[1] gives
    // y1 and coordinates[0] gives x2.
    const TouchContact contact = buffer.CopyContact();
    EXPECT_EQ(contact.kind, 6);
    EXPECT_EQ(contact.x1, 11);
    EXPECT_EQ(contact.y1, 22);
    EXPECT_EQ(contact.x2, 33);
}

} // namespace
