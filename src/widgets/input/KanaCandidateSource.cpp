/*
 * Supplies a candidate list with pages of rows through two tables of functions: reset, fetch,
 * has-more and scroll. Scroll moves the window and the next fetch fills it, while has-more relies
 * on what the last fetch recorded. The kana source asks the engine row by row and learns the end
 * from a failed request; the pinyin source splits its whole list once and knows the count. The
 * state is static, so lists that use the same source share it, and a new reading needs a reset
 * first.
 */
#include "widgets/input/KanaCandidateSource.h"

#include "platform/messages/TextBytes.h"
#include "widgets/input/KanaKanjiEngine.h"
#include "widgets/input/PinyinCandidates.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr uint16_t kHiraganaFirst = 0x829F;
constexpr uint16_t kHiraganaLast = 0x82F1;
constexpr size_t kHiraganaCount = kHiraganaLast - kHiraganaFirst + 1;

// The JIS order: katakana 0x8340 to 0x8393 without 0x837F, which is no code.
constexpr std::array<uint16_t, kHiraganaCount> kHiraganaToKatakana = [] {
    std::array<uint16_t, kHiraganaCount> table{};
    // 0x829F maps to 0x8340. The gap falls on index 63, so 0x82DE maps to 0x8380 instead of
    // 0x837F, and the 83rd entry is 0x8393.
    uint16_t katakana = 0x8340;
    for (uint16_t& entry : table) {
        if (katakana == 0x837F) {
            ++katakana;
        }
        entry = katakana++;
    }
    return table;
}();
static_assert(kHiraganaToKatakana.size() == 83 && kHiraganaToKatakana.back() == 0x8393);

// The offset is the number of candidates scrolled past, next is the 1-based number to ask the
// engine for, and noMore tells that the last fetch reached the end.
struct KanaSourceState {
    int16_t offset = 0;
    int32_t next = 0;
    bool noMore = false;
};
KanaSourceState kanaSourceState;

// The reading as the engine gets it: cut to 255 bytes between characters.
uint8_t KanaReadingLength(const char* reading)
{
    const std::string_view text(reading, strnlen(reading, kKanaReadingMaxBytes + 1));
    return static_cast<uint8_t>(
        lumidoc::messages::CutLocalText(text, kKanaReadingMaxBytes, lumidoc::messages::LeadByteRule::kShiftJis));
}

void KanaSourceReset()
{
    const KanaKanjiEngine& engine = GetKanaKanjiEngine();
    engine.open();
    engine.clear();
    kanaSourceState = KanaSourceState{};
}

// Fills rows until the page is full or the engine has no more; the row whose request failed takes
// the katakana form and closes the list. With offset 0, 25 rows and 3 engine candidates, rows 0 to
// 2 hold candidates, row 3 the katakana, and the result is 4.
int32_t KanaSourceFetch(const char* reading, CandidateBuffers buffers, int32_t n)
{
    const KanaKanjiEngine& engine = GetKanaKanjiEngine();
    kanaSourceState.noMore = false;
    const uint8_t length = KanaReadingLength(reading);
    engine.setReading(reading, length);
    kanaSourceState.next = kanaSourceState.offset + 1;
    const size_t bufferBytes = std::min<size_t>(kCandidateEntryBytes, kKanaCandidateBytes);
    int32_t filled = 0;
    while (filled < n) {
        char* const buffer = buffers[filled];
        const bool found = engine.getCandidate(kanaSourceState.next, buffer, bufferBytes);
        ++kanaSourceState.next;
        ++filled;
        if (!found) {
            // The zeroed copy ends the reading at its cut length, because MakeKatakanaForm reads
            // up to a terminator.
            std::array<char, kKanaCandidateBytes> cut{};
            std::memcpy(cut.data(), reading, length);
            MakeKatakanaForm(cut.data(), buffer, bufferBytes);
            kanaSourceState.noMore = true;
            break;
        }
    }
    // One row on a larger page means that the first request already failed and the row is the
    // katakana form; the unconverted reading is offered below it.
    if (filled == 1 && n > 1) {
        std::memcpy(buffers[1], reading, length);
        buffers[1][length] = '\0';
        ++filled;
    }
    return filled;
}

int32_t KanaSourceHasMore(const char* reading)
{
    const KanaKanjiEngine& engine = GetKanaKanjiEngine();
    engine.setReading(reading, KanaReadingLength(reading));
    std::array<char, kKanaCandidateBytes> probe{};
    // A page filled exactly leaves noMore false, which counts as more even if the engine is
    // exhausted, since the katakana row is still to come.
    return engine.getCandidate(kanaSourceState.next, probe.data(), probe.size()) || !kanaSourceState.noMore ? 1 : 0;
}

