// Event-map measurement sets (".FGM"): a ZIP archive of "Header.CSV" and one
// SOR file per pulse width, "PW01.SOR" to "PW04.SOR". The set's files are
// written and read in a private folder below the user folder, so neither a
// save nor a load ever adds, replaces or removes a file beside the archive.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTextLines.h"
#include "grams/valid/AnalysisValidGram.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/util/PrivateFolder.h"
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipExtractor.h"
#include "platform/util/ZipRecord.h"
#include "platform/values/CodeTables.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

constexpr char kEventMapHeaderName[] = "Header.CSV";
// The place in this list is the trace position: slot 0 goes with PW01.SOR and slot 3 with
// PW04.SOR, in the save, the pack and the load alike.
constexpr const char* kEventMapTraceNames[CFileFileGram::kEventMapTraces] = {"PW01.SOR", "PW02.SOR", "PW03.SOR",
                                                                              "PW04.SOR"};
constexpr char kEventMapFolderPrefix[] = "eventmap-";
// The parser matches these two labels against the lines that WriteEventMapHeader spells out in its
// format strings, so both places must keep the same text, the spelling "Wavelneght" included. A
// line whose label does not match is passed over without an error, and its setting keeps its old
// value.
constexpr char kEventMapSplitterLabel[] = "Number Of Splitter,";
constexpr char kEventMapStateLabel[] = "Simple Multi Wavelneght State,";

// The traces of a set: the Acquisition area's event-map pulse-width entries
// in use, never more than the set holds.
int32_t EventMapTraceCount(CAcquisitionBaseGram* acquisition)
{
    // Without an Acquisition area the count is 0, and six entries in use give 4. The upper bound
    // keeps the indexing into the list of trace names in range.
    const int32_t count = acquisition != nullptr ? acquisition->GetStepCount() : 0;
    return count < CFileFileGram::kEventMapTraces ? count : CFileFileGram::kEventMapTraces;
}

IWaveform* EventMapSlotTrace(CGram& gram, int32_t slot)
{
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    IWaveformViewer* viewer = second != nullptr ? second->GetViewer(slot) : nullptr;
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    return trace != nullptr && trace->HasData() ? trace : nullptr;
}

// The value of a labelled line as an integer (a leading blank allowed);
// false when the value is missing.
bool EventMapLineValue(const char* line, const char* label, int32_t& value)
{
    char text[kTextLineLength + 1];
    if (!ReadLabelValue(line, label, text, sizeof text)) {
        return false;
    }
    // atoi skips the blank that the writer puts after the comma, so "Number, 4" gives 4. Text that
    // is no number gives 0, which the trace count refuses by its range.
    value = std::atoi(text);
    return true;
}

// The result points into path and lives no longer than it. Both separators count, so
// "sets/a\b.FGM" gives "b.FGM"; a path without a separator comes back whole, and one that ends in
// a separator gives an empty name.
const char* EventMapBaseName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

} // namespace

bool CFileFileGram::EventMapMemberPath(const char* member, char* path, size_t size) const
{
    if (!eventMapFolder_ || !eventMapFolder_->IsMade()) {
        return false;
    }
    const int written = std::snprintf(path, size, "%s/%s", eventMapFolder_->Path(), member);
    // snprintf returns the length the full text needs, not the length it stored. In a 512-byte
    // buffer 511 characters fit beside the terminator, while 512 would be cut and are refused.
    return written > 0 && static_cast<size_t>(written) < size;
}

void CFileFileGram::DeleteEventMapFiles()
{
    eventMapFolder_.reset();
}

