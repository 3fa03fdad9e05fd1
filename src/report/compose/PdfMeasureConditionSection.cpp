// The measurement conditions: the acquisition settings under which the trace
// was measured.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/ValueTextBuilder.h"
#include "platform/values/ValueTexts.h"
#include "report/compose/PdfReportText.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "trace/model/IWaveform.h"

#include <cstring>
#include <string_view>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::ValueTextBuilder;

constexpr int32_t kMeasureRows = 7;
constexpr int32_t kMeasureLabels[kMeasureRows] = {kMsgWavelength, kMsgDistanceRange, kMsgPulseWidth, kMsgAttenuation,
                                                  kMsgSampleInterval, kMsgAverageDuration, kMsgIor};
constexpr int32_t kMeasureAverageRow = 5;
constexpr uint16_t kMeasureAutomatic = 1; // Acquisition functions 20, 21, 22, 26 and 27
constexpr uint16_t kMeasureUnknownTime = 0; // Acquisition function 27: no time setting known
constexpr uint16_t kMeasureAverageByTimes = 1;
// The fibre prefix of a wavelength text and the blank after it.
constexpr size_t kMeasureWavelengthPrefix = 3;
constexpr int32_t kMeasureSecondsPerMinute = 60;
constexpr int32_t kMeasureTenthsPerSecond = 10;
constexpr uint16_t kMeasureKilometres = 0; // Analysis function 78
constexpr uint16_t kMeasureMetres = 3;
constexpr uint16_t kMeasureCentimetres = 4;
constexpr double kMeasureRawPerKm = 1e14;  // a distance conversion's raw value per kilometre
// The panel stands 4 points left of the section, its title 6 points in.
constexpr float kMeasurePanelOutset = 4.0F;
constexpr float kMeasureTitleInsetLeft = 6.0F;

using MeasureCell = char[CPdfPageManager::kCellTextSize];

// A blank before the unit a distance text ends in: the two letters of "km",
// "cm", "mi", "kf" and "ft" are set apart; " m" carries its blank already.
void SplitMeasureDistanceUnit(char* text, size_t size)
{
    const std::string_view value(text);
    if (value.size() < 2) {
        return;
    }
    const char last = value[value.size() - 1];
    const char beforeLast = value[value.size() - 2];
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (beforeLast == ' ') {
        return;
    }
    InsertSpaceBeforeTail(text, size, text, isLetter(beforeLast) && isLetter(last) ? 2 : 1);
}

// The range a trace file gives where it is none of the instrument's ranges
// (another maker's 80 km range is not the next step, 100 km), in kilometres
// to three figures: "79.9 km". False where there is none or the distances
// are not shown in kilometres.
bool FormatFileRange(CGram* gram, const IWaveform* trace, char* out, size_t size)
{
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    const int32_t range = trace != nullptr ? trace->GetFileAcquisitionRange() : 0;
    if (range <= 0 || analysis == nullptr || analysis->GetDistanceUnit() != kMeasureKilometres) {
        return false;
    }
    const double km = lumidoc::values::PositionSpanToDistance(range, 0, trace->GetGroupIndex(), kMeasureKilometres) /
                      kMeasureRawPerKm;
    const int decimals = km >= 100.0 ? 0 : km >= 10.0 ? 1 : 2;
    ValueTextBuilder(out, size).AppendFixed(km, decimals).Append(" km");
    return km > 0.0;
}

// The trace's sample interval (a time) as the distance it spans in its own
// fibre, with the trace's group index: below a metre, when distances are
// metric, in centimetres to a tenth ("31.9cm"); else as the distance texts
// give it. Empty without a trace.
void FormatSampleInterval(CGram* gram, const IWaveform* trace, int32_t interval, char* out, size_t size)
{
    constexpr double kDistanceUnitsPerKm = 500000.0; // the distance texts' 1/500000 km
    constexpr double kCentimetresPerKm = 100000.0;
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    const double km = trace != nullptr && interval > 0
                          ? lumidoc::values::PositionSpanToDistance(interval, 0, trace->GetGroupIndex(),
                                                                    kMeasureKilometres) / kMeasureRawPerKm
                          : -1.0;
    if (km <= 0.0) {
        return;
    }
    const uint16_t unit = analysis != nullptr ? analysis->GetDistanceUnit() : kMeasureKilometres;
    const bool metric = unit == kMeasureKilometres || unit == kMeasureMetres || unit == kMeasureCentimetres;
    if (metric && km * kCentimetresPerKm < 100.0) {
        ValueTextBuilder(out, size).AppendFixed(km * kCentimetresPerKm, 1).Append("cm");
        return;
    }
    FormatDistanceValue(gram, static_cast<int32_t>(km * kDistanceUnitsPerKm + 0.5), out, size);
}

