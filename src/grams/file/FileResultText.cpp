// The multi-fibre text result report (file type 22): one tab-separated row
// per fibre, tape letter and trace of the current project, read from the
// project's SOR files; and the loss-test-set settings file (file type 15).

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/LtsFile.h"
#include "grams/file/FileTextLines.h"
#include "grams/file/ProjectPaths.h"
#include "grams/file/ProjectTraceSlots.h"
#include "measure/PowerMeterData.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ValueTexts.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace lumidoc::message_ids;

namespace {

// Writes two kinds of file from the owner gram's data. SaveResultText loads the project's traces
// one after another, has AppendResultRow turn the trace in use into a row, and writes header and
// rows in one go at the end, so a failure on the way leaves no partial report. Each load replaces
// the trace in use, so a row must be built before the next load. SaveLtsFile is independent of
// this: it copies light source and power meter settings into a CLtsFile and saves that.
constexpr int32_t kLtsSaveFailed = 1;
constexpr uint16_t kResultTextSorType = 1;
// Marks an event without a loss value; it must be tested before any arithmetic, as it would
// otherwise win as the largest magnitude.
constexpr int32_t kResultTextNoValue = static_cast<int32_t>(0xEFFFFFFF);
// Bit 20, added on top of a return loss value; ResultTextReturnLoss takes it off again.
constexpr int32_t kResultTextRlMark = 0x100000;
constexpr int32_t kResultTextConnectorType = 1;
constexpr uint16_t kLtsSaveSettingSlots = 3;
constexpr size_t kResultTextField = 128;
// Catalogue ids of the results' headings.
constexpr int32_t kResultTextHeadings[] = {
    kMsgFib,           kMsgDirection,        kMsgWavelength,    kMsgTotalLoss, kMsgTotalDistance,
    kMsgNumberOfEvent, kMsgConnectorLossMax, kMsgSpliceLossMax, kMsgTotalRl,   kMsgLabel};

// The catalogue text of the id in the current language; empty without one.
std::string ResultTextCatalog(int32_t id)
{
    // Zeroed at the start, so the text is a valid empty string even if the call writes nothing.
    char text[lumidoc::messages::kMessageTextSize] = {};
    return lumidoc::messages::GetMessageText(id, text, 0) < 0 ? std::string() : std::string(text);
}

// Appends the formatted text ("C" locale) to the string.
template <typename... Values>
void AppendResultText(std::string& text, const char* format, Values... values)
{
    // 1024 characters are enough for a row, whose four text fields hold at most 127 each beside
    // the numbers. The header, which contains a path of any length, is joined as strings instead.
    char line[kResultTextField * 8];
    FormatInCLocale(line, sizeof line, format, values...);
    text += line;
}

// The largest loss by magnitude, sign kept, of the events whose type is
// (connector) or is not (splice) the connector type; "-" without one.
std::string MaximumEventLoss(CAnalysisBaseGram& analysis, IEventList& events, bool connector)
{
    // Tells a largest loss of 0, shown as "0.00", from no matching event at all, shown as "-".
    bool found = false;
    int32_t largest = 0;
    for (int32_t n = 0; n < events.GetEventCount(); ++n) {
        CEventItem* event = events.GetEvent(n);
        const CStandardEventMarker* marker = event != nullptr ? event->GetMarker() : nullptr;
        const int32_t loss = analysis.GetEventLoss(n);
        // The type test gives true or false and is compared with the wanted kind, so one loop
        // serves both: connector = true skips the other types, connector = false skips the
        // connectors.
        if (marker == nullptr || loss == kResultTextNoValue ||
            (marker->GetEventType() == kResultTextConnectorType) != connector) {
            continue;
        }
        // Compares magnitudes but stores the signed value: of 900 and -1200 the second is kept and
        // printed as "-1.20". Of equal magnitudes the earlier event stays.
        if (!found || std::abs(loss) > std::abs(largest)) {
            largest = loss;
            found = true;
        }
    }
    if (!found) {
        return "-";
    }
    char text[kResultTextField];
    FormatInCLocale(text, sizeof text, "%.2f", largest / 1000.0);
    return text;
}

// The row of the trace in use.
void AppendResultRow(std::string& rows, CGram& gram, int32_t number)
{
    // Everything is read from the gram as it stands, so the trace must have been loaded
    // successfully before the call. Without analysis or events only the number is written,
    // followed by empty columns.
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    IEventList* events = gram.GetCurrentEventList();
    CLabelBaseGram* label = gram.GetLabelGram();
    if (analysis == nullptr || events == nullptr) {
        AppendResultText(rows, "%d\t\t\t\t\t\t\t\n", number);
        return;
    }
    char direction[kResultTextField] = {};
    lumidoc::values::FormatDirectionText(ReadSetting(label, &CLabelBaseGram::GetFunction19), direction,
                                         sizeof direction);
    char labelText[kResultTextField] = {};
    if (label != nullptr) {
        label->GetLabel(labelText, sizeof labelText);
    }
    const int32_t count = events->GetEventCount();
    // The distance is that of the last event's marker; the test keeps index -1 from being asked
    // for when there are no events.
    const int32_t distance = count > 0 ? analysis->GetEventMarkerM2(count - 1) : 0;
    const double returnLoss = CFileFileGram::ResultTextReturnLoss(analysis->GetFunction75());
    const std::string connector = MaximumEventLoss(*analysis, *events, true);
    const std::string splice = MaximumEventLoss(*analysis, *events, false);
    // The ten values must stay in the order of kResultTextHeadings, since nothing but position
    // links a column to its heading. Losses are held in thousandths and the distance in
    // hundredths: 1234567 is printed as 12345.7.
    AppendResultText(rows, "%d\t%s\t%4d\t%.3f\t%.1f\t%d\t%s\t%s\t%.2f\t%s\n", number, direction,
                     ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetCurrentTraceWavelength),
                     analysis->GetTotalLoss() / 1000.0, distance / 100.0, count, connector.c_str(), splice.c_str(),
                     returnLoss, labelText);
}

} // namespace

