/*
 * Checks the marker and analysis menus by setting grams and fake host answers, then reading which
 * page, control, label or sub view the built clusters choose. A cluster picks its page through its
 * list selector, so the helpers run that selector before they look at a key. Some keys are
 * switchers that stay in place while their active child changes with the state, which lets a test
 * hold the key and ask again after each change. Other tests open views on the menu manager or run
 * a button's action, then check both the open views and the recorded writes.
 */
#include "screens/menus/measurement/AnalysisMenuScreens.h"

#include "screens/menus/measurement/AnalysisMenuDialogs.h"
#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/measurement/AnalysisMenuDialogs.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/controls/BitmapButton.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class AnalysisMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static uint8_t PageOf(TCluster2& cluster)
    {
        cluster.RunListSelector();
        // The descriptor points at the page number instead of holding it, so the value is read
        // through the pointer after the selector has run.
        return *cluster.GetDescriptor()->listIndex;
    }
    // The control of the key on the cluster's current page.
    static TControl* Key(TCluster2& cluster, int32_t index)
    {
        // Without this call the control list could still belong to the page chosen for an earlier
        // gram value.
        cluster.RunListSelector();
        return cluster.GetControlList()->controls[index];
    }
    // Gives nullptr for a control that is not a switcher, which the label helper and the casts in
    // the tests accept.
    static TControl* Active(TControl* control)
    {
        auto* switcher = dynamic_cast<TSwitcher*>(control);
        return switcher != nullptr ? switcher->GetActiveChild() : nullptr;
    }
    // Returns 0 for anything that is not an action button. A null control is allowed too, since
    // dynamic_cast passes null through.
    static uint32_t LabelOf(TControl* control)
    {
        auto* button = dynamic_cast<TActionButton*>(control);
        return button != nullptr ? button->GetLabelId() : 0;
    }

    // The order matters at the end of a test: members are destroyed from last to first, so the
    // emptier runs while the fake host and the grams still exist.
    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(AnalysisMenuScreensTest, EventAnalysisPageAndTraceKeyVariants)
{
    SetGram(kAreaMenu, 29, 1);
    EXPECT_EQ(PageOf(EventAnalysisKeys.Get()), 1);
    SetGram(kAreaMenu, 29, 2);
    EXPECT_EQ(PageOf(EventAnalysisKeys.Get()), 0);
    // Taken once on page 0 and kept: the switcher stays the same object while menu function 21
    // changes which child it shows.
    TControl* traceKey = Key(EventAnalysisKeys.Get(), 1);

    SetGram(kAreaMenu, 21, 14);
    EXPECT_NE(dynamic_cast<TNothingCntl*>(Active(traceKey)), nullptr);
    SetGram(kAreaMenu, 21, 7);
    auto* wavelength = dynamic_cast<TFuncRadioButon*>(Active(traceKey));
    ASSERT_NE(wavelength, nullptr);
    EXPECT_EQ(wavelength->GetDescriptor()->common.labelId, 2724u);
    EXPECT_EQ(wavelength->GetDescriptor()->key.function, 55);

    // With menu function 21 at 1, analysis function 56 at 6 leads to a radio button with trace
    // slots, where 7 gave the wavelength one and 14 an empty control.
    SetGram(kAreaMenu, 21, 1);
    SetGram(kAreaAnalysis, 56, 6);
    auto* slots = dynamic_cast<TFuncRadioButon*>(Active(traceKey));
    ASSERT_NE(slots, nullptr);
    const RadioButtonDescriptor& record = *slots->GetDescriptor();
    ASSERT_NE(record.countCallback, nullptr);
    host.presentTraces = {0, 2, 3};
    // The callback returns the count and also marks the items in place, so it has to run before
    // they are read. Traces 0, 2 and 3 are present: the count stays 4, but item 1 cannot be
    // selected.
    EXPECT_EQ(record.countCallback(record.items), 4);
    EXPECT_EQ(record.items[1].selectable, 0);
    EXPECT_EQ(record.items[2].selectable, 1);
    EXPECT_TRUE(IsMenuView(&EventAnalysisKeys, MenuViewRole::EventAnalysisMenu));
}

