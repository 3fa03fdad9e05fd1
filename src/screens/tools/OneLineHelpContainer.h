#pragma once
// The one-line help bar: a strip at the bottom of every instrument screen on
// the menu plane that shows the message the menu task's timed message holder
// holds, and is hidden while there is none. One object for the process
// (GetOneLineHelpContainer); the menu task's set-up puts it on the menu plane
// and creates its label, the display task sets its text and draws it.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"

#include <cstdint>
#include <memory>

class ColourScheme;

class COneLineHelpContainer : public cGTContainer {
public:
    static constexpr int32_t kId = 100;
    static constexpr int32_t kX = 5;
    static constexpr int32_t kY = 579;
    static constexpr int32_t kWidth = 664;
    static constexpr int32_t kHeight = 21;

    COneLineHelpContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    // Creates the label (id 0) at x, y, width - 1 wide, in text colour word
    // 0x10002. A label made before is replaced.
    void CreateLabel(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    // Message id 0 hides the bar and empties the label; any other id puts
    // its text (at most 255 characters) into the label and shows the bar.
    void SetHelpText(int32_t messageId);
    // With flag 0 the label takes HelpText as its text colour and the bar
    // HelpFill as its fill; other flags change nothing. The menu function
    // does not change the colours.
    void ApplyColours(int32_t menuFunction, const ColourScheme& scheme, int32_t flag);
    // Shown: fill and label. Hidden: the whole area cleared to transparent.
    void Redraw() override;

    cGTTitleLabel* GetLabel() const { return label_.get(); }

private:
    std::unique_ptr<cGTTitleLabel> label_;
};

// The bar of the process (id 100 at 5, 579, 664 x 21, no parent), built on
// first use and never destroyed.
COneLineHelpContainer& GetOneLineHelpContainer();
