#pragma once
// The Hangul composition automaton of the Korean on-screen input. Jamo keys
// (Hangul compatibility letters U+3131..U+3163) are fed one at a time; the
// automaton tells which syllable the last key completed and which one is still
// being composed. Only the 2,350 syllables of KS X 1001 are allowed: a key that
// would compose another one is refused and changes nothing. Key 8 deletes the
// last jamo.

#include <cstdint>
#include <memory>

inline constexpr uint32_t kHangulDeleteKey = 8;

class IKoreanFEP {
public:
    virtual ~IKoreanFEP() = default;
    // 1 when the key was taken, 0 when refused.
    virtual int32_t InputKey(uint32_t key) = 0;
    virtual int32_t HasCommittedSyllable() = 0;
    // The syllable completed by the last key, or 0.
    virtual uint32_t GetCommittedSyllable() = 0;
    // 1 while a vowel is held and the jamo compose an allowed syllable.
    virtual int32_t IsComposing() = 0;
    // The syllable being composed, the lone initial consonant, or 0.
    virtual uint32_t GetComposingSyllable() = 0;
    virtual void Reset() = 0;
};

// The automaton's state, 32-bit words. State pairs (consonant, vowel):
// (0,0) (1,0) (1,1) (1,2) (2,1) (2,2) (3,1) (3,2).
struct HangulContext {
    uint32_t consonantState; // 0 none, 1 initial, 2 one final, 3 compound final
    uint32_t vowelState;     // 0 none, 1 one vowel, 2 compound vowel
    uint32_t initial;
    uint32_t medial;
    uint32_t final;
    uint32_t firstVowel;
    uint32_t secondVowel;
    uint32_t firstFinal;
    uint32_t secondFinal;
    uint32_t committed;
    uint32_t inUse;
};
static_assert(sizeof(HangulContext) == 44);

class CKoreanFEP final : public IKoreanFEP {
public:
    explicit CKoreanFEP(HangulContext* context) : context_(context) {}
    CKoreanFEP(const CKoreanFEP&) = delete;
    CKoreanFEP& operator=(const CKoreanFEP&) = delete;
    // Gives the context back to the pool.
    ~CKoreanFEP() override;

    int32_t InputKey(uint32_t key) override;
    int32_t HasCommittedSyllable() override;
    uint32_t GetCommittedSyllable() override;
    int32_t IsComposing() override;
    uint32_t GetComposingSyllable() override;
    void Reset() override;

private:
    HangulContext* context_;
};

// A new automaton on the pool's one context, or null while it is taken.
std::unique_ptr<IKoreanFEP> CreateKoreanFEP();

// One key on the context (steps 1 to 6 of the automaton); 1 taken, 0 refused.
int32_t HangulComposeKey(HangulContext& context, uint32_t key);
// 0xAC00 + initial x 588 + vowel x 28 + final index (0 = no final); 0 when a
// jamo is not in its table.
uint32_t ComposeSyllable(uint32_t initial, uint32_t medial, uint32_t final);
bool IsKsX1001Syllable(uint32_t code);
