/*
 * Checks how a pop-up control hands its work to a view found through a table and an index: opening
 * it, moving it along, asking it for texts and passing on a GRAM key. MakePopUpDescriptor builds
 * the record that ties these together, and the tests change the record or the index between calls
 * to show that they are read afresh. PopUpTestList keeps what reaches the popped view, while the
 * last test uses a real radio button list. Enabling and refusal are steered through RadioGrams()
 * and gPopUpRefusal, which must be set before the call under test.
 */
#include "widgets/controls/PopUp.h"

#include "menus/engine/MenuManager.h"
#include "support/widgets/RadioTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

class PopUpTest : public RadioTest {};

// A popped view that records Open and SetRect and answers a fixed screen
// rectangle (its own corners).
class PopUpTestList : public TView {
public:
    explicit PopUpTestList(uint8_t type) : type_(type) {}
    void Erase() override {}
    void Open(uint32_t argument) override
    {
        ++opens;
        lastArgument = argument;
    }
    void SetParent(TView* view) override { parent = view; }
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override { rect = RectFromCorners(topLeft, bottomRight); }
    int32_t GetLocalRect(WidgetRect* first, WidgetRect*) override
    {
        *first = rect;
        return 1;
    }
    uint8_t GetControlType() override { return type_; }
    intptr_t GetSelectedItemText() override { return 9001; }

    int opens = 0;
    // Starts at a value no test passes, so a later 0 proves that Open received 0.
    uint32_t lastArgument = 99;
    TView* parent = nullptr;
    // The edges are inclusive: 300 to 449 is 150 pixels wide and 200 to 299 is 100 high. The move
    // test counts on this size.
    WidgetRect rect{300, 200, 449, 299};

private:
    uint8_t type_;
};

// Answer of PopUpRefusingPost: 0 accepts the action, another value refuses it. It is a global, so
// a test sets it before each event.
int32_t gPopUpRefusal = 0;
// Records the request before it answers, so a refused action still shows up in the posted list.
int32_t PopUpRefusingPost(GramFunctionRequest& request)
{
    RadioGrams().posted.push_back(request);
    return gPopUpRefusal;
}

// The record stores the pointers and copies neither the table nor the index, so both must outlive
// the pop-up. With a view count of 1, index 0 is the sole valid one.
PopUpDescriptor MakePopUpDescriptor(uint32_t type, TView* const* views, uint8_t* index)
{
    PopUpDescriptor descriptor{};
    descriptor.common.typeCode = type;
    descriptor.common.labelId = 9000;
    descriptor.common.eventMask = 0xF00;
    descriptor.common.topLeft = PackPoint(100, 100);
    descriptor.common.bottomRight = PackPoint(249, 139);
    descriptor.viewCount = 1;
    descriptor.views = views;
    descriptor.viewIndex = index;
    return descriptor;
}

