#pragma once
// The part that every area's base gram shares: the owning container, given at
// construction and never changed, and for most areas the area's data block.
// A base gram derives from CAreaGram (areas without a block) or from
// CAreaBlockGram<area, block record> and adds its dispatcher and its typed
// get, set and run operations.

#include "params/AbstractFunctionGram.h"
#include "params/GramAreaId.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

class CGram;

class CAreaGram : public CAbstractFunctionGram {
public:
    explicit CAreaGram(CGram* owner) : owner_(owner) {}

    void CopyDataFrom(const void*) override {}
    void* GetDataBlock() override { return nullptr; }
    int32_t GetDataSize() override { return 0; }

    CGram* GetOwner() const { return owner_; }

private:
    CGram* const owner_;
};

// Block is the area's record of fixed byte layout; the backup stores it raw
// and containers copy it whole.
template <GramAreaId Area, typename Block>
class CAreaBlockGram : public CAreaGram {
    static_assert(std::is_trivially_copyable_v<Block>, "an area block is a raw record");
    static_assert(sizeof(Block) == static_cast<size_t>(kGramAreaTable[Area].blockSize),
                  "an area block keeps the area's size");

public:
    explicit CAreaBlockGram(CGram* owner) : CAreaGram(owner) {}

    void CopyDataFrom(const void* source) override
    {
        if (source != nullptr) {
            std::memmove(&block_, source, sizeof block_);
        }
    }
    void* GetDataBlock() override { return &block_; }
    int32_t GetDataSize() override { return static_cast<int32_t>(sizeof block_); }

protected:
    Block& Data() { return block_; }
    const Block& Data() const { return block_; }

private:
    Block block_{};
};