TEST_F(AnalysisMenuScreensTest, EventTwoPointMarkersLeaveBeforeClosing)
{
    // Both sides are cast to the common base so that two different cluster types could be compared
    // by address.
    EXPECT_NE(static_cast<TView*>(&TwoPointMarkerKeys), static_cast<TView*>(&EventTwoPointMarkerKeys));
    const ClusterControlList& page = EventTwoPointMarkerKeys->GetDescriptor()->groups[0][0];
    EXPECT_EQ(page.keyMask, 0x11Cu);
    EXPECT_EQ(page.controlCount, 3);
    auto* opener = dynamic_cast<TActionPopUp*>(Key(EventAnalysisKeys.Get(), 3));
    ASSERT_NE(opener, nullptr);
    // The opener presets function 98, and closing the menu writes 0 to function 99.
    EXPECT_EQ(opener->GetActionRecord()->preset.function, 98);
    EXPECT_EQ(opener->GetDescriptor()->views[0], &EventTwoPointMarkerKeys.Get());

    // Close is called on the cluster itself, because the write to function 99 belongs to its own
    // closing step. Afterwards the view must also be gone from the manager.
    GetMenuManager().OpenView(&EventTwoPointMarkerKeys);
    EventTwoPointMarkerKeys->Close();
    EXPECT_TRUE(WasSet(kAreaAnalysis, 99, 0));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&EventTwoPointMarkerKeys), 0);
}

// Menu function 28 serves directly as the page number of these three clusters: 0 shows page 0 and
// 1 shows page 1.
TEST_F(AnalysisMenuScreensTest, LineMarkerModeShowsTheSecondPages)
{
    for (const int32_t mode : {0, 1}) {
        SetGram(kAreaMenu, 28, mode);
        EXPECT_EQ(PageOf(MarkerKeys.Get()), mode);
        EXPECT_EQ(PageOf(DiffAnalysisKeys.Get()), mode);
        EXPECT_EQ(PageOf(EventMarkerEditKeys.Get()), mode);
    }
    // The loop ended with mode 1, so this is key 0 of the second page, which opens the select
    // keys.
    auto* twoPoint = dynamic_cast<TActionPopUp*>(Key(MarkerKeys.Get(), 0));
    ASSERT_NE(twoPoint, nullptr);
    EXPECT_EQ(twoPoint->GetDescriptor()->views[0], &TwoPointMarkerSelectKeys.Get());
    EXPECT_EQ(twoPoint->GetActionRecord()->preset.function, 35);
}

TEST_F(AnalysisMenuScreensTest, DistanceReferenceKeysFollowTheReference)
{
    struct Case {
        TCluster2* cluster;
        int32_t index;
        int32_t setFunction;
    };
    // The same pair of labels is used in all five places, but the set function differs: 7 for the
    // first three clusters and 8 for the last two.
    const Case cases[] = {{&MarkerMoreKeys.Get(), 1, 7}, {&TwoPointMarkerKeys.Get(), 2, 7},
                          {&SixPointMarkerMoreKeys.Get(), 2, 7}, {&MarkerAuxKeys.Get(), 0, 8},
                          {&EventEditKeys.Get(), 1, 8}};
    for (const Case& c : cases) {
        TControl* key = Key(*c.cluster, c.index);
        host.distanceReference = false;
        EXPECT_EQ(LabelOf(Active(key)), 4739u);
        // The child is asked for while the reference is still off, since the set button is the one
        // shown in that state. Once the host reports a reference, the same switcher shows label
        // 4740 instead of 4739.
        auto* set = dynamic_cast<TActionButton*>(Active(key));
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetDescriptor()->preset.function, c.setFunction);
        host.distanceReference = true;
        EXPECT_EQ(LabelOf(Active(key)), 4740u);
    }
}

