/*
 * Feeds the Hangul engine one jamo at a time and checks what is composing, what was committed and
 * which keys are refused. Keys and results are Unicode values, and InputKey answers 1 for a key it
 * takes and 0 for one it refuses. The fixture gives each test a new engine on a private context;
 * the pool test at the end goes without the fixture to show the shared context already in use.
 */
#include "widgets/input/HangulKsx1001.h"
#include "widgets/input/KoreanFEP.h"
#include "widgets/input/KoreanFepGlue.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

constexpr uint32_t kJamoG = 0x3131;  // ㄱ
constexpr uint32_t kJamoD = 0x3137;  // ㄷ
constexpr uint32_t kJamoR = 0x3139;  // ㄹ
constexpr uint32_t kJamoS = 0x3145;  // ㅅ
constexpr uint32_t kJamoH = 0x314E;  // ㅎ
constexpr uint32_t kJamoA = 0x314F;  // ㅏ
constexpr uint32_t kJamoO = 0x3157;  // ㅗ

struct KoreanFEPTest : ::testing::Test {
    void SetUp() override
    {
        // A context of its own: the keyboard's engine may hold the pool's.
        fep = std::make_unique<CKoreanFEP>(&context);
    }
    // The result of each key, in order.
    std::vector<int32_t> Type(std::initializer_list<uint32_t> keys)
    {
        std::vector<int32_t> taken;
        for (const uint32_t key : keys) {
            taken.push_back(fep->InputKey(key));
        }
        return taken;
    }
    // Declared before the engine, so it is destroyed after it; the engine was built on a pointer
    // to it.
    HangulContext context{};
    std::unique_ptr<IKoreanFEP> fep;
};

TEST(HangulTables, TheKsX1001SetHoldsItsSyllablesAndTheirCodes)
{
    EXPECT_TRUE(IsKsX1001Syllable(0xAC00));  // 가
    EXPECT_FALSE(IsKsX1001Syllable(0xAC03)); // 갃
    EXPECT_FALSE(IsKsX1001Syllable(0x3131));
    EXPECT_EQ(ComposeSyllable(kJamoG, kJamoA, 0), 0xAC00u);
    // Unicode orders syllables as 0xAC00 + (initial * 21 + vowel) * 28 + final: with initial 3,
    // vowel 0 and final 9 that is 0xAC00 + 1773 = 0xB2ED. A result of 0 means the jamo form no
    // syllable.
    EXPECT_EQ(ComposeSyllable(kJamoD, kJamoA, 0x313A), 0xB2EDu); // 닭
    EXPECT_EQ(ComposeSyllable(kJamoA, kJamoA, 0), 0u);
    EXPECT_EQ(ComposeSyllable(kJamoG, kJamoA, 0x3138), 0u); // ㄸ is no final
}

TEST_F(KoreanFEPTest, ASecondSyllableCommitsTheFirst)
{
    EXPECT_EQ(Type({kJamoG, kJamoA, kJamoG}), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(fep->GetComposingSyllable(), 0xAC01u); // 각
    EXPECT_EQ(fep->HasCommittedSyllable(), 0);
    // Until this vowel the third key counted as a final. The vowel pulls it over as the initial of
    // a new syllable, which commits the first one without its final.
    EXPECT_EQ(fep->InputKey(kJamoA), 1);
    EXPECT_EQ(fep->HasCommittedSyllable(), 1);
    EXPECT_EQ(fep->GetCommittedSyllable(), 0xAC00u); // 가
    EXPECT_EQ(fep->IsComposing(), 1);
    EXPECT_EQ(fep->GetComposingSyllable(), 0xAC00u);
}

TEST_F(KoreanFEPTest, AKeyThatComposesNoAllowedSyllableIsRefused)
{
    // The last key would turn the final into ㄳ and give 갃, 0xAC03, which the KS X 1001 set lacks.
    // The refusal leaves the syllable as it was.
    EXPECT_EQ(Type({kJamoG, kJamoA, kJamoG, kJamoS}), (std::vector<int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(fep->GetComposingSyllable(), 0xAC01u);
}

TEST_F(KoreanFEPTest, CompoundFinalsAndDelete)
{
    EXPECT_EQ(Type({kJamoD, kJamoA, kJamoR, kJamoG}), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(fep->GetComposingSyllable(), 0xB2EDu); // 닭
    // Delete takes back one jamo, not the whole syllable: ㄺ shrinks to ㄹ, which can then join ㅎ
    // into another compound final.
    EXPECT_EQ(fep->InputKey(kHangulDeleteKey), 1);
    EXPECT_EQ(fep->GetComposingSyllable(), 0xB2ECu); // 달
    EXPECT_EQ(fep->InputKey(kJamoH), 1);
    EXPECT_EQ(fep->GetComposingSyllable(), 0xB2F3u); // 닳
    EXPECT_EQ(fep->HasCommittedSyllable(), 0);
}

TEST_F(KoreanFEPTest, CompoundVowel)
{
    EXPECT_EQ(Type({kJamoH, kJamoO, kJamoA}), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(fep->GetComposingSyllable(), 0xD654u); // 화
    EXPECT_EQ(fep->InputKey(kHangulDeleteKey), 1);
    EXPECT_EQ(fep->GetComposingSyllable(), 0xD638u); // 호
}

TEST_F(KoreanFEPTest, AVowelFirstAndDeleteOfNothingAreRefused)
{
    EXPECT_EQ(fep->InputKey(kJamoA), 0);
    EXPECT_EQ(fep->InputKey(kHangulDeleteKey), 0);
    EXPECT_EQ(fep->InputKey(kJamoG), 1);
    EXPECT_EQ(fep->IsComposing(), 0); // a lone consonant is no syllable
    // The lone consonant is still reported here, so IsComposing being 0 does not mean that the
    // engine is empty.
    EXPECT_EQ(fep->GetComposingSyllable(), kJamoG);
    EXPECT_EQ(fep->InputKey(kHangulDeleteKey), 1);
    EXPECT_EQ(fep->GetComposingSyllable(), 0u);
    EXPECT_EQ(fep->InputKey(kHangulDeleteKey), 0);
}

TEST_F(KoreanFEPTest, AVowelAfterACompoundFinalTakesItsSecondPart)
{
    EXPECT_EQ(Type({kJamoD, kJamoA, kJamoR, kJamoG, kJamoA}), (std::vector<int32_t>{1, 1, 1, 1, 1}));
    // The compound final ㄺ splits: ㄹ stays with the committed syllable and ㄱ opens the next one.
    EXPECT_EQ(fep->GetCommittedSyllable(), 0xB2ECu); // 달
    EXPECT_EQ(fep->GetComposingSyllable(), 0xAC00u); // 가
    fep->Reset();
    EXPECT_EQ(fep->GetComposingSyllable(), 0u);
    EXPECT_EQ(fep->IsComposing(), 0);
}

TEST(KoreanFEPPoolTest, TheKeyboardsEngineHoldsThePoolsOneContext)
{
    FepStart();
    EXPECT_EQ(CreateKoreanFEP(), nullptr);
}

} // namespace