// Takes off the mark, if set, and scales from thousandths: 0x100000 + 35000 is 1083576, which
// gives back 35000 and returns 35.0.
double CFileFileGram::ResultTextReturnLoss(int32_t value)
{
    // The mark of a value beyond the measurable range is not shown here.
    if (value != kResultTextNoValue && (value & kResultTextRlMark) != 0) {
        value -= kResultTextRlMark;
    }
    return value / 1000.0;
}

// Only builds the text, up to and including the line of column headings; the caller joins the rows
// to it and writes the file. The time is used only if measured is true.
std::string CFileFileGram::WriteResultTextHeader(CGram& container, int64_t time, bool measured, const char* path)
{
    // Both start out empty, so without a system gram the lines are still written, with no value
    // after the tab.
    char model[CSystemBaseGram::kTextSize] = {};
    char serial[CSystemBaseGram::kTextSize] = {};
    if (CSystemBaseGram* system = container.GetSystemGram()) {
        system->GetModel(model, sizeof model);
        system->GetSerialNumber(serial, sizeof serial);
    }
    // Times are shown as local time; without a measured trace the report
    // names the start of 1970.
    char date[kResultTextField] = "01/01/1970";
    char clock[kResultTextField] = "00:00";
    if (measured) {
        const lumidoc::os::BrokenDownTime local = lumidoc::os::LocalTime(time);
        // The month counts from 0 and the year from 1900: day 5, month 2, year 124 is shown as
        // 05/03/2024.
        FormatInCLocale(date, sizeof date, "%02d/%02d/%04d", local.day, local.month + 1, local.year + 1900);
        FormatInCLocale(clock, sizeof clock, "%02d:%02d", local.hour, local.minute);
    }
    const CMulticoreFiberProjectDataBase* project = container.GetMulticoreProjectDataBase();
    std::string header = "[Header]\nTxt File Release\t1.1\n";
    header += "Base\t" + std::string(model) + "\n";
    header += "S/N\t" + std::string(serial) + "\n";
    header += ResultTextCatalog(kMsgDate) + "\t" + date + "\t\n";
    header += ResultTextCatalog(kMsgTime) + "\t" + clock + " \n";
    header += ResultTextCatalog(kMsgFileName) + "\t" + (path != nullptr ? path : "") + "\t\n";
    // Without a project the count is shown as 0. The second line break leaves the empty line that
    // sets the header apart from the results.
    header += ResultTextCatalog(kMsgFiberCount) + "\t" +
              std::to_string(project != nullptr ? project->GetFiberCount() : 0) + "\n\n";
    header += "[Results]\n";
    for (size_t i = 0; i < std::size(kResultTextHeadings); ++i) {
        // The tab goes before each heading but the first, so the line does not end in an empty
        // column.
        header += (i == 0 ? "" : "\t") + ResultTextCatalog(kResultTextHeadings[i]);
    }
    header += "\n";
    return header;
}