// SaveTraceFile takes no position but saves the trace in use, so the second manager's master index
// is moved over the slots and put back at the end. The archive is packed from the private folder
// only after the header and the traces are written.
int32_t CFileFileGram::SaveEventMapSet(const char* archivePath)
{
    CGram* gram = GetOwner();
    auto* analysis = gram != nullptr ? dynamic_cast<CAnalysisValidGram*>(gram->GetAnalysisGram()) : nullptr;
    // A null gram leaves analysis null as well, so the code below can use gram without another
    // test. The refusal comes before the private folder is created and has nothing to remove.
    if (ReadSetting(gram != nullptr ? gram->GetMenuGram() : nullptr, &CMenuBaseGram::GetFunction144) == 0 ||
        analysis == nullptr || analysis->CountMergedEventPositions() == 0) {
        return kMsgNoTraceDataToSave;
    }
    eventMapFolder_ = std::make_unique<lumidoc::util::PrivateFolder>(kEventMapFolderPrefix);
    if (const int32_t written = WriteEventMapHeader(); written != 0) {
        DeleteEventMapFiles();
        return written;
    }
    CNormalWaveformManager* second = gram->GetSecondWaveformManager();
    const int32_t active = second != nullptr ? second->GetMasterIndex() : 0;
    const int32_t n = EventMapTraceCount(gram->GetAcquisitionGram());
    int32_t result = 0;
    for (int32_t i = 0; i < n && result == 0; ++i) {
        char path[kPathBufferSize];
        if (!EventMapMemberPath(kEventMapTraceNames[i], path, sizeof path)) {
            result = kMsgPathNameTooLong;
            break;
        }
        if (second != nullptr) {
            second->SetMasterIndex(i, false);
        }
        result = SaveTraceFile(path);
    }
    // This is reached after a failed trace too, since the loop ends by its result or by break and
    // not by a return; the slot in use before the save is the master again in either case.
    if (second != nullptr) {
        second->SetMasterIndex(active, false);
    }
    if (result == 0) {
        result = PackEventMapSet(archivePath);
    }
    DeleteEventMapFiles();
    return result;
}

int32_t CFileFileGram::WriteEventMapHeader()
{
    CGram* gram = GetOwner();
    char path[kPathBufferSize];
    if (gram == nullptr || !EventMapMemberPath(kEventMapHeaderName, path, sizeof path)) {
        return kMsgFailedToWriteFile;
    }
    IWaveform* first = gram->GetWaveformAt(0);
    if (first == nullptr || !first->HasData()) {
        return kMsgNoTraceDataToSave;
    }
    CAcquisitionBaseGram* acquisition = gram->GetAcquisitionGram();
    char model[CSystemBaseGram::kTextSize] = {};
    if (CSystemBaseGram* system = gram->GetSystemGram()) {
        system->GetModel(model, sizeof model);
    }
    const int32_t n = EventMapTraceCount(acquisition);
    const CFileAccessBusyScope busy;
    // The text is composed in the shared work buffer and written from there, so the lock is held
    // until WriteWholeTextFile is done. It ends with this method, which leaves it free for the
    // trace saves that follow.
    const std::lock_guard held(GetSharedWorkBufferLock());
    FileTextArea text{reinterpret_cast<char*>(GetSharedWorkBuffer()),
                      static_cast<size_t>(GetSharedWorkBufferSize())};
    AppendFormat(text, "Company,%s\n", kSorMakerCompanyName);
    // Without a model text the model of the instrument's own files, so the
    // set reads back.
    AppendFormat(text, "Model,%s\n", model[0] != '\0' ? model : kSorMakerModelName);
    AppendText(text, "Function,Fibrograph\n");
    AppendFormat(text, "Number, %d\n", n);
    AppendText(text, "Pulse Width, Divide Point, Shift Value\n");
    // Both values live outside the loop so that a row can be repeated. With 1200 and 50 from slot
    // 0 and no trace in slot 1, the second row holds its own pulse width followed by 1200 and 50
    // again; before the first trace both are 0.
    int32_t divide = 0;
    int32_t shift = 0;
    for (int32_t i = 0; i < n; ++i) {
        IWaveform* trace = gram->GetWaveformAt(i);
        // A slot without a trace repeats the row before it.
        if (IWaveform* slot = EventMapSlotTrace(*gram, i)) {
            divide = slot->GetEndIndex();
            shift = slot->GetLevelShift();
        }
        AppendFormat(text, "%d,%d,%d\n", trace != nullptr ? trace->GetPulseWidth() : 0, divide, shift);
    }
    // ParseEventMapHeader takes these five lines by position, so their order and number must stay
    // as they are.
    AppendFormat(text, "Number Of Splitter, %d\n", ReadSetting(acquisition, &CAcquisitionBaseGram::GetSplitterStage));
    AppendFormat(text, "Direction, %d\n", ReadSetting(acquisition, &CAcquisitionBaseGram::GetPonDirection));
    AppendFormat(text, "Number Of Splitter1 Branch, %d\n", ReadSetting(acquisition, &CAcquisitionBaseGram::GetFunction82));
    AppendFormat(text, "Number Of Splitter2 Branch, %d\n", ReadSetting(acquisition, &CAcquisitionBaseGram::GetFunction83));
    AppendFormat(text, "Simple Multi Wavelneght State, %d\n",
                 ReadSetting(acquisition, &CAcquisitionBaseGram::GetAllWavelengthsRequest));
    return text.full ? kMsgFailedToWriteFile : WriteWholeTextFile(path, text.data, text.length);
}

