#pragma once
// The memo of the last image whose load failed, asked by the file dialog's
// thumbnail view before it tries to load an image file: an image that the memo
// holds is not loaded again. One slot, so each write replaces the one before.
// Images are named by the triple of the image registry: image name, key and
// second text. No lock: the thumbnail view alone uses it.

#include <array>
#include <cstdint>

class FailedImageMemo {
public:
    static constexpr int32_t kSlotCount = 1;
    static constexpr int32_t kTextBytes = 768; // 767 characters and the terminator

    FailedImageMemo();

    // The id of the slot that holds the triple (texts compared over at most
    // 768 characters), or -1. A slot never written has id -1.
    int32_t Find(const char* imageName, int32_t key, const char* secondText) const;
    // Writes the triple (texts cut to 767 characters) into the next slot and
    // answers that slot's id.
    int32_t Remember(const char* imageName, int32_t key, const char* secondText);

private:
    struct Slot {
        int32_t id;
        char imageName[kTextBytes];
        int32_t key;
        char secondText[kTextBytes];
    };

    std::array<Slot, kSlotCount> slots_;
    int32_t nextSlot_;
};

// The memo of the process.
FailedImageMemo& GetFailedImageMemo();
