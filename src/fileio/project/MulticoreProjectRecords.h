/*
 * Keeps a whole project as one tree of records held by value, with CMulticoreFiberProject at the
 * top. Its constructor resets the tree and hands the root record a pointer back to the project.
 * Callers then fill the records through the getters' pointers, and the root reads the settings
 * through that back pointer whenever it is asked for a revision. Because of the pointer, the
 * project can be neither copied nor assigned.
 */
#pragma once
// The records of a whole multicore project file: the root record
// ("QuentaraMulticoreFiberApp") whose revisions follow the project's
// contents, the writer's identity ("SystemParams"), the project settings
// ("ProjectParams") with the fibre groups ("FiberGroupParams",
// "GroupItemParams") and 100 fibre records, and CMulticoreFiberProject, the
// whole project in memory (about 1.5 MB: heap or static storage only).

#include "fileio/project/MacroSystemParams.h"
#include "fileio/project/MulticoreProjectFiberRecords.h"

#include <memory>

// The root record stores a pointer to the project that contains it, so the name is needed before
// the definition. Code that looks inside the project, such as ComputeRevision, belongs in the
// source file, where the type is complete.
class CMulticoreFiberProject;

// Extends the shared system record with four fields and overrides its Reset, so a reset through
// the base type clears these fields too.
class CMulticoreFiberSystemParams : public CMacroSystemParams {
public:
    static constexpr uint16_t kDefaultRevision = 104;

    CMulticoreFiberSystemParams() { CMulticoreFiberSystemParams::Reset(); }

    uint16_t Reset() override;
    // Goes through GetName, so it follows any override of that.
    virtual const char* GetSectionName() const { return GetName(); }
    // The low 32 bits of the project's date and time.
    virtual int32_t GetDateTime() const { return dateTime_; }
    // Any value is accepted, negative ones included, because the number is the lower half of a
    // wider time.
    virtual bool SetDateTime(int32_t value)
    {
        dateTime_ = value;
        return true;
    }
    virtual const char* GetShortText() const { return shortText_; }
    virtual bool SetShortText(const char* text) { return StoreProjectText(shortText_, text); }
    virtual int32_t GetSaveTime() const { return saveTime_; }
    virtual bool SetSaveTime(int32_t value)
    {
        saveTime_ = value;
        return true;
    }
    virtual const char* GetWriterVersion() const { return writerVersion_; }
    virtual bool SetWriterVersion(const char* text) { return StoreProjectText(writerVersion_, text); }

private:
    int32_t dateTime_ = 0;
    // Up to 36 characters and the terminator.
    char shortText_[37] = {};
    int32_t saveTime_ = 0;
    char writerVersion_[37] = {};
};

class CMulticoreFiberGroupItemParams : public CNamedProjectRecord<16> {
public:
    static constexpr uint16_t kDefaultRevision = 104;

    CMulticoreFiberGroupItemParams() { CMulticoreFiberGroupItemParams::Reset(); }

    const char* GetName() const override { return "GroupItemParams"; }
    virtual uint8_t GetFlag() const { return flag_; }
    // Takes a wide argument, so the helper sees the value before it is reduced to a byte.
    virtual bool SetFlag(int32_t value) { return StoreProjectFlag(flag_, value); }
    virtual const char* GetGroupName() const { return groupName_; }
    virtual bool SetGroupName(const char* text) { return StoreProjectText(groupName_, text); }
    virtual uint16_t Reset();

private:
    uint8_t flag_ = 0;
    // Up to 30 characters and the terminator.
    char groupName_[31] = {};
};

// The nine items exist whatever the group count is; the count is a separate number and does not
// limit GetItem.
class CMulticoreFiberFiberGroupParams : public CNamedProjectRecord<17> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    static constexpr int32_t kItemCount = 9;

    CMulticoreFiberFiberGroupParams() { CMulticoreFiberFiberGroupParams::Reset(); }

    const char* GetName() const override { return "FiberGroupParams"; }
    virtual int32_t GetGroupCount() const { return groupCount_; }
    // 0 is allowed here, while a reset sets the count to 9.
    virtual bool SetGroupCount(int32_t value) { return StoreProjectRanged(groupCount_, value, 0, kItemCount); }
    // Group numbers 1 .. 9; null otherwise.
    CMulticoreFiberGroupItemParams* GetItem(int32_t number);
    const CMulticoreFiberGroupItemParams* GetItem(int32_t number) const;
    virtual uint16_t Reset();

