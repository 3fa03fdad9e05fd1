#pragma once
// The File area (1): the settings and commands of the instrument's file work
// (saving, loading, deleting, copying and naming files and folders, the
// current drive and folder) and the report settings with the command that
// makes the reports. The base gram stores the block values and gives every
// command an empty body; the file task's kind does the real file work.

#include "params/AreaGram.h"
#include "params/areas/FileFunction.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The File block: 1240 bytes, little-endian, persisted raw by the settings
// backup and copied whole between containers.
struct FileBlock {
    uint16_t function23;            // File function 23
    uint16_t unused2;
    uint32_t saveId;                // number in the next saved file's name (30)
    uint16_t saveSub;               // save sub number (32)
    uint16_t unused10;
    uint32_t function31;
    uint16_t function33;
    uint16_t function26;
    char folderName[21];            // 18 and 29: at most 20 characters
    char shortText1[10];
    char shortText2[10];
    uint8_t unused61[517];
    uint16_t function34;
    uint16_t drive;                 // current drive (37)
    uint16_t function38;
    uint16_t function39;            // type argument of File function 6
    uint16_t function40;            // type argument of File function 7
    uint16_t function41;            // type argument of File function 8
    uint16_t saveItems[10];         // codes the saved file's name is built from (57)
    uint16_t saveSeparator;         // 59
    char comments[10][31];          // 28; kept by the validation kind
    // File type kept while MenuFunction is 1, 7, 8, 9, 12, 13 or 14; also
    // File function 60.
    uint16_t otdrFileType;
    uint16_t otherFileType;         // file type kept for the other menu functions
    uint16_t topFileType;           // file type kept while MenuFunction is 0
    uint16_t otherSaveType;         // save type kept for menu functions other than 0, 1, 9
    uint16_t topSaveType;           // save type kept while MenuFunction is 0
    // The eleven report section flags.
    uint16_t reportMeasureInfo;     // 77
    uint16_t reportMeasureResult;   // 70
    uint16_t function71;
    uint16_t reportWave;            // 72
    uint16_t function73;            // reads 0 while 72 is 0
    uint16_t reportMeasureCondition; // 74
    uint16_t reportOverview;        // 75; reads 0 while 72 is 0
    uint16_t reportEventList;       // 76
    uint16_t reportFiber;           // 63
    uint16_t reportJudge;           // 64
    uint16_t reportEventCondition;  // 65
    // The four report format values; while function 78 is 0 every event-table
    // column flag reads 1.
    uint16_t function78;
    uint16_t function79;
    uint16_t function80;
    uint16_t function82;
    uint16_t eventColumns[9];       // event-table column flags (81)
    char function83Text[257];       // at most 256 characters
    uint8_t unused1237[3];
};

static_assert(sizeof(FileBlock) == 1240);
static_assert(offsetof(FileBlock, function23) == 0);
static_assert(offsetof(FileBlock, unused2) == 2);
static_assert(offsetof(FileBlock, saveId) == 4);
static_assert(offsetof(FileBlock, saveSub) == 8);
static_assert(offsetof(FileBlock, unused10) == 10);
static_assert(offsetof(FileBlock, function31) == 12);
static_assert(offsetof(FileBlock, function33) == 16);
static_assert(offsetof(FileBlock, function26) == 18);
static_assert(offsetof(FileBlock, folderName) == 20);
static_assert(offsetof(FileBlock, shortText1) == 41);
static_assert(offsetof(FileBlock, shortText2) == 51);
static_assert(offsetof(FileBlock, unused61) == 61);
static_assert(offsetof(FileBlock, function34) == 578);
static_assert(offsetof(FileBlock, drive) == 580);
static_assert(offsetof(FileBlock, function38) == 582);
static_assert(offsetof(FileBlock, function39) == 584);
static_assert(offsetof(FileBlock, function40) == 586);
static_assert(offsetof(FileBlock, function41) == 588);
static_assert(offsetof(FileBlock, saveItems) == 590);
static_assert(offsetof(FileBlock, saveSeparator) == 610);
static_assert(offsetof(FileBlock, comments) == 612);
static_assert(offsetof(FileBlock, otdrFileType) == 922);
static_assert(offsetof(FileBlock, otherFileType) == 924);
static_assert(offsetof(FileBlock, topFileType) == 926);
static_assert(offsetof(FileBlock, otherSaveType) == 928);
static_assert(offsetof(FileBlock, topSaveType) == 930);
static_assert(offsetof(FileBlock, reportMeasureInfo) == 932);
static_assert(offsetof(FileBlock, reportMeasureResult) == 934);
static_assert(offsetof(FileBlock, function71) == 936);
static_assert(offsetof(FileBlock, reportWave) == 938);
static_assert(offsetof(FileBlock, function73) == 940);
static_assert(offsetof(FileBlock, reportMeasureCondition) == 942);
static_assert(offsetof(FileBlock, reportOverview) == 944);
static_assert(offsetof(FileBlock, reportEventList) == 946);
static_assert(offsetof(FileBlock, reportFiber) == 948);
static_assert(offsetof(FileBlock, reportJudge) == 950);
static_assert(offsetof(FileBlock, reportEventCondition) == 952);
static_assert(offsetof(FileBlock, function78) == 954);
static_assert(offsetof(FileBlock, function79) == 956);
static_assert(offsetof(FileBlock, function80) == 958);
static_assert(offsetof(FileBlock, function82) == 960);
static_assert(offsetof(FileBlock, eventColumns) == 962);
static_assert(offsetof(FileBlock, function83Text) == 980);
static_assert(offsetof(FileBlock, unused1237) == 1237);

