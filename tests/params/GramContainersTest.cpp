/*
 * Checks which kind of gram each container type puts into its area slots, how a request reaches a
 * slot and which containers hold the trace-data lock. A factory is registered for every pair of
 * area and kind, and the gram it makes remembers that pair, so a filled slot can be compared with
 * the expected tables. The registry is shared by all containers: SetUp fills it before a test
 * builds one, and TearDown empties it.
 */
#include "support/params/FakeGrams.h"

#include "params/GramContainers.h"
#include "trace/model/TraceDataLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lumidoc::test {
namespace {

// A gram that remembers the area and kind it was registered for.
class TaggedGram : public CAreaGram {
public:
    TaggedGram(CGram* owner, int32_t area, GramKind kind)
        : CAreaGram(owner), area(area), kind(kind)
    {
    }
    void SetDefaults() override {}
    // The result names the gram that handled the request and cannot be mistaken for the 0 that an
    // empty slot gives.
    int32_t Dispatch(GramFunctionRequest*) override { return 100 + area; }

    const int32_t area;
    const GramKind kind;
};

// A factory receives only the owner, so area and kind have to be part of its type. Both are packed
// into one index, area * kGramKindCount + kind: index kGramKindCount + 2 stands for area 1 and
// kind 2.
template <size_t I>
std::unique_ptr<CAbstractFunctionGram> MakeTagged(CGram* owner)
{
    return std::make_unique<TaggedGram>(owner, static_cast<int32_t>(I / kGramKindCount),
                                        static_cast<GramKind>(I % kGramKindCount));
}

// Expands to one MakeTagged instance per index, in index order, so that element i makes the gram
// for pair i.
template <size_t... I>
constexpr auto TaggedFactories(std::index_sequence<I...>)
{
    return std::array<GramFactory, sizeof...(I)>{&MakeTagged<I>...};
}

void RegisterEveryKind()
{
    constexpr auto factories =
        TaggedFactories(std::make_index_sequence<kGramAreaCount * kGramKindCount>{});
    // Splits the index exactly as MakeTagged does. If the two differed, grams would be registered
    // under another area or kind than the one they remember.
    for (size_t i = 0; i < factories.size(); ++i) {
        RegisterGramKind(static_cast<int32_t>(i / kGramKindCount),
                         static_cast<GramKind>(i % kGramKindCount), factories[i]);
    }
}

using K = GramKind;

// Areas grouped by the kind of gram a container puts in them.
struct KindAreas {
    GramKind kind;
    std::vector<int32_t> areas;
};

// One container type with its expected content. An area in none of its lists must have an empty
// slot.
struct ContainerCase {
    const char* name;
    std::function<std::unique_ptr<CGram>()> make;
    std::vector<KindAreas> slots;
};

// Puts off the building until the function is called, so the container sees the registry as the
// test has set it up by then.
template <typename Container>
std::function<std::unique_ptr<CGram>()> Maker()
{
    return [] { return std::make_unique<Container>(); };
}

// Areas left out count as much as those listed: for Display, areas 0, 6 and 15 appear in neither
// list and must therefore be empty.
std::vector<ContainerCase> Containers()
{
    return {
        {"Sync", Maker<CGramOfSync>(),
         {{K::Sync, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 16, 17, 19, 21}},
          {K::Valid, {8, 12, 14, 18, 20, 22, 23, 24}}}},
        {"Rom", Maker<CGramOfRom>(),
         {{K::Rom, {1, 2, 4, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24}}}},
        {"Seq", Maker<CGramOfSeq>(),
         {{K::Seq, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 19, 20, 21, 22, 24}},
          {K::Valid, {16}}}},
        {"File", Maker<CGramOfFile>(),
         {{K::File, {1, 3, 5, 6, 14, 16, 17, 24}},
          {K::Valid, {7, 9, 10, 11, 13, 18, 19, 20, 22}}}},
        {"Acq", Maker<CGramOfAcq>(),
         {{K::Acq, {7, 9, 11, 17, 19, 21, 22}}, {K::Valid, {1, 3, 5, 10, 13, 16, 20, 23}}}},
        {"Analysis", Maker<CGramOfAnalysis>(),
         {{K::Analysis, {1, 3, 7, 9, 10, 13, 16, 17, 18}}, {K::Valid, {5, 11, 19, 22}}}},
        {"Display", Maker<CGramOfDisplay>(),
         {{K::Display, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
          {K::Valid, {12}}}},
        {"Menu", Maker<CGramOfMenu>(),
         {{K::Menu, {7, 8, 9, 13, 16, 17, 24}},
          {K::Valid, {1, 2, 3, 4, 5, 6, 10, 11, 12, 18, 19, 21}}}},
        {"Print", Maker<CGramOfPrint>(),
         {{K::Print, {2}}, {K::Valid, {1, 3, 9, 10, 13, 16, 17}}}},
        {"FilePrint", Maker<CGramOfFilePrint>(), {{K::FilePrint, {2, 7}}}},
        {"FiberScope", Maker<CGramOfFiberScope>(), {{K::FiberScope, {14, 17}}}},
        {"PowerMeterManager", Maker<CGramOfPowerMeterManager>(),
         {{K::PowerMeterManager, {12, 17, 20, 22}}, {K::Valid, {3, 5, 19}}}},
        {"OpticalPowerMeterAcq", Maker<CGramOfOpticalPowerMeterAcq>(),
         {{K::OpticalPowerMeterAcq, {7, 12, 17, 20}}, {K::PowerMeterAcq, {19}},
          {K::Valid, {5, 22}}}},
        {"Upnp", Maker<CGramOfUpnp>(), {{K::Upnp, {4}}}},
    };
}

