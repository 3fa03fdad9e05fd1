// The report run: the marked entries of the first file accessor, sorted by
// the report order, loaded one by one and handed to the report composer.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/file/FileTaskServices.h"
#include "params/Gram.h"
#include "params/ReportJobWords.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/FileStampWatch.h"
#include "report/compose/PdfPageManager.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "trace/markers/IEventList.h"

#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// Turns listing entries into report files. CollectReportEntries builds a sorted list ended by -1;
// MakeReports and RunFunction68 walk it and hand each entry to ReportListEntry, which moves the
// dialog cursor, derives the report and picture paths, loads the trace and calls MakeReport. The
// cursor has to move first, because the report path is taken from the entry under it. When two
// traces share a page, waitingPath carries the first one's report path to the second, and the
// callers close a page left half full. inReportRun_ holds back the folder listing until the run is
// over.
constexpr uint16_t kReportRunPcOperation = 14;
constexpr uint16_t kReportRunEventMapMenu = 13;
constexpr uint16_t kReportRunEventMapType = 21;
constexpr uint16_t kReportRunFiberImageSearch = 2;
constexpr const char* kReportRunWavelengths[] = {"850nm",  "1300nm", "1240nm", "1310nm", "1383nm",
                                                 "1490nm", "1550nm", "1625nm", "1650nm"};
constexpr const char* kReportRunPictureExtensions[] = {".BMP", ".JPG"};

// Returns false when the joined path does not fit; the buffer then still holds the cut text, so
// callers must go by the result and not by the buffer.
bool FormatReportRunPath(char* buffer, size_t size, const char* folder, const char* name, const char* extension)
{
    const int written = std::snprintf(buffer, size, "%s/%s%s", folder, name, extension);
    return written >= 0 && static_cast<size_t>(written) < size;
}

// Cuts a source that is too long and ends the copy with a zero. The size must be at least 1, since
// size - 1 would wrap round at 0.
void CopyReportRunText(char* destination, size_t size, const char* source)
{
    const size_t length = strnlen(source, size - 1);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}

// The wavelength label k in the current language; the catalogue's text when
// it has one, else the label itself.
void ReportRunWavelengthLabel(int32_t k, char* label, size_t size)
{
    char text[lumidoc::messages::kMessageTextSize];
    // The message ids must run on from kMsgWavelength850nm in the same order as
    // kReportRunWavelengths, since k indexes both: k = 3 falls back to "1310nm". A catalogue text
    // of "?" counts as no text.
    if (lumidoc::messages::GetMessageText(kMsgWavelength850nm + k, text, 1) > 0 && text[0] != '\0' &&
        std::strcmp(text, "?") != 0) {
        CopyReportRunText(label, size, text);
    } else {
        CopyReportRunText(label, size, kReportRunWavelengths[k]);
    }
}

} // namespace

