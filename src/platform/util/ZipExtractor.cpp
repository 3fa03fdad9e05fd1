#include "platform/util/ZipExtractor.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "platform/util/ZipCrypt.h"
#include "platform/util/ZipRecord.h"
#include "platform/util/ZipStream.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <zlib.h>

namespace lumidoc::util {
namespace {

constexpr size_t kBlockSize = 65536;

constexpr char kDefaultUpdatePassword[] = "lumidoc_update_archive_key";
static_assert(sizeof(kDefaultUpdatePassword) - 1 == 26);

std::mutex passwordMutex;
std::string updatePassword = kDefaultUpdatePassword;

struct ExtractJob {
    std::string destination; // instrument folder ending with "\"
    const char* password = nullptr;
    const ZipExtractProgress* progress = nullptr;
    uint64_t archiveSize = 0;
    uint64_t sizeLimit = 0; // bytes one member may hold; 0 for no limit
    uint64_t total = 0;
    uint64_t done = 0;
    std::unique_ptr<ZipStream> stream;
    UtilPtr<uint8_t> input;
    UtilPtr<uint8_t> output;
    ZipRecord record;
};

// State of one member being written; it replaces a file of its name only
// when it was extracted whole and its CRC matched.
struct MemberWrite {
    ReplacingFile output;
    std::string displayName; // the stored name with "\" separators
    std::optional<ZipCrypt> crypt;
    uint64_t unread = 0; // bytes of the member's data still in the archive
    uint64_t written = 0;
    uint32_t crc = 0;
};

void ReportProgress(const ExtractJob& job, const MemberWrite& member)
{
    if (*job.progress) {
        (*job.progress)(job.destination.c_str(), member.displayName.c_str(), job.done, job.total);
    }
}

// 0, or the code of the step that failed; the archive is open for reading.
int StartJob(ExtractJob& job, const char* archivePath, const char* destination, const ZipExtractProgress& progress,
             const char* password)
{
    job.destination = destination != nullptr && destination[0] != '\0' ? destination : ".";
    if (job.destination.back() != '\\') {
        job.destination += '\\';
    }
    job.password = password;
    job.progress = &progress;
    std::string hostPath;
    os::FileInfo info;
    if (!HostPathOf(archivePath, hostPath) || os::StatPath(hostPath, info) != 0) {
        return kZipErrFailed;
    }
    job.archiveSize = static_cast<uint64_t>(info.size);
    job.stream = StreamNew(kZipStreamBufferSize);
    job.input.reset(static_cast<uint8_t*>(UtilAlloc(kBlockSize)));
    job.output.reset(static_cast<uint8_t*>(UtilAlloc(kBlockSize)));
    if (!job.stream || !job.input || !job.output) {
        return kZipErrMemory;
    }
    return StreamOpen(*job.stream, archivePath, "rb") == 0 ? kZipOk : kZipErrOpen;
}

bool ArchiveRemains(const ExtractJob& job)
{
    return StreamTotal(*job.stream) < job.archiveSize;
}

// A stored name is written only when it is relative and never climbs: no
// leading separator, no drive letter, no ".." component, no NUL inside.
bool IsSafeMemberName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos || name[0] == '/' || name[0] == '\\' ||
        (name.size() >= 2 && name[1] == ':')) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The path with every symbolic link resolved; false when it does not exist.
bool RealPathOf(const std::string& path, std::string& realPath)
{
    std::string hostPath;
    return HostPathOf(path.c_str(), hostPath) && os::CanonicalPath(hostPath, realPath) == 0;
}

// 0 when the folder, with symbolic links resolved, lies in the destination
// (given resolved); 111 when it lies outside, 102 when it does not exist.
int CheckInsideDestination(const std::string& realDestination, const std::string& folder)
{
    std::string realFolder;
    if (!RealPathOf(folder, realFolder)) {
        return kZipErrOpen;
    }
    const bool inside = realDestination == "/" || realFolder == realDestination ||
                        (realFolder.starts_with(realDestination) && realFolder[realDestination.size()] == '/');
    return inside ? kZipOk : kZipErrUnsafeName;
}

// Makes the member's folders and opens its output file. The folders are made
// one at a time, each proven to lie in the destination before anything is made
// in it, so that a symbolic link on disk cannot carry the member outside; an
// output file that is a symbolic link is refused as well.
int OpenMemberOutput(const ExtractJob& job, const std::string& outputPath, MemberWrite& member)
{
    MakeDirectoryTree(job.destination.c_str());
    std::string realDestination;
    if (!RealPathOf(job.destination, realDestination)) {
        return kZipErrOpen;
    }
    const std::string& name = member.displayName;
    std::string folder = job.destination;
    for (size_t start = 0, end = 0; (end = name.find('\\', start)) != std::string::npos; start = end + 1) {
        if (end == start) {
            continue;
        }
        folder.append(name, start, end - start + 1);
        MakeDirectory(folder.c_str());
        const int result = CheckInsideDestination(realDestination, folder);
        if (result != kZipOk) {
            return result;
        }
    }
    std::string hostPath;
    os::FileInfo info;
    if (HostPathOf(outputPath.c_str(), hostPath) && os::StatPath(hostPath, info, false) == 0 && info.isSymlink) {
        return kZipErrUnsafeName;
    }
    return member.output.Open(outputPath.c_str()) ? kZipOk : kZipErrOpen;
}

// Reads the next stretch of the member's data (at most a block) into the input
// buffer and decrypts it; 103 when the archive ends first.
int ReadMemberData(ExtractJob& job, MemberWrite& member, size_t n)
{
    if (n > member.unread || StreamRead(*job.stream, n, job.input.get()) != static_cast<int64_t>(n)) {
        return kZipErrRead;
    }
    member.unread -= n;
    if (member.crypt) {
        member.crypt->DecryptBuffer(job.input.get(), n);
    }
    return kZipOk;
}

int WriteMemberData(ExtractJob& job, MemberWrite& member, const uint8_t* data, size_t n)
{
    if (job.sizeLimit > 0 && n > job.sizeLimit - member.written) {
        return kZipErrTooLarge;
    }
    member.written += n;
    ReportProgress(job, member);
    if (!member.output.Write(data, n)) {
        return kZipErrInflate;
    }
    member.crc = static_cast<uint32_t>(crc32(member.crc, data, static_cast<uInt>(n)));
    job.done += n;
    ReportProgress(job, member);
    return kZipOk;
}

int CopyStoredMember(ExtractJob& job, MemberWrite& member)
{
    uint64_t left = std::min<uint64_t>(job.record.local.uncompressedSize, member.unread);
    while (left > 0) {
        const auto n = static_cast<size_t>(std::min<uint64_t>(left, kBlockSize));
        int result = ReadMemberData(job, member, n);
        if (result == kZipOk) {
            result = WriteMemberData(job, member, job.input.get(), n);
        }
        if (result != kZipOk) {
            return result;
        }
        left -= n;
    }
    return kZipOk;
}

int ZipInflateEntry(ExtractJob& job, MemberWrite& member)
{
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK) {
        return kZipErrInflate;
    }
    std::unique_ptr<z_stream, int (*)(z_stream*)> inflater(&zs, inflateEnd);
    for (;;) {
        if (zs.avail_in == 0 && member.unread > 0) {
            const auto n = static_cast<size_t>(std::min<uint64_t>(member.unread, kBlockSize));
            const int result = ReadMemberData(job, member, n);
            if (result != kZipOk) {
                return result;
            }
            zs.next_in = job.input.get();
            zs.avail_in = static_cast<uInt>(n);
        }
        zs.next_out = job.output.get();
        zs.avail_out = kBlockSize;
        const int status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            return kZipErrInflate; // damaged data, or the data ended before the stream
        }
        const size_t produced = kBlockSize - zs.avail_out;
        if (produced > 0) {
            const int result = WriteMemberData(job, member, job.output.get(), produced);
            if (result != kZipOk) {
                return result;
            }
        }
        if (status == Z_STREAM_END) {
            return inflateEnd(inflater.release()) == Z_OK ? kZipOk : kZipErrInflate;
        }
    }
}

