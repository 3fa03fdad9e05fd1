#pragma once
// The kana-kanji conversion engine of the kana keyboard, over libanthy: one
// context for the process, UTF-8 inside, Shift-JIS outside. The reading is
// converted as one segment; no segment is ever committed, so the engine
// learns nothing and writes no learning file. Menu task only.

#include <cstddef>
#include <cstdint>

inline constexpr size_t kKanaCandidateBytes = 256; // 255 bytes and the terminator

// The engine's four operations; a test can put another engine in their place.
struct KanaKanjiEngine {
    int32_t (*open)();                                   // 1 when the dictionary is open
    void (*clear)();                                     // forgets the reading
    void (*setReading)(const char* reading, uint8_t length); // Shift-JIS bytes
    // Candidate k (1-based) of the reading in Shift-JIS; false when none.
    bool (*getCandidate)(int32_t k, char* out, size_t size);
};

// The engine in use (libanthy unless another one is installed).
const KanaKanjiEngine& GetKanaKanjiEngine();
// Installs an engine; null restores libanthy.
void InstallKanaKanjiEngine(const KanaKanjiEngine* engine);