// The extension is given without its dot, as the one in the path is kept: "trace.SOR" with "PDF"
// copies the 6 characters "trace." and gives "trace.PDF". A path without an extension is copied
// unchanged and still returns true.
bool CFileFileGram::ReplaceFileExtension(const char* path, const char* extension, char* buffer, size_t size)
{
    if (path == nullptr || extension == nullptr || buffer == nullptr || size == 0) {
        return false;
    }
    buffer[0] = '\0';
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* separator = slash > backslash ? slash : backslash;
    int written = 0;
    // A dot before the last separator belongs to a folder name, as in "a.b/trace", and must not be
    // taken for the start of an extension.
    if (dot == nullptr || (separator != nullptr && dot < separator)) {
        written = std::snprintf(buffer, size, "%s", path);
    } else {
        written = std::snprintf(buffer, size, "%.*s%s", static_cast<int>(dot + 1 - path), path, extension);
    }
    // A cut path could name another file, so the buffer is emptied rather than left with part of
    // the name.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

// Works on the entry under the dialog cursor, so the cursor must be set before the call. The name
// comes from that entry, the folder from the second accessor: reports go to the second accessor's
// current folder.
bool CFileFileGram::BuildReportPath(char* buffer, size_t size)
{
    char name[kNameCopyLimit + 1];
    char reportName[kPathBufferSize];
    if (!ListingEntryName(GetFileDialogCursor().GetCursor(), name, sizeof name) ||
        !ReplaceFileExtension(name, "PDF", reportName, sizeof reportName)) {
        return false;
    }
    char folder[kPathBufferSize];
    GetSecondFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    // The extension is already part of reportName, hence the empty last argument.
    return FormatReportRunPath(buffer, size, folder, reportName, "");
}

// Tries up to two names in the first accessor's folder: the report's stem, then either the number
// taken from the stem or, without one, the stem less its wavelength label. Each name is tried as
// .BMP before .JPG. On success picturePath holds the full path; on false it is empty, provided a
// buffer was given.
bool CFileFileGram::FindCompanionPicture(char* picturePath, size_t size, const char* reportPath)
{
    if (picturePath == nullptr || size == 0) {
        return false;
    }
    picturePath[0] = '\0';
    if (reportPath == nullptr || GetReportFiber() != kReportRunFiberImageSearch) {
        return false;
    }
    const char* slash = std::strrchr(reportPath, '/');
    const char* backslash = std::strrchr(reportPath, '\\');
    const char* last = slash > backslash ? slash : backslash;
    char stem[kPathBufferSize];
    std::snprintf(stem, sizeof stem, "%s", last != nullptr ? last + 1 : reportPath);
    char* dot = std::strrchr(stem, '.');
    if (dot == nullptr) {
        return false;
    }
    *dot = '\0';

    char folder[kPathBufferSize];
    TFileAccessor* source = GetFirstFileAccessor();
    source->CopyCurrentPath(folder, sizeof folder);
    auto tryStem = [&](const char* name) {
        for (const char* extension : kReportRunPictureExtensions) {
            // A candidate too long for the buffer counts as not found, so a cut path is not looked
            // up.
            if (FormatReportRunPath(picturePath, size, folder, name, extension) &&
                source->FileExists(picturePath) == 1) {
                return true;
            }
        }
        // The last candidate is still in the buffer at this point; without the reset the caller
        // would take it for a picture that was found.
        picturePath[0] = '\0';
        return false;
    };
    if (tryStem(stem)) {
        return true;
    }
    char number[8];
    // A number in the stem settles the search: if no picture bears it, the wavelength labels are
    // not tried.
    if (ExtractTraceNumber(stem, number, sizeof number)) {
        return tryStem(number);
    }
    const size_t stemLength = std::strlen(stem);
    // Only the first label of the table that occurs in the stem is used; every way through the
    // rest of the loop body returns.
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(kReportRunWavelengths)); ++k) {
        char label[64];
        ReportRunWavelengthLabel(k, label, sizeof label);
        const char* found = std::strstr(stem, label);
        if (found == nullptr) {
            continue;
        }
        const size_t labelLength = std::strlen(label);
        // The stem is nothing but the label, so no name would be left to search for.
        if (stemLength == labelLength) {
            return false;
        }
        char shorter[kPathBufferSize];
        const size_t at = static_cast<size_t>(found - stem);
        // One underscore goes with the label. "1310nm_A" has the label at 0 and '_' at index 6,
        // which leaves "A".
        if (at == 0 && stem[labelLength] == '_') {
            std::snprintf(shorter, sizeof shorter, "%s", stem + labelLength + 1);
        } else if (at > 0 && stem[at - 1] == '_') {
            // Here the underscore before the label is dropped: in "A_1310nm_B" the label is at 2,
            // so 1 character is kept and "_B" follows, giving "A_B".
            std::snprintf(shorter, sizeof shorter, "%.*s%s", static_cast<int>(at - 1), stem, found + labelLength);
        } else {
            std::snprintf(shorter, sizeof shorter, "%s", stem);
        }
        return tryStem(shorter);
    }
    return false;
}

// Returns -1, 0 or 1 for two indexes of the first accessor's listing. GetFunction79 picks the key:
// 1 compares the time, 2 the number in the name, any other value the name itself.
int32_t CFileFileGram::CompareReportEntries(int32_t a, int32_t b)
{
    TFileEntry first{};
    TFileEntry second{};
    TFileAccessor* accessor = GetFirstFileAccessor();
    accessor->CopyListEntry(a, first);
    accessor->CopyListEntry(b, second);
    int32_t order = 0;
    switch (GetFunction79()) {
    case 1: {
        // The sign of the difference gives the order, which holds for times less than 2^31 units
        // apart. Equal times return 0, with no second key.
        const auto difference = static_cast<int32_t>(first.timeLow - second.timeLow);
        order = difference < 0 ? -1 : (difference > 0 ? 1 : 0);
        break;
    }
    case 2: {
        const uint32_t x = TrailingNumber(first.name, GetFunction80());
        const uint32_t y = TrailingNumber(second.name, GetFunction80());
        order = x < y ? -1 : (x > y ? 1 : 0);
        // Names with equal numbers are put in order by their full text, so that different names do
        // not compare as equal.
        if (order == 0) {
            order = std::strcmp(first.name, second.name);
        }
        break;
    }
    default: order = std::strcmp(first.name, second.name); break;
    }
    // strcmp may return any positive or negative value; cutting it down to -1, 0 or 1 keeps the
    // result uniform and its negation free of overflow.
    order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return GetFunction82() == 1 ? -order : order;
}

