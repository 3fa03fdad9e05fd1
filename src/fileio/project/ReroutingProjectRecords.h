/*
 * Holds a rerouting project in memory as a tree of records nested by value, from CReroutingProject
 * down to the single fibres. Callers reach a nested record through pointer getters and change it
 * in place; the pointers own nothing and last as long as the project does. Setters report by their
 * bool whether a value was taken, and a refused value leaves the field as it was. Each record
 * resets itself on construction, so a new project is ready for use without a call to Reset.
 */
#pragma once
// The records of a rerouting project container: the root record
// ("QuentaraDazUrarUvodApp"), the project settings ("DazUrarUvodParams")
// with the common setup ("CommonSetupParams") that holds the list view
// ("CommonViewParams") and the judgement ("JudgementParams"), 100 fibre
// records, the result records ("ResultParams", "ResultData") and
// CReroutingProject, the whole container's records (about 220 KB: heap or
// static storage only).

#include "fileio/project/ReroutingFiberRecords.h"

#include <array>
#include <cstdint>

// The name size counts the terminator: the section name has 22 characters, so 23 bytes hold it
// exactly. The other records here are sized the same way, and a longer section name needs a larger
// size or it is cut.
class CReroutingQuentaraDazUrarUvodApp : public CNamedProjectRecord<23> {
public:
    static constexpr uint16_t kDefaultRevision = 100;

    // The reset has to run in this constructor, not in the base's: ResetHeader calls the virtual
    // GetName, which is still pure while the base is being built. The qualified call names the
    // version that runs here in any case, since a constructor does not dispatch to a derived
    // class.
    CReroutingQuentaraDazUrarUvodApp() { CReroutingQuentaraDazUrarUvodApp::Reset(); }

    const char* GetName() const override { return "QuentaraDazUrarUvodApp"; }
    // The revision a reader must understand to read the container.
    virtual uint16_t GetRequiredRevision() const { return requiredRevision_; }
    // Independent of SetRevision, which changes the record's own revision; Reset sets both to 100.
    virtual bool SetRequiredRevision(uint16_t revision)
    {
        requiredRevision_ = revision;
        return true;
    }
    virtual uint16_t Reset();

private:
    uint16_t requiredRevision_ = kDefaultRevision;
};

// List and view settings of the project. The zeros the fields start with come from their
// initializers alone, because Reset does not touch them.
class CReroutingCommonViewParams : public CNamedProjectRecord<17> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    static constexpr int32_t kColumnCount = 10;
    static constexpr int32_t kRowCount = 3;

    CReroutingCommonViewParams() { CReroutingCommonViewParams::Reset(); }

    const char* GetName() const override { return "CommonViewParams"; }
    // The setters store any value: the data manager holds the ranges.
    virtual uint16_t GetListSetting1() const { return listSetting1_; }
    virtual bool SetListSetting1(uint16_t value) { return Store(listSetting1_, value); }
    virtual uint16_t GetListSetting2() const { return listSetting2_; }
    virtual bool SetListSetting2(uint16_t value) { return Store(listSetting2_, value); }
    virtual uint8_t GetListFlag1() const { return listFlag1_; }
    // Takes a wide integer and stores 0 or 1, so 256 becomes 1 instead of being truncated to 0 in
    // the byte.
    virtual bool SetListFlag1(int32_t value) { return StoreProjectFlag(listFlag1_, value); }
    virtual uint8_t GetListFlag2() const { return listFlag2_; }
    virtual bool SetListFlag2(int32_t value) { return StoreProjectFlag(listFlag2_, value); }
    // Column 0 .. 9 of layout row 0 .. 2; 0 (and refused) outside.
    virtual uint16_t GetColumn(int32_t column, int32_t row) const;
    // The value comes first, then column and row; all three are integers, so swapped arguments
    // would still compile.
    virtual bool SetColumn(uint16_t value, int32_t column, int32_t row);
    virtual uint16_t GetViewSetting1() const { return viewSetting1_; }
    virtual bool SetViewSetting1(uint16_t value) { return Store(viewSetting1_, value); }
    virtual uint16_t GetViewSetting2() const { return viewSetting2_; }
    virtual bool SetViewSetting2(uint16_t value) { return Store(viewSetting2_, value); }
    virtual uint16_t GetViewSetting3() const { return viewSetting3_; }
    virtual bool SetViewSetting3(uint16_t value) { return Store(viewSetting3_, value); }
    // Name, revision and body size only: the fields stay.
    virtual uint16_t Reset();