// Goes through fibre, tape letter and trace in that order, which is also the order of the rows.
// Returns 0 or an error number, and touches the file at path only after the loops have finished.
int32_t CFileFileGram::SaveResultText(const char* path)
{
    CGram* owner = GetOwner();
    CMulticoreFiberProjectDataBase* project = owner != nullptr ? owner->GetMulticoreProjectDataBase() : nullptr;
    if (project == nullptr || path == nullptr) {
        return kFileErrorWrite;
    }
    char folder[kProjectPathSize];
    if (!BuildProjectTraceFolder(project->GetRootPath(), project->GetFolder(), project->GetProjectFileName(),
                                 folder)) {
        return kMsgPathNameTooLong;
    }
    // The highest core index counts from 0, so one is added to get the number of letters per
    // fibre.
    const int32_t letters = project->GetMaxCoreIndex() + 1;
    // Limits the project's wavelength count to the trace slots a fibre entry has, so that GetTrace
    // is not asked for a slot outside them.
    const int32_t traces = std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
    const int32_t first = project->GetFirstFiberNumber();
    CInstrumentStatus& status = GetInstrumentStatus();
    // The rows grow with the project; nothing is written before all are read.
    std::string rows;
    bool measured = false;
    int64_t time = 0;
    for (int32_t j = 0; j < project->GetFiberCount(); ++j) {
        for (int32_t k = 0; k < letters; ++k) {
            const CMulticoreFiber* entry = project->GetFiberEntry(first + j, k);
            // Numbers run on across the letters: with first = 1 and 4 letters, j = 2 and k = 3
            // give 1 + 8 + 3 = 12. All traces of one fibre and letter share the number.
            const int32_t number = first + j * letters + k;
            for (int32_t l = 0; l < traces; ++l) {
                const CMulticoreFiberTrace* item = entry != nullptr ? entry->GetTrace(l) : nullptr;
                // A missing fibre entry, a missing trace and a trace without data are treated
                // alike: the number keeps its row and the values stay empty.
                if (item == nullptr || item->GetDataFlag() == 0) {
                    AppendResultText(rows, "%d\t\t\t\t\t\t\t\n", number);
                    continue;
                }
                // The report's date and time come from the fibre entry of the first trace with
                // data; later ones do not change them. The entry cannot be null here, since the
                // trace was obtained from it.
                if (!measured) {
                    measured = true;
                    time = static_cast<int64_t>(entry->GetLatestDateTime());
                }
                if (!IsAcceptableName(item->GetFileName())) {
                    continue;
                }
                // The trace is named to the loader twice: by its full path, and by the project
                // name and file name joined with a backslash.
                const std::string relative = std::string(project->GetProjectName()) + "\\" + item->GetFileName();
                char full[kProjectPathSize];
                // A trace the project lists as measured but whose file is absent ends the whole
                // save. This returns before the status below is changed, so nothing has to be put
                // back.
                if (!JoinTwoPaths(folder, item->GetFileName(), full) || !IsProjectRegularFile(full)) {
                    return kMsgCheckedSorFileMissing;
                }
                // The state is switched off only for the load and then set to what it was, not
                // simply to true; both outcomes of the load reach the line that restores it.
                const bool wasState1 = status.IsMultiFiberState1();
                status.SetMultiFiberState1(false);
                // A trace that cannot be loaded gets the empty row, never
                // the values of the trace loaded before it.
                if (LoadTraceFile(full, relative.c_str(), kResultTextSorType) == 0) {
                    AppendResultRow(rows, *owner, number);
                } else {
                    AppendResultText(rows, "%d\t\t\t\t\t\t\t\n", number);
                }
                status.SetMultiFiberState1(wasState1);
            }
        }
    }
    // The header can only be built now, although it comes first in the file, because its date is
    // not known until the loops have met a measured trace.
    const std::string text = WriteResultTextHeader(*owner, time, measured, path) + rows;
    return WriteWholeTextFile(path, text.data(), text.size());
}

