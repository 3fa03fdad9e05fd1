/*
 * Turns single Hangul letter keys, given as compatibility jamo codes, into syllables. InputKey
 * passes a key to HangulComposeKey, which moves the HangulContext through six steps, told apart by
 * consonantState and vowelState, from empty to a compound final. An accepted letter either extends
 * the current syllable or commits it and starts the next; a refused key returns 0 and leaves the
 * syllable as it was. The caller has to read the committed syllable before the next key, since
 * each key clears it. The one pooled context is claimed by CreateKoreanFEP and released by the
 * destructor.
 */
#include "widgets/input/KoreanFEP.h"

#include "widgets/input/HangulKsx1001.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// Sorted by code because FindHangulJamo does a binary search. The position is also the initial's
// number in the syllable formula, so 0x3147 is number 11 and no entry may be added or moved.
constexpr std::array<uint32_t, 19> kHangulInitials = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                                      0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                                      0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
// The 21 vowels are contiguous, so a vowel's number is its code minus this one: 0x3163 - 0x314F =
// 20.
constexpr uint32_t kHangulVowelFirst = 0x314F;
constexpr uint32_t kHangulVowelLast = 0x3163;
// Index 0 of the finals is "no final".
constexpr std::array<uint32_t, 27> kHangulFinals = {0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137,
                                                    0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E, 0x313F,
                                                    0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146, 0x3147,
                                                    0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

// Order counts: first is the letter already in the syllable, second the new key. 0x3157 followed
// by 0x314F gives 0x3158, while the reverse has no row.
struct HangulCompoundRow {
    uint32_t first;
    uint32_t second;
    uint32_t compound;
};
constexpr std::array<HangulCompoundRow, 7> kHangulCompoundVowels = {{{0x3157, 0x314F, 0x3158},
                                                                     {0x3157, 0x3150, 0x3159},
                                                                     {0x3157, 0x3163, 0x315A},
                                                                     {0x315C, 0x3153, 0x315D},
                                                                     {0x315C, 0x3154, 0x315E},
                                                                     {0x315C, 0x3163, 0x315F},
                                                                     {0x3161, 0x3163, 0x3162}}};
constexpr std::array<HangulCompoundRow, 11> kHangulCompoundFinals = {{{0x3131, 0x3145, 0x3133},
                                                                      {0x3134, 0x3148, 0x3135},
                                                                      {0x3134, 0x314E, 0x3136},
                                                                      {0x3139, 0x3131, 0x313A},
                                                                      {0x3139, 0x3141, 0x313B},
                                                                      {0x3139, 0x3142, 0x313C},
                                                                      {0x3139, 0x3145, 0x313D},
                                                                      {0x3139, 0x314C, 0x313E},
                                                                      {0x3139, 0x314D, 0x313F},
                                                                      {0x3139, 0x314E, 0x3140},
                                                                      {0x3142, 0x3145, 0x3144}}};

template <size_t N>
int32_t FindHangulJamo(const std::array<uint32_t, N>& table, uint32_t jamo)
{
    const auto found = std::lower_bound(table.begin(), table.end(), jamo);
    return found != table.end() && *found == jamo ? static_cast<int32_t>(found - table.begin()) : -1;
}

bool IsHangulInitial(uint32_t key)
{
    return FindHangulJamo(kHangulInitials, key) >= 0;
}

bool IsHangulVowel(uint32_t key)
{
    return key >= kHangulVowelFirst && key <= kHangulVowelLast;
}

bool IsHangulFinal(uint32_t key)
{
    return FindHangulJamo(kHangulFinals, key) >= 0;
}

template <size_t N>
uint32_t FindHangulCompound(const std::array<HangulCompoundRow, N>& rows, uint32_t first, uint32_t second)
{
    for (const auto& row : rows) {
        if (row.first == first && row.second == second) {
            return row.compound;
        }
    }
    return 0;
}

// Covers two failures at once: ComposeSyllable gives 0 for letters that cannot combine, and 0 lies
// outside the syllable range.
bool IsValidHangulSyllable(uint32_t initial, uint32_t medial, uint32_t final)
{
    return IsKsX1001Syllable(ComposeSyllable(initial, medial, final));
}

// Commits the current syllable with the given final and starts a new one.
void CommitAndStartHangulSyllable(HangulContext& context, uint32_t final, uint32_t newInitial, uint32_t newVowel)
{
    // Has to come before the assignments below, which overwrite the letters it is composed from.
    // The new letters come in by value, so callers can pass context.final although it is cleared
    // here.
    context.committed = ComposeSyllable(context.initial, context.medial, final);
    context.initial = newInitial;
    context.medial = newVowel;
    context.firstVowel = newVowel;
    context.secondVowel = 0;
    context.final = 0;
    context.firstFinal = 0;
    context.secondFinal = 0;
    context.consonantState = 1;
    // A new syllable that has its vowel continues at step 3, one with only a consonant at step 2.
    context.vowelState = newVowel != 0 ? 1 : 0;
}

// A final consonant after the vowel (steps 3 and 4).
int32_t TakeHangulFinal(HangulContext& context, uint32_t key)
{
    if (!IsHangulFinal(key) || !IsValidHangulSyllable(context.initial, context.medial, key)) {
        return 0;
    }
    context.final = key;
    context.firstFinal = key;
    context.consonantState = 2;
    return 1;
}

// A consonant that closes the current syllable and starts the next one.
int32_t CommitBeforeHangulConsonant(HangulContext& context, uint32_t key)
{
    if (!IsHangulInitial(key) || !IsValidHangulSyllable(context.initial, context.medial, context.final)) {
        return 0;
    }
    CommitAndStartHangulSyllable(context, context.final, key, 0);
    return 1;
}

int32_t ComposeWithoutFinal(HangulContext& context, uint32_t key, bool isDelete)
{
    if (context.consonantState == 0) { // step 1
        if (isDelete || !IsHangulInitial(key)) {
            return 0;
        }
        context.initial = key;
        context.consonantState = 1;
        return 1;
    }
    if (context.vowelState == 0) { // step 2
        if (isDelete) {
            context.initial = 0;
            context.consonantState = 0;
            return 1;
        }
        if (!IsHangulVowel(key) || !IsValidHangulSyllable(context.initial, key, 0)) {
            return 0;
        }
        context.medial = key;
        context.firstVowel = key;
        context.vowelState = 1;
        return 1;
    }
    if (context.vowelState == 1) { // step 3
        if (isDelete) {
            context.medial = 0;
            context.firstVowel = 0;
            context.vowelState = 0;
            return 1;
        }
        if (TakeHangulFinal(context, key) != 0) {
            return 1;
        }
        const uint32_t compound = FindHangulCompound(kHangulCompoundVowels, context.firstVowel, key);
        if (compound == 0 || !IsValidHangulSyllable(context.initial, compound, 0)) {
            return 0;
        }
        context.medial = compound;
        context.secondVowel = key;
        context.vowelState = 2;
        return 1;
    }
    // Delete takes back only the second vowel: 0x3158 built from 0x3157 and 0x314F returns to
    // 0x3157, and the state to step 3.
    if (isDelete) { // step 4
        context.medial = context.firstVowel;
        context.secondVowel = 0;
        context.vowelState = 1;
        return 1;
    }
    return TakeHangulFinal(context, key);
}

int32_t ComposeWithFinal(HangulContext& context, uint32_t key, bool isDelete)
{
    if (context.consonantState == 2) { // step 5
        if (isDelete) {
            context.final = 0;
            context.firstFinal = 0;
            // vowelState is left alone while a final is added or removed, so deleting the final
            // returns to step 3 or 4, whichever the vowel had reached.
            context.consonantState = 1;
            return 1;
        }
        // A vowel takes the final away as its own initial. 0x3131, 0x314F, 0x3134 is 0xAC04; with
        // 0x314F next, 0xAC00 is committed and 0x3134 with 0x314F, 0xB098, goes on. The test below
        // is therefore made without the final.
        if (IsHangulVowel(key)) {
            if (!IsValidHangulSyllable(context.initial, context.medial, 0)) {
                return 0;
            }
            CommitAndStartHangulSyllable(context, 0, context.final, key);
            return 1;
        }
        const uint32_t compound = FindHangulCompound(kHangulCompoundFinals, context.firstFinal, key);
        if (compound != 0) {
            if (!IsValidHangulSyllable(context.initial, context.medial, compound)) {
                return 0;
            }
            context.final = compound;
            context.secondFinal = key;
            context.consonantState = 3;
            return 1;
        }
        return CommitBeforeHangulConsonant(context, key);
    }
    if (isDelete) { // step 6
        context.final = context.firstFinal;
        context.secondFinal = 0;
        context.consonantState = 2;
        return 1;
    }
    // A vowel splits the compound final. 0x3131, 0x314F, 0x3144 is 0xAC12; with 0x3163 next,
    // 0xAC11 is committed with firstFinal 0x3142, while secondFinal 0x3145 starts 0xC2DC.
    if (IsHangulVowel(key)) {
        if (!IsValidHangulSyllable(context.initial, context.medial, context.firstFinal)) {
            return 0;
        }
        CommitAndStartHangulSyllable(context, context.firstFinal, context.secondFinal, key);
        return 1;
    }
    return CommitBeforeHangulConsonant(context, key);
}

void ClearHangulContext(HangulContext& context)
{
    // Keeps the claim on the pool across the clearing; if inUse fell to 0, CreateKoreanFEP could
    // give the same context to a second owner.
    const uint32_t inUse = context.inUse;
    context = HangulContext{};
    context.inUse = inUse;
}

// The pool of exactly one context.
struct KoreanFEPPool {
    // Guards claiming and releasing the context. Key input runs without it, so calls on the front
    // end must not overlap.
    std::mutex lock;
    HangulContext context{};
};

KoreanFEPPool& GetKoreanFEPPool()
{
    static KoreanFEPPool pool;
    return pool;
}

} // namespace

