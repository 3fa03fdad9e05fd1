/*
 * Keeps a flag and a short name for fibre groups that callers number from 1 and the arrays from 0,
 * so a number outside 1 to 9 stores nothing and gives false, 0 or null.
 */
#include "trace/multicore/MulticoreFiberGroups.h"

#include "trace/model/TraceServices.h"

bool CMulticoreFiberGroups::SetGroupFlag(int32_t group, int32_t flag)
{
    if (!IsGroup(group)) {
        return false;
    }
    groups_.flags[static_cast<size_t>(group - 1)] = static_cast<uint8_t>(flag);
    return true;
}

uint8_t CMulticoreFiberGroups::GetGroupFlag(int32_t group) const
{
    return IsGroup(group) ? groups_.flags[static_cast<size_t>(group - 1)] : 0;
}

bool CMulticoreFiberGroups::SetGroupName(int32_t group, const char* name)
{
    if (!IsGroup(group) || name == nullptr) {
        return false;
    }
    // The bound counts the terminator: 9 bytes for eight characters, although the field itself has
    // room for 31.
    return StoreTextBounded(groups_.names[static_cast<size_t>(group - 1)].data(), kMaxNameLength + 1, name);
}

const char* CMulticoreFiberGroups::GetGroupName(int32_t group) const
{
    return IsGroup(group) ? groups_.names[static_cast<size_t>(group - 1)].data() : nullptr;
}
