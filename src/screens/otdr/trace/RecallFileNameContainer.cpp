/*
 * Shows a file name line and a registration label line, each a caption and a value label sharing
 * the base class CTraceLabelLine. BuildLabels has to run before captions, colours or values have
 * any effect; until then those methods return early or skip the labels. On redraw the value text
 * is read afresh from the label set, and the choice of item depends on display settings, the
 * notice kind and whether a file name exists.
 */
#include "screens/otdr/trace/RecallFileNameContainer.h"

#include "screens/display/DisplayManager.h"
#include "measure/SystemManagerQuery.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kTraceLabelCaptionWidth = 104;
constexpr int32_t kTraceLabelRightAligned = 2;
constexpr int32_t kFileNameItem = 25;
constexpr int32_t kRegistrationItem = 26;
constexpr int32_t kNextFileNameItem = 107;
constexpr int32_t kNextLabelItem = 130;
constexpr int32_t kFileNameValueWidth = 400;
constexpr int32_t kRegistrationValueWidth = 288;
constexpr int32_t kBmpPictureFormat = 19;
constexpr int32_t kJpgPictureFormat = 20;
constexpr uint32_t kFactoryLabelFill = 0x10007;

} // namespace

CTraceLabelLine::CTraceLabelLine(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                 ColourScheme* scheme, cGTContainer* parent, int32_t captionItem,
                                 int32_t valueWidth)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme), captionItem_(captionItem),
      valueWidth_(valueWidth)
{
}

// Builds both labels once; later calls change nothing, not even the position. Caption and value
// are created together, which lets other methods test one of them and use both. The value starts
// where the caption ends: x 10 puts it at 114.
void CTraceLabelLine::BuildLabels(int32_t x, int32_t y, int32_t /*width*/, int32_t height)
{
    if (caption_ != nullptr) {
        return;
    }
    caption_ = std::make_unique<cGTTitleLabel>(0, x, y, kTraceLabelCaptionWidth, height, this);
    caption_->SetHorizontalAlignment(kTraceLabelRightAligned);
    value_ = std::make_unique<cGTTitleLabel>(1, x + kTraceLabelCaptionWidth, y, valueWidth_, height, this);
}

GtColourRef CTraceLabelLine::SchemeRef(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetColourRef(word) : nullptr;
}

// The buffer needs room for at least the terminator, because text is emptied before the label set
// is checked.
void CTraceLabelLine::ReadItemValue(int32_t item, char* text, size_t size) const
{
    text[0] = '\0';
    if (labels_ != nullptr) {
        // The file names and labels are text values of their functions.
        GetLabelText(*labels_, item, kLabelTextValue, text, size);
    }
}

// A caption "File" becomes "File : "; a text too long for the title buffer is cut by snprintf.
void CTraceLabelLine::UpdateCaption()
{
    if (caption_ == nullptr || labels_ == nullptr) {
        return;
    }
    char caption[kGtTitleBytes] = {};
    GetLabelText(*labels_, captionItem_, kLabelCaption, caption, sizeof caption);
    char text[kGtTitleBytes] = {};
    std::snprintf(text, sizeof text, "%s : ", caption);
    caption_->SetText(text);
}

CRecallFileNameContainer::CRecallFileNameContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CTraceLabelLine(id, x, y, width, height, labels, scheme, parent, kFileNameItem, kFileNameValueWidth)
{
}

// The fixed factory fill applies only when the factory or product mode is on and the calibration
// screen setting is 1; otherwise the labels follow the root fill of the scheme.
void CRecallFileNameContainer::ApplyColours()
{
    if (GetCaption() == nullptr) {
        return;
    }
    const bool factory = QueryFactoryOrProductMode() &&
                         GetDisplayManager().ReadSetting(DisplaySetting::CalibrationScreen) == 1;
    for (cGTTitleLabel* label : {GetCaption(), GetValue()}) {
        label->SetTextColourRef(SchemeRef(SchemeEntry::Text));
        if (factory) {
            label->SetFillColourRef(nullptr);
            label->SetFillColour(kFactoryLabelFill);
        } else {
            label->SetFillColourRef(SchemeRef(SchemeEntry::RootFill));
        }
    }
}

