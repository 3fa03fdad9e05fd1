/*
 * Draws the preview panel of the selected fibre and switches its title between file name and label
 * on a pointer event. Redraw looks up the fibre entry and the judgement setting once and passes
 * them to one drawing method for each part of the panel, so the parts agree with each other. Each
 * part copes with a missing entry by leaving its values out. The wave preview is a child made by
 * Build, and until then it is skipped. Settings, project and record are looked up again on each
 * redraw and not kept.
 */
#include "screens/otdr/multifiber/MultiFiberPreviewContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/LocalDateTime.h"
#include "platform/values/ValueTexts.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/multifiber/MultiFiberJudgementIcons.h"
#include "screens/otdr/multifiber/MultiFiberPreviewWaveContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kPreviewPassColour = 0x10006;
constexpr uint32_t kPreviewFailColour = 0x10003;
constexpr uint32_t kPreviewBoxFill = 0x10010;
constexpr int32_t kPreviewPictureWidth = 96;
constexpr int32_t kPreviewPictureHeight = 72;
// The unit number is the index into this table, so the order of the formats is fixed.
// FormatPowerText checks the number against the table's size.
constexpr const char* kPreviewPowerFormats[] = {"%.2fdB", "%.2fdBm", "%.2fW",  "%.2fmW",
                                                "%.2fuW", "%.2fnW",  "%.2fpW", "%.2ffW"};

uint32_t PreviewJudgementColour(int32_t judgement, uint32_t otherwise)
{
    // The caller chooses the colour for a judgement that is neither pass nor fail.
    return judgement == 1 ? kPreviewPassColour : judgement == 2 ? kPreviewFailColour : otherwise;
}

} // namespace

CMultiFiberPreviewContainer::CMultiFiberPreviewContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                         int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                         cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    // The container listens to itself, so pointer events on the panel arrive in OnPointer.
    SetMouseListener(this);
}

// Defined here because destroying wave_ needs the full wave container type, which this source file
// includes.
CMultiFiberPreviewContainer::~CMultiFiberPreviewContainer() = default;

void CMultiFiberPreviewContainer::Build()
{
    // A second call changes nothing, so the existing child is kept.
    if (wave_ == nullptr) {
        wave_ = std::make_unique<CMultiFiberPreviewWaveContainer>(kWaveId, 240, 34, 250, 140, labels_, scheme_, this);
    }
}

