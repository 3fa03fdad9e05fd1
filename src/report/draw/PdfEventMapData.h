#pragma once
// What a report's event map is drawn from: per entry (entry 0 is the map's
// origin) its distance, picture kind, judgement and texts, and the part of
// the map that one drawing shows.

#include <cstdint>

struct PdfEventMapData {
    static constexpr int32_t kMaxEntries = 102;
    static constexpr int32_t kTextSize = 15;
    static constexpr int32_t kLabelSize = 4;

    int32_t distances[kMaxEntries] = {};            // centimetres from the origin, ascending
    int32_t iconKinds[kMaxEntries] = {};            // picture 0 to 7
    int32_t judgements[kMaxEntries] = {};           // 0 passed, 1 failed, 2 not judged
    char distanceTexts[kMaxEntries][kTextSize] = {}; // under each picture, blanks removed when drawn
    char sectionTexts[kMaxEntries][kTextSize] = {};  // before each picture, blanks removed when drawn
    char labels[kMaxEntries][kLabelSize] = {};       // on each picture
    int32_t count = 0;                              // entries in the arrays
    int32_t fibreLength = 0;                        // length of the scale in centimetres; -1 unknown
    int32_t firstIndex = 0;                         // first entry of this part; 0: the part with the overview
    int32_t drawCount = 0;                          // entries this part draws
    uint8_t compact = 0;                            // 5 pictures per row instead of 10
};
