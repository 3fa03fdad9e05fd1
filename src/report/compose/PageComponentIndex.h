#pragma once
// A page's index from layout keys to the page composite's child indexes, and
// one page slot of the report composer: the document page it uses, its layout
// kind and two such indexes, [0] for passes 0 and 1, [1] for pass 2 (every
// page carries one component set per pass).

#include "report/compose/PdfLayoutKeys.h"

#include <cstdint>

class PageComponentIndex {
public:
    static constexpr int32_t kCapacity = 30;

    // A pair beyond the thirtieth is dropped.
    void Add(int32_t key, int32_t childIndex);
    // The child index of the first pair with the key; -1 when none.
    int32_t Find(int32_t key) const;
    void Clear() { count_ = 0; }
    int32_t GetCount() const { return count_; }
    // False (and nothing written) for a position outside the pairs held.
    bool GetPair(int32_t position, int32_t& key, int32_t& childIndex) const;

private:
    struct Pair {
        int32_t key;
        int32_t childIndex;
    };

    Pair pairs_[kCapacity] = {};
    uint16_t count_ = 0;
};

struct PageSlot {
    static constexpr int32_t kPassTables = 2;

    int32_t pageIndex = -1; // into the document's pages; -1 none yet
    int32_t layoutKind = PdfLayoutKind::kFull;
    PageComponentIndex index[kPassTables];
};