TEST_F(AnalysisMenuScreensTest, LoadMenusShowTheFileTypeOnlyAndListScreenHidesKeys)
{
    for (TCluster2* cluster : {&DiffTraceLoadKeys.Get(), &TwoWayTraceLoadKeys.Get()}) {
        auto* fileType = dynamic_cast<TPopUp*>(Key(*cluster, 0));
        ASSERT_NE(fileType, nullptr);
        // An event mask of 0 means the line asks for no events, so it only displays the one file
        // type in its list.
        EXPECT_EQ(fileType->GetEventMask(), 0u);
        auto* list = dynamic_cast<TRadioButton*>(fileType->GetDescriptor()->views[0]);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetDescriptor()->count, 1);
        EXPECT_STREQ(list->GetDescriptor()->items[0].text, "*.SOR");
        // The load reads the first dialog's cursor: that list is shown.
        EXPECT_EQ(cluster->GetSelectedSubView(), GetFileScreenDialog(0));
    }
    // The two load menus look alike but send different presets, 8 for the difference trace and 7
    // for the two-way trace.
    EXPECT_EQ(dynamic_cast<TActionButton*>(Key(DiffTraceLoadKeys.Get(), 4))->GetDescriptor()->preset.function, 8);
    EXPECT_EQ(dynamic_cast<TActionButton*>(Key(TwoWayTraceLoadKeys.Get(), 4))->GetDescriptor()->preset.function, 7);

    SetGram(kAreaMenu, 31, 1);
    EXPECT_EQ(PageOf(TwoWayAnalysisKeys.Get()), 1);
    // Kept so it can be compared after the page changes: key 0 must be the very same control on
    // both pages, while keys 1 to 4 are empty on page 1.
    TControl* screen = Key(TwoWayAnalysisKeys.Get(), 0);
    for (int32_t index = 1; index < 5; ++index) {
        EXPECT_NE(dynamic_cast<TNothingCntl*>(Key(TwoWayAnalysisKeys.Get(), index)), nullptr);
    }
    SetGram(kAreaMenu, 31, 2);
    EXPECT_EQ(PageOf(TwoWayAnalysisKeys.Get()), 0);
    EXPECT_EQ(Key(TwoWayAnalysisKeys.Get(), 0), screen);
}

// The ten clusters are laid over the marker menu, with the preferences dialog on top, so the mode
// change has to take views out of the middle of the stack and not just close the topmost one.
TEST_F(AnalysisMenuScreensTest, MarkerModeChangeUnlinksTheTenClusters)
{
    TView* const ten[] = {&TwoPointMarkerKeys,  &TwoPointMarkerSelectKeys, &SixPointMarkerKeys,
                          &SixPointMarkerMoreKeys, &FourPointMarkerKeys,  &FivePointMarkerKeys,
                          &MarkerMoreKeys,      &EventAnalysisKeys,        &EventEditKeys,
                          &EventMarkerEditKeys};
    MenuManager& manager = GetMenuManager();
    manager.OpenView(&MarkerKeys);
    for (TView* view : ten) {
        manager.OpenView(view);
    }
    // The mode is changed in the preferences dialog on top.
    manager.OpenView(&OtdrSetupDialog);
    // This call both stores the new mode in menu function 28 and removes the ten clusters.
    SetMarkerModeSetting(1);
    EXPECT_TRUE(WasSet(kAreaMenu, 28, 1));
    for (TView* view : ten) {
        EXPECT_EQ(manager.IsViewOpen(view), 0);
    }
    // The marker menu picks its page from the mode, so it can stay open where the ten others have
    // to go.
    EXPECT_NE(manager.IsViewOpen(&MarkerKeys), 0);
}