private:
    static bool Store(uint16_t& field, uint16_t value)
    {
        field = value;
        return true;
    }

    uint16_t listSetting1_ = 0;
    uint16_t listSetting2_ = 0;
    uint8_t listFlag1_ = 0;
    uint8_t listFlag2_ = 0;
    // Three rows of ten columns, indexed [row][column]: column 4 of row 2 is element 2 * 10 + 4 =
    // 24 in storage order.
    std::array<std::array<uint16_t, kColumnCount>, kRowCount> columns_{};
    uint16_t viewSetting1_ = 0;
    uint16_t viewSetting2_ = 0;
    uint16_t viewSetting3_ = 0;
};

// Judgement switch, mode, threshold and limits. As in the view record, the starting values come
// from the initializers and outlast a Reset.
class CReroutingJudgementParams : public CNamedProjectRecord<16> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    static constexpr int32_t kLimitCount = 6;

    CReroutingJudgementParams() { CReroutingJudgementParams::Reset(); }

    const char* GetName() const override { return "JudgementParams"; }
    virtual uint8_t GetJudgementOn() const { return on_; }
    virtual bool SetJudgementOn(int32_t value) { return StoreProjectFlag(on_, value); }
    virtual uint16_t GetMode() const { return mode_; }
    virtual bool SetMode(uint16_t value)
    {
        mode_ = value;
        return true;
    }
    virtual int32_t GetThreshold() const { return threshold_; }
    // Not range checked: every 32-bit value is stored, negative ones included.
    virtual bool SetThreshold(int32_t value) { return StoreProjectValue(threshold_, value); }
    // Index 0 .. 5 (-1: not set); 0 (and refused) outside.
    virtual int32_t GetLimit(int32_t index) const;
    virtual bool SetLimit(int32_t index, int32_t value);
    // Name, revision and body size only: the fields stay.
    virtual uint16_t Reset();

private:
    uint8_t on_ = 0;
    uint16_t mode_ = 0;
    int32_t threshold_ = 0;
    // All six are spelled out because elements left out of the list would start at 0, which reads
    // as a limit that is set. Reset does not bring the -1 values back.
    std::array<int32_t, kLimitCount> limits_{-1, -1, -1, -1, -1, -1};
};

// Owns the view and judgement records by value, so their getters never return null.
class CReroutingCommonSetupParams : public CNamedProjectRecord<18> {
public:
    static constexpr uint16_t kDefaultRevision = 100;

    CReroutingCommonSetupParams() { CReroutingCommonSetupParams::Reset(); }

    const char* GetName() const override { return "CommonSetupParams"; }
    // The name of the block that holds the settings file.
    virtual const char* GetSettingsFileBlockName() const { return "CommonSetupFileParams"; }
    CReroutingCommonViewParams* GetViewParams() { return &view_; }
    const CReroutingCommonViewParams* GetViewParams() const { return &view_; }
    CReroutingJudgementParams* GetJudgementParams() { return &judgement_; }
    const CReroutingJudgementParams* GetJudgementParams() const { return &judgement_; }
    // Also resets the view and judgement records.
    virtual uint16_t Reset();

private:
    CReroutingCommonViewParams view_;
    CReroutingJudgementParams judgement_;
};

// Has no default revision constant: Reset returns whatever revision the record holds at that
// moment.
class CResultData : public CNamedProjectRecord<11> {
public:
    CResultData() { CResultData::Reset(); }

    const char* GetName() const override { return "ResultData"; }
    // Name and body size; the revision stays (0 in a fresh record).
    virtual uint16_t Reset();
};

// Carries no fields of its own besides the header; it owns the single result-data record.
class CResultParams : public CNamedProjectRecord<13> {
public:
    static constexpr uint16_t kDefaultRevision = 100;

    CResultParams() { CResultParams::Reset(); }

    const char* GetName() const override { return "ResultParams"; }
    // Also resets the result-data record.
    virtual uint16_t Reset();
    CResultData* GetResultData() { return &data_; }
    const CResultData* GetResultData() const { return &data_; }

private:
    CResultData data_;
};

// The project-wide settings together with all fibre records. The 100 fibre records exist from
// construction on; the counts only say how many are meant and never create or remove any.
class CReroutingDazUrarUvodParams : public CNamedProjectRecord<18> {
public:
    static constexpr int32_t kFiberRecordCount = 100;
    // Three characters and the terminator, which fits every text of the core-range table, such as
    // "a-j".
    static constexpr size_t kCoreRangeSize = 4;

    CReroutingDazUrarUvodParams() { CReroutingDazUrarUvodParams::Reset(); }

