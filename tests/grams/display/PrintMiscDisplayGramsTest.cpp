// The display kind's Print and Misc grams: the print colour scheme, the
// font-language code of a language, and the refresh after each Misc change.

#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/ValidGramWorld.h"
#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"

#include "grams/display/DisplayGrams.h"
#include "grams/display/DisplayKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/DisplayBaseGram.h"
#include "screens/display/DisplayManager.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lumidoc::test::SetOn;

// A Misc display gram whose region refuses every language.
class RefusingLanguageGram : public CMiscDisplayGram {
public:
    using CMiscDisplayGram::CMiscDisplayGram;

protected:
    // A non-zero result is what marks the store as failed; the value 1 itself is not checked, as
    // the test only expects the request to answer something other than 0.
    int32_t StoreLanguage(uint16_t) override { return 1; }
};

class PrintMiscDisplayGramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        // Gram kinds are registered process-wide, so they are emptied before and after each test.
        // Otherwise the refusing Misc gram that one test registers could stay in force for the
        // next.
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterDisplayKindGrams();
        SetSystemSettingsReader(&settings_);
        Build();
    }
    void TearDown() override
    {
        // The manager lets go of the container before gram_ is destroyed, so it is not left
        // pointing at a dead object.
        GetDisplayManager().SetSettingsContainer(nullptr);
        gram_.reset();
        SetDisplayKindScreens(nullptr);
        SetFontLanguageCode(0);
        SetSystemSettingsReader(nullptr);
        lumidoc::test::ClearGramKinds();
    }
    // Called again by a test that swaps a gram kind after SetUp, so that the request runs on a
    // container made with the new registration.
    void Build()
    {
        gram_ = std::make_unique<CGramOfDisplay>();
        gram_->ResetAllAreas();
        // Starts from 0, so a 1 read later can only come from the request under test.
        Manager().SetRefreshRequest(0);
    }
    CDisplayManager& Manager() { return *gram_->GetDisplayContext(); }

    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::unique_ptr<CGramOfDisplay> gram_;
    lumidoc::test::ValidWorldSystemSettings settings_;
};

TEST_F(PrintMiscDisplayGramsTest, PrintSwitchesToTheScreenSchemeAndSavesTheOldOne)
{
    settings_.display[32] = 3; // Display 32
    CPrintBaseGram& print = *gram_->GetPrintGram();
    // The class-qualified calls skip virtual dispatch: the values are stored by the base gram
    // without any display-side reaction, which leaves the scheme change to the request below.
    print.CPrintBaseGram::SetPrintEnable(1);
    print.CPrintBaseGram::SetPrinterMaker(1);
    print.CPrintBaseGram::SetPrintColor(0);
    EXPECT_EQ(SetOn(*gram_, kAreaPrint, 2, 0), 0);
    EXPECT_EQ(Manager().GetSavedColourScheme(), 3);
    EXPECT_EQ(Manager().GetSchemeRecord()->GetLoadedIndex(), 0);
    EXPECT_EQ(Manager().GetRefreshRequest(), 1);

    // Black and white: the print scheme 3.
    settings_.display[32] = 1;
    // With colour 1 the same request loads scheme 3 instead of 0, while the saved scheme follows
    // display setting 32, now 1.
    print.CPrintBaseGram::SetPrintColor(1);
    EXPECT_EQ(SetOn(*gram_, kAreaPrint, 2, 0), 0);
    EXPECT_EQ(Manager().GetSavedColourScheme(), 1);
    EXPECT_EQ(Manager().GetSchemeRecord()->GetLoadedIndex(), 3);

    // Function 4 is the counter-example: scheme 3 stays loaded and the cleared refresh request
    // stays 0.
    Manager().SetRefreshRequest(0);
    EXPECT_EQ(SetOn(*gram_, kAreaPrint, 4, 0), 0);
    EXPECT_EQ(Manager().GetSchemeRecord()->GetLoadedIndex(), 3);
    EXPECT_EQ(Manager().GetRefreshRequest(), 0);
}

TEST_F(PrintMiscDisplayGramsTest, LanguageSelectsTheFontLanguageCode)
{
    // Pairs of language and expected code: 18 gives 6 and 20 gives 18, while 1, 24, 6, 9 and 19
    // share code 0.
    const std::pair<uint16_t, int32_t> table[] = {{18, 6}, {1, 0}, {24, 0}, {0, 1}, {20, 18}, {23, 21},
                                                  {4, 4},  {6, 0}, {9, 0},  {19, 0}, {17, 17}};
    for (const auto& [language, code] : table) {
        // No row expects 99, so even a language that maps to 0 has to write the code to pass.
        SetFontLanguageCode(99);
        Manager().SetRefreshRequest(0);
        EXPECT_EQ(SetOn(*gram_, kAreaMisc, 19, language), 0) << language;
        EXPECT_EQ(GetFontLanguageCode(), code) << language;
        EXPECT_EQ(Manager().GetRefreshRequest(), 1) << language;
    }
}

TEST_F(PrintMiscDisplayGramsTest, ARefusedLanguageChangesNeitherFontsNorScreens)
{
    RegisterGramKind(kAreaMisc, GramKind::Display, &MakeGram<RefusingLanguageGram>);
    Build();
    // Language 18 would give code 6 if it were accepted, so a surviving 7 shows that the refusal
    // came before the font change.
    SetFontLanguageCode(7);
    EXPECT_NE(SetOn(*gram_, kAreaMisc, 19, 18), 0);
    EXPECT_EQ(GetFontLanguageCode(), 7);
    EXPECT_EQ(Manager().GetRefreshRequest(), 0);
}

TEST_F(PrintMiscDisplayGramsTest, MiscChangesRefreshTheScreen)
{
    Manager().SetDisplayMode(1);
    // Pairs of function and value; the request is cleared before each, so one function cannot pass
    // on the refresh left by another.
    const std::pair<uint16_t, uint16_t> requests[] = {{8, 1}, {15, 0}, {18, 0}, {25, 0}, {28, 1}, {74, 1}};
    for (const auto& [function, value] : requests) {
        Manager().SetRefreshRequest(0);
        EXPECT_EQ(SetOn(*gram_, kAreaMisc, function, value), 0) << function;
        EXPECT_EQ(Manager().GetRefreshRequest(), 1) << function;
    }
    EXPECT_NE(dynamic_cast<CSystemDisplayGram*>(gram_->GetSystemGram()), nullptr);
}

} // namespace
