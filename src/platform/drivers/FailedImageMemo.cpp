/*
 * Remembers failed images in a fixed ring of slots, each identified by a name, a key and a second
 * text. Remember fills the next slot and Find returns the id of a matching one, or -1. One memo is
 * shared by the whole process, and no lock is taken here.
 */
#include "platform/drivers/FailedImageMemo.h"

#include <cstdio>
#include <cstring>

namespace {

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

FailedImageMemo::FailedImageMemo() : nextSlot_(0)
{
    for (Slot& slot : slots_) {
        // A search for key 0 with empty texts matches an unused slot, and this id makes it still
        // answer -1.
        slot.id = -1;
        slot.imageName[0] = '\0';
        slot.key = 0;
        slot.secondText[0] = '\0';
    }
}

int32_t FailedImageMemo::Find(const char* imageName, int32_t key, const char* secondText) const
{
    for (const Slot& slot : slots_) {
        if (slot.key == key &&
            std::strncmp(slot.imageName, TextOrEmpty(imageName), kTextBytes) == 0 &&
            std::strncmp(slot.secondText, TextOrEmpty(secondText), kTextBytes) == 0) {
            return slot.id;
        }
    }
    return -1;
}

int32_t FailedImageMemo::Remember(const char* imageName, int32_t key, const char* secondText)
{
    const int32_t index = nextSlot_;
    Slot& slot = slots_[static_cast<size_t>(index)];
    std::snprintf(slot.imageName, sizeof slot.imageName, "%s", TextOrEmpty(imageName));
    slot.key = key;
    std::snprintf(slot.secondText, sizeof slot.secondText, "%s", TextOrEmpty(secondText));
    slot.id = index;
    // After the last slot the ring starts again at 0, so the oldest entry is overwritten and its
    // id then stands for the new one.
    nextSlot_ = (index + 1) % kSlotCount;
    return index;
}

FailedImageMemo& GetFailedImageMemo()
{
    static FailedImageMemo memo;
    return memo;
}
