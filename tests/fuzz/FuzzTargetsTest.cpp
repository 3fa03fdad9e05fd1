// Every fuzz target through the entry point its libFuzzer program uses: its
// seeds, then a short mutation run from a fixed seed (the same inputs on
// every run), so that the entry points stay built and the readers keep
// refusing broken files without a crash or, in the sanitizer builds, a
// report. The seeds also become the fuzz build's starting corpus.

#include "FuzzSeeds.h"
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace lumidoc::fuzz {

// Test names and messages show the target's name.
void PrintTo(const FuzzTarget& target, std::ostream* out)
{
    *out << target.name;
}

namespace test {
namespace {

// Inputs a run tries at most, and the time it takes at most.
constexpr int32_t kFuzzRunInputs = 600;
constexpr auto kFuzzRunTime = std::chrono::seconds(3);

// Values that break counts, sizes and offsets.
constexpr std::array<uint32_t, 8> kFuzzEdgeWords = {0,          1,          0x7F,       0x80,
                                                    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF};

// One to four changes: a bit flipped, a byte or a little-endian word
// overwritten with an edge value, bytes inserted or cut out, the tail cut
// off, or a piece copied to another place.
FuzzBytes MutateFuzzInput(FuzzBytes bytes, std::mt19937& random)
{
    const auto pick = [&random](size_t count) {
        return count == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    const size_t changes = 1 + pick(4);
    for (size_t change = 0; change < changes; ++change) {
        const size_t at = pick(bytes.size() + 1);
        switch (pick(7)) {
        case 0:
            if (at < bytes.size()) {
                bytes[at] ^= static_cast<uint8_t>(1u << pick(8));
            }
            break;
        case 1:
            if (at < bytes.size()) {
                bytes[at] = static_cast<uint8_t>(kFuzzEdgeWords[pick(kFuzzEdgeWords.size())]);
            }
            break;
        case 2: {
            const uint32_t word = kFuzzEdgeWords[pick(kFuzzEdgeWords.size())];
            for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
                bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
            }
            break;
        }
        case 3:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), 1 + pick(16),
                         static_cast<uint8_t>(pick(256)));
            break;
        case 4: {
            const size_t count = std::min(bytes.size() - std::min(at, bytes.size()), 1 + pick(64));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
            break;
        }
        case 5:
            bytes.resize(at);
            break;
        default: {
            const size_t from = pick(bytes.size() + 1);
            const size_t count = std::min(bytes.size() - from, 1 + pick(32));
            const FuzzBytes piece(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
            break;
        }
        }
    }
    return bytes;
}

class FuzzTargetTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzTargetTest, SeedsAndAFixedSeedMutationRun)
{
    const FuzzTarget& target = GetParam();
    const std::vector<FuzzBytes> seeds = MakeFuzzSeeds(target.name);
    ASSERT_FALSE(seeds.empty());
    // The seeds are files the reader takes.
    for (const FuzzBytes& seed : seeds) {
        EXPECT_EQ(target.entry(seed.data(), seed.size()), 0) << target.name;
    }
    target.entry(nullptr, 0);
    std::mt19937 random(20240611);
    const auto end = std::chrono::steady_clock::now() + kFuzzRunTime;
    for (int32_t input = 0; input < kFuzzRunInputs && std::chrono::steady_clock::now() < end; ++input) {
        const FuzzBytes mutated = MutateFuzzInput(seeds[static_cast<size_t>(input) % seeds.size()], random);
        target.entry(mutated.data(), mutated.size());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, FuzzTargetTest, ::testing::ValuesIn(GetFuzzTargets().begin(),
                                                                          GetFuzzTargets().end()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

// The seeds as the fuzz build's corpus: one folder per target below
// $LUMIDOC_FUZZ_CORPUS (`make fuzz` sets it), else below a scratch folder.
TEST(FuzzSeedsTest, EveryTargetHasSeedsForTheCorpus)
{
    const char* given = std::getenv("LUMIDOC_FUZZ_CORPUS");
    const std::filesystem::path corpus =
        given != nullptr ? std::filesystem::path(given)
                         : std::filesystem::temp_directory_path() / ("lumidoc-fuzz-seeds-" + std::to_string(::getpid()));
    for (const FuzzTarget& target : GetFuzzTargets()) {
        const std::vector<FuzzBytes> seeds = MakeFuzzSeeds(target.name);
        EXPECT_FALSE(seeds.empty()) << target.name;
        const std::filesystem::path folder = corpus / target.name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (size_t index = 0; index < seeds.size(); ++index) {
            std::ofstream((folder / ("seed-" + std::to_string(index))).string(), std::ios::binary)
                .write(reinterpret_cast<const char*>(seeds[index].data()),
                       static_cast<std::streamsize>(seeds[index].size()));
        }
        EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                    std::filesystem::directory_iterator())),
                  seeds.size())
            << target.name;
    }
    if (given == nullptr) {
        std::filesystem::remove_all(corpus);
    }
}

} // namespace
} // namespace test
} // namespace lumidoc::fuzz
