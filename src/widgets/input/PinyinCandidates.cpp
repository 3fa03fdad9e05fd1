/*
 * Finds the candidate text of a pinyin key by narrowing the table to the entries with the same
 * first letter and comparing whole keys there. These runs are counted on the first look-up and
 * kept. SplitPinyinCandidates goes through the same look-up and so also lowercases the caller's
 * text, which must be writable.
 */
#include "widgets/input/PinyinCandidates.h"

#include "widgets/input/PinyinTable.h"

#include <array>
#include <cstring>

namespace {

struct PinyinBucket {
    size_t first;
    size_t count;
};

// The buckets over the alphabetical entries, built once.
const std::array<PinyinBucket, 26>& GetPinyinBuckets()
{
    static const std::array<PinyinBucket, 26> buckets = [] {
        std::array<PinyinBucket, 26> made{};
        // Walking from the last entry down leaves first at the lowest index of a letter: entries
        // 5, 4 and 3 end as first 3, count 3. This needs sorted keys that start with a to z.
        for (size_t entry = kPinyinEntryCount; entry-- > 0;) {
            auto& bucket = made[static_cast<size_t>(kPinyinEntries[entry].key[0] - 'a')];
            bucket.first = entry;
            ++bucket.count;
        }
        return made;
    }();
    return buckets;
}

} // namespace

const char* LookupPinyinCandidates(char* text)
{
    if (text == nullptr) {
        return "";
    }
    for (char* letter = text; *letter != '\0'; ++letter) {
        if (*letter >= 'A' && *letter <= 'Z') {
            *letter = static_cast<char>(*letter - 'A' + 'a');
        }
    }
    if (text[0] < 'a' || text[0] > 'z') {
        return "";
    }
    const PinyinBucket& bucket = GetPinyinBuckets()[static_cast<size_t>(text[0] - 'a')];
    for (size_t entry = bucket.first; entry < bucket.first + bucket.count; ++entry) {
        if (std::strcmp(kPinyinEntries[entry].key, text) == 0) {
            return kPinyinEntries[entry].candidates;
        }
    }
    return "";
}

int32_t SplitPinyinCandidates(char* text, char* buffer, int32_t* count, size_t bufferLength)
{
    const char* candidates = LookupPinyinCandidates(text);
    const size_t characters = std::strlen(candidates) / 2;
    if (count != nullptr) {
        *count = static_cast<int32_t>(characters);
    }
    // The count is already set here, even for a call that fails: 4 characters need 12 bytes.
    // Without a match the count is 0 and the buffer is just zeroed.
    if (buffer == nullptr || bufferLength < characters * 3) {
        return -1;
    }
    std::memset(buffer, 0, bufferLength);
    for (size_t index = 0; index < characters; ++index) {
        buffer[3 * index] = candidates[2 * index];
        buffer[3 * index + 1] = candidates[2 * index + 1];
    }
    return 0;
}