uint32_t CMultiFiberPreviewContainer::SchemeWord(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

void CMultiFiberPreviewContainer::RefreshColours()
{
    SetFillColour(SchemeWord(SchemeEntry::PreviewFill));
    SetFrameColour(SchemeWord(SchemeEntry::Outline));
    if (wave_ != nullptr) {
        wave_->RefreshColours();
    }
}

CMulticoreFiber* CMultiFiberPreviewContainer::CurrentEntry() const
{
    CMulticoreFiberProjectDataBase* project =
        settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
    const CMulticoreWaveformViewer* record = settings_ != nullptr ? settings_->GetMulticoreTraceRecord() : nullptr;
    // The project holds the entries and the record says which fibre and core are selected, so both
    // are needed. Callers must be ready for null.
    if (project == nullptr || record == nullptr) {
        return nullptr;
    }
    return project->GetFiberEntry(record->GetSelectedFiber(), record->GetSelectedCore());
}

int32_t CMultiFiberPreviewContainer::WavelengthCount() const
{
    const CMulticoreFiberProjectDataBase* project =
        settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
    // No project counts as no wavelengths, which leaves the wavelength rows empty.
    return project != nullptr ? project->GetWavelengthCount() : 0;
}

void CMultiFiberPreviewContainer::FormatPowerText(int32_t value, uint16_t unit, char* buffer, size_t size)
{
    if (size == 0) {
        return;
    }
    // The buffer is ended first, so a unit outside the table gives an empty text rather than old
    // contents. The value is in thousandths: 1500 with unit 3 becomes "1.50mW".
    buffer[0] = '\0';
    if (unit < std::size(kPreviewPowerFormats)) {
        std::snprintf(buffer, size, kPreviewPowerFormats[unit], value / 1000.0);
    }
}

void CMultiFiberPreviewContainer::DrawTitle(CMulticoreFiber* entry)
{
    // The mode picks both the caption and the value: the fibre's label text, or the file name of
    // its first trace. Without an entry or a first trace the value stays empty and just the
    // caption is drawn.
    const bool labelMode = ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::LabelMode) != 0;
    char caption[64] = "";
    if (labels_ != nullptr) {
        GetLabelText(*labels_, labelMode ? 192 : 145, kLabelCaption, caption, sizeof caption);
    }
    DrawTextIn(10, 16, caption, 0, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
    const char* value = "";
    if (entry != nullptr) {
        if (labelMode) {
            value = entry->GetLabelData()->GetText();
        } else if (const CMulticoreFiberTrace* trace = entry->GetTrace(0); trace != nullptr) {
            value = trace->GetFileName();
        }
    }
    // The buffer has three times the file name size because a character of the local code page can
    // take more bytes in UTF-8. Its size is passed along to bound the conversion.
    char shown[CMulticoreFiberProjectDataBase::kFileNameSize * 3];
    lumidoc::messages::ConvertLocalTextToUtf8(lumidoc::messages::GetTextCodePageKind(), value, shown, sizeof shown);
    DrawTextIn(138, 16, shown, 0, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
    PutImageIn(480, 3, kMultiFiberIconWidth, kMultiFiberIconHeight, GetMultiFiberIcon(MultiFiberIcon::Neutral));
}

void CMultiFiberPreviewContainer::DrawWavelengthRows(CMulticoreFiber* entry, bool judgementOn)
{
    // The panel has room for four rows, so a larger count is cut and a negative one becomes 0.
    const int32_t count = std::clamp(WavelengthCount(), 0, 4);
    for (int32_t i = 0; i < count; ++i) {
        // Rows are 25 pixels apart, at y 41, 66, 91 and 116. The two range rows continue the same
        // spacing at 141 and 166.
        const int32_t y = 41 + 25 * i;
        char text[64] = "";
        if (labels_ != nullptr) {
            GetLabelText(*labels_, 133 + i, kLabelCaption, text, sizeof text);
        }
        // The caption takes its colour from the wave container's line table, so a row and its
        // curve can be matched by index.
        DrawTextIn(10, y, text, 0, 1, SchemeWord(CMultiFiberPreviewWaveContainer::kLineEntries[static_cast<size_t>(i)]),
                   kGtColourNone, 0);
        // Cleared so that the caption cannot appear again as the value if nothing is written
        // below.
        text[0] = '\0';
        if (labels_ != nullptr) {
            GetLabelText(*labels_, 133 + i, kLabelValue, text, sizeof text);
        }
        DrawTextIn(224, y, text, 2, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
        const CMulticoreFiberTrace* trace = entry != nullptr ? entry->GetTrace(i) : nullptr;
        // The icon marks a stored trace: a wavelength without data gets none, and one with data
        // gets the neutral icon while judgement is off.
        if (trace != nullptr && trace->GetDataFlag() != 0) {
            const MultiFiberIcon icon =
                judgementOn ? MultiFiberIconForJudgement(trace->GetJudgement()) : MultiFiberIcon::Neutral;
            PutImageIn(130, 29 + 25 * i, kMultiFiberIconWidth, kMultiFiberIconHeight, GetMultiFiberIcon(icon));
        }
    }
}

void CMultiFiberPreviewContainer::DrawRangeRows(CMulticoreFiber* entry)
{
    // One stored trace among the shown wavelengths is enough to change both rows below from the
    // automatic text to the value.
    bool anyMeasured = false;
    for (int32_t i = 0; entry != nullptr && i < std::clamp(WavelengthCount(), 0, 4); ++i) {
        anyMeasured = anyMeasured || entry->GetTrace(i)->GetDataFlag() != 0;
    }
    // Each row joins a label item with the acquisition setting that tells whether that item is
    // automatic, and with its y position.
    const struct {
        int32_t item;
        uint16_t autoFunction;
        int32_t y;
    } rows[] = {{1, 20, 141}, {3, 21, 166}};
    for (const auto& row : rows) {
        char text[64] = "";
        if (labels_ != nullptr) {
            GetLabelText(*labels_, row.item, kLabelCaption, text, sizeof text);
        }
        DrawTextIn(10, row.y, text, 0, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
        text[0] = '\0';
        // While a setting is automatic and nothing has been measured, the row shows the word for
        // automatic. Once a trace is stored, or with the setting not automatic, it shows the
        // item's value.
        if (ReadToolSetting(kAreaAcquisition, row.autoFunction) == 1 && !anyMeasured) {
            GetMessageTextById(kMsgAuto, text, sizeof text);
        } else if (labels_ != nullptr) {
            GetLabelText(*labels_, row.item, kLabelValue, text, sizeof text);
        }
        DrawTextIn(224, row.y, text, 2, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
    }
}

void CMultiFiberPreviewContainer::DrawDate(CMulticoreFiber* entry)
{
    const uint64_t time = entry != nullptr ? entry->GetLatestDateTime() : 0;
    std::tm local{};
    // A time of 0 stands for no date. It is tested before the conversion, which could otherwise
    // turn it into a real calendar date.
    if (time == 0 || !lumidoc::values::ToLocalDateTime(static_cast<int64_t>(time), local)) {
        return;
    }
    char text[32];
    lumidoc::values::FormatDateTime(local, GetDisplayManager().ReadSetting(DisplaySetting::DateFormat), text,
                                    sizeof text);
    DrawTextIn(510, 16, text, 2, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
}

void CMultiFiberPreviewContainer::DrawPicture(CMulticoreFiber* entry)
{
    // The frame is drawn even without a picture, so the place stays visible on the panel.
    DrawRectIn(549, 103, kPreviewPictureWidth, kPreviewPictureHeight, kGtColourBlack, kGtSolidStyle, 0);
    if (entry == nullptr || entry->GetInspecProbe()->GetDataFlag() == 0) {
        return;
    }
    const CMulticoreFiberInspecProbeOverview* picture = entry->GetInspecProbe()->GetThumbnail();
    // The image call gets a bare pointer and a size but no length, so the data must first be shown
    // to hold at least 96 * 72 = 6912 bytes.
    if (picture->GetData() != nullptr && picture->GetLength() >= kPreviewPictureWidth * kPreviewPictureHeight) {
        PutImageIn(549, 103, kPreviewPictureWidth, kPreviewPictureHeight, picture->GetData());
    }
}

void CMultiFiberPreviewContainer::DrawReadings(CMulticoreFiber* entry, bool judgementOn)
{
    if (entry == nullptr) {
        return;
    }
    int32_t y = 43;
    for (int32_t n = 0; n < kReadings; ++n) {
        const CMulticorePowerMeterData* reading = entry->GetPowerMeterData(n);
        // A missing reading is skipped before y moves on, so the list has no gaps: with just the
        // first and third present, they stand at y 43 and 63.
        if (reading == nullptr || reading->GetDataFlag() == 0) {
            continue;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%4dnm", reading->GetWavelength());
        DrawTextIn(500, y, text, 0, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
        uint16_t unit = static_cast<uint16_t>(reading->GetUnit());
        // The power is converted before it is formatted, so that the number and the suffix chosen
        // by unit belong together.
        const int32_t value = CPowerMeterData::GetPowerInUnit(reading->GetPower(), unit, reading->GetReference());
        FormatPowerText(value, unit, text, sizeof text);
        // With judgement off each value has the normal text colour. With it on, a reading that
        // neither passed nor failed keeps that colour too.
        const uint32_t colour = judgementOn
                                    ? PreviewJudgementColour(reading->GetJudgement(), SchemeWord(SchemeEntry::Text))
                                    : SchemeWord(SchemeEntry::Text);
        DrawTextIn(640, y, text, 2, 1, colour, kGtColourNone, 0);
        y += 20;
    }
}

void CMultiFiberPreviewContainer::DrawSeparators()
{
    const uint32_t colour = SchemeWord(SchemeEntry::Outline);
    // The lines part the title strip from the body, the rows on the left from the rest, and the
    // right end of the title strip. The first two follow the size of the panel, the third is
    // fixed.
    DrawLineIn(3, 29, GetWidth() - 3, 29, colour, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(234, 32, 234, GetHeight() - 3, colour, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(505, 4, 505, 26, colour, kGtSolidStyle, kGtSolidPattern, 0);
}

void CMultiFiberPreviewContainer::DrawResultBox(int32_t x, int32_t y, int32_t judgement)
{
    const char* text = judgement == 1 ? "Pass" : judgement == 2 ? "Fail" : nullptr;
    // A judgement other than 1 or 2 draws nothing at all, not even an empty box.
    if (text == nullptr) {
        return;
    }
    FillRectIn(x, y, 40, 20, kPreviewBoxFill, 0);
    // The text is placed on the middle of the 40 x 20 box, hence the offsets 20 and 10.
    DrawTextIn(x + 20, y + 10, text, 1, 1, PreviewJudgementColour(judgement, kGtColourBlack), kGtColourNone, 0);
}

void CMultiFiberPreviewContainer::DrawResultBoxes(CMulticoreFiber* entry)
{
    if (entry == nullptr) {
        return;
    }
    DrawResultBox(447, 37, entry->GetJudgement());
    const CMulticoreFiberInspecProbe* probe = entry->GetInspecProbe();
    // A probe without data is passed on as 0, so a judgement left in it draws no box.
    DrawResultBox(506, 152, probe->GetDataFlag() != 0 ? probe->GetJudgement() : 0);
}

void CMultiFiberPreviewContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    CMulticoreFiber* entry = CurrentEntry();
    const bool judgementOn = ReadToolSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1;
    // The background goes first because it would paint over anything drawn before it.
    DrawBackground();
    DrawFrame();
    DrawTitle(entry);
    DrawWavelengthRows(entry, judgementOn);
    DrawRangeRows(entry);
    DrawDate(entry);
    DrawPicture(entry);
    DrawReadings(entry, judgementOn);
    DrawSeparators();
    if (judgementOn) {
        DrawResultBoxes(entry);
    }
    if (wave_ != nullptr) {
        // The wave preview follows the area's current fibre at the record's core.
        CMulticoreFiberProjectDataBase* project =
            settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
        const CMulticoreWaveformViewer* record =
            settings_ != nullptr ? settings_->GetMulticoreTraceRecord() : nullptr;
        CMulticoreFiber* waveEntry =
                project != nullptr && record != nullptr
                        ? project->GetFiberEntry(
                                  ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::CurrentFiberNumber, 0, true),
                                  record->GetSelectedCore())
                        : nullptr;
        // A null entry is passed on as well, so the child is told when there is no fibre to show
        // rather than keeping the last one.
        wave_->Fill(waveEntry, WavelengthCount());
        wave_->Redraw();
    }
}

void CMultiFiberPreviewContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    // With a project open: one whose data the project database holds.
    const CMulticoreFiberProjectDataBase* project =
        settings_ != nullptr ? settings_->GetMulticoreProjectDataBase() : nullptr;
    // Just events of kind 3 inside x 451 to 499 and y 1 to 49, both ends included, go further, and
    // a project with data must be open.
    if (kind != 3 || x < 451 || x > 499 || y < 1 || y > 49 || project == nullptr || project->GetDataPresent() == 0) {
        return;
    }
    // The setting is written before the redraw, because DrawTitle reads the label mode again while
    // drawing.
    SetGramInt(GramFunctionKey{kAreaMultiFiber, MultiFiberFunction::ToggleLabelMode, 0, 0}, 0);
    cGTComponent* screen = this;
    // Climbs to the topmost parent, so the whole screen is redrawn and not just this panel.
    while (screen->GetParent() != nullptr) {
        screen = screen->GetParent();
    }
    // The drawing must stay between attaching and detaching the root plane. The window task is
    // signalled last, once the new picture is complete.
    AttachWindow(kRootPlane);
    screen->Redraw();
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
}