    const char* GetName() const override { return "DazUrarUvodParams"; }
    virtual int32_t GetWavelengthCount() const { return wavelengthCount_; }
    // The upper limit of 4 equals the number of phase records in each fibre. The phase count of a
    // fibre is a separate field and does not follow this one.
    virtual bool SetWavelengthCount(int32_t value) { return StoreProjectRanged(wavelengthCount_, value, 1, 4); }
    virtual uint16_t GetProjectSetting() const { return projectSetting_; }
    virtual bool SetProjectSetting(uint16_t value)
    {
        projectSetting_ = value;
        return true;
    }
    virtual int32_t GetFirstFiberNumber() const { return firstFiber_; }
    virtual bool SetFirstFiberNumber(int32_t value) { return StoreProjectRanged(firstFiber_, value, 1, 9999); }
    virtual int32_t GetFiberCount() const { return fiberCount_; }
    // Does not touch the fibre record count: after SetFiberCount(20) on a new record,
    // GetFiberRecordCount still gives 1 until it is set too.
    virtual bool SetFiberCount(int32_t value) { return StoreProjectRanged(fiberCount_, value, 1, 100); }
    // More than one core per fibre.
    virtual uint8_t GetCoresInUse() const { return coresInUse_; }
    virtual bool SetCoresInUse(int32_t value) { return StoreProjectFlag(coresInUse_, value); }
    // "a-b" .. "a-j", or empty.
    virtual const char* GetCoreRange() const { return coreRange_; }
    // The text is not checked against the table, only cut to three characters: "a-b-c" is kept as
    // "a-b". The cores-in-use flag is not changed with it.
    virtual bool SetCoreRange(const char* text) { return StoreProjectText(coreRange_, text); }
    virtual int32_t GetFiberRecordCount() const { return fiberRecordCount_; }
    virtual bool SetFiberRecordCount(int32_t value)
    {
        return StoreProjectRanged(fiberRecordCount_, value, 1, kFiberRecordCount);
    }
    CReroutingCommonSetupParams* GetCommonSetup() { return &commonSetup_; }
    const CReroutingCommonSetupParams* GetCommonSetup() const { return &commonSetup_; }
    // Index 0 .. 99; none otherwise.
    CReroutingFiberDataParams* GetFiberData(int32_t index);
    // Bounded by the 100 records that exist, not by the fibre record count, so a record beyond
    // that count can still be reached.
    const CReroutingFiberDataParams* GetFiberData(int32_t index) const;
    CResultParams* GetResultParams() { return &result_; }
    const CResultParams* GetResultParams() const { return &result_; }
    // The defaults; the revision and the project setting keep their values.
    virtual uint16_t Reset();
    // The rerouting core-range table: 1 "a-b" .. 9 "a-j", else empty.
    virtual const char* GetCoreRangeText(int32_t index) const;
    // Returns 1 to 9, or 0 for null or a text outside the table.
    virtual int32_t GetCoreRangeIndex(const char* text) const;

private:
    int32_t wavelengthCount_ = 1;
    uint16_t projectSetting_ = 0;
    int32_t firstFiber_ = 1;
    int32_t fiberCount_ = 1;
    uint8_t coresInUse_ = 0;
    char coreRange_[kCoreRangeSize] = {};
    int32_t fiberRecordCount_ = 1;
    CReroutingCommonSetupParams commonSetup_;
    // Makes up most of the object's size: each fibre keeps 4 overviews of 250 two-byte values,
    // 2000 bytes, which comes to 200,000 bytes for 100 fibres.
    std::array<CReroutingFiberDataParams, kFiberRecordCount> fibers_;
    CResultParams result_;
};

// The root and settings records of one container, built and destroyed together.
class CReroutingProject {
public:
    CReroutingProject() = default;
    virtual ~CReroutingProject() = default;
    // With copying deleted no move is generated either, so a project is handed on by pointer or
    // reference. The records inside can still be copied one by one.
    CReroutingProject(const CReroutingProject&) = delete;
    CReroutingProject& operator=(const CReroutingProject&) = delete;

    CReroutingQuentaraDazUrarUvodApp* GetRoot() { return &root_; }
    const CReroutingQuentaraDazUrarUvodApp* GetRoot() const { return &root_; }
    CReroutingDazUrarUvodParams* GetSettings() { return &settings_; }
    const CReroutingDazUrarUvodParams* GetSettings() const { return &settings_; }
    // Works in place, so pointers obtained from the getters stay valid and see the reset values.
    virtual void Reset();

private:
    CReroutingQuentaraDazUrarUvodApp root_;
    CReroutingDazUrarUvodParams settings_;
};
