/*
 * Holds a fixed number of touch points, packed at the front once released ones are dropped, and
 * copies a contact description in and out of the object's raw bytes.
 */
#include "app/peripheral/TouchPointBuffer.h"

#include <cstring>

void TouchPointBuffer::Clear()
{
    std::memset(header_, 0, sizeof header_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        ClearEntry(i);
    }
}

void TouchPointBuffer::ClearEntry(size_t index)
{
    entries_[index] = TouchPoint{};
}

// Order is kept: with used, empty, used, the third point moves to index 1 and index 2 is cleared.
void TouchPointBuffer::Compact()
{
    size_t next = 0;
    for (size_t i = 0; i < kTouchPointCount; ++i) {
        if (entries_[i].state == kTouchPointEmpty) {
            continue;
        }
        // A point already in place must be skipped, or the clearing below would erase it.
        if (i != next) {
            entries_[next] = entries_[i];
            ClearEntry(i);
        }
        ++next;
    }
}

void TouchPointBuffer::DropReleased()
{
    for (size_t i = 0; i < kTouchPointCount; ++i) {
        if (entries_[i].state == kTouchPointReleased) {
            ClearEntry(i);
        }
    }
    Compact();
}

void TouchPointBuffer::Prepare()
{
    DropReleased();
    SetContactKind(0);
}

void TouchPointBuffer::SetContact(const TouchContact& contact)
{
    auto* bytes = reinterpret_cast<unsigned char*>(this);
    // The contact shares bytes with the header and the first entry, so clearing or moving entries
    // afterwards can change it.
    std::memcpy(bytes + offsetof(TouchPointBuffer, header_) + 2 * sizeof(uint32_t), &contact, sizeof contact);
}

TouchContact TouchPointBuffer::CopyContact() const
{
    // The description starts at the header's third word and runs on into
    // the first entry, as the driver lays it out.
    static_assert(offsetof(TouchPointBuffer, entries_) == sizeof header_);
    TouchContact contact{};
    const auto* bytes = reinterpret_cast<const unsigned char*>(this);
    std::memcpy(&contact, bytes + offsetof(TouchPointBuffer, header_) + 2 * sizeof(uint32_t), sizeof contact);
    return contact;
}
