/*
 * Checks the guidance text and the fill that the container derives from the layout flag and the
 * mode of one shared settings object. A test writes flag and mode, calls Redraw and reads the
 * label back. The settings object outlives a test, so the fixture resets it both before the
 * children are built and afterwards.
 */
#include "ToolScreenTextScope.h"

#include "gfx/toolkit/GTLabel.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "screens/tools/MultiFiberLossTestRootContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumidoc::screens::test::ToolScreenTextScope;

std::string LossTestMessage(int32_t id)
{
    return ToolScreenTextScope::Text(id);
}

class MultiFiberLossTestRootContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetMultiFiberLossTestSetting().SetDefaults();
        root.BuildChildren();
    }
    void TearDown() override { GetMultiFiberLossTestSetting().SetDefaults(); }
    std::string Shown() const { return root.GetGuidanceLabel()->GetContents(); }

    // Declared before root, so the scope is constructed before the container and destroyed after
    // it.
    ToolScreenTextScope texts;
    CMultiFiberLossTestRootContainer root{43, 0, 0, 800, 600, nullptr, nullptr, nullptr};
};

TEST_F(MultiFiberLossTestRootContainerTest, GuidanceFollowsLayoutFlagAndMode)
{
    struct Case {
        uint16_t flag;
        uint32_t mode;
        SchemeEntry fill;
        int32_t messages[4];
    };
    const Case cases[] = {
        {0, 0, SchemeEntry::PrimarySideFill, {3474, 3476, 3475, 3465}},
        {0, 4, SchemeEntry::PrimarySideFill, {3474, 3476, 3475, 3465}},
        {1, 4, SchemeEntry::SecondarySideFill, {3479, 0, 0, 0}},
        {1, 2, SchemeEntry::SecondarySideFill, {3474, 3477, 3475, 3466}},
    };
    for (const Case& c : cases) {
        GetMultiFiberLossTestSetting().SetLayoutFlag(c.flag);
        GetMultiFiberLossTestSetting().SetMode(c.mode);
        root.Redraw();
        std::string texts[4];
        for (int32_t i = 0; i < 4; ++i) {
            // A message number of 0 leaves its place empty but keeps the line breaks around it, as
            // in the row for flag 1 and mode 4.
            texts[i] = c.messages[i] != 0 ? LossTestMessage(c.messages[i]) : "";
            if (c.messages[i] != 0) {
                EXPECT_FALSE(texts[i].empty()) << c.messages[i];
            }
        }
        const std::string expected = "\n\n" + texts[0] + "\n\n" + texts[1] + "\n\n\n" + texts[2] + "\n\n" + texts[3] + "\n";
        EXPECT_EQ(Shown(), expected) << c.flag << "/" << c.mode;
        EXPECT_EQ(root.GetFillEntry(), c.fill);
    }
}

TEST_F(MultiFiberLossTestRootContainerTest, ReceivingTextStandsAloneBetweenEmptyLines)
{
    GetMultiFiberLossTestSetting().SetLayoutFlag(1);
    GetMultiFiberLossTestSetting().SetMode(4);
    root.Redraw();
    // The eight closing breaks are the 2 + 3 + 2 + 1 that follow the first text when the other
    // three are empty.
    EXPECT_EQ(Shown(), "\n\n" + LossTestMessage(3479) + "\n\n\n\n\n\n\n\n");
}

} // namespace