// 1 until a local save request has been taken: dispatching File function 0
// with a local origin sets it (get or set), File function 3 clears it. The
// file task's save and the notify grams read it.
extern std::atomic<uint8_t> LocalSaveRequested;

// The File function 23 operation put aside while a caller changes it for a
// while (the report run sets 13); kNoPutAsideFileOperation when none. The
// end of a measurement file sets File 23 back to it.
inline constexpr uint16_t kNoPutAsideFileOperation = 0xFFFF;
extern std::atomic<uint16_t> PutAsideFileOperation;

// Buffer sizes of the File text functions. A text get fills a caller's buffer
// of its function's size with at most size - 1 characters and a terminator;
// the functions whose text lies outside the block (paths, names and lists of
// the file task) take a path-sized buffer.
inline constexpr size_t kFileFolderNameSize = sizeof(FileBlock::folderName);
inline constexpr size_t kFileCommentSize = sizeof(FileBlock::comments[0]);
inline constexpr size_t kFileFunction83Size = sizeof(FileBlock::function83Text);
inline constexpr size_t kFileTextBufferSize = 260;

inline constexpr uint16_t kFileCommentCount = 10;
inline constexpr uint16_t kFileSaveItemCount = 10;
inline constexpr uint16_t kFileEventColumnCount = 9;

class CFileBaseGram : public CAreaBlockGram<kAreaFile, FileBlock> {
public:
    using CAreaBlockGram::CAreaBlockGram;

    // Writes the naming and save values listed for a reset through the set
    // operations; report fields, kept types and the drive stay.
    void SetDefaults() override;
    // Dispatches one File request and, for the report runs (62, 66 to 69) in
    // the file task's container, records its result in FileAreaResult (see
    // FileBaseGram.cpp).
    int32_t Dispatch(GramFunctionRequest* request) override;