// Numbers the syllable as initial * 588 + vowel * 28 + final, where 588 is 21 vowels times 28
// finals, "no final" included. 0x314E, 0x314F, 0x3134 are numbers 18, 0 and 4, and 10584 + 4
// counted from 0xAC00 is 0xD55C. Returns 0 if a letter does not fit its place.
uint32_t ComposeSyllable(uint32_t initial, uint32_t medial, uint32_t final)
{
    const int32_t initialIndex = FindHangulJamo(kHangulInitials, initial);
    if (initialIndex < 0 || !IsHangulVowel(medial)) {
        return 0;
    }
    int32_t finalIndex = 0;
    if (final != 0) {
        // The + 1 leaves 0 for "no final" and turns the search's -1 into 0, which here means the
        // code is not a final.
        finalIndex = FindHangulJamo(kHangulFinals, final) + 1;
        if (finalIndex == 0) {
            return 0;
        }
    }
    return kHangulSyllableFirst + static_cast<uint32_t>(initialIndex) * 588 + (medial - kHangulVowelFirst) * 28 +
           static_cast<uint32_t>(finalIndex);
}

bool IsKsX1001Syllable(uint32_t code)
{
    // The range test comes first, so the cast to 16 bits cannot cut a larger code down to one that
    // looks valid.
    return code >= kHangulSyllableFirst && code <= kHangulSyllableLast && HangulToKsx1001(static_cast<uint16_t>(code)) != 0;
}

