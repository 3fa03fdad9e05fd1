/*
 * Drives a single-line message strip whose visibility follows its message id. SetHelpText changes
 * only the text and the visible state; Redraw then either paints the strip or clears its area, so
 * a hidden message leaves the screen only after a redraw. The methods accept a missing label,
 * which CreateLabel supplies later.
 */
#include "screens/tools/OneLineHelpContainer.h"

#include "platform/messages/MessageCatalogue.h"
#include "screens/display/ColourScheme.h"

COneLineHelpContainer::COneLineHelpContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                             cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent)
{
}

void COneLineHelpContainer::CreateLabel(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
{
    // Removal goes by id and the new label reuses id 0, so the old one must leave its parent
    // before the new one is built.
    if (label_ && label_->GetParent() != nullptr) {
        label_->GetParent()->RemoveChild(label_->GetId());
    }
    label_ = std::make_unique<cGTTitleLabel>(0, x, y, width - 1, height, parent);
    label_->SetTextColour(kGtColourWhite);
}

void COneLineHelpContainer::SetHelpText(int32_t messageId)
{
    if (messageId == 0) {
        if (label_) {
            label_->SetText("");
        }
        SetVisible(0);
        return;
    }
    if (label_) {
        // An id without text leaves the buffer as it is: the label is emptied.
        char text[lumidoc::messages::kMessageTextSize] = {};
        lumidoc::messages::GetMessageText(messageId, text, 1);
        label_->SetText(text);
    }
    SetVisible(1);
}

void COneLineHelpContainer::ApplyColours(int32_t /*menuFunction*/, const ColourScheme& scheme, int32_t flag)
{
    // Returns before either colour reference is touched.
    if (flag != 0) {
        return;
    }
    if (label_) {
        label_->SetTextColourRef(scheme.GetColourRef(SchemeEntry::HelpText));
    }
    SetFillColourRef(scheme.GetColourRef(SchemeEntry::HelpFill));
}

void COneLineHelpContainer::Redraw()
{
    if (IsVisible() == 1) {
        cGTContainer::Redraw();
        return;
    }
    // The corners are inclusive: a strip of 664 x 21 is cleared from 0, 0 to 663, 20.
    ClearRectIn(0, 0, GetWidth() - 1, GetHeight() - 1);
}

COneLineHelpContainer& GetOneLineHelpContainer()
{
    // Never destroyed: the display task draws it until the process ends.
    static COneLineHelpContainer* const bar =
        new COneLineHelpContainer(COneLineHelpContainer::kId, COneLineHelpContainer::kX, COneLineHelpContainer::kY,
                                  COneLineHelpContainer::kWidth, COneLineHelpContainer::kHeight, nullptr);
    return *bar;
}
