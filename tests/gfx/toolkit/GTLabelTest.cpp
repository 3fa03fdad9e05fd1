/*
 * Checks how the toolkit labels store, format and place their text. Limits and defaults are read
 * back through getters on labels with a null parent. Drawing is checked inside a scene, where a
 * label gets a root, is set up, and shows its state only once Redraw has run. The expected
 * positions rest on glyphs 8 pixels wide and 16 high. Clearing the scene between two drawings
 * keeps old pixels from satisfying a later check.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "gfx/toolkit/GTLabel.h"

#include <cstring>
#include <string>

namespace {

using namespace lumidoc::gfx::test;

class GTLabelTest : public ::testing::Test {};

TEST_F(GTLabelTest, TextsAreCutToTheirPlacesOnACharacterBoundary)
{
    cGTTitleLabel title(1, 0, 0, 10, 10, nullptr);
    title.SetText(std::string(300, 'a').c_str());
    EXPECT_EQ(std::strlen(title.GetText()), 255u);
    std::string accented(254, 'a');
    accented.append("\xC3\xA9"); // é would take bytes 254 and 255
    title.SetText(accented.c_str());
    EXPECT_EQ(std::string(title.GetText()), std::string(254, 'a'));

    cGTContentsLabel contents(2, 0, 0, 10, 10, nullptr);
    contents.SetContents(std::string(1100, 'b').c_str());
    EXPECT_EQ(std::strlen(contents.GetContents()), 1023u);
    // 1021 letters and this three-byte character make 1024 bytes, one more than the 1023 that are
    // kept. The cut falls back to 1021 instead of leaving two bytes of a broken character.
    std::string kana(1021, 'b');
    kana.append("\xE3\x81\x82");
    contents.SetContents(kana.c_str());
    EXPECT_EQ(std::strlen(contents.GetContents()), 1021u);

    cGTValueLabel value(3, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(value.IsTextSet(), 0);
    // A value label keeps 19 bytes, so these 25 letters end at "s". Below, 18 letters and a
    // two-byte character make 20, and the character is dropped whole.
    value.SetText("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(std::string(value.GetText()), "abcdefghijklmnopqrs");
    EXPECT_EQ(value.IsTextSet(), 1);
    value.SetText("abcdefghijklmnopqr\xC3\xA9");
    EXPECT_EQ(std::string(value.GetText()), "abcdefghijklmnopqr");
}

TEST_F(GTLabelTest, LabelDefaults)
{
    cGTLabel label(1, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(label.GetFont(), 0);
    EXPECT_EQ(label.GetTextColour(), kGtColourWhite);
    EXPECT_EQ(label.GetHorizontalAlignment(), 0);
    EXPECT_EQ(label.GetVerticalAlignment(), 1);
    EXPECT_EQ(label.IsFrameShown(), 0);
    EXPECT_EQ(label.GetFillColour(), kGtColourNone);
    cGTValueLabel value(2, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(value.GetHorizontalAlignment(), 2);
    EXPECT_EQ(value.IsFrameShown(), 1);
    EXPECT_EQ(value.GetFillColour(), kGtColourWhite);
    EXPECT_EQ(value.GetTextColour(), kGtColourBlack);
}

TEST_F(GTLabelTest, AValueShowsRightAlignedBlackOnWhiteInAFrame)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTValueLabel label(1, 100, 100, 100, 30, &root);
        label.SetValue(3.14159);
        label.SetDecimals(2);
        label.Redraw();
        // "3.14" is 32 px wide: x 100 + 68, y 100 + 15 - 8.
        EXPECT_EQ(ToolkitScene::TextAt(168, 107, kToolkitBlack), "3.14");
        EXPECT_EQ(ToolkitScene::At(100, 100), kToolkitBlack);
        // The frame lies on the label's own outermost pixels: 100 + 100 - 1 = 199 and 100 + 30 - 1
        // = 129.
        EXPECT_EQ(ToolkitScene::At(199, 129), kToolkitBlack);
        EXPECT_EQ(ToolkitScene::At(101, 101), kToolkitWhite);
        EXPECT_EQ(ToolkitScene::At(168, 107), kToolkitWhite); // '3' = 0x33: first bit clear, background

        scene.Clear();
        label.SetDecimals(0);
        label.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(192, 107, kToolkitBlack), "3");

        scene.Clear();
        label.SetText("OK");
        label.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(184, 107, kToolkitBlack), "OK");
        // A text that was set wins over the number, and a later SetValue does not bring the number
        // back.
        label.SetValue(7.0);
        label.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(184, 107, kToolkitBlack), "OK");
    });
}

TEST_F(GTLabelTest, TextsAreAlignedWithoutClamping)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTTitleLabel label(1, 100, 200, 20, 16, &root);
        label.SetText("ABCDEF");
        label.SetHorizontalAlignment(1);
        label.SetTextColour(0x10003);
        label.Redraw();
        // 48 px centred in 20: offset 10 - 24 = -14.
        EXPECT_EQ(ToolkitScene::TextAt(86, 200, kToolkitRed), "ABCDEF");

        scene.Clear();
        label.SetHorizontalAlignment(0);
        label.SetVerticalAlignment(2);
        label.SetHeight(40);
        // The label is given the address of this colour and reads it again on Redraw, so changing
        // the variable alone turns the text green below. The variable has to outlive the drawings
        // that use it.
        uint32_t scheme = 0x10009;
        label.SetTextColourRef(&scheme);
        label.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(100, 224, 5), "ABCDEF");
        scheme = 0x10006;
        label.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(100, 224, kToolkitGreen), "ABCDEF");
    });
}

TEST_F(GTLabelTest, AContentsLabelShowsOnlyItsContents)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        cGTContentsLabel label(1, 10, 10, 200, 16, &root);
        // "TITLE" would be 40 pixels wide and reach x 49, while "BODY" ends at x 41. The empty
        // area checked from x 42 would therefore show a title drawn underneath.
        label.SetText("TITLE");
        label.SetContents("BODY");
        label.SetTextColour(kGtColourBlack);
        label.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(10, 10, kToolkitBlack), "BODY");
        EXPECT_EQ(ToolkitScene::Count(42, 10, 209, 25), 0);
    });
}

} // namespace
