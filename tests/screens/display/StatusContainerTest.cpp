#include "ScreenTestSupport.h"

#include "screens/display/StatusContainer.h"

#include <gtest/gtest.h>

TEST(StatusContainerTest, CreatesItsFourLabelsInPlace)
{
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, nullptr, nullptr);
    EXPECT_EQ(bar.GetLabel(CStatusContainer::kClockLabelId), nullptr);
    bar.CreateLabels(1, 1, 800, 21, &bar);
    struct Case {
        int32_t id;
        int32_t x;
        int32_t width;
        int32_t alignment;
    };
    const Case kCases[] = {{0, 2, 136, 0}, {2, 210, 120, 1}, {3, 410, 120, 1}, {4, 750, 40, 1}};
    for (const Case& c : kCases) {
        cGTTitleLabel* label = bar.GetLabel(c.id);
        ASSERT_NE(label, nullptr) << c.id;
        EXPECT_EQ(bar.FindChildById(c.id), label) << c.id;
        EXPECT_EQ(label->GetX(), c.x) << c.id;
        EXPECT_EQ(label->GetY(), 1) << c.id;
        EXPECT_EQ(label->GetWidth(), c.width) << c.id;
        EXPECT_EQ(label->GetHeight(), 20) << c.id;
        EXPECT_EQ(label->GetHorizontalAlignment(), c.alignment) << c.id;
        EXPECT_EQ(label->GetVerticalAlignment(), 1) << c.id;
    }
    EXPECT_EQ(bar.GetLabel(1), nullptr);
}

TEST(StatusContainerTest, ColoursComeFromTheSchemeWords)
{
    ColourScheme scheme;
    scheme.Load(1);
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, &scheme, nullptr);
    bar.CreateLabels(1, 1, 800, 21, &bar);
    bar.ApplyColours();
    EXPECT_EQ(bar.GetFillColour(), scheme.GetWord(11));
    EXPECT_EQ(bar.GetFrameColour(), scheme.GetWord(12));
    for (const int32_t id : {0, 2, 3, 4}) {
        EXPECT_EQ(bar.GetLabel(id)->GetTextColour(), scheme.GetWord(0)) << id;
    }
    EXPECT_EQ(bar.GetLabel(2)->GetFillColour(), scheme.GetWord(12));
    EXPECT_EQ(bar.GetLabel(3)->GetFillColour(), kGtColourNone);
    EXPECT_EQ(bar.GetLabel(4)->GetFillColour(), scheme.GetWord(11));
}

TEST(StatusContainerTest, BlinkPhaseTogglesAndANewBarClearsTheExternalActivity)
{
    CStatusContainer::SetExternalActivity(1);
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 1);
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, nullptr, nullptr);
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 0);
    EXPECT_EQ(bar.GetBlinkPhase(), 0);
    bar.ToggleBlinkPhase();
    EXPECT_EQ(bar.GetBlinkPhase(), 1);
    bar.ToggleBlinkPhase();
    EXPECT_EQ(bar.GetBlinkPhase(), 0);
}
