/*
 * Converts a kana reading to kanji candidates through a replaceable table of four functions, by
 * default backed by libanthy. Open comes first, then the reading, then the requests for
 * candidates; without a context the reading is ignored and requests return false. The context
 * holds the reading between calls, so a new one replaces it for all users of the engine.
 */
#include "widgets/input/KanaKanjiEngine.h"

#include "platform/messages/CodePageConverter.h"

#include <anthy/anthy.h>

#include <array>
#include <cstring>
#include <string>

namespace {

namespace msg = lumidoc::messages;

constexpr size_t kAnthyReadingBytes = 4 * 256; // UTF-8 of a 255-byte Shift-JIS reading

struct AnthyEngineState {
    bool initTried = false;
    anthy_context_t context = nullptr;
};

AnthyEngineState& AnthyEngine()
{
    static AnthyEngineState state;
    return state;
}

int32_t AnthyOpen()
{
    AnthyEngineState& state = AnthyEngine();
    if (!state.initTried) {
        // Set before the attempt, so a failed initialization is not repeated by later opens.
        state.initTried = true;
        if (anthy_init() == 0) {
            state.context = anthy_create_context();
            if (state.context != nullptr) {
                anthy_context_set_encoding(state.context, ANTHY_UTF8_ENCODING);
            }
        }
    }
    return state.context != nullptr ? 1 : 0;
}

void AnthyClear()
{
    if (AnthyEngineState& state = AnthyEngine(); state.context != nullptr) {
        anthy_reset_context(state.context);
    }
}

void AnthySetReading(const char* reading, uint8_t length)
{
    AnthyEngineState& state = AnthyEngine();
    if (state.context == nullptr || reading == nullptr) {
        return;
    }
    const std::string sjis(reading, ::strnlen(reading, length));
    std::array<char, kAnthyReadingBytes> utf8{};
    msg::ConvertLocalTextToUtf8(msg::kTextCodeShiftJis, sjis.c_str(), utf8.data(), utf8.size());
    anthy_set_string(state.context, utf8.data());
    // Widen segment 0 until it spans the whole reading; each step takes one
    // more character, so the reading's length bounds the loop.
    anthy_conv_stat stat{};
    // Candidates are taken from segment 0 alone, so it must cover the reading. Five two-byte
    // characters need at most 4 steps, while their 10 bytes allow 10; an error from anthy_get_stat
    // also ends the loop.
    for (size_t step = 0; step < sjis.size() && anthy_get_stat(state.context, &stat) == 0 && stat.nr_segment > 1;
         ++step) {
        anthy_resize_segment(state.context, 0, 1);
    }
}

// The candidate in Shift-JIS; false when a character of it has no Shift-JIS
// code.
bool AnthyCandidateToShiftJis(const char* utf8, char* out, size_t size)
{
    msg::ConvertUtf8ToLocalText(msg::kTextCodeShiftJis, utf8, out, size);
    std::array<char, kAnthyReadingBytes> back{};
    msg::ConvertLocalTextToUtf8(msg::kTextCodeShiftJis, out, back.data(), back.size());
    // The way back to UTF-8 exposes a character that was replaced, dropped or cut, without asking
    // the converter for an error.
    return std::strcmp(back.data(), utf8) == 0;
}

// Counts only candidates that survive the conversion, so k is not the index in libanthy. If index
// 1 has no Shift-JIS form, k = 2 returns index 2. The scan starts over at each call.
bool AnthyGetCandidate(int32_t k, char* out, size_t size)
{
    AnthyEngineState& state = AnthyEngine();
    anthy_conv_stat stat{};
    anthy_segment_stat segment{};
    if (state.context == nullptr || out == nullptr || size == 0 || k < 1 ||
        anthy_get_stat(state.context, &stat) != 0 || stat.nr_segment < 1 ||
        anthy_get_segment_stat(state.context, 0, &segment) != 0) {
        return false;
    }
    int32_t found = 0;
    std::array<char, kAnthyReadingBytes> utf8{};
    for (int candidate = 0; candidate < segment.nr_candidate; ++candidate) {
        if (anthy_get_segment(state.context, 0, candidate, utf8.data(), static_cast<int>(utf8.size())) < 0) {
            continue;
        }
        if (AnthyCandidateToShiftJis(utf8.data(), out, size) && ++found == k) {
            return true;
        }
    }
    // Rejected candidates were written to out as well, so it is emptied before the failure is
    // returned.
    out[0] = '\0';
    return false;
}

constexpr KanaKanjiEngine kAnthyKanaKanjiEngine{AnthyOpen, AnthyClear, AnthySetReading, AnthyGetCandidate};

const KanaKanjiEngine*& InstalledKanaKanjiEngine()
{
    static const KanaKanjiEngine* engine = &kAnthyKanaKanjiEngine;
    return engine;
}

} // namespace

const KanaKanjiEngine& GetKanaKanjiEngine()
{
    return *InstalledKanaKanjiEngine();
}

void InstallKanaKanjiEngine(const KanaKanjiEngine* engine)
{
    // Only the pointer is kept: an installed engine must live until another one takes its place.
    InstalledKanaKanjiEngine() = engine != nullptr ? engine : &kAnthyKanaKanjiEngine;
}
