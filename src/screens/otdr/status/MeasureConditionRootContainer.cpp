/*
 * Puts a status bar and a page of conditions under one root and colours them. Until BuildChildren
 * has run, ApplyColours reaches only the root itself.
 */
#include "screens/otdr/status/MeasureConditionRootContainer.h"

namespace {

constexpr int32_t kConditionPageX = 10;
constexpr int32_t kConditionPageY = 23;
constexpr int32_t kConditionPageWidth = 520;
constexpr int32_t kConditionPageHeight = 440;

} // namespace

CMeasureConditionRootContainer::CMeasureConditionRootContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* labels,
                                                               ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent)
{
    SetMouseListener(nullptr);
}

CMeasureConditionRootContainer::~CMeasureConditionRootContainer() = default;

void CMeasureConditionRootContainer::BuildChildren()
{
    // The status bar pointer doubles as the built flag, so a second call creates nothing.
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    page_ = std::make_unique<CMeasureConditionContainer>(kPageId, kConditionPageX, kConditionPageY, kConditionPageWidth,
                                                         kConditionPageHeight, GetLabelSet(), GetColourScheme(), this);
    page_->CreateLabels(kConditionPageX, kConditionPageY, kConditionPageWidth, kConditionPageHeight, page_.get());
}

void CMeasureConditionRootContainer::ApplyColours()
{
    // The base version is named explicitly because this class's InitialiseRoot calls ApplyColours;
    // an unqualified call would recurse without end.
    CSchemedRootContainer::InitialiseRoot();
    // One check covers the page too, since BuildChildren creates both in the same call.
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
        page_->ApplyColours();
    }
}
