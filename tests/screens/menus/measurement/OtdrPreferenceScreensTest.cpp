/*
 * Checks the OTDR setup dialog and the event fix mode dialog by reading their descriptors and
 * driving their controls against fake setting values. The fixture builds the screen declarations
 * before each test, and its helpers find static texts by page position, so expectations name
 * places and message ids. A test seeds grams with SetGram or changes the fake host, asks a control
 * for its state or sends it an exec event, and then reads back the writes recorded in
 * Grams().sets. Both pages of the setup dialog are compared because the language picks between
 * them.
 */
#include "screens/menus/measurement/OtdrPreferenceScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/core/UiEvent.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class OtdrPreferenceScreensTest : public ::testing::Test {
protected:
    // The dialogs are reached through global declarations, so these have to be built before a test
    // body asks for a descriptor.
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(TDialogView& dialog, int32_t page)
    {
        // The page number is not range checked, so callers must pass a page that the descriptor
        // has.
        return dialog.GetDescriptor()->pages[page];
    }
    // The static text of the page at the row's top and left edge.
    static const TStaticText* TextAt(const DialogPage& page, int16_t left, int16_t top)
    {
        for (uint32_t item = 0; item < page.staticCount; ++item) {
            // The statics of a page can be of other types; the cast gives null for those and the
            // search passes over them.
            auto* text = dynamic_cast<TStaticText*>(page.statics[item]);
            if (text != nullptr && text->GetDescriptor()->left == left && text->GetDescriptor()->top == top) {
                return text;
            }
        }
        return nullptr;
    }
    static uint32_t LabelAt(const DialogPage& page, int16_t top)
    {
        // Labels are told from headings by their left edge alone, 40 here and 20 in HeadingAt. A
        // result of 0 means that no static text starts at that position.
        const TStaticText* text = TextAt(page, 40, top);
        return text != nullptr ? text->GetDescriptor()->messageId : 0;
    }
    static uint32_t HeadingAt(const DialogPage& page, int16_t top)
    {
        const TStaticText* text = TextAt(page, 20, top);
        return text != nullptr ? text->GetDescriptor()->messageId : 0;
    }
    static TPopUp* EventFixField(int32_t page)
    {
        // Control 14 is the event fix line on both pages, and a control of another type gives
        // null.
        return dynamic_cast<TPopUp*>(PageOf(OtdrSetupDialog.Get(), page).controls[14]);
    }

    // Members are destroyed in reverse order, so the emptier goes first, while the host and the
    // grams still exist.
    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(OtdrPreferenceScreensTest, JapaneseShowsReflectionTermInPlaceOfDistanceUnit)
{
    const DialogDescriptor& record = *OtdrSetupDialog->GetDescriptor();
    ASSERT_NE(record.pageSelector, nullptr);
    // Only language 0 selects page 1. The values 1, 2 and 5 all fall to page 0, so the selector
    // has to test for one language and not for a range.
    for (const int32_t language : {0, 1, 2, 5}) {
        SetGram(kAreaMisc, 19, language);
        EXPECT_EQ(record.pageSelector(), language == 0 ? 1 : 0) << language;
    }
    EXPECT_EQ(record.topLeft, PackPoint(160, 30));
    EXPECT_EQ(record.bottomRight, PackPoint(660, 590));
    EXPECT_EQ(OtdrSetupDialog->GetTitleId(), 4701u);
    for (int32_t index = 0; index < 2; ++index) {
        const DialogPage& page = PageOf(OtdrSetupDialog.Get(), index);
        EXPECT_EQ(page.controlCount, 18u);
        EXPECT_EQ(page.staticCount, 30u);
        EXPECT_EQ(HeadingAt(page, 40), 4702u);
        EXPECT_EQ(LabelAt(page, 535), 4723u);
        EXPECT_EQ(LabelAt(page, 667), 4728u);
    }
    const DialogPage& other = PageOf(OtdrSetupDialog.Get(), 0);
    const DialogPage& japanese = PageOf(OtdrSetupDialog.Get(), 1);
    // The two rows swap places between the pages: page 0 has the label at 469 and the heading at
    // 502, page 1 has the heading at 469 and the label at 502.
    EXPECT_EQ(LabelAt(other, 469), 4721u);
    EXPECT_EQ(HeadingAt(other, 502), 4701u);
    EXPECT_EQ(HeadingAt(japanese, 469), 4701u);
    EXPECT_EQ(LabelAt(japanese, 502), 4722u);
    // The label could also sit at another position, so the whole page is searched for message
    // 4721.
    for (uint32_t item = 0; item < japanese.staticCount; ++item) {
        auto* text = dynamic_cast<TStaticText*>(japanese.statics[item]);
        EXPECT_TRUE(text == nullptr || text->GetDescriptor()->messageId != 4721u);
    }
    // The rows above and below the language row are the same objects.
    for (const uint32_t control : {0u, 11u, 13u, 17u}) {
        // This compares pointers, so equal-looking copies would fail. A shared control keeps one
        // state whichever page is shown.
        EXPECT_EQ(other.controls[control], japanese.controls[control]);
    }
}

