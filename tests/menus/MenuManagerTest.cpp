/*
 * Exercises the menu manager returned by GetMenuManager: its stack of open views, its modal view,
 * its small state words and the value reads that go through a Gram handler. The views are locals
 * of the test bodies while the manager links them by pointer, so a test empties the stack before
 * it returns. Manager and handler are reached through free functions and not owned by the fixture,
 * so the tests put back the words and the handler they change.
 */
#include "menus/MenuManager.h"

#include "menus/WidgetRequests.h"
#include "widgets/View.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// The least a concrete TView needs. The type code is what matters here, because the depth count
// treats views differently by it.
class MenuTestView : public TView {
public:
    explicit MenuTestView(uint8_t typeCode = 1) : type(typeCode) {}
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    uint8_t GetControlType() override { return type; }
    uint8_t type;
};

// Test bodies empty the stack (EmptyStack) before their views go.
class MenuManagerTest : public ::testing::Test {
protected:
    // Pops until the top is null, then drops the modal view too, since a modal view left behind
    // would stop later OpenView calls from opening anything.
    void EmptyStack()
    {
        while (manager.GetTopView() != nullptr) {
            manager.CloseTop();
        }
        manager.ClearModalView();
    }
    MenuManager& manager = GetMenuManager();
};

TEST_F(MenuManagerTest, StackOpensOnceAndPopsTheTop)
{
    MenuTestView a;
    MenuTestView b;
    manager.OpenView(&a);
    manager.OpenView(&b);
    // Opening a view that is already on the stack changes nothing: a is neither moved to the top
    // nor linked twice, so b still lies on a.
    manager.OpenView(&a);
    EXPECT_EQ(manager.GetTopView(), &b);
    EXPECT_EQ(b.GetNext(), &a);
    EXPECT_EQ(manager.IsViewOpen(&a), 1);

    MenuTestView modal;
    MenuTestView late;
    manager.SetModalView(&modal);
    manager.OpenView(&late);
    EXPECT_EQ(manager.GetTopView(), &b) << "nothing opens while a modal view is set";
    manager.ClearModalView();
    EXPECT_EQ(manager.GetModalView(), nullptr);

    manager.CloseTop();
    EXPECT_EQ(manager.GetTopView(), &a);
    EXPECT_EQ(b.GetNext(), nullptr);
    manager.CloseTop();
    // Two views were open and this is the third close, so it runs on an empty stack and has to be
    // harmless.
    manager.CloseTop();
    EXPECT_EQ(manager.GetTopView(), nullptr);
    EmptyStack();
}

TEST_F(MenuManagerTest, StackDepthCountsPlainViewsAmongTheTopTen)
{
    MenuTestView outside;
    EXPECT_EQ(manager.GetStackDepthOf(&outside), 0) << "empty stack";

    MenuTestView menu(1);
    MenuTestView dialog(14);
    MenuTestView subMenu(2);
    manager.OpenView(&menu);
    manager.OpenView(&dialog);
    manager.OpenView(&subMenu);
    // Depth counts up from the bottom, so the lowest plain view has 0. A dialog and a view that
    // was not opened also answer 0, so 0 alone does not prove that a view is on the stack.
    EXPECT_EQ(manager.GetStackDepthOf(&menu), 0);
    EXPECT_EQ(manager.GetStackDepthOf(&subMenu), 1) << "the dialog is skipped";
    EXPECT_EQ(manager.GetStackDepthOf(&dialog), 0);
    EXPECT_EQ(manager.GetStackDepthOf(&outside), 0);

    MenuTestView special(42);
    manager.OpenView(&special);
    // Two plain views lie below the special one, yet it gets 1 and not 2, the same depth as
    // subMenu.
    EXPECT_EQ(manager.GetStackDepthOf(&special), 1) << "a special view ends the walk one lower";
    EXPECT_EQ(manager.GetStackDepthOf(&outside), 0);

    EmptyStack();
    std::array<MenuTestView, 12> deep;
    for (MenuTestView& view : deep) {
        manager.OpenView(&view);
    }
    // The walk covers ten views, deep[11] down to deep[2]. The lowest of these counts as 0, which
    // puts the top one at 9 although eleven views lie below it.
    EXPECT_EQ(manager.GetStackDepthOf(&deep[11]), 9);
    EXPECT_EQ(manager.GetStackDepthOf(&deep[2]), 0);
    EXPECT_EQ(manager.GetStackDepthOf(&deep[1]), 0) << "below the ten top views";
    EmptyStack();
}

TEST_F(MenuManagerTest, SmallWords)
{
    EXPECT_EQ(manager.GetGuideScrollMode(), 1);
    manager.SetGuideScrollOffset(-20);
    manager.AddGuideScrollOffset(3);
    EXPECT_EQ(manager.GetGuideScrollOffset(), -17);
    manager.SetGuideScrollOffset(0);
    EXPECT_EQ(manager.GetKeyMode(), 0);
    manager.SetKeyboardState(2);
    EXPECT_TRUE(manager.IsKeyboardBusy());
    manager.SetKeyboardState(1);
    EXPECT_FALSE(manager.IsKeyboardBusy());
    EXPECT_EQ(manager.GetKeyboardState(), 1);
    manager.SetKeyboardState(0);
    manager.SetKeyboardToggle(1);
    EXPECT_EQ(manager.GetKeyboardToggle(), 1);
    manager.SetKeyboardToggle(0);
    manager.SetManagerFlag();
    EXPECT_EQ(manager.GetManagerFlag(), 1);
    manager.ClearManagerFlag();
    EXPECT_EQ(manager.GetManagerFlag(), 0);
    EXPECT_EQ(manager.GetFlaggedView(), nullptr);
}

int32_t menuRequestCalls = 0;
// Checks that the last two fields of the key arrive as keyWord and index, then answers by value
// type.
int32_t MenuTestGramHandler(GramFunctionRequest& request)
{
    ++menuRequestCalls;
    EXPECT_EQ(request.origin, kOriginLocal);
    EXPECT_EQ(request.operation, kOperationGet);
    EXPECT_EQ(request.keyWord, 5u) << "the first index";
    EXPECT_EQ(request.index, 6u) << "the second index";
    if (request.valueType == kValueTypeText) {
        // The text takes six bytes: two letters, one three-byte UTF-8 character and the
        // terminator.
        std::strcpy(static_cast<char*>(request.GetValuePointer()), "ab\xE2\x82\xAC");
    } else {
        // The top bit of the 16-bit value is set, so a read that extended the sign would not
        // compare equal to 0xBEEF.
        request.SetValue16(0xBEEF);
    }
    return 0;
}

TEST_F(MenuManagerTest, ReadsThroughTheGramHandler)
{
    menuRequestCalls = 0;
    const GramFunctionKey key{2, 9, 5, 6};
    EXPECT_EQ(GetGramShortValue(key), 0) << "no handler";
    SetGramHandler(MenuTestGramHandler);
    EXPECT_EQ(GetGramShortValue(key), 0xBEEF);
    EXPECT_EQ(GetGramShortValue({-1, 9, 5, 6}), 0);
    EXPECT_EQ(GetGramShortValue({2, -1, 5, 6}), 0);
    EXPECT_EQ(menuRequestCalls, 1) << "a key of -1 calls nothing";
    std::array<char, 5> text{};
    EXPECT_EQ(GetGramText(key, text.data(), text.size()), 1);
    EXPECT_STREQ(text.data(), "ab") << "cut before the character that does not fit";
    // The handler would outlive this fixture, and other tests count on reads giving 0 when none is
    // set.
    SetGramHandler(nullptr);
}

} // namespace
