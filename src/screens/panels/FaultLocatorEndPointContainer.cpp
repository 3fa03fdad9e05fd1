/*
 * Shows a caption above the distance of the last event in the current event list. CreateLabels
 * builds the two child components, and until it has run ApplyColours and UpdateValues return
 * without effect. The values come from the container given to SetSettingsContainer, held as a
 * plain pointer that must outlive its use here. Redraw fetches fresh values before drawing, so a
 * changed trace shows up at the next redraw.
 */
#include "screens/panels/FaultLocatorEndPointContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/panels/EndPointValueContainer.h"
#include "trace/markers/IEventList.h"

namespace {

constexpr int32_t kFaultEndTitleItem = 155; // "Faulty Point"
constexpr int32_t kFaultEndTitleHeight = 16;
constexpr int32_t kFaultEndValueInset = 2;
constexpr int32_t kFaultEndValueY = 25;
constexpr int32_t kFaultEndValueHeight = 70;

// The index is narrowed to 16 bits for the area read. FaultLocatorEndDistance passes eventCount -
// 1, which is never negative there.
int32_t ReadFaultEndEventDistance(const CGram& gram, int32_t index)
{
    return ReadGramAreaFunction(gram, kAreaAnalysis, AnalysisFunction::EventDistance, static_cast<uint16_t>(index),
                                true);
}

} // namespace

// Events are indexed from 0, so a list of 5 events reads index 4. A null reader gives the same -1
// as an empty list.
int32_t FaultLocatorEndDistance(const CGram& gram, int32_t eventCount, EndPointDistanceReader readDistance)
{
    if (eventCount <= 0 || readDistance == nullptr) {
        return -1;
    }
    return readDistance(gram, eventCount - 1);
}

CFaultLocatorEndPointContainer::CFaultLocatorEndPointContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                               cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
}

// Defined here because the header only forward-declares the label and value classes, and
// unique_ptr needs the complete types to delete them.
CFaultLocatorEndPointContainer::~CFaultLocatorEndPointContainer() = default;

void CFaultLocatorEndPointContainer::CreateLabels(int32_t x, int32_t y, int32_t titleWidth)
{
    if (title_ != nullptr) {
        return;
    }
    title_ = std::make_unique<cGTTitleLabel>(kTitleId, x, y, titleWidth, kFaultEndTitleHeight, this);
    // The width is taken once, at creation: a container 200 wide gives a value panel of 196, inset
    // by 2 on each side.
    value_ = std::make_unique<CEndPointValueContainer>(kValueId, kFaultEndValueInset, kFaultEndValueY,
                                                       GetWidth() - 2 * kFaultEndValueInset, kFaultEndValueHeight,
                                                       labels_, scheme_, this);
    value_->SetFrameShown(1);
}

void CFaultLocatorEndPointContainer::ApplyColours()
{
    // title_ and value_ are created together, so testing the title covers both.
    if (scheme_ == nullptr || title_ == nullptr) {
        return;
    }
    title_->SetTextColourRef(scheme_->GetColourRef(SchemeEntry::Text));
    value_->SetFillColourRef(scheme_->GetColourRef(SchemeEntry::ValueFill));
    value_->SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::ValueOutline));
}

void CFaultLocatorEndPointContainer::UpdateValues()
{
    if (title_ == nullptr) {
        return;
    }
    // Starts empty so that the title is cleared when there is no label set.
    char text[kGtTitleBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, kFaultEndTitleItem, kLabelCaption, text, sizeof text);
    }
    title_->SetText(text);
    const IEventList* const events = gram_ != nullptr ? gram_->GetCurrentEventList() : nullptr;
    const int32_t count = events != nullptr ? events->GetEventCount() : 0;
    // Without a settings container the readout is given -1 and unit 0, replacing whatever it
    // showed before.
    value_->SetValue(gram_ != nullptr ? FaultLocatorEndDistance(*gram_, count, &ReadFaultEndEventDistance) : -1);
    value_->SetUnit(static_cast<uint16_t>(
        gram_ != nullptr ? ReadGramAreaFunction(*gram_, kAreaAnalysis, AnalysisFunction::DistanceUnit, 0, false) : 0));
}

void CFaultLocatorEndPointContainer::Redraw()
{
    UpdateValues();
    cGTContainer::Redraw();
}