TEST_F(OtdrPreferenceScreensTest, WaveformExpandModeDisablesMarkerInfo)
{
    // The control is fetched once and asked again after each gram change, so its enabled state
    // must be worked out at the time of the call.
    TView* markerInfo = PageOf(OtdrSetupDialog.Get(), 0).controls[5];
    for (const int32_t expand : {0, 1}) {
        SetGram(kAreaDisplay, 44, expand);
        EXPECT_EQ(markerInfo->IsEnabled() != 0, expand == 0);
    }
}

TEST_F(OtdrPreferenceScreensTest, EventFixLineNeedsAnEventAndShowsTheMode)
{
    TPopUp* field = EventFixField(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetDescriptor()->views[0], &EventFixModeDialog.Get());
    // Both pages must hold the same field object, which lets the checks below use page 0 alone.
    EXPECT_EQ(field, EventFixField(1));
    host.eventCount = 0;
    EXPECT_EQ(field->IsEnabled(), 0);
    host.eventCount = 3;
    EXPECT_NE(field->IsEnabled(), 0);

    struct Case {
        int32_t fixState; // Analysis 43
        int32_t mode;     // Menu 141
        intptr_t title;
    };
    // The fix state is decisive: state 0 with mode 2 still gives 2075. With state 1, modes 1 and 2
    // give 3884 and 3885, while modes 0 and 5 fall back to 2075.
    const Case cases[] = {{0, 2, 2075}, {1, 1, 3884}, {1, 2, 3885}, {1, 0, 2075}, {1, 5, 2075}};
    for (const Case& c : cases) {
        SetGram(kAreaAnalysis, 43, c.fixState);
        SetGram(kAreaMenu, 141, c.mode);
        EXPECT_EQ(field->GetSelectedItemText(), c.title) << c.fixState << " " << c.mode;
    }
    GetMenuManager().OpenView(&EventFixModeDialog);
    EXPECT_EQ(EventFixModeDialog->GetTitleId(), 4700u);
    EXPECT_TRUE(IsMenuView(&EventFixModeDialog, MenuViewRole::EventFixModeDialog));
}

TEST_F(OtdrPreferenceScreensTest, EventFixChecksActAsOneRadio)
{
    const DialogDescriptor& record = *EventFixModeDialog->GetDescriptor();
    EXPECT_EQ(record.topLeft, PackPoint(190, 240));
    EXPECT_EQ(record.bottomRight, PackPoint(670, 550));
    const DialogPage& page = PageOf(EventFixModeDialog.Get(), 0);
    ASSERT_EQ(page.controlCount, 3u);
    TView* off = page.controls[0];
    TView* append = page.controls[1];
    TView* master = page.controls[2];
    // Function 7 disables only the append check; master must stay enabled for both values.
    for (const int32_t function : {1, 7}) {
        SetGram(kAreaMenu, 21, function);
        EXPECT_EQ(append->IsEnabled() != 0, function != 7);
        EXPECT_NE(master->IsEnabled(), 0);
    }
    SetGram(kAreaMenu, 21, 1);
    SetGram(kAreaMenu, 141, 2);
    SetGram(kAreaAnalysis, 43, 1);
    GetMenuManager().OpenView(&EventFixModeDialog);
    // Switching off writes the fix state alone. The mode stays at 2, and the seeding by SetGram
    // does not count as a write.
    off->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 43, 0));
    EXPECT_FALSE(AnySetOf(kAreaMenu, 141));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&EventFixModeDialog), 0);

    for (const int32_t mode : {1, 2}) {
        // Writes from the earlier press are dropped so that the count of two below belongs to this
        // press. The dialog is opened again because a press may have closed it.
        Grams().sets.clear();
        GetMenuManager().OpenView(&EventFixModeDialog);
        (mode == 1 ? append : master)->HandleEvent(UiEvent{1, kUiEventExec, 0});
        ASSERT_EQ(Grams().sets.size(), 2u);
        // The order is part of the check: the fix state goes to 1 first, then the mode is written,
        // 1 for append and 2 for master.
        EXPECT_EQ(Grams().sets[0], (SetupGramSet{kAreaAnalysis, 43, 0, 1}));
        EXPECT_EQ(Grams().sets[1], (SetupGramSet{kAreaMenu, 141, 0, mode}));
    }
    // Pressing the ticked check writes its mode again.
    Grams().sets.clear();
    GetMenuManager().OpenView(&EventFixModeDialog);
    master->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_TRUE(WasSet(kAreaMenu, 141, 2));
}

} // namespace