// Extracts the member of the local header just read. Every path that goes on
// with the next record consumes exactly the member's compressed bytes.
int ZipExtractMember(ExtractJob& job)
{
    const ZipLocalHeader& header = job.record.local;
    MemberWrite member;
    member.unread = header.compressedSize;
    if (header.uncompressedSize == 0 ||
        (header.method != kZipMethodStored && header.method != kZipMethodDeflated)) {
        return ZipSkipData(*job.stream, job.record, job.input.get(), kBlockSize);
    }
    if (job.sizeLimit > 0 && header.uncompressedSize > job.sizeLimit) {
        return kZipErrTooLarge;
    }
    const bool encrypted = (header.flags & kZipFlagEncrypted) != 0;
    if (encrypted && job.password == nullptr) {
        return kZipErrNoPassword;
    }
    member.displayName = job.record.name;
    std::replace(member.displayName.begin(), member.displayName.end(), '/', '\\');
    const std::string outputPath = job.destination + member.displayName;
    int result = OpenMemberOutput(job, outputPath, member);
    if (result != kZipOk) {
        return result;
    }
    if (encrypted) {
        // The header's check byte is not verified: a wrong password shows as
        // a CRC or inflate error.
        member.crypt.emplace(job.password);
        result = ReadMemberData(job, member, kZipCryptHeaderSize);
    }
    if (result == kZipOk) {
        result = header.method == kZipMethodStored ? CopyStoredMember(job, member) : ZipInflateEntry(job, member);
    }
    if (result == kZipOk) {
        result = ZipSkipBytes(*job.stream, member.unread, job.input.get(), kBlockSize);
    }
    uint32_t expectedCrc = header.crc32;
    if (result == kZipOk && (header.flags & kZipFlagDataDescriptor) != 0) {
        result = ZipReadDataDescriptor(*job.stream, expectedCrc);
    }
    if (result == kZipOk) {
        result = ZipCheckCrc(expectedCrc, member.crc);
    }
    if (result != kZipOk) {
        member.output.Abandon();
        return result;
    }
    if (!member.output.Commit()) {
        return kZipErrInflate;
    }
    const int64_t modified = DosDateTimeToTime(header.date, header.time);
    SetFileTimes(outputPath.c_str(), modified, modified);
    return kZipOk;
}

