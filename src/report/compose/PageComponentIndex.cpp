#include "report/compose/PageComponentIndex.h"

void PageComponentIndex::Add(int32_t key, int32_t childIndex)
{
    if (count_ >= kCapacity) {
        return;
    }
    pairs_[count_] = Pair{key, childIndex};
    ++count_;
}

int32_t PageComponentIndex::Find(int32_t key) const
{
    for (int32_t i = 0; i < count_; ++i) {
        if (pairs_[i].key == key) {
            return pairs_[i].childIndex;
        }
    }
    return -1;
}

bool PageComponentIndex::GetPair(int32_t position, int32_t& key, int32_t& childIndex) const
{
    if (position < 0 || position >= count_) {
        return false;
    }
    key = pairs_[position].key;
    childIndex = pairs_[position].childIndex;
    return true;
}