int32_t HangulComposeKey(HangulContext& context, uint32_t key)
{
    context.committed = 0;
    const bool isDelete = key == kHangulDeleteKey;
    return context.consonantState >= 2 ? ComposeWithFinal(context, key, isDelete)
                                       : ComposeWithoutFinal(context, key, isDelete);
}

std::unique_ptr<IKoreanFEP> CreateKoreanFEP()
{
    auto& pool = GetKoreanFEPPool();
    std::lock_guard guard(pool.lock);
    if (pool.context.inUse != 0) {
        // A second front end is refused while the first one lives, so callers must handle null.
        return nullptr;
    }
    pool.context = HangulContext{};
    pool.context.inUse = 1;
    return std::make_unique<CKoreanFEP>(&pool.context);
}

// The context belongs to the pool, so it is only marked free; its old letters are wiped by the
// next CreateKoreanFEP.
CKoreanFEP::~CKoreanFEP()
{
    if (context_ != nullptr) {
        auto& pool = GetKoreanFEPPool();
        std::lock_guard guard(pool.lock);
        context_->inUse = 0;
    }
}

int32_t CKoreanFEP::InputKey(uint32_t key)
{
    return context_ != nullptr ? HangulComposeKey(*context_, key) : 0;
}

int32_t CKoreanFEP::HasCommittedSyllable()
{
    return context_ != nullptr && IsKsX1001Syllable(context_->committed) ? 1 : 0;
}

uint32_t CKoreanFEP::GetCommittedSyllable()
{
    return HasCommittedSyllable() != 0 ? context_->committed : 0;
}

int32_t CKoreanFEP::IsComposing()
{
    // The table test is needed here because a vowel that started this syllable in step 5 or 6 was
    // not tested with its new initial.
    return context_ != nullptr && context_->vowelState != 0 &&
                   IsValidHangulSyllable(context_->initial, context_->medial, context_->final)
               ? 1
               : 0;
}

uint32_t CKoreanFEP::GetComposingSyllable()
{
    if (context_ == nullptr) {
        return 0;
    }
    if (context_->vowelState != 0) {
        const uint32_t syllable = ComposeSyllable(context_->initial, context_->medial, context_->final);
        return IsKsX1001Syllable(syllable) ? syllable : 0;
    }
    // Without a vowel there is at most the initial, which is returned as its jamo code rather than
    // as a syllable.
    return context_->consonantState == 1 ? context_->initial : 0;
}

void CKoreanFEP::Reset()
{
    if (context_ != nullptr) {
        ClearHangulContext(*context_);
    }
}