int32_t CFileFileGram::PackEventMapSet(const char* archivePath)
{
    if (!eventMapFolder_ || !eventMapFolder_->IsMade() || archivePath == nullptr) {
        return kMsgFailedToWriteFile;
    }
    const int32_t n = EventMapTraceCount(GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr);
    // The list ends with a null pointer. With four traces the header takes place 0, the traces 1
    // to 4 and the null place 5, which fills the array exactly; EventMapTraceCount never gives
    // more than four.
    const char* names[kEventMapTraces + 2] = {kEventMapHeaderName};
    for (int32_t i = 0; i < n; ++i) {
        names[i + 1] = kEventMapTraceNames[i];
    }
    names[n + 1] = nullptr;
    // The archive replaces a file of its name only when it is whole.
    return lumidoc::util::ZipCreateArchive(archivePath, eventMapFolder_->Path(), names,
                                           lumidoc::util::kZipMethodStored, {}) == 0
               ? 0
               : kMsgFailedToWriteFile;
}

int32_t CFileFileGram::ExtractEventMapSet(const char* archivePath)
{
    // Only the set's own members, by their exact names, each refused before
    // it outgrows the work buffer that a trace is read into.
    const uint64_t limit = static_cast<uint64_t>(GetSharedWorkBufferSize());
    // The caller must have made the private folder, as the pointer is used here without a test.
    const auto extract = [&](const char* member) {
        return lumidoc::util::ZipExtractOneMember(archivePath, eventMapFolder_->Path(), {}, member, nullptr, limit);
    };
    if (extract(kEventMapHeaderName) != 0) {
        return kMsgIrregularFileFormat;
    }
    for (const char* member : kEventMapTraceNames) {
        if (extract(member) != 0) {
            return kMsgIrregularFileFormat;
        }
    }
    return 0;
}