// With notice kind 2 or 5 the name of the next file appears, and only with automatic saving on and
// in the half of the blink where blink_ is 0. The other half leaves the text empty, which makes
// the name flash. Other notice kinds show the current file name steadily.
void CRecallFileNameContainer::BuildValueText(char* text, size_t size) const
{
    text[0] = '\0';
    const CDisplayManager& manager = GetDisplayManager();
    const uint16_t notice = manager.GetNoticeKind();
    if (notice == 2 || notice == 5) {
        if (manager.ReadSetting(DisplaySetting::AutoDataSave) == 1 && blink_.load() == 0) {
            ReadItemValue(kNextFileNameItem, text, size);
        }
    } else {
        ReadItemValue(kFileNameItem, text, size);
    }
    // An empty text stops here so that the picture suffix never stands alone during the dark half
    // of the blink.
    if (text[0] == '\0') {
        return;
    }
    const int32_t format = manager.ReadSetting(DisplaySetting::PictureFormat);
    const char* const picture =
        format == kBmpPictureFormat ? "/BMP" : (format == kJpgPictureFormat ? "/JPG" : nullptr);
    if (picture != nullptr) {
        // The suffix is written over the terminator and limited to the space left: "TRACE001"
        // becomes "TRACE001/JPG", and a name that fills the buffer loses part or all of the
        // suffix.
        const size_t used = std::strlen(text);
        std::snprintf(text + used, size - used, "%s", picture);
    }
}

// Sets the value label's fill to none, replacing what ApplyColours gave it, while the caption
// keeps its fill. The text must be set before the base class draws the labels.
void CRecallFileNameContainer::Redraw()
{
    if (IsVisible() != 1 || GetValue() == nullptr) {
        return;
    }
    char text[kGtTitleBytes];
    BuildValueText(text, sizeof text);
    GetValue()->SetText(text);
    GetValue()->SetTextColourRef(SchemeRef(SchemeEntry::Text));
    GetValue()->SetFillColourRef(nullptr);
    GetValue()->SetFillColour(kGtColourNone);
    cGTContainer::Redraw();
}

CRegistrationLabelContainer::CRegistrationLabelContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                         int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                         cGTContainer* parent)
    : CTraceLabelLine(id, x, y, width, height, labels, scheme, parent, kRegistrationItem, kRegistrationValueWidth)
{
}

void CRegistrationLabelContainer::ApplyColours()
{
    SetFillColourRef(SchemeRef(SchemeEntry::RootFill));
    if (GetCaption() == nullptr) {
        return;
    }
    for (cGTTitleLabel* label : {GetCaption(), GetValue()}) {
        label->SetTextColourRef(SchemeRef(SchemeEntry::Text));
        label->SetFillColourRef(SchemeRef(SchemeEntry::RootFill));
    }
}

// An empty file name item means that the trace has not been saved. The line then shows the label
// meant for the next save, in the alternative text colour, instead of the trace's own
// registration.
void CRegistrationLabelContainer::Redraw()
{
    if (IsVisible() != 1 || GetValue() == nullptr) {
        return;
    }
    char fileName[kGtTitleBytes];
    ReadItemValue(kFileNameItem, fileName, sizeof fileName);
    char text[kGtTitleBytes];
    const bool saved = fileName[0] != '\0';
    ReadItemValue(saved ? kRegistrationItem : kNextLabelItem, text, sizeof text);
    GetValue()->SetText(text);
    GetValue()->SetTextColourRef(SchemeRef(saved ? SchemeEntry::Text : SchemeEntry::AltText));
    GetValue()->SetFillColourRef(SchemeRef(SchemeEntry::RootFill));
    cGTContainer::Redraw();
}