// "Auto" and the value when the setting is automatic, else the value.
void WriteMeasureValue(bool automatic, const char* autoText, const char* value, MeasureCell& out)
{
    ValueTextBuilder text(out, sizeof out);
    if (automatic) {
        text.Append(autoText).Append(' ');
    }
    text.Append(value);
}

void WriteAverageTimes(CAcquisitionBaseGram& acquisition, IWaveform* trace, const char* autoText, MeasureCell& out)
{
    char power[CPdfPageManager::kCellTextSize] = {};
    const uint16_t code = acquisition.GetAverageIndex();
    if (code == kMeasureAutomatic) {
        FormatPowerOfTwoText(trace != nullptr ? trace->GetAverageCount() : 0, power, sizeof power);
        WriteMeasureValue(true, autoText, power, out);
        return;
    }
    FormatPowerOfTwoText(lumidoc::values::AveragingCodeToCount(code), power, sizeof power);
    WriteMeasureValue(false, autoText, power, out);
}

void WriteAverageDuration(CAcquisitionBaseGram& acquisition, IWaveform* trace, const char* autoText, MeasureCell& out)
{
    ValueTextBuilder text(out, sizeof out);
    const uint16_t code = acquisition.GetAverageTime();
    const bool automatic = code == kMeasureAutomatic;
    // A file that names no averaging setting (code 0, another maker's file)
    // still gives the trace's own averaging time.
    const bool traceTime = automatic || code == kMeasureUnknownTime;
    // The trace's own time in tenths of a second where the file gave them
    // (a time below a second, 0.7 sec, is still shown).
    int32_t tenths = lumidoc::values::TimeCodeToSeconds(code) * kMeasureTenthsPerSecond;
    if (traceTime) {
        const int32_t fileTenths = trace != nullptr ? trace->GetAveragingTimeTenths() : 0;
        const int32_t seconds = trace != nullptr ? trace->GetAveragingTime() : 0;
        tenths = fileTenths > 0 ? fileTenths : seconds * kMeasureTenthsPerSecond;
    }
    const int32_t seconds = tenths / kMeasureTenthsPerSecond;
    if (automatic) {
        text.Append(autoText);
        if (tenths > 0) {
            text.Append(' ');
        }
    }
    if (seconds >= kMeasureSecondsPerMinute) {
        text.AppendInt(seconds / kMeasureSecondsPerMinute).Append(" min");
    } else if (tenths % kMeasureTenthsPerSecond != 0) {
        text.AppendInt(seconds).Append('.').AppendInt(tenths % kMeasureTenthsPerSecond).Append(" sec");
    } else if (seconds > 0) {
        text.AppendInt(seconds).Append(" sec");
    }
}

// The pulse widths of the traces of a measurement set, "10n|100n|1us": each
// text but the last loses its last character.
void WriteSetPulseWidths(CAcquisitionBaseGram& acquisition, MeasureCell& out)
{
    ValueTextBuilder text(out, sizeof out);
    const int32_t traces = acquisition.GetStepCount();
    for (int32_t t = 0; t < traces; ++t) {
        char width[CPdfPageManager::kCellTextSize] = {};
        lumidoc::values::FormatPulseWidthText(acquisition.GetStepPulseWidth(static_cast<uint16_t>(t)), width,
                                              sizeof width);
        std::string_view shown(width);
        if (t + 1 < traces && !shown.empty()) {
            shown.remove_suffix(1);
            text.Append(shown).Append('|');
        } else {
            text.Append(shown);
        }
    }
}

} // namespace