    // ---- Area operations; the default bodies return 0 and store nothing ----
    virtual int32_t ExecuteDeleteForRemote(const char* text);
    virtual int32_t ExecuteDelete();
    virtual int32_t SetFunction15();
    virtual int32_t RunFunction16();
    virtual int32_t RunFunction45();
    virtual int32_t SetFunction46(uint16_t value);
    virtual int32_t GetFunction47(char* buffer, size_t size);
    virtual int32_t RunFunction48();
    virtual int32_t SetFunction49(uint16_t value);
    virtual int32_t GetFunction50(char* buffer, size_t size);
    virtual int32_t RenameSelected(const char* text);
    virtual int32_t GetFunction17(char* buffer, size_t size);
    virtual int32_t CopyFiles();
    virtual int32_t RunFunction11();
    virtual int32_t CopyFolder();
    virtual int32_t RunFunction13();
    virtual int32_t RunFunction20();
    virtual int32_t FileHook1();
    virtual int32_t GetFunction36(char* buffer, size_t size);
    // Keeps at most the first 20 characters; writes no more than the text and
    // its terminator.
    virtual int32_t MakeFolder(const char* text);
    virtual int32_t SetFunction19(uint16_t value);
    virtual int32_t ExecuteSave();
    // Clears LocalSaveRequested, then returns ExecuteSave.
    virtual int32_t SetFunction3();
    virtual int32_t ExecuteSaveForRemote();
    virtual int32_t FileHook2();
    virtual int32_t RunFunction2();
    virtual int32_t SetFunction42(uint16_t value);
    virtual int32_t FileHook3(int32_t first, int32_t second);
    virtual int32_t SetFunction1(uint16_t value);
    virtual int32_t RunFunction52();
    virtual int32_t GetFunction43(char* buffer, size_t size);
    virtual int32_t ExecuteLoad();
    virtual int32_t ExecuteLoadForRemote(const char* text);
    // File commands 6, 7 and 8 carry a type word (File functions 39, 40, 41).
    // The local form marks the file access busy and runs the ...WithType
    // operation with the type; the remote form runs ...ForRemoteWithType.
    virtual int32_t RunFunction6WithType(uint16_t type);
    virtual int32_t RunFunction6();
    virtual int32_t RunFunction6ForRemoteWithType(const char* text, uint16_t type);
    virtual int32_t RunFunction6ForRemote(const char* text);
    virtual int32_t RunFunction5();
    virtual int32_t RunFunction7WithType(uint16_t type);
    virtual int32_t RunFunction7();
    virtual int32_t RunFunction7ForRemoteWithType(const char* text, uint16_t type);
    virtual int32_t RunFunction7ForRemote(const char* text);
    virtual int32_t RunFunction8WithType(uint16_t type);
    virtual int32_t RunFunction8();
    virtual int32_t RunFunction8ForRemoteWithType(const char* text, uint16_t type);
    virtual int32_t RunFunction8ForRemote(const char* text);
    // Marks the file access busy.
    virtual int32_t RunFunction9();
    virtual int32_t RunFunction9ForRemote(const char* text);
    virtual int32_t SetDrive(uint16_t value);
    virtual int32_t SetFolderPath(const char* text);
    virtual int32_t GetFolderPath(char* buffer, size_t size);
    virtual int32_t FileHook4(int32_t argument);
    virtual int32_t ExecuteReport();
    // Makes the reports of the selected files in the file task's kind.
    virtual int32_t RunFunction66();
    virtual int32_t SetFunction67(uint16_t value);
    virtual int32_t RunFunction68();
    virtual int32_t RunFunction69();
    virtual uint16_t GetFunction23();
    virtual int32_t SetFunction23(uint16_t value);
    virtual uint16_t GetFileType();
    virtual int32_t SetFileType(uint16_t value);
    virtual uint16_t GetSaveType();
    virtual int32_t SetSaveType(uint16_t value);
    virtual uint32_t GetSaveId();
    virtual int32_t SetSaveId(uint32_t value);
    virtual uint32_t GetFunction31();
    virtual int32_t SetFunction31(uint32_t value);
    virtual uint16_t GetSaveSub();
    virtual int32_t SetSaveSub(uint16_t value);
    virtual uint16_t GetFunction33();
    virtual int32_t SetFunction33(uint16_t value);
    virtual uint16_t GetFunction26();
    virtual int32_t SetFunction26(uint16_t value);
    virtual int32_t GetFunction35(char* buffer, size_t size);
    virtual int32_t SetFunction35(const char* text);
    // Comments 0 to 9; the validation kind keeps them in the block.
    virtual int32_t GetComment(uint16_t index, char* buffer, size_t size);
    virtual int32_t SetComment(uint16_t index, const char* text);
    virtual int32_t GetFolderName(char* buffer, size_t size);
    // Stores at most 20 characters and clears the rest of the field.
    virtual int32_t SetFolderName(const char* text);
    virtual int32_t GetShortText1(char* buffer, size_t size);
    virtual int32_t SetShortText1(const char* text); // at most 9 characters
    virtual int32_t GetShortText2(char* buffer, size_t size);
    virtual int32_t SetShortText2(const char* text); // at most 9 characters
    virtual int32_t SetFunction34(uint16_t value);
    virtual uint16_t GetFunction34();
    virtual uint16_t GetDrive();
    virtual int32_t SetFunction38(uint16_t value);
    virtual uint16_t GetFunction38();
    virtual uint16_t GetFunction39();
    virtual int32_t SetFunction39(uint16_t value);
    virtual uint16_t GetFunction40();
    virtual int32_t SetFunction40(uint16_t value);
    virtual uint16_t GetFunction41();
    virtual int32_t SetFunction41(uint16_t value);
    virtual uint16_t GetReportMeasureInfo();
    virtual int32_t SetReportMeasureInfo(uint16_t value);
    virtual uint16_t GetReportMeasureResult();
    virtual int32_t SetReportMeasureResult(uint16_t value);
    virtual uint16_t GetFunction71();
    virtual int32_t SetFunction71(uint16_t value);
    virtual uint16_t GetReportWave();
    virtual int32_t SetReportWave(uint16_t value);
    // 0 while GetReportWave reads 0.
    virtual uint16_t GetFunction73();
    virtual int32_t SetFunction73(uint16_t value);
    virtual uint16_t GetReportMeasureCondition();
    virtual int32_t SetReportMeasureCondition(uint16_t value);
    // 0 while GetReportWave reads 0.
    virtual uint16_t GetReportOverview();
    virtual int32_t SetReportOverview(uint16_t value);
    virtual uint16_t GetReportEventList();
    virtual int32_t SetReportEventList(uint16_t value);
    virtual uint16_t GetReportFiber();
    virtual int32_t SetReportFiber(uint16_t value);
    virtual uint16_t GetReportJudge();
    virtual int32_t SetReportJudge(uint16_t value);
    virtual uint16_t GetReportEventCondition();
    virtual int32_t SetReportEventCondition(uint16_t value);
    virtual uint16_t GetFunction78();
    virtual int32_t SetFunction78(uint16_t value);
    virtual uint16_t GetFunction79();
    virtual int32_t SetFunction79(uint16_t value);
    virtual uint16_t GetFunction80();
    virtual int32_t SetFunction80(uint16_t value);
    virtual uint16_t GetFunction82();
    virtual int32_t SetFunction82(uint16_t value);
    // Event-table column flags 0 to 8: 1 while GetFunction78 reads 0. An index
    // of 9 or more reads 0 and its set stores nothing and returns 1.
    virtual uint16_t GetFunction81(uint16_t index);
    virtual int32_t SetFunction81(uint16_t index, uint16_t value);
    virtual int32_t GetFunction83(char* buffer, size_t size);
    virtual int32_t SetFunction83(const char* text); // at most 256 characters
    virtual int32_t RunFunction53();
    virtual int32_t ExecuteVersionUp();
    virtual int32_t FileHook5(int32_t argument);
    virtual int32_t FileHook6(int32_t first, int32_t second);
    virtual int32_t FileHook7();
    virtual int32_t FileHook8(int32_t argument);
    virtual int32_t FileHook9(int32_t argument);
    virtual bool FileHook10(int32_t argument);
    // Save items 0 to 9. An index of 10 or more reads 0 and its set stores
    // nothing and returns 1.
    virtual uint16_t GetSaveItem(uint16_t index);
    virtual int32_t SetSaveItem(uint16_t index, uint16_t value);
    virtual uint16_t GetSaveSeparator();
    virtual int32_t SetSaveSeparator(uint16_t value);
    // The kept file and save types, by MenuFunction group.
    virtual uint16_t GetOtdrFileType();
    virtual int32_t SetOtdrFileType(uint16_t value);
    virtual uint16_t GetOtherFileType();
    virtual int32_t SetOtherFileType(uint16_t value);
    virtual uint16_t GetTopFileType();
    virtual int32_t SetTopFileType(uint16_t value);
    virtual uint16_t GetOtherSaveType();
    virtual int32_t SetOtherSaveType(uint16_t value);
    virtual uint16_t GetTopSaveType();
    virtual int32_t SetTopSaveType(uint16_t value);
    virtual uint16_t GetFunction60();
    virtual int32_t SetFunction60(uint16_t value);
    virtual int32_t FileHook11();
    virtual int32_t FileHook12();
    virtual int32_t RunFunction61();

private:
    int32_t DispatchFunction(GramFunctionRequest& request);
    int32_t DispatchIndexed(GramFunctionRequest& request, uint16_t count,
                            uint16_t (CFileBaseGram::*get)(uint16_t),
                            int32_t (CFileBaseGram::*set)(uint16_t, uint16_t));
    bool RecordsAreaResult(uint16_t function) const;
};

// Registers the File base gram for every kind of container (the factory
// defaults gram for the ROM kind) until the kind grams exist.
void RegisterFileBaseGram();
