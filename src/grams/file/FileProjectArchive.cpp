// The ZIP archive of a multi-fibre project: the project file, its CSV file
// and the measured trace and end-face picture files of every fibre.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "params/Gram.h"
#include "platform/messages/MessageIds.h"
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipRecord.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kArchiveMissingItem = -1;

// "%s<separator>%s" into text; false when it does not fit a path buffer.
bool JoinArchivePath(std::string& text, const char* first, char separator, const char* second)
{
    text.assign(first).append(1, separator).append(second);
    return text.size() < CFileFileGram::kPathBufferSize;
}

} // namespace

int32_t CFileFileGram::PackProjectArchive(const char* archivePath)
{
    CMulticoreFiberProjectDataBase* project = GetOwner() != nullptr ? GetOwner()->GetMulticoreProjectDataBase() : nullptr;
    if (project == nullptr) {
        return kArchiveMissingItem;
    }
    std::string base;
    if (!JoinArchivePath(base, project->GetRootPath(), '\\', project->GetFolder())) {
        return kMsgPathNameTooLong;
    }
    TFileAccessor* accessor = GetFirstFileAccessor();
    std::string path;
    std::vector<std::string> members;
    members.push_back(std::string(project->GetProjectName()) + ".MPJ");
    const std::string csv = std::string(project->GetProjectName()) + ".csv";
    if (JoinArchivePath(path, base.c_str(), '/', csv.c_str()) && accessor->FileExists(path.c_str()) == 1) {
        members.push_back(csv);
    }
    // The list holds the project file, the CSV file, the members and its end.
    const size_t memberLimit = kArchiveListSize - 1;

    // One member per measured item; an item whose name fails the name rules
    // is left out.
    std::string member;
    const auto addMember = [&](uint8_t measured, const char* fileName) -> int32_t {
        if (measured == 0 || !IsAcceptableName(fileName)) {
            return 0;
        }
        if (members.size() >= memberLimit) {
            return kMsgFolderFull;
        }
        if (!JoinArchivePath(member, project->GetProjectName(), '\\', fileName) ||
            !JoinArchivePath(path, base.c_str(), '/', member.c_str())) {
            return kMsgPathNameTooLong;
        }
        if (accessor->FileExists(path.c_str()) != 1) {
            return kMsgCheckedSorFileMissing;
        }
        members.push_back(member);
        return 0;
    };
    const int32_t cores = project->GetMaxCoreIndex() + 1;
    const int32_t traces = project->GetWavelengthCount();
    for (int32_t fiber = project->GetFirstFiberNumber(); fiber <= project->GetLastFiberNumber(); ++fiber) {
        for (int32_t core = 0; core < cores; ++core) {
            CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
            if (entry == nullptr) {
                return kArchiveMissingItem;
            }
            for (int32_t n = 0; n < traces; ++n) {
                const CMulticoreFiberTrace* trace = entry->GetTrace(n);
                if (trace == nullptr) {
                    return kArchiveMissingItem;
                }
                if (const int32_t added = addMember(trace->GetDataFlag(), trace->GetFileName()); added != 0) {
                    return added;
                }
            }
            const auto* probe = entry->GetInspecProbe();
            if (const int32_t added = addMember(probe->GetDataFlag(), probe->GetFileName()); added != 0) {
                return added;
            }
        }
    }

    std::vector<const char*> names;
    names.reserve(members.size() + 1);
    for (const std::string& name : members) {
        names.push_back(name.c_str());
    }
    names.push_back(nullptr);
    // The archive replaces a file of its name only when it is written whole.
    return lumidoc::util::ZipCreateArchive(archivePath, base.c_str(), names.data(), lumidoc::util::kZipMethodDeflated,
                                           {}) == 0
               ? 0
               : kMsgFailedToWriteFile;
}
