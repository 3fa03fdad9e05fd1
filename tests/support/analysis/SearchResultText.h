#pragma once
// The whole result of one search pass as text (fibre start, fibre end and
// every found event with its kind and positions) and a 64-bit fingerprint of
// it, for tests that hold the results of the event search fixed.

#include "analysis/search/IAutoSearch.h"

#include <array>
#include <cstdint>
#include <string>

namespace analysistest {

inline std::string DescribeSearchMarker(const CAutoSearchEventMarker& e)
{
    return std::to_string(e.GetKind()) + ":" + std::to_string(e.GetLeftLineStart()) + "," +
           std::to_string(e.GetEventStart()) + "," + std::to_string(e.GetPeakIndex()) + "," +
           std::to_string(e.GetEventEnd()) + "," + std::to_string(e.GetRightLineEnd());
}

// "answer start end | event; event; ..." for the pass that answered answer.
inline std::string DescribeSearchResult(const IAutoSearch& search, bool answer)
{
    std::string text = std::string(answer ? "true" : "false") + " " + std::to_string(search.GetFiberStartIndex());
    const CAutoSearchEventMarker* end = search.GetFiberEndMarker();
    text += " " + (end != nullptr ? DescribeSearchMarker(*end) : std::string("none")) + " |";
    std::array<CAutoSearchEventMarker, IAutoSearch::kMaxFoundEvents> found{};
    int32_t count = 0;
    search.CopyFoundEvents(found.data(), count);
    for (int32_t i = 0; i < count && i < IAutoSearch::kMaxFoundEvents; ++i) {
        text += " " + DescribeSearchMarker(found[static_cast<size_t>(i)]) + ";";
    }
    return text;
}

// FNV-1a over the text.
inline uint64_t SearchResultFingerprint(const std::string& text)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
    }
    return hash;
}

} // namespace analysistest