TEST_F(PopUpTest, ReleaseOpensThePoppedViewAsItsParent)
{
    PopUpTestList list(kTypePoppedRotary);
    TView* const views[] = {&list};
    uint8_t index = 0;
    PopUpDescriptor descriptor = MakePopUpDescriptor(kTypePopUp, views, &index);
    TPopUp popUp(&descriptor, nullptr);
    // The first event field is 0 here: the pop-up reports the event as handled but opens nothing.
    // The same event with 1 in that field opens the list below.
    EXPECT_EQ(popUp.HandleEvent(UiEvent{0, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(list.opens, 0);
    EXPECT_EQ(popUp.HandleEvent(UiEvent{1, 0x01, 0}), 0u);
    EXPECT_EQ(popUp.HandleEvent(UiEvent{1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(list.opens, 1);
    EXPECT_EQ(list.lastArgument, 0u);
    EXPECT_EQ(list.parent, &popUp);
    EXPECT_EQ(popUp.GetSelectedItemText(), 9001);

    // The record points at this variable, so changing it is enough to make the pop-up look up
    // another entry.
    index = 3; // past the table: nothing to open
    EXPECT_EQ(popUp.GetPoppedView(), nullptr);
    popUp.HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_EQ(list.opens, 1);
}

TEST_F(PopUpTest, ExecuteOpensOnlyTypes14To33)
{
    PopUpTestList list(kTypePoppedRotary);
    TView* const views[] = {&list};
    uint8_t index = 0;
    PopUpDescriptor descriptor = MakePopUpDescriptor(kTypeSoftKeyPopUp, views, &index);
    TPopUp popUp(&descriptor, nullptr);
    popUp.Execute();
    EXPECT_EQ(list.opens, 0);
    // Changing the record after construction takes effect, because Execute reads the type code
    // from it at the call.
    descriptor.common.typeCode = kTypePopUp;
    popUp.Execute();
    EXPECT_EQ(list.opens, 1);
}

int32_t PopUpEnabledOn()
{
    return 1;
}

TEST_F(PopUpTest, EnableKeyBeatsCallbackBeatsMask)
{
    const GramFunctionKey enableKey{kRadioEnableArea, 1, 0, 0};
    PopUpTestList list(kTypePoppedRotary);
    TView* const views[] = {&list};
    uint8_t index = 0;
    PopUpDescriptor descriptor = MakePopUpDescriptor(kTypePopUp, views, &index);
    TPopUp popUp(&descriptor, nullptr);
    descriptor.enableKey = &enableKey;
    descriptor.enableCallback = PopUpEnabledOn;
    // The key says off while the callback and the mask 0xF00 both say on, so the answer 0 must
    // come from the key. A disabled pop-up also hides its event mask.
    RadioGrams().enabled = 0;
    EXPECT_EQ(popUp.IsEnabled(), 0);
    EXPECT_EQ(popUp.GetEventMask(), 0);
    descriptor.enableKey = nullptr;
    // Now the callback says on against an empty mask, which shows that it ranks above the mask.
    descriptor.common.eventMask = 0;
    EXPECT_EQ(popUp.IsEnabled(), 1);
    descriptor.enableCallback = nullptr;
    EXPECT_EQ(popUp.IsEnabled(), 0);
}

TEST_F(PopUpTest, RefusedActionIsHandledAndOpensNothing)
{
    SetPostHook(PopUpRefusingPost);
    PopUpTestList list(kTypePoppedRotary);
    TView* const views[] = {&list};
    uint8_t index = 0;
    PopUpDescriptor descriptor = MakePopUpDescriptor(kTypePopUp, views, &index);
    PopUpAction action{{kRadioValueArea, 4, 2, 0, 0}, nullptr};
    TActionPopUp popUp(&descriptor, &action, nullptr);
    // A refused post still counts as a handled event, so the caller sees the same return value in
    // both halves of the test. What differs is that the list stays closed.
    gPopUpRefusal = 933;
    EXPECT_EQ(popUp.HandleEvent(UiEvent{1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(list.opens, 0);
    ASSERT_EQ(RadioGrams().posted.size(), 1u);
    EXPECT_EQ(RadioGrams().posted[0].function, 4u);
    gPopUpRefusal = 0;
    EXPECT_EQ(popUp.HandleEvent(UiEvent{1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(list.opens, 1);
}

// The list takes the new top left corner of the pop-up and keeps its own size: 50 + 149 gives
// right 199, and 60 + 99 gives bottom 159, although the pop-up itself ends at 99.
TEST_F(PopUpTest, MovingATypeSixteenPopUpMovesItsListAlong)
{
    struct MoveCase {
        uint32_t popUpType;
        uint8_t listType;
        WidgetRect expected;
    };
    const MoveCase cases[] = {
        {kTypePopUp, kTypePoppedRotary, {50, 60, 199, 159}},        // same corner, own size
        {kTypeSoftKeyPopUp, kTypePoppedRotary, {300, 200, 449, 299}}, // type 1 moves alone
        {kTypePopUp, kTypeDialog, {300, 200, 449, 299}},             // a dialog list stays
    };
    for (const MoveCase& move : cases) {
        PopUpTestList list(move.listType);
        TView* const views[] = {&list};
        uint8_t index = 0;
        PopUpDescriptor descriptor = MakePopUpDescriptor(move.popUpType, views, &index);
        TPopUp popUp(&descriptor, nullptr);
        popUp.SetRect(PackPoint(50, 60), PackPoint(199, 99));
        EXPECT_EQ(list.rect.left, move.expected.left) << move.popUpType;
        EXPECT_EQ(list.rect.top, move.expected.top);
        EXPECT_EQ(list.rect.right, move.expected.right);
        EXPECT_EQ(list.rect.bottom, move.expected.bottom);
        // The new corners are written back to the record in all three cases, whether or not the
        // list moves.
        EXPECT_EQ(descriptor.common.topLeft, PackPoint(50, 60));
        EXPECT_EQ(descriptor.common.bottomRight, PackPoint(199, 99));
    }
}

TEST_F(PopUpTest, ForwardsToThePoppedList)
{
    std::vector<RadioItem> items = MakeRadioItems(3, 9000);
    RadioButtonDescriptor listDescriptor = MakeRadioDescriptor(kTypePoppedRotary, 0xF00, 0, items);
    listDescriptor.guideTextId = 77;
    TRadioButton list(&listDescriptor, nullptr, nullptr);
    TView* const views[] = {&list};
    uint8_t index = 0;
    PopUpDescriptor descriptor = MakePopUpDescriptor(kTypePopUp, views, &index);
    TPopUp popUp(&descriptor, nullptr);
    // Value 20 belongs to the second item, whose text id is 9000 + 1.
    RadioGrams().value = 20;
    EXPECT_EQ(popUp.GetSelectedItemText(), 9001);
    EXPECT_EQ(popUp.GetGuideTextId(), 77);
    // The request ends up in the key of the list's record, and reading it back returns the address
    // of that same key rather than a copy.
    popUp.SetGramRequest(kRadioValueArea, 12, 0, 0);
    EXPECT_EQ(listDescriptor.key.function, 12);
    EXPECT_EQ(popUp.GetGramRequest(), &listDescriptor.key);
    // No item has the value 99, so there is no selected text and the answer is 0.
    RadioGrams().value = 99;
    EXPECT_EQ(popUp.GetSelectedItemText(), 0);
}

} // namespace
