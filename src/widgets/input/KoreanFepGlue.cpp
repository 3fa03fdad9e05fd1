/*
 * Holds the single composition automaton in a function-local static and forwards free-function
 * calls to it. FepStart must run first: until it has obtained an automaton, each key is refused
 * and the queries give 0. Jamo typed by one caller stay in the shared automaton until a reset.
 */
#include "widgets/input/KoreanFepGlue.h"

#include "widgets/input/KoreanFEP.h"

#include <memory>

namespace {

std::unique_ptr<IKoreanFEP>& KoreanFepEngine()
{
    static std::unique_ptr<IKoreanFEP> engine;
    return engine;
}

} // namespace

void FepStart()
{
    auto& engine = KoreanFepEngine();
    // CreateKoreanFEP gives null while its context is taken; the pointer then stays null and the
    // next call tries again.
    if (engine == nullptr) {
        engine = CreateKoreanFEP();
    }
    if (engine != nullptr) {
        engine->Reset();
    }
}

int32_t FepInputKey(uint32_t code)
{
    auto& engine = KoreanFepEngine();
    return engine != nullptr ? engine->InputKey(code) : 0;
}

void FepDeleteJamo()
{
    FepInputKey(kHangulDeleteKey);
}

void FepReset()
{
    if (auto& engine = KoreanFepEngine(); engine != nullptr) {
        engine->Reset();
    }
}

int32_t FepIsComposing()
{
    auto& engine = KoreanFepEngine();
    return engine != nullptr && engine->IsComposing() == 1 ? 1 : 0;
}

int32_t FepHasCommitted()
{
    auto& engine = KoreanFepEngine();
    return engine != nullptr ? engine->HasCommittedSyllable() : 0;
}

uint32_t FepCommittedSyllable()
{
    auto& engine = KoreanFepEngine();
    return engine != nullptr ? engine->GetCommittedSyllable() : 0;
}

uint32_t FepComposingSyllable()
{
    auto& engine = KoreanFepEngine();
    return engine != nullptr ? engine->GetComposingSyllable() : 0;
}