// Collects the settings from up to four sources of the owner and saves them. A source that is
// absent is passed over, and its fields keep what a new CLtsFile holds. Returns 0 on success, and
// 1 for a missing owner or path or a failed save.
int32_t CFileFileGram::SaveLtsFile(const char* path)
{
    CGram* owner = GetOwner();
    if (owner == nullptr || path == nullptr) {
        return kLtsSaveFailed;
    }
    CLtsFile file;
    // One buffer serves all the header texts in turn, so each must be handed to the file before
    // the next getter overwrites it; the calls below cannot be regrouped into getters first and
    // setters after.
    char text[CSystemBaseGram::kTextSize] = {};
    if (CSystemBaseGram* system = owner->GetSystemGram()) {
        system->GetCompanyName(text, sizeof text);
        file.SetHeaderCompany(text);
        system->GetModel(text, sizeof text);
        file.SetHeaderModel(text);
        file.SetHeaderSpecial(static_cast<int32_t>(system->GetSpecialCode()));
        system->GetFirmwareVersion(text, sizeof text);
        file.SetHeaderVersion(text);
        system->GetBuildDate(text, sizeof text);
        file.SetHeaderBuildDate(text);
    }
    if (CLightSourceBaseGram* light = owner->GetLightSourceGram()) {
        file.SetLightSourceWavelength(light->GetWavelength());
        file.SetLightSourceModulation(light->GetModulation());
        file.SetLightSourceAutoModeWavelength1(light->GetFunction11());
        file.SetLightSourceAutoModeWavelength2(light->GetFunction12());
        file.SetLightSourceAutoModeWavelength3(light->GetFunction13());
    }
    // Power meter settings come from two places: the gram holds the modes and the automatic
    // wavelengths, the data object the values for each slot. Either may be missing without keeping
    // the other from being saved.
    CPowerMeterBaseGram* meter = owner->GetPowerMeterGram();
    CPowerMeterData* data = owner->GetPowerMeterManager();
    if (meter != nullptr) {
        file.SetPowerMeterWavelengthMode(meter->GetWavelengthMode());
        // Only the detail at index 0 is stored.
        file.SetPowerMeterWavelengthValue(0, meter->GetWavelengthDetail(0));
    }
    if (data != nullptr) {
        file.SetPowerMeterModulation(data->GetModulation());
        // Slots 0 to 2 are copied with the same index on both sides, so kLtsSaveSettingSlots must
        // not exceed what either the data object or the file provides.
        for (uint16_t slot = 0; slot < kLtsSaveSettingSlots; ++slot) {
            file.SetPowerMeterWavelength(slot, data->GetSettingWavelength(slot));
            file.SetPowerMeterReference(slot, data->GetReference(slot));
            file.SetPowerMeterCalibrate(slot, data->GetCalibrationOffset(slot));
            file.SetPowerMeterThresholdUpper(slot, data->GetUpperThreshold(slot));
            file.SetPowerMeterThresholdLower(slot, data->GetLowerThreshold(slot));
            file.SetPowerMeterAverageTimes(slot, data->GetAverageTimes(slot));
        }
        file.SetPowerMeterUnit(data->GetUnit());
        file.SetPowerMeterUnitForAuto(data->GetUnitForAuto());
        file.SetPowerMeterMaxMinMode(data->IsMaxMinModeOn() ? 1 : 0);
    }
    if (meter != nullptr) {
        file.SetPowerMeterMaxMinDisplay(meter->GetMaxMinState());
        file.SetPowerMeterAutoMode(meter->GetFunction30());
        file.SetPowerMeterLsOpmSettingSame(meter->GetLinkState());
        file.SetPowerMeterAutoModeWavelength1(meter->GetFunction32());
        file.SetPowerMeterAutoModeWavelength2(meter->GetFunction33());
        file.SetPowerMeterAutoModeWavelength3(meter->GetFunction34());
    }
    // SaveTo reports success as true, while callers here expect 0 for success, so the result is
    // turned round.
    return file.SaveTo(path) ? 0 : kLtsSaveFailed;
}
