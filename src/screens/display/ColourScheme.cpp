/*
 * Holds the built-in colour tables and the one live scheme that the screens draw from. Load copies
 * a table into the live words and records its index, and SelectAccentColour uses that index to
 * look up the built-in colours again. GetColourRef hands out addresses inside the live words, so
 * both change colours in place and pointers already held stay valid. A Load also undoes an earlier
 * accent choice, which then has to be selected again.
 */
#include "screens/display/ColourScheme.h"

#include <new>

namespace {

// The position of a word is its SchemeEntry value: in scheme 1 the third word, 237, is RootFill
// and the sixth, 40, is AccentFill. Words must not be moved, and a missing one would go unnoticed,
// as the array fills its end with zeros.
constexpr std::array<ColourSchemeWords, kColourSchemeCount> kBuiltInColourSchemes = {{
    { // scheme 0
        0x10002, 0x10001, 0x10001, 12, 54, 40, 0x10001, 88,
        156, 28, 0x10002, 227, 0x10002, 0x10012, 0x10003, 0x1000C,
        0x10002, 0x1000C, 35, 185, 30, 1, 0x1000C, 192,
        1, 2, 0x1000F, 0x10002, 0x10006, 28, 0x10002, 0x10001,
        105, 0x10001, 0x10003, 0x10001, 0x1000F, 35, 172, 172,
        30, 0x1000C, 35, 185, 30, 86, 215, 0,
        30, 0x10003, 172, 210, 0x10009, 0x10001, 0x10002, 0x10003,
        102, 173, 204, 86, 0x1000A, 180, 0x10002, 0x1000D,
        0x10002, 0x10011, 102, 0x10003, 0x10005, 23, 0x10003, 21,
        172, 210, 0x10001, 0x1000C, 77, 0x10002, 0x10010, 0x10011,
        0x10005, 0x1000B, 0x1000F, 116, 141, 141, 57, 0x1000A,
        12, 0x10003, 0x10002, 196, 196, 126, 14, 110,
        12, 231, 70, 18, 228, 143, 8,
    },
    { // scheme 1
        0x10001, 0x10002, 237, 12, 54, 40, 229, 88,
        156, 28, 0x10001, 238, 0x10001, 0x10012, 0x10003, 0x1000C,
        0x10002, 0x1000C, 35, 185, 30, 226, 192, 192,
        238, 2, 0x1000F, 0x10002, 0x10006, 28, 0x10002, 238,
        105, 0x10001, 0x10003, 238, 0x1000F, 35, 172, 172,
        30, 0x1000C, 35, 185, 30, 235, 215, 0,
        30, 0x10003, 172, 210, 0x10009, 0x10001, 0x10002, 0x10003,
        102, 173, 204, 86, 0x1000A, 180, 0x10002, 0x1000D,
        0x10002, 0x10011, 102, 0x10003, 0x10005, 23, 0x10003, 21,
        172, 210, 0x10001, 0x1000C, 77, 0x10002, 0x10010, 0x10011,
        0x10005, 0x1000B, 0x1000F, 116, 141, 141, 57, 0x1000A,
        12, 0x10003, 0x10002, 196, 196, 126, 14, 110,
        12, 231, 0x1000C, 206, 228, 0x10009, 213,
    },
    { // scheme 2
        0x10001, 0x10002, 0x10011, 18, 204, 125, 0x10001, 18,
        14, 21, 0x10001, 0x1000B, 0x10004, 0x10012, 0x10003, 0x1000C,
        0x10002, 0x10001, 0x10009, 0x10008, 0x10005, 0x10002, 0x10004, 0x10004,
        0x10002, 0x10009, 0x1000F, 0x10001, 0x10006, 0x1000D, 0x10001, 0x10002,
        0x1000B, 0x10002, 0x10003, 0x10002, 0x10005, 35, 129, 215,
        107, 0x10005, 35, 32, 204, 215, 215, 0,
        5, 30, 86, 210, 0x10009, 0x10001, 0x10001, 0x10003,
        102, 33, 195, 0, 0x1000B, 5, 86, 213,
        0x10002, 0x10011, 23, 0x10003, 0x10005, 23, 0x10003, 21,
        172, 210, 0x10001, 0x1000C, 77, 0x10002, 0x10010, 0x10011,
        0x10005, 0x1000B, 0x10011, 116, 0x10006, 25, 57, 0x1000A,
        0x10008, 0x10003, 0x10002, 53, 32, 168, 51, 152,
        60, 231, 70, 18, 228, 143, 8,
    },
    { // scheme 3
        0x10001, 0x10002, 238, 237, 237, 0x10002, 228, 237,
        237, 0x10002, 0x10001, 237, 0x10001, 0x10002, 0x10002, 0x10001,
        0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10002, 0x10001, 0x10001,
        0x10002, 0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10002,
        0x10001, 0x10002, 0x10001, 0x10002, 0x10002, 0x10001, 0x10001, 0x10002,
        0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10002, 0x10002, 0x10001,
        0x10001, 0x10001, 0x10001, 0x10002, 0x10001, 0x10001, 0x10001, 0x10002,
        0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10002, 0x10001,
        0x10002, 0x10011, 0x10001, 0x10001, 0x10001, 0x10001, 0x10001, 0x10002,
        0x10002, 0x10002, 0x10001, 0x10001, 0x10002, 0x10002, 0x10011, 0x10010,
        0x10003, 0x10009, 0x10002, 237, 0x10002, 0x10002, 0x10001, 0x1000A,
        0x10001, 0x10001, 0x10010, 0x10002, 0x10002, 0x10010, 0x10010, 0x10010,
        0x10010, 0x10010, 231, 227, 236, 0x10001, 236,
    },
}};

} // namespace