private:
    int32_t groupCount_ = kItemCount;
    std::array<CMulticoreFiberGroupItemParams, kItemCount> items_;
};

class CMulticoreFiberProjectParams : public CNamedProjectRecord<14> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    // Sizes the fibre array and caps SetFiberRecordCount. SetFiberCount carries its own literal
    // 100, so look at both when this changes.
    static constexpr int32_t kFiberRecordCount = 100;

    CMulticoreFiberProjectParams() { CMulticoreFiberProjectParams::Reset(); }

    const char* GetName() const override { return "ProjectParams"; }
    // The stored revision when P4 is 1, else 101 when P11 is 10, else 100.
    uint16_t GetRevision() const override;
    virtual const char* GetProjectName() const { return projectName_; }
    virtual bool SetProjectName(const char* text) { return StoreProjectText(projectName_, text); }
    virtual const char* GetFileNameRule() const { return fileNameRule_; }
    virtual bool SetFileNameRule(const char* text) { return StoreProjectText(fileNameRule_, text); }
    virtual int32_t GetWavelengthCount() const { return wavelengthCount_; }
    // The upper limit equals the four traces a fibre record holds.
    virtual bool SetWavelengthCount(int32_t value) { return StoreProjectRanged(wavelengthCount_, value, 1, 4); }
    virtual uint8_t GetFlagE() const { return flagE_; }
    // Also steers revisions: at 1 this record reports its stored revision, and the root reports
    // 102 unless the fixed maximum of the first trace is set.
    virtual bool SetFlagE(int32_t value) { return StoreProjectFlag(flagE_, value); }
    virtual uint8_t GetAutoSearch() const { return autoSearch_; }
    virtual bool SetAutoSearch(int32_t value) { return StoreProjectFlag(autoSearch_, value); }
    virtual uint8_t GetPlugCheck() const { return plugCheck_; }
    virtual bool SetPlugCheck(int32_t value) { return StoreProjectFlag(plugCheck_, value); }
    virtual uint8_t GetFiberInUseAlarm() const { return fiberInUseAlarm_; }
    virtual bool SetFiberInUseAlarm(int32_t value) { return StoreProjectFlag(fiberInUseAlarm_, value); }
    virtual uint8_t GetFlagD() const { return flagD_; }
    virtual bool SetFlagD(int32_t value) { return StoreProjectFlag(flagD_, value); }
    virtual int32_t GetFirstFiberNumber() const { return firstFiber_; }
    virtual bool SetFirstFiberNumber(int32_t value) { return StoreProjectRanged(firstFiber_, value, 1, 9999); }
    virtual int32_t GetFiberCount() const { return fiberCount_; }
    virtual bool SetFiberCount(int32_t value) { return StoreProjectRanged(fiberCount_, value, 1, 100); }
    // The cast loses nothing, as the setter keeps the value within 1 .. 10.
    virtual uint16_t GetGroupSize() const { return static_cast<uint16_t>(groupSize_); }
    // With flag E at 0, a size of 10 makes this record report revision 101, and any smaller size
    // 100.
    virtual bool SetGroupSize(uint16_t value) { return StoreProjectRanged(groupSize_, value, 1, 10); }
    virtual uint8_t GetCoresInUse() const { return coresInUse_; }
    virtual bool SetCoresInUse(int32_t value) { return StoreProjectFlag(coresInUse_, value); }
    virtual const char* GetCoreRange() const { return coreRange_; }
    // The buffer has room for three characters and the terminator.
    virtual bool SetCoreRange(const char* text) { return StoreProjectText(coreRange_, text); }
    // Kept apart from GetFiberCount: neither setter changes the other's number, so code that fills
    // a project has to set both.
    virtual int32_t GetFiberRecordCount() const { return fiberRecordCount_; }
    virtual bool SetFiberRecordCount(int32_t value)
    {
        return StoreProjectRanged(fiberRecordCount_, value, 1, kFiberRecordCount);
    }
    // Points at a member, so it is never null and lives as long as this record.
    CMulticoreFiberFiberGroupParams* GetFiberGroups() { return &groups_; }
    const CMulticoreFiberFiberGroupParams* GetFiberGroups() const { return &groups_; }
    // Fibre records 0 .. 99; null otherwise.
    CMulticoreFiberFiberDataParams* GetFiberData(int32_t n);
    const CMulticoreFiberFiberDataParams* GetFiberData(int32_t n) const;
    CMacroFileSettingParams* GetFileSetting() { return &fileSetting_; }
    virtual uint16_t Reset();

