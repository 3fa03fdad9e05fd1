#include "remote/tree/FileCommandExecutors.h"

#include "fileio/OtdrFileIo.h"
#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "platform/values/MeasurementMath.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/FileCommandRules.h"
#include "remote/tree/FileDirAccess.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace os = lumidoc::os;
using lumidoc::values::CopyStringBounded;

namespace {

constexpr int kFileFileNoSize = 608;
constexpr int kFileFileEmpty = remote_error::kInvalidStringData;
constexpr int kFileFileTransferFailed = 420;
constexpr int kFileSorNoWriter = 704;
constexpr int kFileSorNoImage = 705;
constexpr int16_t kFileSorWriterKind = 1;
constexpr size_t kRemoteFileNameSize = cCommFileFileNameSequence::kRemoteFileNameSize;

std::array<char, kRemoteFileNameSize> remoteFileName{};

// The instrument's current folder, "/" and the remote file name; false when
// the name is not one path component, the path does not fit, or an entry of
// that name leads out of the folder (a link).
bool BuildInstrumentFilePath(std::array<char, kRemoteFileNameSize>& strPath)
{
    const char* name = remoteFileName.data();
    if (!IsRemotePathComponent(name, std::strlen(name))) {
        return false;
    }
    char folder[kAccessorPathSize];
    GetFirstFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    const int written = std::snprintf(strPath.data(), strPath.size(), "%s/%s", folder, name);
    if (written <= 0 || static_cast<size_t>(written) >= strPath.size()) {
        return false;
    }
    std::string canonicalEntry;
    std::string canonicalFolder;
    return !lumidoc::fileaccess::CanonicalHostPath(strPath.data(), canonicalEntry) ||
           (lumidoc::fileaccess::CanonicalHostPath(folder, canonicalFolder) &&
            lumidoc::fileaccess::IsInsideHostFolder(canonicalEntry, canonicalFolder));
}

// True when nothing has the name yet or it names a regular file: a folder or
// a link under the name is never replaced.
bool IsFileOrMissing(const char* path)
{
    std::string host;
    os::FileInfo info;
    if (!lumidoc::util::HostPathOf(path, host)) {
        return false;
    }
    return os::StatPath(host, info, false) != 0 || info.isRegular;
}

// The size of the named file: 0, 608 when it cannot be had, 151 when it is 0.
int GetInstrumentFileSize(std::array<char, kRemoteFileNameSize>& strPath, uint64_t& size)
{
    size = 0;
    if (!BuildInstrumentFilePath(strPath) || GetFirstFileAccessor()->GetFileSize(strPath.data(), size) != 0) {
        return kFileFileNoSize;
    }
    return size == 0 ? kFileFileEmpty : 0;
}

// Entries of the instrument's current listing: files and folders, or the
// folders only; "count,name,folder/,...".
std::string ListInstrumentFolder(bool foldersOnly)
{
    const TFileAccessor& accessor = *GetFirstFileAccessor();
    std::string names;
    int32_t count = 0;
    TFileEntry entry;
    for (int32_t i = 0; accessor.CopyListEntry(i, entry); ++i) {
        const bool folder = entry.kind == kEntryDirectory;
        if (!folder && (foldersOnly || entry.kind != kEntryFile)) {
            continue;
        }
        ++count;
        names.append(",").append(entry.name).append(folder ? "/" : "");
    }
    return std::to_string(count) + names;
}

// The listing as the reply; a folder with more entries than the listing
// holds adds 223 after it.
int ReplyFolderListing(ParsedUnit& message, const std::string& listing)
{
    const int written = ReplyLongText(message, listing);
    return written == 0 && GetFirstFileAccessor()->IsListingCut() ? remote_error::kTooMuchData : written;
}

// Steps 1 and 2 of the SOR image: 704 without writer, else the image is
// composed (its size stays 0 when that fails).
int ComposeRemoteSorImage()
{
    if (GetOtdrFileIo(kFileSorWriterKind) == nullptr) {
        return kFileSorNoWriter;
    }
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices()) {
        services->ComposeTraceImageForTransfer();
    }
    return 0;
}

int32_t GetRemoteSorImageSize()
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    return services != nullptr ? services->GetComposedImageLength() : 0;
}

} // namespace

void ResetRemoteFileName()
{
    remoteFileName[0] = '\0';
}

int cCommFileFileNameSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    RemoteText name{};
    if (const int result = ParseRemoteText(message, 0, name); result != 0) {
        return result;
    }
    CopyStringBounded(remoteFileName.data(), name.data(), remoteFileName.size());
    return 0;
}

int cCommFileFileNameSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    WriteQuotedReply(remoteFileName.data(), message.parameters[0]);
    message.parameterCount = 1;
    return 0;
}

int cCommFileFileExistQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    std::array<char, kRemoteFileNameSize> strPath{};
    const bool exists = BuildInstrumentFilePath(strPath) && GetFirstFileAccessor()->IsFile(strPath.data());
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, exists ? 1 : 0);
}

int cCommFileFileSizeQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    std::array<char, kRemoteFileNameSize> strPath{};
    uint64_t size = 0;
    if (const int result = GetInstrumentFileSize(strPath, size); result != 0) {
        return result;
    }
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyFileValue(record, message, static_cast<int32_t>(std::min<uint64_t>(size, INT32_MAX)));
}

int cCommFileFileGetQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    std::array<char, kRemoteFileNameSize> strPath{};
    uint64_t size = 0;
    if (const int result = GetInstrumentFileSize(strPath, size); result != 0) {
        return result;
    }
    if (size > static_cast<uint64_t>(GetSharedWorkBufferSize())) {
        return kFileFileTransferFailed;
    }
    // A stream of its own: the instrument accessor's one open file belongs
    // to the file task.
    lumidoc::util::FilePtr stream = lumidoc::util::OpenRegularFile(strPath.data());
    if (stream == nullptr) {
        return kFileFileTransferFailed;
    }
    std::lock_guard held(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    if (std::fread(buffer, 1, size, stream.get()) != size) {
        return kFileFileTransferFailed;
    }
    stream.reset();
    cQXCommQueryFormat& format = *GetRemoteCoreObjects().queryFormat;
    if (const int result = format.WriteBlockHeader(static_cast<int64_t>(size), true); result != 0) {
        return result;
    }
    message.parameterCount = 0;
    message.headerLength = 0;
    return format.WriteText(reinterpret_cast<const char*>(buffer), static_cast<uint32_t>(size));
}

int cCommFileFileSendExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    ParsedParameter& block = message.parameters[0];
    if (block.kind != kParameterBlock) {
        return remote_error::kDataType;
    }
    std::lock_guard held(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    const auto capacity = static_cast<uint32_t>(GetSharedWorkBufferSize());
    const uint64_t length = block.textLength;
    if (length > capacity) {
        DrainRemoteBlock(buffer, capacity, length);
        return remote_error::kTooMuchData;
    }
    std::array<char, kRemoteFileNameSize> strPath{};
    lumidoc::util::ReplacingFile file;
    if (!BuildInstrumentFilePath(strPath) || !IsFileOrMissing(strPath.data()) ||
        !file.Open(strPath.data(), lumidoc::util::kReplacedFileMode, lumidoc::util::ReplacedLink::ReplaceLink)) {
        DrainRemoteBlock(buffer, capacity, length);
        return kFileFileTransferFailed;
    }
    uint32_t received = 0;
    const int read = GetRemoteCoreObjects().executeControl->ReadBinaryData(buffer, static_cast<uint32_t>(length),
                                                                           &received, 1, false);
    // The old file is replaced only by every byte of the block.
    if (read != 0 || received != length || !file.Write(buffer, received) || !file.Commit()) {
        return read != 0 ? read : kFileFileTransferFailed;
    }
    return 0;
}

int cCommFileFolderListQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return ReplyFolderListing(message, ListInstrumentFolder(false));
}

int cCommFileSubFolderListQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return ReplyFolderListing(message, ListInstrumentFolder(true));
}

int cCommFileSorGetQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = ComposeRemoteSorImage(); result != 0) {
        return result;
    }
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    const int32_t size = GetRemoteSorImageSize();
    const uint8_t* data = services != nullptr ? services->GetComposedImageAddress() : nullptr;
    if (size <= 0 || data == nullptr) {
        return kFileSorNoImage;
    }
    cQXCommQueryFormat& format = *GetRemoteCoreObjects().queryFormat;
    if (const int result = format.WriteBlockHeader(size, true); result != 0) {
        return result;
    }
    message.parameterCount = 0;
    message.headerLength = 0;
    return format.WriteText(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
}

int cCommFileSorValidQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = ComposeRemoteSorImage(); result != 0) {
        return result;
    }
    const bool valid = GetRemoteSorImageSize() != 0;
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, valid ? 1 : 0);
}

int cCommFileDriveFreeQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    // The volume that holds the internal drive folder; 0 when it cannot be read.
    std::string host;
    uint64_t freeBytes = 0;
    if (!lumidoc::util::HostPathOf(lumidoc::util::GetInternalDriveRoot(), host) ||
        os::DiskFreeBytes(host, freeBytes) != 0) {
        freeBytes = 0;
    }
    return ReplyFileValue(record, message, static_cast<double>(freeBytes));
}

