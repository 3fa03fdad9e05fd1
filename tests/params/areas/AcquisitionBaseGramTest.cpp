/*
 * Drives an Acquisition gram through its container and checks the values it stores, the ids it
 * dispatches and the run-mode decisions it makes. Most checks send a get or set request by
 * function number and compare the answer with the gram's raw block bytes. The decision tests
 * instead register a derived gram whose trace parameters are plain fields, build a container from
 * a table row and call one method. A few values live outside the blocks and are shared by all
 * containers, so the fixture resets them around each test. Gram kinds have to be registered before
 * a container is built, which fixes the order of set-up and tear-down.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/GramContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace lumidoc::test {
namespace {

// The marker for an empty wavelength or step entry, kept to one letter so that the list tables
// below stay readable.
constexpr uint16_t N = kAcquisitionNoEntry;

// An Acquisition gram whose trace-parameter values the test sets, and which
// records what reaches the per-wavelength and restore operations.
class TestAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;

    // These three getters answer from public fields, so a test can change a trace parameter
    // between two calls on the same gram.
    uint16_t GetWavelength() override { return wavelength; }
    uint16_t GetPulseWidth() override { return pulseWidth; }
    uint16_t GetPonState() override { return ponState; }
    // The wavelength code is folded into the answer: code 5 gives -50005, so a wrong code reaching
    // this method shows up in the value.
    int32_t GetBackscatterCoefficientFor(uint16_t code) override { return -50000 - code; }
    // Keeps both arguments for the test to compare. The result is non-zero so that a dispatcher
    // returning a plain 0 would be noticed.
    int32_t SetBackscatterCoefficientFor(uint16_t code, int32_t value) override
    {
        setFor = {code, value};
        return 3;
    }
    // Appends instead of overwriting, so a test can check how many restores ran and in which
    // order, not just the last one.
    int32_t RestoreFromRomGram(bool bySetRequest) override
    {
        restoringBySet.push_back(bySetRequest);
        return 6;
    }
    // Only the pointer is kept and nothing is written through it, so identity of the caller's
    // object is what gets checked.
    int32_t RunFunction11(void* result) override
    {
        queried = result;
        return 0;
    }

    uint16_t wavelength = 0;
    uint16_t pulseWidth = 0;
    uint16_t ponState = 0;
    std::array<int32_t, 2> setFor{};
    std::vector<bool> restoringBySet;
    void* queried = nullptr;
};

// The CalibrateOTDR gram as the PON test reads it: function 2 is the module type.
class FakeCalibrateGram : public CAreaGram {
public:
    using CAreaGram::CAreaGram;
    void SetDefaults() override {}
    // Only a get of function 2 is answered. Other requests leave the value as the caller set it
    // and still return 0.
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->Function16() == 2 && request->Operation16() == kOperationGet) {
            request->SetValue16(moduleType);
        }
        return 0;
    }
    // Static because the container creates this gram through the registered factory and the tests
    // never hold a typed reference to it. The value outlives a container, so each PON case sets it
    // again.
    static inline uint16_t moduleType = 0;
};

// Negative, so it cannot collide with a real menu function, which is a uint16_t. This is why
// RunMode keeps menuFunction as an int.
constexpr int kNoMenu = -1;

// The state that the run-mode methods depend on. The defaults describe a multi-wavelength setting
// with a step run and empty lists, so a case names only the fields that differ. A case that leaves
// out setting therefore runs with 3, not 0.
struct RunMode {
    int menuFunction = 1; // kNoMenu: the container holds no Menu gram
    uint16_t setting = 3;
    uint16_t allWavelengths = 0;
    uint16_t stepRun = 1;
    std::array<uint16_t, 4> wavelengths{N, N, N, N};
    uint16_t wavelength = 0;
    std::array<uint16_t, 4> steps{N, N, N, N};
    uint16_t currentStep = 0;
};

struct RunModeCase {
    const char* name;
    RunMode mode;
    bool expected;
};

class AcquisitionBaseGramTest : public ::testing::Test {
protected:
    // The order matters: old kinds are cleared before the real ones are registered, and
    // ResetSharedValues comes last because it builds a container that needs the Acquisition kind.
    void SetUp() override
    {
        ClearGramKinds();
        RegisterMenuBaseGram();
        RegisterAcquisitionBaseGram();
        ResetSharedValues();
    }
    // The reset has to come before the clear, since it still creates an Acquisition gram.
    void TearDown() override
    {
        ResetSharedValues();
        ClearGramKinds();
    }

    // The shared values are reached through a gram's setters, so a short-lived container is built
    // just for the calls. The values written stay in force after it is destroyed, and they are the
    // starting state that ProcessWideValuesAreShared expects.
    static void ResetSharedValues()
    {
        TestContainer gram(kAcquisitionOnly);
        CAcquisitionBaseGram& acquisition = *gram.GetAcquisitionGram();
        acquisition.SetFilterState(0);
        acquisition.SetFilterRefIndex(-1);
        acquisition.SetFilterEpsilon(-1);
        acquisition.SetFilterMedian(-1);
        acquisition.SetFunction95Flag(0);
    }

    // Puts the test gram in place of the Acquisition kind registered by SetUp. It affects
    // containers built afterwards, so it must be called before Build.
    static void UseTestGram()
    {
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<TestAcquisitionGram>);
        RegisterGramKind(kAreaCalibrateOTDR, GramKind::Valid, &MakeGram<FakeCalibrateGram>);
    }

    // A container with the Acquisition test gram, a Menu gram unless the mode
    // says none, and a CalibrateOTDR gram when asked.
    static std::unique_ptr<TestContainer> Build(const RunMode& mode, bool calibrate = false)
    {
        std::vector<GramSlotFill> slots = {{kAreaAcquisition, GramKind::Valid}};
        // The Menu slot is left out entirely for kNoMenu, and the same condition guards the
        // GetMenuGram() dereference further down.
        if (mode.menuFunction != kNoMenu) {
            slots.push_back({kAreaMenu, GramKind::Valid});
        }
        if (calibrate) {
            slots.push_back({kAreaCalibrateOTDR, GramKind::Valid});
        }
        auto gram = std::make_unique<TestContainer>(slots);
        if (mode.menuFunction != kNoMenu) {
            gram->GetMenuGram()->SetMenuFunction(static_cast<uint16_t>(mode.menuFunction));
        }
        TestAcquisitionGram& acquisition = Test(*gram);
        acquisition.SetSetting(mode.setting);
        acquisition.SetAllWavelengthsRequest(mode.allWavelengths);
        acquisition.SetStepRun(mode.stepRun);
        // All four entries of both lists are written, N included, because the block of a fresh
        // gram is all zeros and would not hold the empty marker by itself.
        for (uint16_t i = 0; i < 4; ++i) {
            acquisition.SetFunction85(i, mode.wavelengths[i], 1);
            acquisition.SetStepPulseWidth(i, mode.steps[i], 1);
        }
        acquisition.wavelength = mode.wavelength;
        acquisition.SetCurrentStep(mode.currentStep);
        return gram;
    }

    // Builds a container per case and asks the run-mode test.
    static void ExpectRunMode(std::span<const RunModeCase> cases, bool (CAcquisitionBaseGram::*test)())
    {
        // Registration comes first because Build casts the container's gram to
        // TestAcquisitionGram.
        UseTestGram();
        for (const RunModeCase& c : cases) {
            auto gram = Build(c.mode);
            // The method is passed as a member pointer of the base class, so one loop serves all
            // three run-mode tests. The case name is printed on failure, as the line number is the
            // same for every row.
            EXPECT_EQ((Test(*gram).*test)(), c.expected) << c.name;
        }
    }

    static TestAcquisitionGram& Test(CGram& gram)
    {
        // The cast is unchecked. It is valid only for a container built after UseTestGram; with
        // the ordinary Acquisition gram the behaviour would be undefined.
        return static_cast<TestAcquisitionGram&>(*gram.GetAcquisitionGram());
    }

    // Returns what the dispatcher returned, so a test can tell a handled call with its own result,
    // such as 6 for function 0, from a plain 0.
    static int32_t Set(CGram& gram, uint32_t function, uint32_t value, uint32_t index = 0)
    {
        return DispatchSet(gram, kAreaAcquisition, function, value, index);
    }
    static uint16_t Get16(CGram& gram, uint32_t function, uint32_t index = 0)
    {
        return DispatchGet16(gram, kAreaAcquisition, function, index);
    }
    static int32_t Get32(CGram& gram, uint32_t function)
    {
        // The request carries an unsigned 32-bit value; the cast brings back negative ones such as
        // -1 or -50005.
        return static_cast<int32_t>(DispatchGet32(gram, kAreaAcquisition, function));
    }

    static constexpr GramSlotFill kAcquisitionOnly[] = {{kAreaAcquisition, GramKind::Valid}};
};

// Compares the complete ROM block with an image, so a changed default at any offset fails. It then
// copies that block into an empty gram and reads the same defaults through the dispatcher.
TEST_F(AcquisitionBaseGramTest, RomBlockAndFactoryReads)
{
    CGramOfRom rom;
    CAcquisitionBaseGram* romGram = rom.GetAcquisitionGram();
    ASSERT_NE(romGram, nullptr);
    BlockImage expected(84);
    expected.Word(22, 3).Dword(28, 3000).Word(32, 1).Word(34, 1).Word(36, 32).Word(38, 4);
    expected.Word(42, 3).Word(44, N).Word(46, N).Word(48, N).Word(52, 1);
    // Fills two lists of four words: offsets 54, 56, 58 and 60 hold empty step pulse widths, and
    // 76, 78, 80 and 82 hold the step average indexes, each 1.
    for (size_t i = 0; i < 4; ++i) {
        expected.Word(54 + 2 * i, N).Word(76 + 2 * i, 1);
    }
    expected.Word(66, 1000);
    EXPECT_EQ(BlockBytes(*romGram), expected.Bytes());

    // The averaging values outside the block.
    const std::pair<uint32_t, uint16_t> romReads[] = {{24, 2}, {25, 2}, {26, 10}, {27, 1},
                                                       {33, 0}, {46, 0}, {47, 1}};
    for (const auto& [function, value] : romReads) {
        EXPECT_EQ(Get16(rom, function), value) << "function " << function;
    }

    // A fresh gram reads 0 everywhere; the factory block then gives its values.
    TestContainer gram(kAcquisitionOnly);
    CAcquisitionBaseGram& fresh = *gram.GetAcquisitionGram();
    EXPECT_EQ(BlockBytes(fresh), std::vector<uint8_t>(84, 0));
    // A null source must be accepted and leave the block as it was.
    fresh.CopyDataFrom(nullptr);
    EXPECT_EQ(BlockBytes(fresh), std::vector<uint8_t>(84, 0));
    gram.CopyAreaDataFrom(&rom);
    EXPECT_EQ(Get32(gram, 79), 3000);
    EXPECT_EQ(Get32(gram, 93), 1);  // one wavelength, code 3
    EXPECT_EQ(Get32(gram, 105), 0); // no steps
    const std::pair<uint32_t, uint16_t> reads[] = {{107, 1000}, {77, 3}, {96, 1}, {80, 1},
                                                    {82, 32},    {83, 4}, {85, 3}};
    for (const auto& [function, value] : reads) {
        EXPECT_EQ(Get16(gram, function), value) << "function " << function;
    }
}

// Ties each function number to a byte offset in the block. Each value is checked twice, in the raw
// bytes and through a get, so a set and a get that agreed on a wrong offset would still fail.
TEST_F(AcquisitionBaseGramTest, BlockValuesSitAtTheirOffsets)
{
    TestContainer gram(kAcquisitionOnly);
    CAcquisitionBaseGram& acquisition = *gram.GetAcquisitionGram();
    struct Case {
        uint32_t function;
        uint32_t index;
        size_t offset;
    };
    // List entries are two bytes apart, so function 85 with index 2 lands at 42 + 2 * 2 = 46 and
    // function 97 with index 3 at 54 + 2 * 3 = 60. Functions 86, 89, 98 and 100 address single
    // entries of those same lists: 86 is given index 9 and still lands at 42.
    const Case cases[] = {
        {15, 0, 0},  {34, 0, 6},  {63, 0, 8},  {64, 0, 10}, {65, 0, 12}, {66, 0, 14},
        {67, 0, 16}, {69, 0, 20}, {77, 0, 22}, {78, 0, 24}, {80, 0, 32}, {81, 0, 34},
        {82, 0, 36}, {83, 0, 38}, {84, 0, 40}, {85, 2, 46}, {86, 9, 42}, {89, 0, 48},
        {92, 0, 50}, {96, 0, 52}, {97, 3, 60}, {98, 0, 54}, {100, 0, 58}, {104, 0, 62},
        {106, 0, 64}, {107, 0, 66},
    };
    uint16_t value = 300;
    for (const Case& c : cases) {
        // Each row gets its own value, starting at 301, so a leftover from an earlier row cannot
        // pass for a correct write.
        ++value;
        EXPECT_EQ(Set(gram, c.function, value, c.index), 0);
        EXPECT_EQ(BlockWord(acquisition, c.offset), value) << "function " << c.function;
        EXPECT_EQ(Get16(gram, c.function, c.index), value) << "function " << c.function;
    }
    // Function 79 is the 32-bit value of the block and is signed: 0xFFFFFFFE is stored unchanged
    // and reads back as -2.
    EXPECT_EQ(Set(gram, 79, 0xFFFFFFFE), 0);
    EXPECT_EQ(BlockDword(acquisition, 28), 0xFFFFFFFEu);
    EXPECT_EQ(acquisition.GetFunction79(), -2);
    acquisition.SetSavedSetting(5);
    acquisition.SetValue27(6);
    // Entry 1 at offset 70 and entry 3 at offset 82 place the two step lists at 68 and 76,
    // directly one after the other.
    acquisition.SetStepPonState(1, 7, 1);
    acquisition.SetStepAverageIndex(3, 8, 1);
    EXPECT_EQ(BlockWord(acquisition, 2), 5);
    EXPECT_EQ(BlockWord(acquisition, 4), 6);
    EXPECT_EQ(BlockWord(acquisition, 70), 7);
    EXPECT_EQ(BlockWord(acquisition, 82), 8);
}

TEST_F(AcquisitionBaseGramTest, ListsIgnoreIndexesOutsideTheirFourEntries)
{
    TestContainer gram(kAcquisitionOnly);
    CAcquisitionBaseGram& acquisition = *gram.GetAcquisitionGram();
    EXPECT_EQ(Set(gram, 86, 3), 0);
    EXPECT_EQ(Get16(gram, 86, 2), 3); // fixed entry 0 whatever the index
    // Taken after the set of function 86, so the later comparison covers only the out-of-range
    // calls.
    const std::vector<uint8_t> before = BlockBytes(acquisition);
    // 4 is the first index past the end and 0xFFFF the largest 16-bit one. Out-of-range reads
    // differ by list: the wavelength and pulse-width lists answer N, while the PON state and
    // average index lists answer 0. Writes return 0 and change nothing.
    for (uint32_t index : {4u, 255u, 0xFFFFu}) {
        EXPECT_EQ(Set(gram, 85, 9, index), 0);
        EXPECT_EQ(Set(gram, 97, 9, index), 0);
        EXPECT_EQ(Get16(gram, 85, index), N);
        EXPECT_EQ(Get16(gram, 97, index), N);
        EXPECT_EQ(acquisition.GetStepPonState(index), 0);
        EXPECT_EQ(acquisition.GetStepAverageIndex(index), 0);
        EXPECT_EQ(acquisition.SetStepPonState(index, 9, 1), 0);
        EXPECT_EQ(acquisition.SetStepAverageIndex(index, 9, 1), 0);
    }
    EXPECT_EQ(BlockBytes(acquisition), before);

    // Counts skip empty entries anywhere in the list.
    const uint16_t list[] = {3, N, 5, N};
    const uint16_t steps[] = {N, 100, N, 300};
    for (uint16_t i = 0; i < 4; ++i) {
        acquisition.SetFunction85(i, list[i], 1);
        acquisition.SetStepPulseWidth(i, steps[i], 1);
    }
    EXPECT_EQ(Get32(gram, 93), 2);
    EXPECT_EQ(Get32(gram, 105), 2);
}

TEST_F(AcquisitionBaseGramTest, HasNextWavelength)
{
    // The answer is true when a non-empty entry follows the current wavelength in the list. In {3,
    // N, 5, 6} with 5 current, 5 sits at index 2 and 6 still follows; comparing index + 1 with the
    // entry count, 3 against 3, would wrongly end the run. The later rows keep the list fixed and
    // vary the mode: setting 0 stops the run unless all wavelengths are requested or menu function
    // 13 runs with stepRun 0. Without a Menu gram the mode does not block the run.
    const RunModeCase cases[] = {
        {"first of two", {.wavelengths = {3, N, 5, N}, .wavelength = 3}, true},
        {"last of two", {.wavelengths = {3, N, 5, N}, .wavelength = 5}, false},
        {"gap before the current one", {.wavelengths = {3, N, 5, 6}, .wavelength = 5}, true},
        {"gap, last", {.wavelengths = {3, N, 5, 6}, .wavelength = 6}, false},
        {"leading gap", {.wavelengths = {N, 3, N, 5}, .wavelength = 3}, true},
        {"not in the list", {.wavelengths = {3, 5, N, N}, .wavelength = 7}, false},
        {"no current wavelength", {.wavelengths = {3, N, 5, N}, .wavelength = N}, false},
        {"empty list", {.wavelengths = {N, N, N, N}, .wavelength = 3}, false},
        {"menu function 0", {.menuFunction = 0, .wavelengths = {3, 5, N, N}, .wavelength = 3}, false},
        {"menu function 14", {.menuFunction = 14, .wavelengths = {3, 5, N, N}, .wavelength = 3}, true},
        {"single setting", {.setting = 0, .wavelengths = {3, 5, N, N}, .wavelength = 3}, false},
        {"all wavelengths", {.setting = 0, .allWavelengths = 1, .wavelengths = {3, 5, N, N}, .wavelength = 3}, true},
        {"stepped, wavelength run", {.menuFunction = 13, .setting = 0, .stepRun = 0, .wavelengths = {3, 5, N, N}, .wavelength = 3}, true},
        {"stepped, step run", {.menuFunction = 13, .setting = 0, .stepRun = 1, .wavelengths = {3, 5, N, N}, .wavelength = 3}, false},
        {"no menu gram", {.menuFunction = kNoMenu, .wavelengths = {3, 5, N, N}, .wavelength = 3}, true},
    };
    ExpectRunMode(cases, &CAcquisitionBaseGram::HasNextWavelength);
}

TEST_F(AcquisitionBaseGramTest, HasRemainingSteps)
{
    // The current step is compared with the number of filled steps: with two steps, 0 and 1 still
    // have work and 2 does not. Menu function 13 and a non-zero stepRun are needed as well, though
    // a container without a Menu gram passes the menu condition.
    const RunModeCase cases[] = {
        {"step 0 of two", {.menuFunction = 13, .steps = {100, 200, N, N}, .currentStep = 0}, true},
        {"step 1 of two", {.menuFunction = 13, .steps = {100, 200, N, N}, .currentStep = 1}, true},
        {"step 2 of two", {.menuFunction = 13, .steps = {100, 200, N, N}, .currentStep = 2}, false},
        {"another menu function", {.menuFunction = 1, .steps = {100, 200, N, N}, .currentStep = 0}, false},
        {"step run off", {.menuFunction = 13, .stepRun = 0, .steps = {100, 200, N, N}, .currentStep = 0}, false},
        {"no steps", {.menuFunction = 13, .currentStep = 0}, false},
        {"no menu gram", {.menuFunction = kNoMenu, .steps = {100, N, N, N}, .currentStep = 0}, true},
    };
    ExpectRunMode(cases, &CAcquisitionBaseGram::HasRemainingSteps);
}

TEST_F(AcquisitionBaseGramTest, CheckSettingMode)
{
    // Three separate routes lead to true: setting 3, the all-wavelengths request, or stepRun 0
    // under menu function 13. The last two rows show that stepRun 0 counts for nothing under
    // another menu function or with no Menu gram at all.
    const RunModeCase cases[] = {
        {"multi setting", {.menuFunction = 1, .setting = 3}, true},
        {"all wavelengths", {.menuFunction = 1, .setting = 0, .allWavelengths = 1}, true},
        {"stepped wavelength run", {.menuFunction = 13, .setting = 0, .stepRun = 0}, true},
        {"stepped step run", {.menuFunction = 13, .setting = 0, .stepRun = 1}, false},
        {"step run off elsewhere", {.menuFunction = 1, .setting = 0, .stepRun = 0}, false},
        {"no menu gram", {.menuFunction = kNoMenu, .setting = 1, .stepRun = 0}, false},
    };
    ExpectRunMode(cases, &CAcquisitionBaseGram::CheckSettingMode);
}

// Checks two linked answers per case: whether PON can be chosen (function 72) and which state
// takes effect when it is switched on. In the table the effective state is 1 only where it is also
// selectable.
TEST_F(AcquisitionBaseGramTest, PonSelectionAndState)
{
    UseTestGram();
    struct Case {
        const char* name;
        int menuFunction;
        bool calibrate;
        uint16_t moduleType;
        uint16_t pulseWidth;
        uint16_t setting;
        uint16_t selectable;
        uint16_t effective; // with the PON state on
    };
    // A pulse width of 50 is the smallest that allows PON here and 49 the largest of the fixed
    // ones that does not. Pulse width 1 is judged by the mode instead: menu function 13 with
    // setting 5 allows it, 1 with setting 3 does not. Module type 9 rules PON out even at 100. The
    // last rows are selectable by pulse width, yet settings 0 and 6, menu function 2 or a missing
    // Menu gram turn the state off, while menu function 9 keeps it on with setting 0.
    const Case cases[] = {
        {"long pulse", 1, false, 0, 50, 1, 1, 1},
        {"short pulse", 1, false, 0, 49, 1, 0, 0},
        {"module without PON", 1, true, 9, 100, 1, 0, 0},
        {"other module", 1, true, 8, 100, 1, 1, 1},
        {"auto pulse, stepped setting", 13, false, 0, 1, 5, 1, 1},
        {"auto pulse, other setting", 1, false, 0, 1, 3, 0, 0},
        {"single setting", 1, false, 0, 100, 0, 1, 0},
        {"unknown setting", 7, false, 0, 100, 6, 1, 0},
        {"menu function 9", 9, false, 0, 100, 0, 1, 1},
        {"menu function 2", 2, false, 0, 100, 1, 1, 0},
        {"no menu gram", kNoMenu, false, 0, 100, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCalibrateGram::moduleType = c.moduleType;
        auto gram = Build({.menuFunction = c.menuFunction, .setting = c.setting}, c.calibrate);
        TestAcquisitionGram& acquisition = Test(*gram);
        acquisition.pulseWidth = c.pulseWidth;
        // The state stays on for every row, so an effective 0 comes from the conditions and not
        // from the input.
        acquisition.ponState = 1;
        EXPECT_EQ(Get16(*gram, 72), c.selectable);
        EXPECT_EQ(acquisition.GetEffectivePonState(), c.effective);
    }
}

TEST_F(AcquisitionBaseGramTest, UnitCapability)
{
    // Declared before the container, so it is destroyed after the container that is given its
    // address.
    COtdrUnitSpec unitSpec;
    TestContainer gram(kAcquisitionOnly);
    CAcquisitionBaseGram& acquisition = *gram.GetAcquisitionGram();
    // The stored 4 is set once and never changed. What varies below is whether the supported-only
    // getter lets it through: 0 without a unit object, 4 with one.
    acquisition.SetFunction69(4);
    EXPECT_EQ(Get16(gram, 70), 0); // no unit object bound
    EXPECT_EQ(acquisition.GetFunction69IfSupported(), 0);
    gram.SetOtdrUnitSpec(&unitSpec);
    for (uint16_t type = 1; type <= 13; ++type) {
        ASSERT_TRUE(unitSpec.SetUnitType(type));
        EXPECT_EQ(Get16(gram, 70), 1) << type; // column c7 of every unit type
        EXPECT_EQ(acquisition.GetFunction69IfSupported(), 4) << type;
    }
    // With this type a get of function 70 answers 1, so 0x77 surviving in the request below shows
    // that the set was not answered like a get.
    unitSpec.SetUnitType(1);
    // A set of a get-only function stores nothing.
    GramFunctionRequest set = SetRequest16(kAreaAcquisition, 70, 0x77);
    EXPECT_EQ(gram.Dispatch(&set), 0);
    EXPECT_EQ(set.GetValue16(), 0x77);
}

TEST_F(AcquisitionBaseGramTest, DispatcherRows)
{
    UseTestGram();
    auto gram = Build({});
    TestAcquisitionGram& acquisition = Test(*gram);
    // Snapshot for the unknown ids: each is sent as a set of 5, and the block must be unchanged
    // after the whole loop.
    const std::vector<uint8_t> before = BlockBytes(acquisition);

    // Unknown and unhandled ids do nothing and return 0.
    for (uint32_t function : {17u, 18u, 19u, 29u, 30u, 50u, 56u, 110u, 200u}) {
        EXPECT_EQ(Set(*gram, function, 5), 0) << function;
        GramFunctionRequest get = GetRequest(kAreaAcquisition, function);
        EXPECT_EQ(gram->Dispatch(&get), 0);
        EXPECT_TRUE(RestUntouched(get, 0));
    }
    EXPECT_EQ(BlockBytes(acquisition), before);

    // A 16-bit get writes two bytes only.
    acquisition.SetSetting(3);
    EXPECT_EQ(Get16(*gram, 15), 3);

    // Function 49 as a get writes nothing.
    GramFunctionRequest get49 = GetRequest(kAreaAcquisition, 49);
    EXPECT_EQ(gram->Dispatch(&get49), 0);
    EXPECT_TRUE(RestUntouched(get49, 0));

    // Function 0 runs on either flag; only a set is marked as one.
    EXPECT_EQ(Set(*gram, 0, 0), 6);
    GramFunctionRequest restoreGet = GetRequest(kAreaAcquisition, 0);
    EXPECT_EQ(gram->Dispatch(&restoreGet), 6);
    acquisition.SetDefaults();
    // One entry per call in order: the set, the get, then SetDefaults, which restores too without
    // counting as a set request.
    EXPECT_EQ(acquisition.restoringBySet, (std::vector<bool>{true, false, false}));

    // The current-wavelength coefficient goes through the per-wavelength operations.
    acquisition.wavelength = 5;
    // The dispatcher has to supply the current wavelength itself: 5 gives -50000 - 5 = -50005, and
    // the set must arrive with the same 5.
    EXPECT_EQ(Get32(*gram, 35), -50005);
    EXPECT_EQ(Set(*gram, 35, static_cast<uint32_t>(-40000)), 3);
    EXPECT_EQ(acquisition.setFor, (std::array<int32_t, 2>{5, -40000}));
    EXPECT_EQ(acquisition.SetBaseBackscatterCoefficientFor(5, 1), 0);

    // A query hands the caller's result object on, for a get only.
    int result = 0;
    // The set is tried first because queried starts as null and is never cleared; after a
    // successful get it could no longer show that the set was ignored. The same request is then
    // switched to a get.
    GramFunctionRequest query = MakeRequest(kAreaAcquisition, 11, kOperationSet);
    query.SetValuePointer(&result);
    EXPECT_EQ(gram->Dispatch(&query), 0);
    EXPECT_EQ(acquisition.queried, nullptr);
    query.operation = kOperationGet;
    EXPECT_EQ(gram->Dispatch(&query), 0);
    EXPECT_EQ(acquisition.queried, &result);
}

TEST_F(AcquisitionBaseGramTest, ProcessWideValuesAreShared)
{
    TestContainer first(kAcquisitionOnly);
    TestContainer second(kAcquisitionOnly);
    // These starting values come from ResetSharedValues in SetUp. Without it the result would
    // depend on which tests ran earlier in the process.
    EXPECT_EQ(Get16(second, 73), 0);
    EXPECT_EQ(Get32(second, 74), -1);
    // Function 73 does not take 2: it still reads 0, whereas 1 is stored and seen by the other
    // container. Function 95 behaves the same way further down.
    EXPECT_EQ(Set(first, 73, 2), 0);
    EXPECT_EQ(Get16(second, 73), 0);
    EXPECT_EQ(Set(first, 73, 1), 0);
    EXPECT_EQ(Get16(second, 73), 1);
    struct Case {
        uint32_t function;
        int32_t value;
    };
    // Each value is written through one container and read through the other. The -5 checks that
    // the sign survives the trip through the unsigned request.
    for (const Case& c : {Case{74, 12}, Case{75, -5}, Case{76, 7}}) {
        EXPECT_EQ(Set(first, c.function, static_cast<uint32_t>(c.value)), 0);
        EXPECT_EQ(Get32(second, c.function), c.value);
    }
    EXPECT_EQ(Set(first, 95, 2), 0);
    EXPECT_EQ(Get16(second, 95), 0);
    EXPECT_EQ(Set(first, 95, 1), 0);
    EXPECT_EQ(Get16(second, 95), 1);
    // Blocks are not shared.
    EXPECT_EQ(Set(first, 15, 3), 0);
    EXPECT_EQ(Get16(second, 15), 0);
}

} // namespace
} // namespace lumidoc::test