// The kinds each area has besides Valid; a container may only ask for these.
const std::vector<KindAreas>& KindsThatExist()
{
    // This is an upper limit and not a copy of the container table. Sync exists for area 12, for
    // example, although the Sync container puts a Valid gram there.
    static const std::vector<KindAreas> kinds = {
        {K::Sync, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 16, 17, 19, 21}},
        {K::Seq, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 19, 20, 21, 22, 24}},
        {K::Rom, {1, 2, 4, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {K::Acq, {7, 9, 11, 17, 19, 21, 22}},
        {K::Analysis, {1, 3, 7, 9, 10, 13, 16, 17, 18}},
        {K::Display, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {K::Menu, {7, 8, 9, 13, 16, 17, 24}},
        {K::File, {1, 3, 5, 6, 14, 16, 17, 24}},
        {K::Print, {2}},
        {K::FilePrint, {2, 7}},
        {K::FiberScope, {14, 17}},
        {K::PowerMeterManager, {12, 17, 20, 22}},
        {K::OpticalPowerMeterAcq, {7, 8, 12, 17, 20}},
        {K::PowerMeterAcq, {19}},
        {K::Upnp, {4}},
    };
    return kinds;
}

bool KindExists(int32_t area, GramKind kind)
{
    // Valid is not in the table because it is accepted for every area.
    if (kind == K::Valid) {
        return true;
    }
    for (const KindAreas& k : KindsThatExist()) {
        if (k.kind == kind) {
            // Each kind has a single entry in the table, so the first match settles the answer.
            return std::find(k.areas.begin(), k.areas.end(), area) != k.areas.end();
        }
    }
    return false;
}

class GramContainersTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEveryKind(); }
    void TearDown() override { ClearGramKinds(); }
};

TEST_F(GramContainersTest, EachContainerFillsItsSlotsWithItsKinds)
{
    for (const ContainerCase& c : Containers()) {
        SCOPED_TRACE(c.name);
        std::array<int, kGramAreaCount> expectedKind;
        // -1 marks an area where no gram is expected. It lies outside the kinds, which count from
        // 0, and also reveals an area that was listed twice.
        expectedKind.fill(-1);
        for (const KindAreas& k : c.slots) {
            for (int32_t area : k.areas) {
                ASSERT_EQ(expectedKind[area], -1) << "area " << area << " listed twice";
                ASSERT_TRUE(KindExists(area, k.kind)) << "area " << area;
                expectedKind[area] = static_cast<int>(k.kind);
            }
        }
        const std::unique_ptr<CGram> container = c.make();
        for (int32_t area = 0; area < kGramAreaCount; ++area) {
            // The cast holds because every registered factory makes a TaggedGram. An empty slot
            // stays null through it and is tested before use.
            const auto* gram = static_cast<const TaggedGram*>(container->GetAreaGram(area));
            if (expectedKind[area] < 0) {
                EXPECT_EQ(gram, nullptr) << "area " << area;
                continue;
            }
            ASSERT_NE(gram, nullptr) << "area " << area;
            EXPECT_EQ(gram->area, area);
            EXPECT_EQ(static_cast<int>(gram->kind), expectedKind[area]) << "area " << area;
            // The gram must belong to the container under test, which shows that the factory was
            // given that container as owner.
            EXPECT_EQ(gram->GetOwner(), container.get());
        }
    }
}

TEST_F(GramContainersTest, DisplayContainerHasNoSelfTest)
{
    CGramOfDisplay display;
    GramFunctionRequest request{};
    request.area = kAreaSelfTest;
    // With no gram in the slot, the container answers 0 itself. The second request shows that
    // dispatch does work for an area that is filled.
    EXPECT_EQ(display.Dispatch(&request), 0);
    request.area = kAreaDisplay;
    EXPECT_EQ(display.Dispatch(&request), 100 + kAreaDisplay);
}

// The trace-data lock comes before every container guard: a guarded
// container takes it first even unbound (the fibre-scope container's handlers
// clear a plane, which takes the trace-data lock, while the display task's
// dispatch reaches that container under it). An unbound container without a
// guard takes nothing.
TEST_F(GramContainersTest, GuardedContainersHoldTheTraceDataLockBeforeTheirGuard)
{
    const std::set<std::string> guarded = {"Sync", "Analysis", "FiberScope"};
    for (const ContainerCase& c : Containers()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CGram> container = c.make();
        bool traceDataFree = false;
        {
            // The guard lives to the end of this block, and the thread is joined inside it, so the
            // attempt happens while the guard is held.
            const auto held = container->LockGuard();
            // The attempt needs a second thread: a recursive lock would let its holder in again,
            // and trying a plain mutex from the thread that owns it is undefined.
            std::thread([&traceDataFree] {
                traceDataFree = GetTraceDataLock().try_lock();
                if (traceDataFree) {
                    // The thread that took the lock has to give it back, or the next container's
                    // guard could block.
                    GetTraceDataLock().unlock();
                }
            }).join();
        }
        // The lock must be free exactly for the containers not named in guarded, so a missing lock
        // and an unneeded one both fail.
        EXPECT_EQ(traceDataFree, guarded.count(c.name) == 0);
    }
}

TEST_F(GramContainersTest, NothingRegisteredLeavesEveryContainerEmpty)
{
    // Undoes the registration made by SetUp before the first container is built. Without factories
    // a container must still be constructed and simply keep its slots null.
    ClearGramKinds();
    for (const ContainerCase& c : Containers()) {
        const std::unique_ptr<CGram> container = c.make();
        for (int32_t area = 0; area < kGramAreaCount; ++area) {
            EXPECT_EQ(container->GetAreaGram(area), nullptr) << c.name << " area " << area;
        }
    }
}

} // namespace
} // namespace lumidoc::test
