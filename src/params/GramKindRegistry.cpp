/*
 * Keeps one factory pointer per area and gram kind in a static table, which registration calls
 * fill and lookups read. Each slot is its own atomic, so a single store or load needs no lock.
 */
#include "params/GramKindRegistry.h"

#include "params/GramAreaId.h"

#include <atomic>

namespace {

// Static storage starts the slots at null, which FindGramKind returns as "no factory".
std::atomic<GramFactory> factories[kGramAreaCount][kGramKindCount];

bool IsKnown(int32_t area, GramKind kind)
{
    // The kind's underlying type is unsigned, so only its upper bound needs a test.
    return IsGramAreaSlot(area) && static_cast<int32_t>(kind) < kGramKindCount;
}

} // namespace

bool RegisterGramKind(int32_t area, GramKind kind, GramFactory factory)
{
    if (!IsKnown(area, kind)) {
        return false;
    }
    factories[area][static_cast<int32_t>(kind)].store(factory);
    return true;
}

GramFactory FindGramKind(int32_t area, GramKind kind)
{
    if (!IsKnown(area, kind)) {
        return nullptr;
    }
    return factories[area][static_cast<int32_t>(kind)].load();
}

bool RegisterGramForEveryKind(int32_t area, GramFactory factory)
{
    for (int32_t kind = 0; kind < kGramKindCount; ++kind) {
        if (!RegisterGramKind(area, static_cast<GramKind>(kind), factory)) {
            return false;
        }
    }
    return true;
}

bool RegisterGramForKinds(int32_t area, std::initializer_list<GramKind> kinds, GramFactory factory)
{
    for (GramKind kind : kinds) {
        // A failure stops the loop but leaves the kinds already stored in place.
        if (!RegisterGramKind(area, kind, factory)) {
            return false;
        }
    }
    return true;
}