private:
    char projectName_[31] = {};
    // Just large enough for the default rule "WL+Comment+No", 13 characters and the terminator.
    char fileNameRule_[14] = {};
    int32_t wavelengthCount_ = 1;
    uint8_t flagE_ = 0;
    uint8_t autoSearch_ = 1;
    uint8_t plugCheck_ = 0;
    uint8_t fiberInUseAlarm_ = 1;
    uint8_t flagD_ = 1;
    int32_t firstFiber_ = 1;
    int32_t fiberCount_ = 1;
    // Wider than the 16-bit accessors, like the other ranged fields.
    int32_t groupSize_ = 8;
    uint8_t coresInUse_ = 0;
    char coreRange_[4] = {};
    int32_t fiberRecordCount_ = 1;
    CMulticoreFiberFiberGroupParams groups_;
    // Accounts for most of the project's size. In one fibre the picture takes 6912 bytes and the
    // four trace overviews 4 x 250 x 4 = 4000, so 100 fibres need 1,091,200 bytes for these alone.
    std::array<CMulticoreFiberFiberDataParams, kFiberRecordCount> fibers_;
    CMacroFileSettingParams fileSetting_;
};

// The argument 26 is the 25 characters of the block name plus the terminator.
class CMulticoreFiberQuentaraMulticoreFiberApp : public CNamedProjectRecord<26> {
public:
    static constexpr uint16_t kDefaultRevision = 104;

    CMulticoreFiberQuentaraMulticoreFiberApp() { CMulticoreFiberQuentaraMulticoreFiberApp::Reset(); }

    const char* GetName() const override { return "QuentaraMulticoreFiberApp"; }
    // Both revisions follow the linked project: the stored value when flag E9
    // of the first trace of fibre record 0 is set, else 102 when P4 is 1,
    // else 101 when P11 is 10, else 100.
    uint16_t GetRevision() const override { return ComputeRevision(revision_); }
    // Same rule as GetRevision with another fallback, so the two can differ only when the stored
    // values are used. With stored values 104 and 103 and flag E at 1, both give 102 unless the
    // fixed maximum is set.
    virtual uint16_t GetRequiredRevision() const { return ComputeRevision(requiredRevision_); }
    // The value may not show in GetRequiredRevision, which can compute another one;
    // GetStoredRequiredRevision returns it as set.
    virtual bool SetRequiredRevision(uint16_t value)
    {
        requiredRevision_ = value;
        return true;
    }
    // The revisions as a file gave them.
    uint16_t GetStoredRevision() const { return revision_; }
    uint16_t GetStoredRequiredRevision() const { return requiredRevision_; }
    virtual uint16_t Reset();
    // Keeps the address without owning the project, which must outlive this record or be unlinked
    // with null.
    void SetProject(const CMulticoreFiberProject* project) { project_ = project; }

private:
    uint16_t ComputeRevision(uint16_t stored) const;

    uint16_t requiredRevision_ = kDefaultRevision;
    // Null until SetProject is called; in that state the revisions are the stored ones.
    const CMulticoreFiberProject* project_ = nullptr;
};

class CMulticoreFiberProject {
public:
    // The members are already constructed when the body runs, so Reset may use them and link the
    // root.
    CMulticoreFiberProject() { Reset(); }
    virtual ~CMulticoreFiberProject() = default;
    // A copied root would still point at the project it was copied from and compute its revisions
    // from there.
    CMulticoreFiberProject(const CMulticoreFiberProject&) = delete;
    CMulticoreFiberProject& operator=(const CMulticoreFiberProject&) = delete;

    // The non-const getters are virtual and the const ones are not, so an override of a non-const
    // getter does not affect const callers such as ComputeRevision.
    virtual CMulticoreFiberQuentaraMulticoreFiberApp* GetRoot() { return &root_; }
    virtual CMulticoreFiberSystemParams* GetSystemParams() { return &system_; }
    virtual CMulticoreFiberProjectParams* GetProjectParams() { return &project_; }
    const CMulticoreFiberQuentaraMulticoreFiberApp* GetRoot() const { return &root_; }
    const CMulticoreFiberSystemParams* GetSystemParams() const { return &system_; }
    const CMulticoreFiberProjectParams* GetProjectParams() const { return &project_; }
    virtual void Reset();

private:
    CMulticoreFiberQuentaraMulticoreFiberApp root_;
    CMulticoreFiberSystemParams system_;
    CMulticoreFiberProjectParams project_;
};
