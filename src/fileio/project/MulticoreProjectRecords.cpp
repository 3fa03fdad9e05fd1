/*
 * Gives the project's records their defaults and works out the revisions they report.
 * CMulticoreFiberProject::Reset starts the chain: it resets the root, links it to the project,
 * then resets the system and project settings, which pass the reset on to groups and fibres. The
 * reported revisions are computed from the current settings at each call, so changing a setting
 * can change them without any SetRevision.
 */
#include "fileio/project/MulticoreProjectRecords.h"

namespace {

constexpr uint16_t kMulticoreFlagERevision = 102;
constexpr uint16_t kMulticoreGroupSizeRevision = 101;
constexpr uint16_t kMulticoreFirstRevision = 100;
constexpr uint16_t kMulticoreWideGroupSize = 10;

} // namespace

uint16_t CMulticoreFiberSystemParams::Reset()
{
    // The base reset comes first so that the values set below are the ones that remain.
    CMacroSystemParams::Reset();
    SetName(GetName());
    revision_ = kDefaultRevision;
    dateTime_ = 0;
    shortText_[0] = '\0';
    saveTime_ = 0;
    writerVersion_[0] = '\0';
    return kDefaultRevision;
}

uint16_t CMulticoreFiberGroupItemParams::Reset()
{
    ResetHeader(kDefaultRevision);
    flag_ = 0;
    groupName_[0] = '\0';
    return kDefaultRevision;
}

CMulticoreFiberGroupItemParams* CMulticoreFiberFiberGroupParams::GetItem(int32_t number)
{
    // Numbers start at 1: 1 gives items_[0], 9 gives items_[8], and 0 or 10 gives null.
    return number >= 1 && number <= kItemCount ? &items_[static_cast<size_t>(number - 1)] : nullptr;
}

const CMulticoreFiberGroupItemParams* CMulticoreFiberFiberGroupParams::GetItem(int32_t number) const
{
    return number >= 1 && number <= kItemCount ? &items_[static_cast<size_t>(number - 1)] : nullptr;
}

uint16_t CMulticoreFiberFiberGroupParams::Reset()
{
    ResetHeader(kDefaultRevision);
    groupCount_ = kItemCount;
    for (auto& item : items_) {
        item.Reset();
    }
    return kDefaultRevision;
}

uint16_t CMulticoreFiberProjectParams::GetRevision() const
{
    // Only with flag E at 1 does the stored revision show. Right after Reset, flag E is 0 and the
    // group size 8, so this gives 100 although Reset stored and returned 104.
    if (flagE_ == 1) {
        return revision_;
    }
    return groupSize_ == kMulticoreWideGroupSize ? kMulticoreGroupSizeRevision : kMulticoreFirstRevision;
}

CMulticoreFiberFiberDataParams* CMulticoreFiberProjectParams::GetFiberData(int32_t n)
{
    return n >= 0 && n < kFiberRecordCount ? &fibers_[static_cast<size_t>(n)] : nullptr;
}

const CMulticoreFiberFiberDataParams* CMulticoreFiberProjectParams::GetFiberData(int32_t n) const
{
    return n >= 0 && n < kFiberRecordCount ? &fibers_[static_cast<size_t>(n)] : nullptr;
}

uint16_t CMulticoreFiberProjectParams::Reset()
{
    ResetHeader(kDefaultRevision);
    projectName_[0] = '\0';
    // The text has 13 characters and fills the 14-byte buffer with its terminator.
    StoreProjectText(fileNameRule_, "WL+Comment+No");
    wavelengthCount_ = 1;
    flagE_ = 0;
    autoSearch_ = 1;
    plugCheck_ = 0;
    fiberInUseAlarm_ = 1;
    flagD_ = 1;
    firstFiber_ = 1;
    fiberCount_ = 1;
    groupSize_ = 8;
    coresInUse_ = 0;
    coreRange_[0] = '\0';
    fiberRecordCount_ = 1;
    groups_.Reset();
    // Covers all 100 records, not just fiberRecordCount_ of them, so raising the count later does
    // not bring back old data.
    for (auto& fiber : fibers_) {
        fiber.Reset();
    }
    fileSetting_.Reset();
    return kDefaultRevision;
}

uint16_t CMulticoreFiberQuentaraMulticoreFiberApp::ComputeRevision(uint16_t stored) const
{
    // A root that is not linked to a project has no settings to look at.
    if (project_ == nullptr) {
        return stored;
    }
    const CMulticoreFiberProjectParams& settings = *project_->GetProjectParams();
    // Tested first, so it overrides the rest: a stored 104 stays 104 even when flag E is 1. Index
    // 0 is in range for both lookups, hence no null checks.
    if (settings.GetFiberData(0)->GetTrace(0)->GetEventParams()->IsFixedMaximumSet()) {
        return stored;
    }
    if (settings.GetFlagE() == 1) {
        return kMulticoreFlagERevision;
    }
    return settings.GetGroupSize() == kMulticoreWideGroupSize ? kMulticoreGroupSizeRevision
                                                              : kMulticoreFirstRevision;
}

uint16_t CMulticoreFiberQuentaraMulticoreFiberApp::Reset()
{
    // The project link is left alone, so a reset root goes on following the same project.
    ResetHeader(kDefaultRevision);
    requiredRevision_ = kDefaultRevision;
    return kDefaultRevision;
}

void CMulticoreFiberProject::Reset()
{
    root_.Reset();
    // Without this link both root revisions would simply be the stored numbers.
    root_.SetProject(this);
    system_.Reset();
    project_.Reset();
}