// Expects a sorted list ended by -1 and leaves it so. With 4, 9, -1 and an entry 6 that sorts
// between them, used is 2 and at is 1: 9 moves to index 2, 6 takes index 1 and -1 goes to index 3.
// A full list is left unchanged.
void CFileFileGram::InsertSorted(ReportList& list, int32_t entry)
{
    int32_t used = 0;
    while (used < kMaxReportEntries && list[used] != -1) {
        ++used;
    }
    if (used >= kMaxReportEntries) {
        return;
    }
    int32_t at = 0;
    // Stepping past equal entries as well keeps them in the order in which they were inserted.
    while (at < used && CompareReportEntries(list[at], entry) <= 0) {
        ++at;
    }
    // Runs from the end downwards, so that each element is moved before its place is overwritten.
    for (int32_t i = used; i > at; --i) {
        list[i] = list[i - 1];
    }
    list[at] = entry;
    // For the last permitted entry this writes index kMaxReportEntries, so ReportList needs one
    // slot more than that limit.
    list[used + 1] = -1;
}

// Takes the marked entries, or the entry under the cursor when none is marked. Collecting uses up
// the marks: they are cleared here and not set again if the run later stops.
int32_t CFileFileGram::CollectReportEntries(ReportList& list, int32_t& count)
{
    list.fill(-1);
    count = 0;
    TFileAccessor* accessor = GetFirstFileAccessor();
    IFileDialogCursor& cursor = GetFileDialogCursor();
    const int32_t marked = accessor->GetMarkedCount();
    // Tested before any mark is cleared, so a refused selection stays marked.
    if (marked > kMaxReportEntries) {
        return kMsgFolderFull;
    }
    if (marked <= 0) {
        list[0] = cursor.GetCursor();
        count = 1;
        return 0;
    }
    for (int32_t i = 0; i < marked; ++i) {
        const int32_t entry = cursor.GetFirstMarkedIndex();
        if (entry < 0) {
            break;
        }
        cursor.SetCursor(entry);
        InsertSorted(list, entry);
        // Clearing the mark is what lets GetFirstMarkedIndex move on to the next entry; without it
        // the same entry would be collected again.
        accessor->SetEntryMark(entry, 0);
        ++count;
    }
    return 0;
}

// Reports one entry. p is its place in the sorted list and decides, when two traces share a page,
// whether it opens or completes one. waitingPath belongs to the caller and must survive from one
// call to the next.
int32_t CFileFileGram::ReportListEntry(int32_t entry, int32_t p, int32_t flags, bool changeMenu, char* waitingPath,
                                       size_t waitingSize)
{
    // The key files read while the report draws are looked at afresh once.
    lumidoc::util::FileStampWatch::NextRound();
    GetFileDialogCursor().SetCursor(entry);
    char reportPath[kPathBufferSize];
    if (!BuildReportPath(reportPath, sizeof reportPath)) {
        return kMsgPathNameTooLong;
    }
    char picturePath[kPathBufferSize];
    // The result is not needed: a missing picture leaves picturePath empty, and the report is made
    // without one.
    FindCompanionPicture(picturePath, sizeof picturePath, reportPath);

    CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
    const uint16_t keptMenu = MenuFunction();
    uint16_t keptType = GetFileType();
    if (changeMenu && menu != nullptr && keptType == kReportRunEventMapType && keptMenu != kReportRunEventMapMenu) {
        menu->SetMenuFunction(kReportRunEventMapMenu);
        // The type is read again after the menu change, so that the value put back at the end is
        // the one found under the new menu.
        keptType = GetFileType();
        SetFileType(kReportRunEventMapType);
    }
    int32_t result = ExecuteLoad();
    if (result == 0) {
        // With GetFunction78 at 0 each trace is a report of its own, position 0. Otherwise entries
        // pair up: p = 0 and 1 get positions 1 and 2 and share the report named after entry 0,
        // while p = 2 starts the next.
        if (GetFunction78() == 0) {
            result = MakeReport(reportPath, picturePath, 0, flags);
        } else if (p % 2 == 0) {
            result = MakeReport(reportPath, picturePath, 1, flags);
            // Kept even if the report call failed, so the caller still closes this page.
            std::snprintf(waitingPath, waitingSize, "%s", reportPath);
        } else {
            result = MakeReport(waitingPath, picturePath, 2, flags);
            waitingPath[0] = '\0';
        }
    }
    // Undone in reverse order: the type goes back while the changed menu is still set, then the
    // menu itself.
    if (changeMenu && menu != nullptr && MenuFunction() != keptMenu) {
        SetFileType(keptType);
        menu->SetMenuFunction(keptMenu);
    }
    return result;
}