int ZipHandleRecord(ExtractJob& job)
{
    if (job.record.signature != kZipLocalSignature) {
        return kZipOk;
    }
    if (!ZipLocalSizesKnown(job.record.local)) {
        return kZipErrDataDescriptor;
    }
    if (!IsSafeMemberName(job.record.name)) {
        return kZipErrUnsafeName;
    }
    return ZipExtractMember(job);
}

// First pass: the total uncompressed size of the members, for the progress.
void AddUpTotal(ExtractJob& job)
{
    while (ArchiveRemains(job) && ZipReadRecord(*job.stream, job.record) == kZipOk) {
        if (job.record.signature == kZipLocalSignature) {
            job.total += job.record.local.uncompressedSize;
        }
        if (ZipSkipData(*job.stream, job.record, job.input.get(), kBlockSize) != kZipOk) {
            return;
        }
    }
}

} // namespace

int ZipExtractArchiveEx(const char* archivePath, const char* destination, const ZipExtractProgress& progress,
                        const char* password)
{
    if (archivePath == nullptr) {
        return kZipErrArgument;
    }
    ExtractJob job;
    int result = StartJob(job, archivePath, destination, progress, password);
    if (result != kZipOk) {
        return result;
    }
    AddUpTotal(job);
    if (StreamOpen(*job.stream, archivePath, "rb") != 0) {
        return kZipErrOpen;
    }
    while (result == kZipOk && ArchiveRemains(job)) {
        result = ZipReadRecord(*job.stream, job.record);
        if (result == kZipOk) {
            result = ZipHandleRecord(job);
        }
    }
    return result;
}

int ZipExtractArchive(const char* archivePath, const char* destination, const ZipExtractProgress& progress)
{
    return ZipExtractArchiveEx(archivePath, destination, progress, nullptr);
}

int ZipExtractOneMember(const char* archivePath, const char* destination, const ZipExtractProgress& progress,
                        const char* memberName, const char* password, uint64_t sizeLimit)
{
    if (archivePath == nullptr || memberName == nullptr) {
        return kZipErrArgument;
    }
    ExtractJob job;
    job.sizeLimit = sizeLimit;
    int result = StartJob(job, archivePath, destination, progress, password);
    while (result == kZipOk && ArchiveRemains(job)) {
        result = ZipReadRecord(*job.stream, job.record);
        if (result != kZipOk || job.record.signature != kZipLocalSignature) {
            continue;
        }
        if (job.record.name == memberName) {
            result = ZipHandleRecord(job);
            break;
        }
        result = ZipSkipData(*job.stream, job.record, job.input.get(), kBlockSize);
    }
    return result;
}

std::string GetUpdateArchivePassword()
{
    std::lock_guard lock(passwordMutex);
    return updatePassword;
}

void SetUpdateArchivePassword(std::string_view password)
{
    std::lock_guard lock(passwordMutex);
    updatePassword = password.empty() ? std::string(kDefaultUpdatePassword) : std::string(password);
}

} // namespace lumidoc::util
