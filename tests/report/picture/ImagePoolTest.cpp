/*
 * Checks a fixed memory budget that hands out blocks by first fit and joins freed neighbours
 * again. A block costs one unit for its header plus the request rounded up to whole units, and the
 * expected addresses and limits below follow from that. The pool is shared by the whole process,
 * so a test has to give back all it took, and ends by proving that the budget is one free block
 * again.
 */
#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/BmpTransform.h"
#include "report/picture/ImagePool.h"

#include <cstddef>
#include <random>
#include <thread>

using namespace picturetest;

namespace {

// Block sizes and addresses are multiples of this; the worked numbers below take it as 16.
constexpr size_t kUnit = alignof(std::max_align_t);

// True when the whole pool is one free block again: only then does the
// largest possible request fit.
bool PoolIsEmpty()
{
    // One unit is left for the header, which makes this the largest request that can succeed. The
    // block is given back at once, and a failed probe merely frees null, which is allowed.
    void* all = ImagePoolAlloc(nullptr, kImagePoolBytes - kUnit);
    ImagePoolFree(nullptr, all);
    return all != nullptr;
}

TEST(ImagePoolTest, RefusesNothingAndMoreThanTheBudget)
{
    EXPECT_EQ(nullptr, ImagePoolAlloc(nullptr, 0));
    EXPECT_EQ(nullptr, ImagePoolAlloc(nullptr, kImagePoolBytes));
    // A single byte above the largest request is rounded up to another whole unit, which no longer
    // fits beside the header.
    EXPECT_EQ(nullptr, ImagePoolAlloc(nullptr, kImagePoolBytes - kUnit + 1));
    EXPECT_TRUE(PoolIsEmpty());
    ImagePoolFree(nullptr, nullptr);
}

// The first byte uses two units. The second request adds its own header to the budget less three
// units, which comes to the budget less two, so together they fill the pool and not even one more
// byte fits.
TEST(ImagePoolTest, OneByteCostsAHeaderAndOneUnit)
{
    void* one = ImagePoolAlloc(nullptr, 1);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(one) % kUnit);
    void* rest = ImagePoolAlloc(nullptr, kImagePoolBytes - 3 * kUnit);
    EXPECT_NE(nullptr, rest);
    EXPECT_EQ(nullptr, ImagePoolAlloc(nullptr, 1));
    ImagePoolFree(nullptr, rest);
    ImagePoolFree(nullptr, one);
    EXPECT_TRUE(PoolIsEmpty());
}

TEST(ImagePoolTest, FreedNeighboursBecomeOneBlock)
{
    auto* a = static_cast<std::byte*>(ImagePoolAlloc(nullptr, 1000));
    auto* b = static_cast<std::byte*>(ImagePoolAlloc(nullptr, 1000));
    void* c = ImagePoolAlloc(nullptr, 1000);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    // 1000 bytes round up to 1008, and the 16-byte header makes 1024 from one block to the next.
    EXPECT_EQ(a + 1024, b);
    ImagePoolFree(nullptr, a);
    ImagePoolFree(nullptr, b);
    // First fit lands at a only when a and b merged: each alone is too small.
    void* both = ImagePoolAlloc(nullptr, 2048 - kUnit);
    EXPECT_EQ(static_cast<void*>(a), both);
    ImagePoolFree(nullptr, both);

    // Freed in the other order, and merged with the rest behind c too.
    a = static_cast<std::byte*>(ImagePoolAlloc(nullptr, 1000));
    b = static_cast<std::byte*>(ImagePoolAlloc(nullptr, 1000));
    // Freeing from the highest block down makes each one join the free space that begins right
    // behind it.
    ImagePoolFree(nullptr, c);
    ImagePoolFree(nullptr, b);
    ImagePoolFree(nullptr, a);
    EXPECT_TRUE(PoolIsEmpty());
}

// The held blocks on both sides keep the gap from merging with other free space. A request of 2000
// takes 2016 bytes with its header, so the next block starts exactly that far into the gap.
TEST(ImagePoolTest, FirstFitTakesTheLowestBlockThatFits)
{
    void* a = ImagePoolAlloc(nullptr, 100);
    void* gap = ImagePoolAlloc(nullptr, 5000);
    void* b = ImagePoolAlloc(nullptr, 100);
    ImagePoolFree(nullptr, gap);
    void* small = ImagePoolAlloc(nullptr, 2000);
    EXPECT_EQ(gap, small); // the front of the gap
    void* next = ImagePoolAlloc(nullptr, 1000);
    EXPECT_EQ(static_cast<std::byte*>(gap) + 2016, next); // the rest of the gap
    for (void* p : {a, b, small, next}) {
        ImagePoolFree(nullptr, p);
    }
    EXPECT_TRUE(PoolIsEmpty());
}

// Context and pixels both come from the pool here. The screen needs 480,000 bytes at 8 bits and
// 1,440,000 after the conversion to 24.
TEST(ImagePoolTest, ServesAScreenAndItsConversion)
{
    ImagePtr image = NewImage(ImagePoolAlloc, ImagePoolFree);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(image.get()) % alignof(BmpImage));
    const Picture screen = MakeGradient(800, 600, 8);
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &screen.desc));
    ASSERT_EQ(0, ConvertBmpImageDepth(image.get(), 24));
    // The image has to be destroyed before the check, as its context and pixels still occupy the
    // pool.
    image.reset();
    EXPECT_TRUE(PoolIsEmpty());
}

// Four threads allocate and free at random, each checking that no one else
// wrote into its blocks; afterwards the budget is whole again.
TEST(ImagePoolTest, BudgetIsExactAfterRandomUseFromFourThreads)
{
    auto worker = [](unsigned seed, bool* clean) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<size_t> size(1, 40000);
        std::vector<std::pair<uint8_t*, size_t>> held;
        for (int pair = 0; pair < 2500; ++pair) {
            const size_t bytes = size(random);
            auto* block = static_cast<uint8_t*>(ImagePoolAlloc(nullptr, bytes));
            // A null result is no error here: the other threads may have used up the budget for
            // the moment, and the block below then frees one of its own to make room.
            if (block != nullptr) {
                // The seeds are 11 to 14, so they fit in a byte and differ between threads. A
                // foreign write into the block therefore shows up when it is checked.
                std::memset(block, static_cast<int>(seed), bytes);
                held.emplace_back(block, bytes);
            }
            if (held.size() > 6 || (block == nullptr && !held.empty())) {
                const size_t at = random() % held.size();
                // The pair is copied out, so that it stays usable until its entry is erased.
                auto [victim, length] = held[at];
                for (size_t i = 0; i < length; ++i) {
                    *clean = *clean && victim[i] == static_cast<uint8_t>(seed);
                }
                ImagePoolFree(nullptr, victim);
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        // Blocks still held at the end must be returned as well, or the final check would not find
        // the pool whole.
        for (auto [block, length] : held) {
            ImagePoolFree(nullptr, block);
        }
    };
    // Each thread writes only its own flag, and the flags are read after the joins, so they need
    // no lock.
    bool clean[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < 4; ++i) {
        threads.emplace_back(worker, 11 + i, &clean[i]);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (bool c : clean) {
        EXPECT_TRUE(c);
    }
    EXPECT_TRUE(PoolIsEmpty());
}

} // namespace