void CPdfPageManager::WriteMeasureConditionSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                                   float left, float bottom, float right, float top)
{
    if (page == nullptr || !page->GetFitFlag()) {
        return;
    }
    auto* panel = FindComponent<CPdf10gListPanel>(page, table, PdfLayoutKey::kMeasureConditions);
    if (panel == nullptr) {
        return;
    }
    panel->SetFrame(left - kMeasurePanelOutset, bottom, right, top);
    PrepareSectionPanel(*panel);

    CAcquisitionBaseGram* acquisition = gram != nullptr ? gram->GetAcquisitionGram() : nullptr;
    const bool byTimes = ReadSetting(acquisition, &CAcquisitionBaseGram::GetAverageType) == kMeasureAverageByTimes;
    char labels[kMeasureRows][kCellTextSize] = {};
    for (int32_t row = 0; row < kMeasureRows; ++row) {
        const bool averageTimes = row == kMeasureAverageRow && byTimes;
        GetPdfMessageText(averageTimes ? kMsgAverageTimes : kMeasureLabels[row], labels[row], kCellTextSize);
    }
    AppendColonToLabels(labels[0], kCellTextSize, kMeasureRows);

    char values[kMeasureRows][kCellTextSize] = {};
    if (acquisition != nullptr) {
        char autoText[kCellTextSize] = {};
        GetPdfMessageText(kMsgAuto, autoText, sizeof autoText);
        const bool multiTrace = IsReportMultiTraceView(gram);
        IWaveform* trace = gram->GetCurrentWaveform();
        char text[kCellTextSize] = {};

        // Wavelength, without the fibre prefix and the blank after it.
        FormatWavelengthValue(gram, acquisition->GetCurrentTraceWavelength(), text, sizeof text);
        InsertSpaceBeforeTail(text, sizeof text, text, 2);
        if (std::strlen(text) > kMeasureWavelengthPrefix) {
            ValueTextBuilder(values[0], kCellTextSize).Append(text + kMeasureWavelengthPrefix);
        }

        text[0] = '\0';
        if (!FormatFileRange(gram, trace, text, sizeof text)) {
            FormatDistanceValueAlt(gram, acquisition->GetAutoDistanceRange(), text, sizeof text);
            SplitMeasureDistanceUnit(text, sizeof text);
        }
        WriteMeasureValue(acquisition->GetDistanceRange() == kMeasureAutomatic, autoText, text, values[1]);

        if (multiTrace) {
            WriteSetPulseWidths(*acquisition, values[2]);
        } else {
            text[0] = '\0';
            lumidoc::values::FormatPulseWidthText(acquisition->GetAutoPulseWidth(), text, sizeof text);
            InsertSpaceBeforeTail(text, sizeof text, text, 2);
            WriteMeasureValue(acquisition->GetPulseWidth() == kMeasureAutomatic, autoText, text, values[2]);
        }

        text[0] = '\0';
        FormatLossValue(gram, acquisition->GetAutoAttenuation(), text, sizeof text);
        InsertSpaceBeforeTail(text, sizeof text, text, 2);
        WriteMeasureValue(acquisition->GetAttenuation() == kMeasureAutomatic, autoText, text, values[3]);

        if (multiTrace) {
            ValueTextBuilder(values[4], kCellTextSize).Append(autoText);
            ValueTextBuilder(values[kMeasureAverageRow], kCellTextSize).Append(autoText);
        } else {
            text[0] = '\0';
            FormatSampleInterval(gram, trace, acquisition->GetSamplingIntervalValue(), text, sizeof text);
            SplitMeasureDistanceUnit(text, sizeof text);
            ValueTextBuilder(values[4], kCellTextSize).Append(text);
            if (byTimes) {
                WriteAverageTimes(*acquisition, trace, autoText, values[kMeasureAverageRow]);
            } else {
                WriteAverageDuration(*acquisition, trace, autoText, values[kMeasureAverageRow]);
            }
        }

        lumidoc::values::FormatFiveDecimals(acquisition->GetIndexOfRefraction(), values[6], kCellTextSize);
    }
    WriteLabelValueRows(*panel, labels, values, kMeasureRows);

    auto* title = FindComponent<CPdf10gText>(page, table, PdfLayoutKey::kMeasureConditionsTitle);
    if (title != nullptr) {
        PlaceSectionTitle(*page, *title, kMsgMeasureConditions, left, right, top, kMeasureTitleInsetLeft);
        SetPlaced(PdfLayoutKey::kMeasureConditionsTitle, true);
    }

    page->FitChild(panel);
    if (panel->IsVisible()) {
        SetPlaced(PdfLayoutKey::kMeasureConditions, true);
    } else if (title != nullptr) {
        title->SetVisible(false);
        SetPlaced(PdfLayoutKey::kMeasureConditionsTitle, false);
    }
}