const ColourSchemeWords& GetBuiltInColourScheme(int32_t n)
{
    // Out-of-range numbers go to the nearest scheme, so the lookup stays inside the table: -2
    // gives 0 and 7 gives 3.
    const int32_t index = n < 0 ? 0 : (n >= kColourSchemeCount ? kColourSchemeCount - 1 : n);
    return kBuiltInColourSchemes[static_cast<size_t>(index)];
}

// Loads a scheme at once, so the words are filled before a first pointer to them is handed out.
ColourScheme::ColourScheme() { Load(0); }

void ColourScheme::Load(int32_t n)
{
    // Clamped here as well because the index is stored: after Load(7), GetLoadedIndex returns 3,
    // not 7.
    const int32_t index = n < 0 ? 0 : (n >= kColourSchemeCount ? kColourSchemeCount - 1 : n);
    words_ = GetBuiltInColourScheme(index);
    loaded_.store(static_cast<int16_t>(index));
}

GtColourRef ColourScheme::GetColourRef(SchemeEntry entry) const
{
    // An entry can hold up to 255, past the 103 words. SchemeEntryAfter(HeaderFill, 1) is 103, for
    // example, and gets the address of word 0, so the caller still has a valid pointer.
    const auto n = static_cast<size_t>(entry);
    return n >= words_.size() ? &words_[0] : &words_[n];
}

void ColourScheme::SelectAccentColour(int32_t type)
{
    // Reads from the built-in table and not from words_, whose RootFill may already hold the
    // accent. In scheme 2, type 4 sets RootFill to 125 and any other type brings back 0x10011,
    // however often the two alternate.
    const ColourSchemeWords& builtIn = GetBuiltInColourScheme(loaded_.load());
    constexpr auto kRootFill = static_cast<size_t>(SchemeEntry::RootFill);
    words_[kRootFill] = type == 4 ? builtIn[static_cast<size_t>(SchemeEntry::AccentFill)] : builtIn[kRootFill];
}

ColourScheme& GetScreenColourScheme()
{
    // Built on first use and never destroyed: panels of every task keep
    // pointers into it until the process ends.
    alignas(ColourScheme) static unsigned char storage[sizeof(ColourScheme)];
    // Placement new into static storage registers no destructor for process exit, and the static
    // pointer makes the construction happen once, even when several tasks make the first call
    // together.
    static ColourScheme* const scheme = new (storage) ColourScheme();
    return *scheme;
}