TEST_F(AnalysisMenuScreensTest, ListEditOpensFromThePageOneAndSwitchesTheTypeList)
{
    SetGram(kAreaMenu, 29, 1);
    auto* listEdit = dynamic_cast<TPopUp*>(Key(EventAnalysisKeys.Get(), 1));
    ASSERT_NE(listEdit, nullptr);
    EXPECT_EQ(listEdit->GetDescriptor()->views[0], &ListEditDialog.Get());
    // The key stays on the page when menu function 115 is 0, but it is disabled.
    SetGram(kAreaMenu, 115, 0);
    EXPECT_EQ(listEdit->IsEnabled(), 0);

    const DialogPage& page = ListEditDialog->GetDescriptor()->pages[0];
    ASSERT_EQ(page.controlCount, 4u);
    auto* type = dynamic_cast<TSwitcher*>(page.controls[3]);
    ASSERT_NE(type, nullptr);
    // Analysis function 54 picks the list behind the type field: 1 and 5 lead to five entries, 6
    // and 7 to two.
    for (const int32_t value : {1, 5, 6, 7}) {
        SetGram(kAreaAnalysis, 54, value);
        auto* field = dynamic_cast<TPopUp*>(type->GetActiveChild());
        ASSERT_NE(field, nullptr);
        auto* list = dynamic_cast<TRadioButton*>(field->GetDescriptor()->views[0]);
        ASSERT_NE(list, nullptr);
        // Bit 7 of the count is masked off before comparing, so 0x85 and 0x05 would both count as
        // 5.
        EXPECT_EQ(list->GetDescriptor()->count & 0x7F, value >= 6 ? 2 : 5) << value;
    }
}

TEST_F(AnalysisMenuScreensTest, MarkerAndAnalysisPicturesOpenTheirMenus)
{
    EXPECT_EQ(MarkerKeys->GetSelectedSubView(), &MarkerImageDialog.Get());
    EXPECT_EQ(MarkerPresetKeys->GetSelectedSubView(), &MarkerPresetDialog.Get());
    EXPECT_EQ(AdvancedAnalysisKeys->GetSelectedSubView(), &AdvancedAnalysisDialog.Get());
    EXPECT_TRUE(IsMenuView(&MarkerImageDialog, MenuViewRole::MarkerImageDialog));
    EXPECT_TRUE(IsMenuView(&AdvancedAnalysisDialog, MenuViewRole::AdvancedAnalysisDialog));

    // Each picture: its dialog and page, its image, the view it opens and the
    // advanced-analysis kind it sends (0: none).
    struct Case {
        TDialogView* dialog;
        int32_t page;
        uint32_t index;
        int32_t image;
        TView* opens;
        int32_t kind;
    };
    const Case cases[] = {{&MarkerImageDialog.Get(), 0, 0, 60002, &TwoPointMarkerKeys, 0},
                          {&MarkerImageDialog.Get(), 0, 2, 60005, &SixPointMarkerKeys, 0},
                          {&MarkerImageDialog.Get(), 1, 0, 60001, &TwoPointMarkerSelectKeys, 0},
                          {&MarkerImageDialog.Get(), 1, 1, 60004, &FivePointMarkerKeys, 0},
                          {&AdvancedAnalysisDialog.Get(), 0, 1, 70003, &TwoWayTraceKeys, 3},
                          {&AdvancedAnalysisDialog.Get(), 0, 3, 70001, &SectionAnalysisKeys, 4}};
    for (const Case& c : cases) {
        const DialogPage& page = c.dialog->GetDescriptor()->pages[c.page];
        auto* button = dynamic_cast<TBitmapButton*>(page.controls[c.index]);
        ASSERT_NE(button, nullptr) << c.image;
        EXPECT_EQ(button->GetImageId(), c.image);
        EXPECT_EQ(button->GetCloseAfterAction(), 0);
        // Runs the button's action directly, without a key event; the view it names must be open
        // afterwards.
        button->RunAction();
        EXPECT_NE(GetMenuManager().IsViewOpen(c.opens), 0) << c.image;
        // Both directions are checked: a picture with kind 0 must write nothing to function 56,
        // and the others must write their own kind.
        EXPECT_EQ(AnySetOf(kAreaAnalysis, 56), c.kind != 0) << c.image;
        if (c.kind != 0) {
            EXPECT_TRUE(WasSet(kAreaAnalysis, 56, c.kind));
        }
        // Emptied after each picture, or the write from one case would make a later case with kind
        // 0 fail.
        Grams().sets.clear();
    }
    // The line marker mode shows the two and five point pictures.
    const DialogDescriptor& marker = *MarkerImageDialog->GetDescriptor();
    // The selector returns the mode itself as the page: mode 0 has three pictures and mode 1 has
    // two.
    for (const int32_t mode : {0, 1}) {
        SetGram(kAreaMenu, 28, mode);
        EXPECT_EQ(marker.pageSelector(), mode);
        EXPECT_EQ(marker.pages[mode].controlCount, mode == 0 ? 3u : 2u);
    }
}