// The header is parsed before a trace is loaded, because it stores the pulse-width entries that
// give the trace count. Its shift and divide values wait in two arrays until their slot has a
// trace.
int32_t CFileFileGram::LoadEventMapSet(const char* archivePath)
{
    CGram* gram = GetOwner();
    if (gram == nullptr || archivePath == nullptr || GetFirstFileAccessor()->FileExists(archivePath) != 1) {
        return kMsgUnknownFileOrFolder;
    }
    eventMapFolder_ = std::make_unique<lumidoc::util::PrivateFolder>(kEventMapFolderPrefix);
    if (!eventMapFolder_->IsMade()) {
        DeleteEventMapFiles();
        return kMsgFailedToOpenFile;
    }
    if (const int32_t extracted = ExtractEventMapSet(archivePath); extracted != 0) {
        DeleteEventMapFiles();
        return extracted;
    }
    EventMapValues shift{};
    EventMapValues divide{};
    if (const int32_t read = ReadEventMapHeader(shift, divide); read != 0) {
        DeleteEventMapFiles();
        return read;
    }
    gram->RefreshTracesAfterMeasurement();
    CAcquisitionBaseGram* acquisition = gram->GetAcquisitionGram();
    // The set is shown as the event map's view of several traces, whose
    // traces are the second manager's slots. The plain store: a measurement's
    // switch would replace the set's pulse widths by a preset.
    if (acquisition != nullptr) {
        // Naming the base class in the call bypasses an override in the object's own class, which
        // is what makes this the plain store.
        acquisition->CAcquisitionBaseGram::SetStepRun(1);
    }
    CNormalWaveformManager* second = gram->GetSecondWaveformManager();
    const int32_t n = EventMapTraceCount(acquisition);
    const char* setName = EventMapBaseName(archivePath);
    for (int32_t pos = 0; pos < n; ++pos) {
        char path[kPathBufferSize];
        if (!EventMapMemberPath(kEventMapTraceNames[pos], path, sizeof path)) {
            DeleteEventMapFiles();
            return kMsgPathNameTooLong;
        }
        if (second != nullptr) {
            second->SetMasterIndex(pos, false);
        }
        if (const int32_t loaded = LoadTraceIntoSlot(path, pos, setName); loaded != 0) {
            DeleteEventMapFiles();
            return loaded;
        }
        // The load gives the slot its trace, so the header's values can be set only after it.
        // SaveEndIndex follows SetEndIndex so that it works on the new divide point.
        if (IWaveform* trace = EventMapSlotTrace(*gram, pos)) {
            trace->SetLevelShift(shift[static_cast<size_t>(pos)]);
            trace->SetEndIndex(divide[static_cast<size_t>(pos)]);
            trace->SaveEndIndex();
        }
    }
    DeleteEventMapFiles();
    if (auto* analysis = dynamic_cast<CAnalysisValidGram*>(gram->GetAnalysisGram())) {
        // The last merged event becomes the current one: 12 positions give index 11, and none
        // gives -1.
        analysis->SetCurrentEventIndex(analysis->CountMergedEventPositions() - 1);
    }
    if (second != nullptr) {
        second->SetMasterIndex(0, false);
    }
    return 0;
}

int32_t CFileFileGram::ReadEventMapHeader(EventMapValues& shift, EventMapValues& divide)
{
    char path[kPathBufferSize];
    if (!EventMapMemberPath(kEventMapHeaderName, path, sizeof path)) {
        return kMsgFailedToOpenFile;
    }
    return ParseTextFileInWorkBuffer(
        path, [&](const char* text, size_t length) { return ParseEventMapHeader(text, length, shift, divide); });
}

