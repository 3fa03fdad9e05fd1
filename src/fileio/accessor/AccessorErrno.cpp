/*
 * Translates errno values into accessor result codes, with one function per operation because the
 * same error is reported differently depending on what was attempted. The functions keep no state,
 * and a value they do not single out ends in that operation's general code.
 */
#include "fileio/accessor/AccessorErrno.h"

#include "fileio/accessor/FileAccessorRecords.h"

#include <cerrno>

namespace lumidoc::fileaccess {
namespace {

bool IsMissingPathError(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

bool IsReadOnlyDeviceError(int error)
{
    return error == ENODEV || error == ENXIO || error == EROFS;
}

} // namespace

// EACCES and EPERM are not singled out for a rename and come back as kAccessorFailed, whereas
// removing a file reports them as kAccessorDenied.
uint16_t RenameErrorCode(int error)
{
    if (IsMissingPathError(error)) {
        return kAccessorNotFound;
    }
    if (error == EBADF) {
        return kAccessorDenied;
    }
    return IsReadOnlyDeviceError(error) ? kAccessorNoDevice : kAccessorFailed;
}

uint16_t RemoveFileErrorCode(int error)
{
    if (IsMissingPathError(error)) {
        return kAccessorNotFound;
    }
    if (error == EBADF || error == EACCES || error == EPERM || error == EBUSY) {
        return kAccessorDenied;
    }
    return IsReadOnlyDeviceError(error) ? kAccessorNoDevice : kAccessorFailed;
}

uint16_t MakeDirectoryErrorCode(int error)
{
    switch (error) {
    case EBADF:
    case EACCES:
    case EPERM:
        return kAccessorNotPermitted;
    case EEXIST:
        return kAccessorExists;
    case ENOSPC:
    // An exhausted disk quota counts as a full device, here and in WriteErrorCode.
    case EDQUOT:
        return kAccessorNoSpace;
    case ENAMETOOLONG:
        return kAccessorNameTooLong;
    default:
        return IsReadOnlyDeviceError(error) ? kAccessorNoDevice : kAccessorFailed;
    }
}

// Read-only and absent devices have no case of their own here, so EROFS gives kAccessorFailed.
uint16_t RemoveDirectoryErrorCode(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EINVAL:
        return kAccessorNotFound;
    case EACCES:
    case EPERM:
        return kAccessorDenied;
    // POSIX lets a system report a directory that still has entries with either of these two
    // values.
    case ENOTEMPTY:
    case EEXIST:
        return kAccessorNotEmpty;
    default:
        return kAccessorFailed;
    }
}

uint16_t OpenFileErrorCode(int error)
{
    if (error == EPERM || error == EACCES) {
        return kAccessorDenied;
    }
    if (IsMissingPathError(error)) {
        return kAccessorNotFound;
    }
    if (error == EEXIST) {
        return kAccessorExists;
    }
    return IsReadOnlyDeviceError(error) ? kAccessorNoDevice : kAccessorCannotOpen;
}

// A read-only file system counts as a missing permission here, not as a missing device as in
// OpenFileErrorCode. A missing path gets its own code, which tells an absent source from other
// absent files.
uint16_t CopySourceErrorCode(int error)
{
    if (error == EPERM || error == EACCES || error == EROFS) {
        return kAccessorNotPermitted;
    }
    return IsMissingPathError(error) ? kAccessorNoSource : kAccessorCannotOpen;
}

uint16_t WriteErrorCode(int error)
{
    // The three comparisons are joined before the choice is made, so each of them leads to
    // kAccessorNoSpace.
    return error == ENOSPC || error == EFBIG || error == EDQUOT ? kAccessorNoSpace : kAccessorShortTransfer;
}

uint16_t AttributeErrorCode(int error)
{
    return error == EROFS ? kAccessorNoDevice : kAccessorNotPermitted;
}

} // namespace lumidoc::fileaccess