// Returns the distance really moved: at offset 5 a request for -25 gives -5. Forward moves are not
// limited here, because the number of candidates is unknown.
int32_t KanaSourceScroll(int32_t delta)
{
    if (delta < 0) {
        delta = std::max(delta, -static_cast<int32_t>(kanaSourceState.offset));
    }
    kanaSourceState.offset = static_cast<int16_t>(kanaSourceState.offset + delta);
    return delta;
}

// Entries of 3 bytes: a two-byte character and a zero.
constexpr size_t kPinyinBufferBytes = 512;
constexpr size_t kPinyinEntryBytes = 3;
constexpr size_t kPinyinSyllableBytes = 64;

struct PinyinSourceState {
    std::array<char, kPinyinBufferBytes> buffer{};
    bool filled = false;
    int32_t count = 0; // characters plus one for the syllable
    // Indexes of the first and last row on the page; index count - 1 is the syllable.
    int32_t first = 0;
    int32_t last = 0;
};
PinyinSourceState pinyinSourceState;

void PinyinSourceReset()
{
    pinyinSourceState = PinyinSourceState{};
}

int32_t PinyinSourceFetch(const char* syllable, CandidateBuffers buffers, int32_t n)
{
    PinyinSourceState& state = pinyinSourceState;
    // The split runs once after a reset, so a different syllable passed later without a reset
    // would still get the old characters.
    if (!state.filled) {
        std::array<char, kPinyinSyllableBytes> key{};
        CopyWidgetText(key.data(), key.size(), syllable);
        int32_t characters = 0;
        // A syllable with more characters than the buffer takes leaves it
        // empty: it offers the syllable alone.
        if (SplitPinyinCandidates(key.data(), state.buffer.data(), &characters, state.buffer.size()) != 0) {
            characters = 0;
        }
        state.filled = true;
        state.count = characters + 1;
        state.last = 0;
    }
    // Characters left from the first row, without the syllable. With 30 characters the count is
    // 31: the first page of 25 ends at index 24, a scroll by 25 is limited to 6, and the next
    // fetch gives 24 characters and the syllable.
    const int32_t a = std::max(0, std::min(n, state.count - state.first - 1));
    for (int32_t i = 0; i < a; ++i) {
        const char* const entry = &state.buffer[static_cast<size_t>(state.first + i) * kPinyinEntryBytes];
        buffers[i][0] = entry[0];
        buffers[i][1] = entry[1];
        buffers[i][2] = '\0';
    }
    state.last = state.first + a - 1;
    if (a == n) {
        return a;
    }
    CopyWidgetText(buffers[a], kCandidateEntryBytes, syllable);
    ++state.last;
    return a + 1;
}

int32_t PinyinSourceHasMore(const char*)
{
    return pinyinSourceState.last < pinyinSourceState.count - 1 ? 1 : 0;
}

int32_t PinyinSourceScroll(int32_t delta)
{
    PinyinSourceState& state = pinyinSourceState;
    if (delta < 0) {
        delta = std::max(delta, -state.first);
    } else {
        // Stops when the last row is the syllable. Both ends move together, so has-more is right
        // even before the next fetch.
        delta = std::min(delta, state.count - 1 - state.last);
    }
    state.first += delta;
    state.last += delta;
    return delta;
}

char kanaCandidateTexts[kConversionPageSize][kCandidateEntryBytes];
char pinyinCandidateTexts[kConversionPageSize][kCandidateEntryBytes];

} // namespace

// Constant initialization makes both tables usable from other static initializers.
constinit CandidateSource KanaConversionSource{KanaSourceReset,  KanaSourceFetch,    KanaSourceHasMore,
                                               KanaSourceScroll, kanaCandidateTexts, kConversionPageSize};
constinit CandidateSource PinyinConversionSource{PinyinSourceReset,  PinyinSourceFetch,    PinyinSourceHasMore,
                                                 PinyinSourceScroll, pinyinCandidateTexts, kConversionPageSize};

uint16_t HiraganaToKatakana(uint16_t code)
{
    return code >= kHiraganaFirst && code <= kHiraganaLast ? kHiraganaToKatakana[code - kHiraganaFirst] : code;
}

void MakeKatakanaForm(const char* reading, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    size_t o = 0;
    const std::string_view text = reading != nullptr ? reading : "";
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(reading[i]);
        const size_t bytes = lumidoc::messages::LocalCharacterLength(text, i, lumidoc::messages::LeadByteRule::kShiftJis);
        const bool twoByte = bytes == 2;
        // The test keeps one byte for the terminator: with size 4, one two-byte character fits and
        // a second one ends the loop.
        if (o + bytes >= size) {
            break;
        }
        if (twoByte) {
            const uint16_t code = HiraganaToKatakana(
                static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(reading[i + 1])));
            out[o] = static_cast<char>(code >> 8);
            out[o + 1] = static_cast<char>(code & 0xFF);
        } else {
            out[o] = reading[i];
        }
        o += bytes;
        i += bytes;
    }
    out[o] = '\0';
}
