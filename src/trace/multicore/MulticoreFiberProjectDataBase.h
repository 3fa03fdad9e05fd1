#pragma once
// The in-memory multicore project: the project settings, 100 fibre entries
// (fibre numbers first .. last, each with cores 0 .. the highest core index),
// the fibre groups and four per-wavelength records. About 2 MB: lives in
// static or heap storage, never on a thread's stack.

#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberGroups.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CAcquisitionParameter;

class CMulticoreFiberProjectDataBase {
public:
    static constexpr int32_t kEntryCount = 100;
    static constexpr int32_t kWavelengthRecords = 4;
    static constexpr size_t kPathSize = 260;
    static constexpr size_t kFileNameSize = 257;
    static constexpr size_t kShortTextSize = 37;
    static constexpr size_t kProjectNameSize = 31;

    struct WavelengthRecord {
        uint8_t inUse = 0;
        int32_t wavelength = 0;
        int32_t groupIndex = 0;
        int32_t backscatter = 0;
        int32_t sectionLoss = 0;
        int32_t totalLoss = 0;
    };

    // Starts a new project stored under the root path. False when the path
    // is longer than the root path field holds; the project is initialised
    // all the same, with an empty root path.
    bool Initialise(const char* rootPath);
    void Backup();
    void Restore();
    void MarkDataPresent() { settings_.dataPresent = 1; }
    // 0 discards the measured data of every fibre.
    bool SetDataPresent(int32_t flag);
    uint8_t GetDataPresent() const { return settings_.dataPresent; }
    // Refused (false, unchanged) when longer than 259 characters: a cut
    // root path would name another folder.
    bool SetRootPath(const char* path);
    const char* GetRootPath() const { return settings_.rootPath; }
    bool SetFolder(const char* folder); // at most 259 characters kept
    const char* GetFolder() const { return settings_.folder; }
    bool SetProjectFileName(const char* name); // at most 256 characters kept
    const char* GetProjectFileName() const { return settings_.projectFileName; }
    bool SetDateTime(uint32_t low, uint32_t high);
    uint64_t GetDateTime() const { return settings_.dateTime; }
    bool SetShortText(const char* text); // at most 36 characters kept
    const char* GetShortText() const { return settings_.shortText; }
    bool SetProjectName(const char* name); // at most 30 characters kept
    const char* GetProjectName() const { return settings_.projectName; }
    bool SetFileNameRule(int32_t rule); // 0 .. 9
    uint16_t GetFileNameRule() const { return settings_.fileNameRule; }
    // 0 .. 4; a larger count gives every entry's new last trace the
    // settings of its trace 0.
    bool SetWavelengthCount(int32_t count);
    int32_t GetWavelengthCount() const { return settings_.wavelengthCount; }
    bool SetAutoSearchOn(int32_t flag) { return StoreFlag(settings_.autoSearch, flag); }
    uint8_t GetAutoSearchOn() const { return settings_.autoSearch; }
    bool SetPlugCheckOn(int32_t flag) { return StoreFlag(settings_.plugCheck, flag); }
    uint8_t GetPlugCheckOn() const { return settings_.plugCheck; }
    bool SetFiberInUseAlarmOn(int32_t flag) { return StoreFlag(settings_.fiberInUseAlarm, flag); }
    uint8_t GetFiberInUseAlarmOn() const { return settings_.fiberInUseAlarm; }
    // The three acquisition option bytes (plug check, automatic search,
    // fibre-in-use alarm) into a trace's acquisition settings.
    void ApplyAcquisitionOptions(CAcquisitionParameter& parameters) const;
    bool SetFlagD(int32_t flag) { return StoreFlag(settings_.flagD, flag); }
    uint8_t GetFlagD() const { return settings_.flagD; }
    bool SetFlagE(int32_t flag) { return StoreFlag(settings_.flagE, flag); }
    uint8_t GetFlagE() const { return settings_.flagE; }
    bool SetFirstFiberNumber(int32_t number); // 1 .. 9999
    int32_t GetFirstFiberNumber() const { return settings_.firstFiber; }
    int32_t GetLastFiberNumber() const { return settings_.firstFiber + settings_.fiberCount - 1; }
    bool SetFiberCount(int32_t count); // 1 .. 100
    int32_t GetFiberCount() const { return settings_.fiberCount; }
    bool SetMaxCoreIndex(int32_t index); // 0 .. 7
    uint16_t GetMaxCoreIndex() const { return settings_.maxCoreIndex; }
    int32_t GetTotalEntryCount() const { return (settings_.maxCoreIndex + 1) * settings_.fiberCount; }
    // 1 .. 10; the fibre count becomes a multiple of the effective size.
    bool SetGroupSize(int32_t size);
    uint16_t GetGroupSize() const { return settings_.groupSize; }
    int32_t GetEffectiveGroupSize() const { return settings_.maxCoreIndex != 0 ? 1 : settings_.groupSize; }
    // Null unless the fibre and core lie in the project and the entry index is below 100.
    CMulticoreFiber* GetFiberEntry(int32_t fiberNumber, int32_t coreIndex);
    CMulticoreFiber* GetFiber(int32_t n); // 0 .. 99, else null
    CMulticoreFiberGroups* GetFiberGroups() { return &groups_; }
    bool SetSettingsDiffer(int32_t flag) { return StoreFlag(settings_.settingsDiffer, flag); }
    uint8_t GetSettingsDiffer() const { return settings_.settingsDiffer; }
    // Sets the settings-differ flag when an entry's settings differ from the first fibre's.
    void CheckSettingsDiffer();
    int32_t CountPassedFibers() { return CountFibersJudged(1); }
    int32_t CountFailedFibers() { return CountFibersJudged(2); }
    int32_t CountUnjudgedFibers() { return CountFibersJudged(0); }
    void CollectWavelengthSettings();
    void ApplyWavelengthSettings();
    void CopyFirstFiberSettings();
    const WavelengthRecord* GetWavelengthRecord(int32_t n) const; // 0 .. 3, else null

private:
    struct Settings {
        uint8_t dataPresent = 0;
        char rootPath[kPathSize] = {};
        char folder[kPathSize] = "/MPJ";
        char projectFileName[kFileNameSize] = {};
        uint64_t dateTime = 0;
        char shortText[kShortTextSize] = {};
        char projectName[kProjectNameSize] = "NewProject";
        uint16_t fileNameRule = 7;
        int32_t wavelengthCount = 1;
        uint8_t autoSearch = 1;
        uint8_t plugCheck = 0;
        uint8_t fiberInUseAlarm = 1;
        uint8_t flagD = 1;
        uint8_t flagE = 0;
        int32_t firstFiber = 1;
        int32_t fiberCount = 96;
        uint16_t maxCoreIndex = 0;
        uint16_t groupSize = 8;
        uint8_t settingsDiffer = 0;
    };

    static bool StoreFlag(uint8_t& field, int32_t flag)
    {
        field = static_cast<uint8_t>(flag);
        return true;
    }
    // Entries of every fibre number and core that exist.
    template <typename Visit>
    void ForEachEntry(Visit visit);
    int32_t CountFibersJudged(int32_t judgement);
    CMulticoreFiber* FirstEntry() { return GetFiberEntry(settings_.firstFiber, 0); }
    int32_t TracesInUse() const;

    Settings settings_;
    Settings backup_;
    std::array<CMulticoreFiber, kEntryCount> entries_{};
    CMulticoreFiberGroups groups_;
    std::array<WavelengthRecord, kWavelengthRecords> wavelengths_{};
};