// The header is read strictly in line order. The first three lines must match, a later setting
// line with another label is passed over, and a labelled line without a value is refused. Settings
// are stored as their lines are read, so a refusal further down leaves the earlier ones stored.
int32_t CFileFileGram::ParseEventMapHeader(const char* text, size_t length, EventMapValues& shift,
                                           EventMapValues& divide)
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (text == nullptr || acquisition == nullptr) {
        return kMsgIrregularFileFormat;
    }
    FileTextReader reader{text, text + length};
    char line[kTextLineLength + 1];
    if (!ReadTextLine(reader, line) || !CheckHeadLine(line, "Company,", kSorMakerName, false)) {
        return kMsgIrregularFileFormat;
    }
    if (!ReadTextLine(reader, line) || !CheckHeadLine(line, "Model,", kSorMakerSeriesPrefix, false)) {
        return kMsgIrregularFileFormat;
    }
    if (!ReadTextLine(reader, line) || !CheckHeadLine(line, "Function,", "Fibrograph", false)) {
        return kMsgIrregularFileFormat;
    }
    if (!ReadTextLine(reader, line)) {
        return kMsgIrregularFileFormat;
    }
    int32_t n = 0;
    if (LineHasLabel(line, "Number,")) {
        // The arrays and the pulse-width entries have four places.
        if (!EventMapLineValue(line, "Number,", n) || n < 1 || n > kEventMapTraces) {
            return kMsgIrregularFileFormat;
        }
    }
    if (!ReadTextLine(reader, line)) {
        return kMsgIrregularFileFormat;
    }
    // The plain store of the entries: the header's values as they are.
    for (uint16_t j = 0; j < kEventMapTraces; ++j) {
        acquisition->CAcquisitionBaseGram::SetStepPulseWidth(j, kAcquisitionNoEntry, 0);
    }
    for (int32_t j = 0; j < n; ++j) {
        int32_t pulseWidth = 0;
        int32_t divideValue = 0;
        int32_t shiftValue = 0;
        // Each row must give all three numbers: "100,1200" converts only two and is refused.
        // Blanks before a number do not matter to %d.
        if (!ReadTextLine(reader, line) ||
            std::sscanf(line, "%d,%d,%d", &pulseWidth, &divideValue, &shiftValue) != 3) {
            return kMsgIrregularFileFormat;
        }
        acquisition->CAcquisitionBaseGram::SetStepPulseWidth(
            static_cast<uint16_t>(j), static_cast<uint16_t>(lumidoc::values::CheckPulseWidth(pulseWidth)), 0);
        divide[static_cast<size_t>(j)] = divideValue;
        shift[static_cast<size_t>(j)] = shiftValue;
    }
    // A header that ends after its rows is complete.
    if (!ReadTextLine(reader, line)) {
        return 0;
    }
    int32_t value = 0;
    if (LineHasLabel(line, kEventMapSplitterLabel)) {
        if (!EventMapLineValue(line, kEventMapSplitterLabel, value)) {
            return kMsgIrregularFileFormat;
        }
        acquisition->CAcquisitionBaseGram::SetSplitterStage(static_cast<uint16_t>(value));
    }
    // Plain stores: a setting's own reaction would replace the set's pulse
    // widths by a preset.
    struct SplitterLine {
        const char* label;
        void (*set)(CAcquisitionBaseGram&, uint16_t);
    };
    // The items stand in the order of the file's lines, because the loop reads one line for each
    // item and tests it against that item's label alone. The lambdas capture nothing and so
    // convert to plain function pointers.
    static constexpr SplitterLine kSplitterLines[] = {
        {"Direction,", [](CAcquisitionBaseGram& a, uint16_t v) { a.CAcquisitionBaseGram::SetPonDirection(v); }},
        {"Number Of Splitter1 Branch,",
         [](CAcquisitionBaseGram& a, uint16_t v) { a.CAcquisitionBaseGram::SetFunction82(v); }},
        {"Number Of Splitter2 Branch,",
         [](CAcquisitionBaseGram& a, uint16_t v) { a.CAcquisitionBaseGram::SetFunction83(v); }},
    };
    for (const SplitterLine& item : kSplitterLines) {
        if (!ReadTextLine(reader, line)) {
            return kMsgIrregularFileFormat;
        }
        if (LineHasLabel(line, item.label)) {
            if (!EventMapLineValue(line, item.label, value)) {
                return kMsgIrregularFileFormat;
            }
            item.set(*acquisition, static_cast<uint16_t>(value));
        }
    }
    // Once a line follows the rows, the four lines after it must be there too; only a header that
    // stops right after its rows may be shorter.
    if (!ReadTextLine(reader, line)) {
        return kMsgIrregularFileFormat;
    }
    if (LineHasLabel(line, kEventMapStateLabel)) {
        if (!EventMapLineValue(line, kEventMapStateLabel, value)) {
            return kMsgIrregularFileFormat;
        }
        acquisition->CAcquisitionBaseGram::SetAllWavelengthsRequest(static_cast<uint16_t>(value));
    }
    return 0;
}