int32_t CFileFileGram::MakeReports()
{
    overwriteFlag_ = 1;
    ReportList list;
    int32_t count = 0;
    int32_t result = CollectReportEntries(list, count);
    if (result != 0) {
        return result;
    }
    GetInstrumentStatus().SetFileOperationPending(true);
    inReportRun_ = true;
    char waitingPath[kPathBufferSize] = {};
    for (int32_t p = 0; p < count && list[p] != -1; ++p) {
        // A cancelled job ends after the report in progress, never between
        // the two traces of one page.
        if (p > 0 && JobCancelFlag.load() != 0 && (GetFunction78() == 0 || p % 2 == 0)) {
            break;
        }
        // Bit 0 marks the first entry and bit 1 the last, each only if its job flag allows it.
        // Three entries with both job flags at 1 get 1, 0 and 2; a single entry gets 3.
        int32_t flags = p == 0 ? 1 : 0;
        if (list[p + 1] == -1 && JobEndFlag.load() == 1) {
            flags |= 2;
        }
        if (JobStartFlag.load() == 0) {
            flags &= ~1;
        }
        result = ReportListEntry(list[p], p, flags, true, waitingPath, sizeof waitingPath);
        if (result != 0) {
            break;
        }
    }
    // A path still waiting means a page has its first trace but not its second, through an odd
    // count or a failure. Position 3 closes it without a picture, and an earlier error takes
    // precedence over the result of closing.
    if (waitingPath[0] != '\0') {
        const int32_t closing = MakeReport(waitingPath, "", 3, 3);
        if (result == 0) {
            result = closing;
        }
    }
    inReportRun_ = false;
    if (result == 0) {
        ListAccessorFolders(true);
    }
    return result;
}

// Prepares the container's events if needed and hands over to the composer. Returns 0 or a message
// number; without a page manager the write failure set beforehand stands.
int32_t CFileFileGram::MakeReport(const char* reportPath, const char* picturePath, int32_t position, int32_t flags)
{
    const bool screenOperation = GetFunction23() == kScreenReportOperation;
    CGram* container = GetOwner();
    // A screen report is drawn from the display container when there is one, otherwise from the
    // owner like the rest.
    if (screenOperation && GetFileTaskServices().GetDisplayContainer() != nullptr) {
        container = GetFileTaskServices().GetDisplayContainer();
    }
    CFileBaseGram* file = container != nullptr ? container->GetFileGram() : nullptr;
    IEventList* events = container != nullptr ? container->GetCurrentEventList() : nullptr;
    // Analysis is run only if the report asks for events and the current list has not been
    // analysed yet; it must come before the composer reads the container.
    if (file != nullptr && (file->GetReportEventList() != 0 || file->GetFunction71() != 0) && events != nullptr &&
        !events->IsAnalysed()) {
        CGram* analysisContainer = GetFileTaskServices().GetAnalysisContainer();
        if (auto* analysis = dynamic_cast<CAnalysisAnalysisGram*>(
                analysisContainer != nullptr ? analysisContainer->GetAnalysisGram() : nullptr)) {
            analysis->ReanalyzeTraces();
        }
    }
    int32_t result = kMsgFailedToWriteFile;
    if (CPdfPageManager* composer = GetPdfPageManager()) {
        // A failed report writes nothing: the composer saves by replacing,
        // so an older report of the same name stays as it was.
        // The composer's own message (a refused name 608, a full disk 620, a
        // read-only medium 629 ...) is the run's; a failure without one is
        // a write failure.
        const int32_t made = composer->CreateReportFile(container, reportPath,
                                                        picturePath != nullptr ? picturePath : "", position, flags);
        result = made > 0 ? made : (made == 0 ? 0 : kMsgFailedToWriteFile);
    }
    ClearReportFlags();
    // Within a run the callers list the folders once at the end, so it is done here for single
    // reports only.
    if (result == 0 && !inReportRun_) {
        ListAccessorFolders(GetFunction23() == kReportRunPcOperation);
    }
    return result;
}

// Once the base class check has passed, a screen report goes through ExecuteSave; otherwise the
// entries are reported as in MakeReports, but with no menu change, no look at the job flags and
// both flag bits set for each entry.
int32_t CFileFileGram::RunFunction68()
{
    const int32_t valid = CFileValidGram::RunFunction68();
    if (valid != 0) {
        return valid;
    }
    if (GetFunction23() == kScreenReportOperation) {
        screenReportFlag_ = 1;
        dialogEntryFlag_ = 1;
        return ExecuteSave();
    }
    ReportList list;
    int32_t count = 0;
    int32_t result = CollectReportEntries(list, count);
    if (result != 0) {
        return result;
    }
    inReportRun_ = true;
    char waitingPath[kPathBufferSize] = {};
    for (int32_t p = 0; p < count && list[p] != -1; ++p) {
        result = ReportListEntry(list[p], p, 3, false, waitingPath, sizeof waitingPath);
    }
    if (waitingPath[0] != '\0') {
        result = MakeReport(waitingPath, "", 3, 3);
    }
    inReportRun_ = false;
    if (result == 0) {
        ListAccessorFolders(false);
    }
    return result;
}
