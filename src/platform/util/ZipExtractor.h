#pragma once
// The ZIP extractor: members stored or raw-deflated, optionally with the
// traditional PKWARE encryption, written below a destination folder. Results
// are the codes of ZipRecord.h; a member name that would leave the destination
// is refused with kZipErrUnsafeName (111), a member with a data descriptor with
// kZipErrDataDescriptor (112).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lumidoc::util {

// Called with the destination folder, the member name with "\" separators, the
// bytes written so far and the total uncompressed bytes of all members (0 for
// ZipExtractOneMember), before and after each block written.
using ZipExtractProgress =
    std::function<void(const char* destination, const char* member, uint64_t done, uint64_t total)>;

// Extracts every member below the destination folder ("." when empty); the
// password may be null. Stops at the first failing member; members written
// before it stay. A member replaces a file of its name only when it was
// extracted whole with a matching CRC: a failing member leaves that file as it
// was (and no file where there was none). -1 when the archive does not exist.
int ZipExtractArchiveEx(const char* archivePath, const char* destination, const ZipExtractProgress& progress,
                        const char* password);
int ZipExtractArchive(const char* archivePath, const char* destination, const ZipExtractProgress& progress);
// Extracts the first member whose stored name equals the member name exactly;
// 0 also when there is none. A size limit above 0 refuses a larger member
// (113) before more than that many bytes are written, leaving no file.
int ZipExtractOneMember(const char* archivePath, const char* destination, const ZipExtractProgress& progress,
                        const char* memberName, const char* password, uint64_t sizeLimit = 0);

// The password of the system-update archives: a setting that the update code
// reads and passes to the extractor. Never write it to a log or a message.
std::string GetUpdateArchivePassword();
// Replaces the password; an empty text restores the default.
void SetUpdateArchivePassword(std::string_view password);

} // namespace lumidoc::util
