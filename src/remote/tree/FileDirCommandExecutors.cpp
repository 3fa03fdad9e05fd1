#include "remote/tree/FileDirCommandExecutors.h"

#include "platform/kernel/TaskMessaging.h"
#include "platform/os/Os.h"
#include "platform/util/ReplacingFile.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommMessage.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/FileCommandRules.h"
#include "remote/tree/PartialUpload.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

constexpr int kFileDirOperationFailed = remote_error::kExecutionError;
constexpr int kFileDirFreeFailed = 608;
// A written block holds at most this many chunks of the work buffer.
constexpr uint64_t kFileDirWriteChunkLimit = 32766;

// One text parameter: 108 for more, 109 for none, else the string parse.
int ParseOnlyFileDirText(ParsedUnit& message, RemoteText& text)
{
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    return ParseRemoteText(message, 0, text);
}

// The shared result of DELete, RMDirectory and MDIRectory; a name made must
// fit the listings.
int RunFileDirPathOperation(ParsedUnit& message, int (*operation)(const char*), bool makesName = false)
{
    RemoteText path{};
    if (const int result = ParseOnlyFileDirText(message, path); result != 0) {
        return result;
    }
    if (makesName && !IsListableName(path.data())) {
        return remote_error::kIllegalParameterValue;
    }
    return operation(path.data()) != 0 ? kFileDirOperationFailed : 0;
}

// "name,size,date,time,attributes"; the size signed or unsigned.
std::string FormatFileDirListLine(const RemoteListLine& line, bool unsignedSize)
{
    char size[24];
    if (unsignedSize) {
        std::snprintf(size, sizeof size, "%lu", static_cast<unsigned long>(line.size));
    } else {
        std::snprintf(size, sizeof size, "%d", static_cast<int>(line.size));
    }
    return std::string(line.name) + "," + size + "," + line.date + "," + line.time + "," + line.attributes;
}

} // namespace

int ActiveFile::IsActive(int)
{
    return 0;
}

int cCommFileDirFolderSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    RemoteText path{};
    if (const int result = ParseOnlyFileDirText(message, path); result != 0) {
        return result;
    }
    return ChangeFolder(path.data());
}

int cCommFileDirFolderSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    // Through the gate like any query; the reply is the current folder.
    if (const int result = g_commMessageOneParam.Query(record, message); result != 0) {
        return result;
    }
    WriteQuotedReply(GetCurrentFolder(), message.parameters[0]);
    message.parameterCount = 1;
    return 0;
}

int cCommFileDirDeleteExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    return RunFileDirPathOperation(message, &DeleteFile);
}

int cCommFileDirRmdirExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    return RunFileDirPathOperation(message, &RemoveDirectory);
}

int cCommFileDirMkdirExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    return RunFileDirPathOperation(message, &MakeDirectory, true);
}

int cCommFileDirRenameExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount > 2) {
        return remote_error::kParameterNotAllowed;
    }
    if (message.parameterCount < 2) {
        return remote_error::kMissingParameter;
    }
    RemoteText path{};
    RemoteText newName{};
    if (const int result = ParseRemoteText(message, 0, path); result != 0) {
        return result;
    }
    if (const int result = ParseRemoteText(message, 1, newName); result != 0) {
        return result;
    }
    if (!IsListableName(newName.data())) {
        return remote_error::kIllegalParameterValue;
    }
    return RenameEntry(path.data(), newName.data()) != 0 ? kFileDirOperationFailed : 0;
}

int cCommFileDirFormatExecOnly::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t drive = 0;
    if (const int result = ParseOneValue(record, message, drive); result != 0) {
        return result;
    }
    int result = kFileDirOperationFailed;
    if (drive == 0) {
        IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
        result = services != nullptr ? services->FormatInternalMemory() : kFileDirOperationFailed;
    }
    return result;
}

int cCommFileDirExistQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    RemoteText path{};
    if (const int result = ParseRemoteText(message, 0, path); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, IsDirectory(path.data()) ? 1 : 0);
}

int cCommFileDirFileExistQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    RemoteText path{};
    if (const int result = ParseRemoteText(message, 0, path); result != 0) {
        return result;
    }
    const bool exists = IsFile(path.data());
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    return ReplyNumber(record, message, exists ? 1 : 0);
}

int cCommFileDirDriveFreeQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    uint64_t bytes = 0;
    if (!GetCurrentDriveFreeSpace(bytes)) {
        return kFileDirFreeFailed;
    }
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyFileValue(record, message, static_cast<double>(bytes));
}

int cCommFileDirListCountQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    RefreshList();
    ReplyRawText(message, std::to_string(GetListCount()).c_str());
    return 0;
}

int cCommFileDirListNameQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    RefreshList();
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    int32_t n = 0;
    message.parameterCount = 1;
    if (const int result = ParseOneValue(record, message, n); result != 0) {
        return result;
    }
    RemoteListLine line;
    return ReplyLongText(message, n >= 1 && GetListEntry(static_cast<uint32_t>(n - 1), line)
                                      ? FormatFileDirListLine(line, false)
                                      : std::string());
}

int cCommFileDirListQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    RefreshList();
    const int32_t count = GetListCount();
    std::string text = std::to_string(count) + ",";
    RemoteListLine line;
    for (int32_t i = 0; i < count; ++i) {
        if (GetListEntry(static_cast<uint32_t>(i), line)) {
            text += FormatFileDirListLine(line, true);
        }
        if (count >= 2 && i + 1 < count) {
            text += ",";
        }
    }
    const int written = WriteUnitDirectly(message, text);
    // A folder with more entries than a listing holds: the list is sent and
    // the error says it is not the whole folder.
    return written == 0 && IsListCut() ? remote_error::kTooMuchData : written;
}

int cCommFileDirMediaCountQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    ReplyRawText(message, std::to_string(cCommFileDirAccess::GetMediaCount()).c_str());
    return 0;
}

int cCommFileDirMediaNameQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t n = 0;
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    message.parameterCount = 1;
    if (const int result = ParseOneValue(record, message, n); result != 0) {
        return result;
    }
    char name[260] = {};
    if (n < 1 || !cCommFileDirAccess::GetMediaName(n - 1, name, sizeof name)) {
        name[0] = '\0';
    }
    ReplyRawText(message, name);
    return 0;
}

int cCommFileDirMediaListQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    const int32_t count = cCommFileDirAccess::GetMediaCount();
    std::string text = std::to_string(count) + ",";
    char name[260];
    for (int32_t i = 0; i < count; ++i) {
        if (cCommFileDirAccess::GetMediaName(i, name, sizeof name)) {
            text += (i > 0 ? "," : "") + std::string(name);
        }
    }
    return ReplyLongText(message, text);
}

int cCommFileDirNameSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    RemoteText name{};
    if (const int result = ParseOnlyFileDirText(message, name); result != 0) {
        return result;
    }
    std::copy(name.begin(), name.end(), name_.begin());
    return 0;
}

int cCommFileDirNameSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    ReplyRawText(message, name_.data());
    return 0;
}

int cCommFileDirFileGetQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    // Every refusal comes before the block header, so the answers before it
    // in the message go out; the block's length is that of the file opened.
    const char* path = name_->GetName();
    const lumidoc::util::FilePtr stream = OpenFile(path);
    lumidoc::os::FileInfo info;
    if (stream == nullptr || lumidoc::os::StatStream(stream.get(), info) != 0) {
        return IsFile(path) ? remote_error::kMassStorage : remote_error::kFileNameNotFound;
    }
    const auto size = static_cast<uint64_t>(std::max<int64_t>(info.size, 0));
    cQXCommQueryFormat& format = *GetRemoteCoreObjects().queryFormat;
    if (const int result = format.WriteBlockHeader(static_cast<int64_t>(size), true); result != 0) {
        return result;
    }
    message.parameterCount = 0;
    message.headerLength = 0;
    std::lock_guard held(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    const auto chunk = static_cast<uint64_t>(GetSharedWorkBufferSize());
    int result = 0;
    int failure = 0;
    for (uint64_t done = 0; done < size && result == 0;) {
        const auto n = static_cast<uint32_t>(std::min(chunk, size - done));
        const size_t read = failure == 0 ? std::fread(buffer, 1, n, stream.get()) : 0;
        if (read != n) {
            // The file shrank under the transfer: the announced block is
            // filled up with zeros, so the reply stays whole, and the error
            // says its data is not the file's.
            std::fill(buffer + read, buffer + n, uint8_t{0});
            failure = remote_error::kMassStorage;
        }
        result = format.WriteText(reinterpret_cast<const char*>(buffer), n);
        done += n;
    }
    return result != 0 ? result : failure;
}

int cCommFileDirFilePutExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    ParsedParameter& block = message.parameters[0];
    if (block.kind != kParameterBlock) {
        return remote_error::kDataType;
    }
    // "#10" is an empty file; "#0" (the indefinite form) is refused.
    const uint64_t length = block.textLength;
    if (length == 0 && !IsDefiniteBlock(block)) {
        return remote_error::kSyntax;
    }
    std::lock_guard held(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    const auto chunk = static_cast<uint32_t>(GetSharedWorkBufferSize());
    if (length / chunk > kFileDirWriteChunkLimit) {
        DrainRemoteBlock(buffer, chunk, length);
        return remote_error::kTooMuchData;
    }
    if (!IsListableName(name_->GetName())) {
        DrainRemoteBlock(buffer, chunk, length);
        return remote_error::kIllegalParameterValue;
    }
    lumidoc::util::ReplacingFile file;
    if (const int refused = BeginNewFile(name_->GetName(), file); refused != 0) {
        DrainRemoteBlock(buffer, chunk, length);
        return refused;
    }
    // A transfer that never ends (the power-off, a crash) leaves nothing.
    const PartialUploadScope partial(file.TemporaryPath());
    cQXCommExecuteControl& control = *GetRemoteCoreObjects().executeControl;
    uint64_t remaining = length;
    int result = 0;
    // One read at least: an empty block's read ends its unit.
    do {
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(remaining, chunk));
        uint32_t received = 0;
        result = control.ReadBinaryData(buffer, n, &received, remaining < chunk ? 1 : 0, false);
        if (result == 0 && received == 0 && n > 0) {
            result = remote_error::kInvalidBlockData;
        }
        if (result != 0) {
            break;
        }
        remaining -= received;
        if (!file.Write(buffer, received)) {
            result = TransferError(file.Error());
            DrainRemoteBlock(buffer, chunk, remaining);
            break;
        }
    } while (remaining > 0);
    // Only a whole file takes the name; a short one is removed.
    if (result != 0) {
        file.Abandon();
    } else {
        result = CommitNewFile(file);
    }
    block.textLength = static_cast<uint32_t>(remaining);
    return result;
}