// Function 169 feeds the first text and 170 the second. The value -1 stands for no position and
// gives a row of dashes, while 150000 gives text without them.
TEST_F(AnalysisMenuScreensTest, PresetsWithoutPositionsShowDashes)
{
    SetGram(kAreaMenu, 28, 0);
    for (const int32_t index : {0, 2, 3, 4, 5}) {
        SetGram(kAreaAnalysis, 169, -1, index);
        SetGram(kAreaAnalysis, 170, 150000, index);
    }
    const DialogPage& page = MarkerPresetDialog->GetDescriptor()->pages[0];
    ASSERT_EQ(page.staticCount, 4u);
    auto* first = dynamic_cast<TTextBox*>(page.statics[2]);
    auto* second = dynamic_cast<TTextBox*>(page.statics[3]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The texts are static controls outside any open dialog here, so they are reloaded by hand
    // before they are read.
    first->ReloadText();
    second->ReloadText();
    EXPECT_STREQ(first->GetText(),
                 "@@20033@@ :  ------------\n@@20035@@ :  ------------\n@@20037@@ :  ------------\nY2 :  ------------");
    EXPECT_EQ(std::string(second->GetText()).find("----"), std::string::npos);
}

TEST_F(AnalysisMenuScreensTest, EventNoteKeyboardEditsSixteenBytesOfTheNote)
{
    SetGram(kAreaMenu, 29, 1);
    // The note is key 2 of page 1, so menu function 29 has to be 1 before the key is fetched.
    auto* note = dynamic_cast<TPopUp*>(Key(EventAnalysisKeys.Get(), 2));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetDescriptor()->views[0], &EventNoteKeyboard.Get());
    TTextBox* box = EventNoteKeyboard->GetTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetDescriptor()->capacity, 16u);
    // The box's own request names the gram it edits, analysis function 53, so the keyboard needs
    // no link to the menu that opened it.
    EXPECT_EQ(box->GetGramRequest()->area, kAreaAnalysis);
    EXPECT_EQ(box->GetGramRequest()->function, 53);
}

TEST_F(AnalysisMenuScreensTest, MenusCarryTheirGuides)
{
    struct Case {
        TCluster2* cluster;
        uint32_t guide;
    };
    const Case cases[] = {{&MarkerKeys.Get(), 4797u},           {&FourPointMarkerKeys.Get(), 4798u},
                          {&SixPointMarkerKeys.Get(), 4798u},   {&MarkerMoreKeys.Get(), 4799u},
                          {&TwoPointMarkerKeys.Get(), 4799u},   {&SectionAnalysisKeys.Get(), 5900u},
                          {&EventTwoPointMarkerKeys.Get(), 5901u}, {&DiffTraceKeys.Get(), 4992u},
                          {&TwoWayTraceKeys.Get(), 4992u}};
    for (const Case& c : cases) {
        // The guide is read straight from the first page of the first group, so the page currently
        // chosen by the selector has no effect. Some menus share a guide: the four and six point
        // markers both use 4798.
        EXPECT_EQ(c.cluster->GetDescriptor()->groups[0][0].guideTextId, c.guide) << c.guide;
    }
}

} // namespace
