/*
 * Checks the one-line help bar: its place, its single label, the texts it shows, its colours and
 * the pixels it leaves on the menu plane. Each check takes the one bar from
 * GetOneLineHelpContainer, gives it a new label and then drives it by message number and colour
 * scheme. The bar and the text registry are shared by the whole process, so the TEST bodies at the
 * end run each check in a process of its own.
 */
#include "support/gfx/GfxTestSupport.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "platform/messages/MessageTextRegistry.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/OneLineHelpContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace one_line_help_test {

constexpr int32_t kOneLineHelpFirstText = 1031;

// Texts 1031 and 1032 (300 characters) of a registered range.
void RegisterOneLineHelpTexts()
{
    // Both objects are static, so the pointers handed to Register stay valid after this function
    // returns.
    static const std::string longText(300, 'x');
    static const char* const texts[] = {"The key pressed is not valid in the current menu.", longText.c_str()};
    ASSERT_EQ(lumidoc::messages::GetMessageTextRegistry().Register(texts, 2, kOneLineHelpFirstText), 0);
}

// The bar as the menu task places it: on the menu plane, its label at 3, 0.
COneLineHelpContainer& PlacedOneLineHelp()
{
    COneLineHelpContainer& bar = GetOneLineHelpContainer();
    bar.SetPlaneId(kMenuPlane);
    bar.CreateLabel(3, 0, COneLineHelpContainer::kWidth, COneLineHelpContainer::kHeight, &bar);
    return bar;
}

void CheckPlaceAndLabel()
{
    COneLineHelpContainer& bar = PlacedOneLineHelp();
    EXPECT_EQ(bar.GetId(), 100);
    EXPECT_EQ(bar.GetX(), 5);
    EXPECT_EQ(bar.GetY(), 579);
    EXPECT_EQ(bar.GetWidth(), 664);
    EXPECT_EQ(bar.GetHeight(), 21);
    EXPECT_EQ(bar.GetParent(), nullptr);
    EXPECT_EQ(bar.GetPlaneId(), kMenuPlane);
    cGTTitleLabel* label = bar.GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(bar.FindChildById(0), label);
    EXPECT_EQ(label->GetX(), 3);
    EXPECT_EQ(label->GetY(), 0);
    EXPECT_EQ(label->GetWidth(), 663);
    EXPECT_EQ(label->GetHeight(), 21);
    EXPECT_EQ(label->GetTextColour(), 0x10002u);
    // Placing it again replaces the label: still one child.
    bar.CreateLabel(3, 0, 664, 21, &bar);
    EXPECT_EQ(bar.FindChildById(0), bar.GetLabel());
    EXPECT_EQ(bar.GetChild(1), nullptr);
}

void CheckHelpTexts()
{
    RegisterOneLineHelpTexts();
    COneLineHelpContainer& bar = PlacedOneLineHelp();
    struct Case {
        int32_t id;
        bool shown;
        std::string text;
    };
    // The rows run in order on the same bar. Visibility follows the number and not the text: 4999
    // has no text and still shows the bar, while 0 hides it. The rows with 0 also prove that
    // hiding empties the label, and 1032 that a hidden bar comes back.
    const Case cases[] = {
        {1031, true, "The key pressed is not valid in the current menu."},
        {0, false, ""},
        {1032, true, std::string(255, 'x')}, // cut to 255 characters
        {4999, true, ""},                     // no text for the id
        {0, false, ""},
    };
    for (const Case& c : cases) {
        bar.SetHelpText(c.id);
        EXPECT_EQ(bar.IsVisible(), c.shown ? 1 : 0) << c.id;
        EXPECT_EQ(std::string(bar.GetLabel()->GetText()), c.text) << c.id;
    }
}

void CheckColours()
{
    COneLineHelpContainer& bar = PlacedOneLineHelp();
    ColourScheme scheme;
    scheme.Load(0);
    bar.ApplyColours(5, scheme, 1); // other flags change nothing
    EXPECT_EQ(bar.GetLabel()->GetTextColour(), 0x10002u);
    // No fill is expected because nothing in this process has coloured the bar yet; in a shared
    // process this would depend on the order of the tests.
    EXPECT_EQ(bar.GetFillColour(), kGtColourNone);
    bar.ApplyColours(5, scheme, 0);
    EXPECT_EQ(bar.GetLabel()->GetTextColour(), 210u);
    EXPECT_EQ(bar.GetFillColour(), 0x10009u);
    // The bar keeps the scheme's words, not their values.
    scheme.Load(3);
    EXPECT_EQ(bar.GetLabel()->GetTextColour(), scheme.GetWord(SchemeEntry::HelpText));
    EXPECT_EQ(bar.GetFillColour(), scheme.GetWord(SchemeEntry::HelpFill));
}

void CheckDrawing()
{
    OpenDisplay();
    StartUpScreen();
    RegisterOneLineHelpTexts();
    COneLineHelpContainer& bar = PlacedOneLineHelp();
    bar.SetHelpText(1031);
    bar.ApplyColours(1, GetScreenColourScheme(), 0);
    // The scheme word can be an indirect one, such as the 0x10009 seen in CheckColours, so it is
    // resolved to the value that a pixel holds.
    const uint8_t fill =
        static_cast<uint8_t>(cGTComponent::ResolveColour(GetScreenColourScheme().GetWord(SchemeEntry::HelpFill)));
    using lumidoc::gfx::test::PixelAt;
    AttachWindow(kMenuPlane);
    bar.Redraw();
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 579), fill);
    // The last pixel inside the bar is 5 + 664 - 1 = 668 across and 579 + 21 - 1 = 599 down; the
    // next three points lie one pixel outside the left, top and right edges.
    EXPECT_EQ(PixelAt(kMenuPlane, 668, 599), fill);
    EXPECT_EQ(PixelAt(kMenuPlane, 4, 579), kTransparentColour);
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 578), kTransparentColour);
    EXPECT_EQ(PixelAt(kMenuPlane, 669, 590), kTransparentColour);
    // Hidden: the whole strip is cleared.
    bar.SetHelpText(0);
    bar.Redraw();
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 579), kTransparentColour);
    EXPECT_EQ(PixelAt(kMenuPlane, 668, 599), kTransparentColour);
    DetachWindow(kMenuPlane);
}

} // namespace one_line_help_test

TEST(OneLineHelpContainerTest, PlaceAndLabel)
{
    EXPECT_IN_FRESH_PROCESS(one_line_help_test::CheckPlaceAndLabel());
}

TEST(OneLineHelpContainerTest, HelpTextShowsAndHides)
{
    EXPECT_IN_FRESH_PROCESS(one_line_help_test::CheckHelpTexts());
}

TEST(OneLineHelpContainerTest, ColoursFollowSchemeWords51And52)
{
    EXPECT_IN_FRESH_PROCESS(one_line_help_test::CheckColours());
}

TEST(OneLineHelpContainerTest, DrawsTheStripOnTheMenuPlaneAndClearsItWhenHidden)
{
    EXPECT_IN_FRESH_PROCESS(one_line_help_test::CheckDrawing());
}
