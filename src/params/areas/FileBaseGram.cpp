/*
 * Turns numbered File requests into calls of virtual operations and keeps the area's settings in
 * one block. A request enters at Dispatch, goes through the switch in DispatchFunction and ends
 * either in a block accessor or in a command whose body here is mostly empty. Because the
 * operations are virtual, a kind changes what a number does by overriding the operation and leaves
 * the switch alone. Two process-wide atomics carry state that the block does not hold. Commands 6,
 * 7 and 8 take their type from the block, so the type must be set before the command is sent.
 */
#include "params/areas/FileBaseGram.h"

#include "params/FileAreaResult.h"
#include "params/GramContainers.h"
#include "params/GramDispatchRows.h"
#include "params/areas/FileRomGram.h"
#include "params/areas/GramText.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"

using namespace gram_rows;

// Starts in the state that a local File function 0 leaves behind, so a save made before any
// request counts as that kind of save.
std::atomic<uint8_t> LocalSaveRequested{1};
std::atomic<uint16_t> PutAsideFileOperation{kNoPutAsideFileOperation};

namespace {

using F = CFileBaseGram;

// The File area answers an unknown function, and refuses an index outside
// its table, with 1.
constexpr int32_t kFileRefused = GetGramAreaInfo(kAreaFile).unknownFunctionResult;

// A run that carries a text (the remote file commands).
int32_t RunText(GramFunctionRequest& request, F& gram, int32_t (F::*run)(const char*))
{
    // A get request answers done without running the command. The text pointer goes to the command
    // as it arrived, and the get branch of File function 28 shows that it can be null, so an
    // override has to expect that.
    return IsSetOrRun(request) ? (gram.*run)(TextPointer(request)) : kGramDone;
}

// Local File commands 6, 7 and 8: mark the file access busy, then run the
// command with its type word.
int32_t RunLocalWithType(F& gram, uint16_t (F::*type)(), int32_t (F::*run)(uint16_t))
{
    // The flag goes up before the command starts, so that other tasks see the access as busy for
    // its whole run. Nothing here takes it down again, so that is left to the code that finishes
    // the work.
    GetInstrumentStatus().SetFileAccessBusy(true);
    // The type is read at this moment through the virtual get, so a kind that overrides the get
    // also decides the type that its command receives.
    return (gram.*run)((gram.*type)());
}

} // namespace

CFileBaseGram* CGram::GetFileGram() const
{
    // The cast has no run-time check. It holds because RegisterFileBaseGram ties kAreaFile to
    // CFileBaseGram and CFileRomGram, and another class registered for this area must derive from
    // CFileBaseGram too. A null pointer stays null through the cast.
    return static_cast<CFileBaseGram*>(GetAreaGram(kAreaFile));
}

void RegisterFileBaseGram()
{
    // The general registration comes first and the ROM one second, so that the ROM kind ends with
    // its own gram. In the other order the general entry would cover it.
    RegisterGramForEveryKind(kAreaFile, &MakeGram<CFileBaseGram>);
    RegisterGramKind(kAreaFile, GramKind::Rom, &MakeGram<CFileRomGram>);
}

void CFileBaseGram::SetDefaults()
{
    // Each value goes through its virtual set operation, not straight into the block, so an
    // overriding kind can keep it elsewhere or react to it. The results are ignored, so a refused
    // value does not stop the reset. With the bodies in this class the file type, function 35 and
    // the comments are accepted but stored nowhere.
    SetFunction23(0);
    SetFileType(1);
    SetSaveId(0);
    SetFunction31(0);
    SetSaveSub(0);
    SetFunction33(0);
    SetFunction26(1);
    SetFunction35("");
    for (uint16_t i = 0; i < kFileSaveItemCount; ++i) {
        SetSaveItem(i, 0);
    }
    for (uint16_t i = 0; i < kFileCommentCount; ++i) {
        SetComment(i, "");
    }
    SetFolderName("");
    SetShortText1("");
    SetShortText2("");
    SetFunction34(0);
    SetFunction38(0);
    SetFunction39(0);
    SetFunction40(0);
    SetFunction41(0);
    // These three must follow the loop above, which would otherwise clear them. The ten items end
    // as 1, 18, 2 and seven zeros.
    SetSaveItem(0, 1);
    SetSaveItem(1, 18);
    SetSaveItem(2, 2);
    SetFunction83("");
}

// FileAreaResult is what the PC shell's report job waits on: cleared before
// the job, then the first non-zero value ends the wait as an error. The
// shell's requests are dispatched first on the master container and then on
// the file task's container, where the reports are made. Only the report runs
// (File 62 and 66 to 69) of the file task's container record their result, so
// that no other File request (a late report setting of the same job, a menu
// or remote request in another task) can erase a report error or plant a
// false one. The synchronisation kind's start check records its refusals of
// a run, and the report composer stores its own result beside them.
bool CFileBaseGram::RecordsAreaResult(uint16_t function) const
{
    // Function 65, a report setting, falls outside the test and 66 falls inside. 67 is a set
    // operation but lies within the range, so its result is recorded as well.
    const bool reportRun = function == 62 || (function >= 66 && function <= 69);
    // The cast is reached only for the report numbers, so other requests do not pay for the type
    // lookup. An owner of another type, or a null owner, gives null and the result is not
    // recorded.
    return reportRun && dynamic_cast<const CGramOfFile*>(GetOwner()) != nullptr;
}

int32_t CFileBaseGram::Dispatch(GramFunctionRequest* request)
{
    // The request is dereferenced without a test, so the caller must pass a real one.
    const int32_t result = DispatchFunction(*request);
    if (RecordsAreaResult(request->Function16())) {
        // The result is stored before the signal is given, so that a waiter woken by the signal
        // finds the result of this run and not the one before. A result of 0 is stored too, and
        // the test does not look at whether the request was a get or a set.
        FileAreaResult.store(result);
        lumidoc::status::NoteReportRunServed();
    }
    return result;
}

int32_t CFileBaseGram::DispatchIndexed(GramFunctionRequest& request, uint16_t count,
                                       uint16_t (F::*get)(uint16_t),
                                       int32_t (F::*set)(uint16_t, uint16_t))
{
    // The bound is tested here for get and set alike, because the get operations return a plain
    // value and cannot report a bad index. Index 9 passes for the ten save items of function 57
    // but is refused for the nine columns of function 81.
    if (request.Index16() >= count) {
        return kFileRefused;
    }
    return SetGetIndexed16(request, *this, set, get);
}

int32_t CFileBaseGram::DispatchFunction(GramFunctionRequest& r)
{
    const bool remote = (r.origin & kOriginRemote) != 0;
    // The member pointers below name operations of this class, yet a call through them reaches the
    // override of the gram's actual kind. The origin bit matters only for functions 0, 4, 6 to 9
    // and 14, where a remote request runs a different operation from a local one.
    switch (r.Function16()) {
    case 0:
        if (!remote) {
            // This has to happen before the save runs, since the file task's save reads the flag.
            // A remote save leaves it as it stands, so after File function 3 it still reads 0
            // during a remote save.
            LocalSaveRequested.store(1);
        }
        return Run(r, *this, remote ? &F::ExecuteSaveForRemote : &F::ExecuteSave);
    case 1: return Set16(r, *this, &F::SetFunction1);
    case 2: return Run(r, *this, &F::RunFunction2);
    case 3: return Run(r, *this, &F::SetFunction3);
    // The remote form brings its text in the request, while the local form has no argument and
    // must find its subject in the state of the gram. The pairs for 6 to 9 and 14 work the same
    // way.
    case 4: return remote ? RunText(r, *this, &F::ExecuteLoadForRemote) : Run(r, *this, &F::ExecuteLoad);
    case 5: return Run(r, *this, &F::RunFunction5);
    case 6: return remote ? RunText(r, *this, &F::RunFunction6ForRemote) : Run(r, *this, &F::RunFunction6);
    case 7: return remote ? RunText(r, *this, &F::RunFunction7ForRemote) : Run(r, *this, &F::RunFunction7);
    case 8: return remote ? RunText(r, *this, &F::RunFunction8ForRemote) : Run(r, *this, &F::RunFunction8);
    case 9: return remote ? RunText(r, *this, &F::RunFunction9ForRemote) : Run(r, *this, &F::RunFunction9);
    case 10: return Run(r, *this, &F::CopyFiles);
    case 11: return Run(r, *this, &F::RunFunction11);
    case 12: return Run(r, *this, &F::CopyFolder);
    case 13: return Run(r, *this, &F::RunFunction13);
    case 14: return remote ? RunText(r, *this, &F::ExecuteDeleteForRemote) : Run(r, *this, &F::ExecuteDelete);
    case 15: return Run(r, *this, &F::SetFunction15);
    case 16: return Run(r, *this, &F::RunFunction16);
    case 17: return SetGetText(r, *this, &F::RenameSelected, &F::GetFunction17, kFileTextBufferSize);
    // Shares its get and its block field with function 29 but not its set, so the name written by
    // either number is read back by both.
    case 18: return SetGetText(r, *this, &F::MakeFolder, &F::GetFolderName, kFileFolderNameSize);
    case 19: return Set16(r, *this, &F::SetFunction19);
    case 20: return Run(r, *this, &F::RunFunction20);
    case 23: return SetGet16(r, *this, &F::SetFunction23, &F::GetFunction23);
    case 24: return SetGetText(r, *this, &F::SetFolderPath, &F::GetFolderPath, kFileTextBufferSize);
    case 25: return SetGet16(r, *this, &F::SetFileType, &F::GetFileType);
    case 26: return SetGet16(r, *this, &F::SetFunction26, &F::GetFunction26);
    case 27: return SetGet16(r, *this, &F::SetSaveType, &F::GetSaveType);
    // Handled by hand because the request carries an index and a text together. The index is
    // tested once, ahead of both directions.
    case 28: {
        const uint16_t index = r.Index16();
        if (index >= kFileCommentCount) {
            return kFileRefused;
        }
        if (IsSetOrRun(r)) {
            return SetComment(index, TextPointer(r));
        }
        // A get without a buffer is answered as done and nothing is written. The result of
        // GetComment is dropped, so a kind cannot report a failed read this way, while the result
        // of a set above does reach the caller.
        if (char* buffer = TextPointer(r)) {
            GetComment(index, buffer, kFileCommentSize);
        }
        return kGramDone;
    }
    case 29: return SetGetText(r, *this, &F::SetFolderName, &F::GetFolderName, kFileFolderNameSize);
    case 30: return SetGet32(r, *this, &F::SetSaveId, &F::GetSaveId);
    case 31: return SetGet32(r, *this, &F::SetFunction31, &F::GetFunction31);
    case 32: return SetGet16(r, *this, &F::SetSaveSub, &F::GetSaveSub);
    case 33: return SetGet16(r, *this, &F::SetFunction33, &F::GetFunction33);
    case 34: return SetGet16(r, *this, &F::SetFunction34, &F::GetFunction34);
    case 35: return SetGetText(r, *this, &F::SetFunction35, &F::GetFunction35, kFileTextBufferSize);
    case 36: return GetText(r, *this, &F::GetFunction36, kFileTextBufferSize);
    case 37: return SetGet16(r, *this, &F::SetDrive, &F::GetDrive);
    case 38: return SetGet16(r, *this, &F::SetFunction38, &F::GetFunction38);
    case 39: return SetGet16(r, *this, &F::SetFunction39, &F::GetFunction39);
    case 40: return SetGet16(r, *this, &F::SetFunction40, &F::GetFunction40);
    case 41: return SetGet16(r, *this, &F::SetFunction41, &F::GetFunction41);
    case 42: return Set16(r, *this, &F::SetFunction42);
    case 43: return GetText(r, *this, &F::GetFunction43, kFileTextBufferSize);
    case 45: return Run(r, *this, &F::RunFunction45);
    case 46: return Set16(r, *this, &F::SetFunction46);
    case 47: return GetText(r, *this, &F::GetFunction47, kFileTextBufferSize);
    case 48: return Run(r, *this, &F::RunFunction48);
    case 49: return Set16(r, *this, &F::SetFunction49);
    case 50: return GetText(r, *this, &F::GetFunction50, kFileTextBufferSize);
    case 52: return Run(r, *this, &F::RunFunction52);
    case 53: return Run(r, *this, &F::RunFunction53);
    case 54: return Run(r, *this, &F::ExecuteVersionUp);
    // The count passed here must match the bound that the get and set operations test themselves.
    // They keep their own test because C++ callers reach them without passing through the
    // dispatch.
    case 57: return DispatchIndexed(r, kFileSaveItemCount, &F::GetSaveItem, &F::SetSaveItem);
    case 59: return SetGet16(r, *this, &F::SetSaveSeparator, &F::GetSaveSeparator);
    case 60: return SetGet16(r, *this, &F::SetFunction60, &F::GetFunction60);
    case 61: return Run(r, *this, &F::RunFunction61);
    case 62: return Run(r, *this, &F::ExecuteReport);
    case 63: return SetGet16(r, *this, &F::SetReportFiber, &F::GetReportFiber);
    case 64: return SetGet16(r, *this, &F::SetReportJudge, &F::GetReportJudge);
    case 65: return SetGet16(r, *this, &F::SetReportEventCondition, &F::GetReportEventCondition);
    case 66: return Run(r, *this, &F::RunFunction66);
    case 67: return Set16(r, *this, &F::SetFunction67);
    case 68: return Run(r, *this, &F::RunFunction68);
    case 69: return Run(r, *this, &F::RunFunction69);
    case 70: return SetGet16(r, *this, &F::SetReportMeasureResult, &F::GetReportMeasureResult);
    case 71: return SetGet16(r, *this, &F::SetFunction71, &F::GetFunction71);
    case 72: return SetGet16(r, *this, &F::SetReportWave, &F::GetReportWave);
    case 73: return SetGet16(r, *this, &F::SetFunction73, &F::GetFunction73);
    case 74: return SetGet16(r, *this, &F::SetReportMeasureCondition, &F::GetReportMeasureCondition);
    case 75: return SetGet16(r, *this, &F::SetReportOverview, &F::GetReportOverview);
    case 76: return SetGet16(r, *this, &F::SetReportEventList, &F::GetReportEventList);
    case 77: return SetGet16(r, *this, &F::SetReportMeasureInfo, &F::GetReportMeasureInfo);
    case 78: return SetGet16(r, *this, &F::SetFunction78, &F::GetFunction78);
    case 79: return SetGet16(r, *this, &F::SetFunction79, &F::GetFunction79);
    case 80: return SetGet16(r, *this, &F::SetFunction80, &F::GetFunction80);
    case 81: return DispatchIndexed(r, kFileEventColumnCount, &F::GetFunction81, &F::SetFunction81);
    case 82: return SetGet16(r, *this, &F::SetFunction82, &F::GetFunction82);
    case 83: return SetGetText(r, *this, &F::SetFunction83, &F::GetFunction83, kFileFunction83Size);
    // The gaps in the numbering, such as 21, 22, 44, 51, 55, 56 and 58, end here together with
    // numbers above 83. A new function needs its own case, or its requests are answered with 1.
    default: return kFileRefused;
    }
}

// ---- Commands: empty bodies that the kinds fill ----

int32_t CFileBaseGram::ExecuteDeleteForRemote(const char*) { return kGramDone; }
int32_t CFileBaseGram::ExecuteDelete() { return kGramDone; }
int32_t CFileBaseGram::SetFunction15() { return kGramDone; }
int32_t CFileBaseGram::RunFunction16() { return kGramDone; }
int32_t CFileBaseGram::RunFunction45() { return kGramDone; }
int32_t CFileBaseGram::SetFunction46(uint16_t) { return kGramDone; }
// Leaves the buffer untouched and still answers done, as the other empty text gets do. A caller
// that may meet this body has to put a terminator in its buffer beforehand.
int32_t CFileBaseGram::GetFunction47(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::RunFunction48() { return kGramDone; }
int32_t CFileBaseGram::SetFunction49(uint16_t) { return kGramDone; }
int32_t CFileBaseGram::GetFunction50(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::RenameSelected(const char*) { return kGramDone; }
int32_t CFileBaseGram::GetFunction17(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::CopyFiles() { return kGramDone; }
int32_t CFileBaseGram::RunFunction11() { return kGramDone; }
int32_t CFileBaseGram::CopyFolder() { return kGramDone; }
int32_t CFileBaseGram::RunFunction13() { return kGramDone; }
int32_t CFileBaseGram::RunFunction20() { return kGramDone; }
int32_t CFileBaseGram::FileHook1() { return kGramDone; }
int32_t CFileBaseGram::GetFunction36(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::SetFunction19(uint16_t) { return kGramDone; }
int32_t CFileBaseGram::ExecuteSave() { return kGramDone; }

int32_t CFileBaseGram::SetFunction3()
{
    // Cleared before the call because the save looks at the flag while it runs. It is not set back
    // afterwards, so a later direct call of ExecuteSave still finds 0.
    LocalSaveRequested.store(0);
    return ExecuteSave();
}

// Falls back to the local save, so a kind that overrides only ExecuteSave serves both origins. A
// kind that treats remote saves differently overrides this one as well.
int32_t CFileBaseGram::ExecuteSaveForRemote() { return ExecuteSave(); }
int32_t CFileBaseGram::FileHook2() { return kGramDone; }
int32_t CFileBaseGram::RunFunction2() { return kGramDone; }
int32_t CFileBaseGram::SetFunction42(uint16_t) { return kGramDone; }
int32_t CFileBaseGram::FileHook3(int32_t, int32_t) { return kGramDone; }
int32_t CFileBaseGram::SetFunction1(uint16_t) { return kGramDone; }
int32_t CFileBaseGram::RunFunction52() { return kGramDone; }
int32_t CFileBaseGram::GetFunction43(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::ExecuteLoad() { return kGramDone; }
int32_t CFileBaseGram::ExecuteLoadForRemote(const char*) { return kGramDone; }
int32_t CFileBaseGram::RunFunction6WithType(uint16_t) { return kGramDone; }

int32_t CFileBaseGram::RunFunction6()
{
    // With function 39 set to 2, a local function 6 marks the access busy and calls
    // RunFunction6WithType(2). A kind normally overrides that last step and keeps this wrapper,
    // since replacing the wrapper would also lose the busy mark.
    return RunLocalWithType(*this, &F::GetFunction39, &F::RunFunction6WithType);
}

int32_t CFileBaseGram::RunFunction6ForRemoteWithType(const char*, uint16_t) { return kGramDone; }

int32_t CFileBaseGram::RunFunction6ForRemote(const char* text)
{
    // Takes the type from the same block word as the local form but does not touch the busy flag,
    // so a remote override that needs the mark must set it itself. The text is passed on unread.
    return RunFunction6ForRemoteWithType(text, GetFunction39());
}

int32_t CFileBaseGram::RunFunction5() { return kGramDone; }
int32_t CFileBaseGram::RunFunction7WithType(uint16_t) { return kGramDone; }

int32_t CFileBaseGram::RunFunction7()
{
    // Same path as function 6, with the type taken from function 40.
    return RunLocalWithType(*this, &F::GetFunction40, &F::RunFunction7WithType);
}

int32_t CFileBaseGram::RunFunction7ForRemoteWithType(const char*, uint16_t) { return kGramDone; }

int32_t CFileBaseGram::RunFunction7ForRemote(const char* text)
{
    // The type still comes from the block, not from the request, so a remote caller has to send
    // function 40 before this command.
    return RunFunction7ForRemoteWithType(text, GetFunction40());
}

int32_t CFileBaseGram::RunFunction8WithType(uint16_t) { return kGramDone; }

int32_t CFileBaseGram::RunFunction8()
{
    // Same path as function 6, with the type taken from function 41.
    return RunLocalWithType(*this, &F::GetFunction41, &F::RunFunction8WithType);
}

int32_t CFileBaseGram::RunFunction8ForRemoteWithType(const char*, uint16_t) { return kGramDone; }

int32_t CFileBaseGram::RunFunction8ForRemote(const char* text)
{
    // As with the other two remote forms, function 41 must be set first and the access is not
    // marked busy here.
    return RunFunction8ForRemoteWithType(text, GetFunction41());
}

int32_t CFileBaseGram::RunFunction9()
{
    // This command has no type word, so it does not use RunLocalWithType. An override that does
    // not call this body has to raise the flag itself.
    GetInstrumentStatus().SetFileAccessBusy(true);
    return kGramDone;
}

int32_t CFileBaseGram::RunFunction9ForRemote(const char*) { return kGramDone; }
int32_t CFileBaseGram::SetFolderPath(const char*) { return kGramDone; }
int32_t CFileBaseGram::GetFolderPath(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::FileHook4(int32_t) { return kGramDone; }
int32_t CFileBaseGram::ExecuteReport() { return kGramDone; }
int32_t CFileBaseGram::RunFunction66() { return kGramDone; }
int32_t CFileBaseGram::SetFunction67(uint16_t) { return kGramDone; }
int32_t CFileBaseGram::RunFunction68() { return kGramDone; }
int32_t CFileBaseGram::RunFunction69() { return kGramDone; }
// Reads 0 even after SetDefaults has passed 1 to the set, because neither operation touches the
// block in this class. The kept file types further down are separate fields with their own
// accessors.
uint16_t CFileBaseGram::GetFileType() { return 0; }
int32_t CFileBaseGram::SetFileType(uint16_t) { return kGramDone; }
uint16_t CFileBaseGram::GetSaveType() { return 0; }
int32_t CFileBaseGram::SetSaveType(uint16_t) { return kGramDone; }
int32_t CFileBaseGram::GetFunction35(char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::SetFunction35(const char*) { return kGramDone; }
// The block has room for ten comments, but these two bodies do not use it, so without an override
// a comment that was set cannot be read back.
int32_t CFileBaseGram::GetComment(uint16_t, char*, size_t) { return kGramDone; }
int32_t CFileBaseGram::SetComment(uint16_t, const char*) { return kGramDone; }
int32_t CFileBaseGram::RunFunction53() { return kGramDone; }
int32_t CFileBaseGram::ExecuteVersionUp() { return kGramDone; }
int32_t CFileBaseGram::FileHook5(int32_t) { return kGramDone; }
int32_t CFileBaseGram::FileHook6(int32_t, int32_t) { return kGramDone; }
int32_t CFileBaseGram::FileHook7() { return kGramDone; }
int32_t CFileBaseGram::FileHook8(int32_t) { return kGramDone; }
int32_t CFileBaseGram::FileHook9(int32_t) { return kGramDone; }
bool CFileBaseGram::FileHook10(int32_t) { return false; }
int32_t CFileBaseGram::FileHook11() { return kGramDone; }
int32_t CFileBaseGram::FileHook12() { return kGramDone; }
int32_t CFileBaseGram::RunFunction61() { return kGramDone; }

// ---- Texts ----

int32_t CFileBaseGram::MakeFolder(const char* text)
{
    // Only the name is recorded here; no folder is made on a drive. The bytes behind the new
    // terminator keep their old content: after "ABCDEF", storing "XY" leaves the D, E and F in the
    // field. Text reads stop at the terminator, but a raw copy of the block carries those bytes
    // along.
    CopyGramText(Data().folderName, kFileFolderNameSize, text, kFileFolderNameSize);
    return kGramDone;
}

int32_t CFileBaseGram::GetFolderName(char* buffer, size_t size)
{
    LoadGramText(Data().folderName, buffer, size);
    return kGramDone;
}


int32_t CFileBaseGram::SetFolderName(const char* text)
{
    // Unlike MakeFolder this clears the tail of the field, so nothing of a longer earlier name
    // remains in the persisted block.
    StoreGramText(Data().folderName, text);
    return kGramDone;
}

int32_t CFileBaseGram::GetShortText1(char* buffer, size_t size)
{
    LoadGramText(Data().shortText1, buffer, size);
    return kGramDone;
}


int32_t CFileBaseGram::SetShortText1(const char* text)
{
    // The field has ten bytes including the terminator, so "ABCDEFGHIJKL" is kept as "ABCDEFGHI".
    // The dispatch has no number for either short text, so they are reached by direct calls.
    StoreGramText(Data().shortText1, text);
    return kGramDone;
}

int32_t CFileBaseGram::GetShortText2(char* buffer, size_t size)
{
    LoadGramText(Data().shortText2, buffer, size);
    return kGramDone;
}


int32_t CFileBaseGram::SetShortText2(const char* text)
{
    StoreGramText(Data().shortText2, text);
    return kGramDone;
}

int32_t CFileBaseGram::GetFunction83(char* buffer, size_t size)
{
    LoadGramText(Data().function83Text, buffer, size);
    return kGramDone;
}


int32_t CFileBaseGram::SetFunction83(const char* text)
{
    // A longer text is cut to fit the field and the call still answers done, so a caller that must
    // know about the loss has to check the length first.
    StoreGramText(Data().function83Text, text);
    return kGramDone;
}

// ---- Block words ----

uint16_t CFileBaseGram::GetFunction23() { return Data().function23; }
// The word setters from here on hand over the value without a range test. A kind that accepts only
// certain values has to test them in its override before storing.
int32_t CFileBaseGram::SetFunction23(uint16_t value) { return Store(Data().function23, value); }
uint32_t CFileBaseGram::GetSaveId() { return Data().saveId; }
// Together with function 31 this is a 32-bit value and is dispatched through SetGet32. Sent
// through a 16-bit path, 70000 would arrive as 4464.
int32_t CFileBaseGram::SetSaveId(uint32_t value) { return Store(Data().saveId, value); }
uint32_t CFileBaseGram::GetFunction31() { return Data().function31; }
int32_t CFileBaseGram::SetFunction31(uint32_t value) { return Store(Data().function31, value); }
uint16_t CFileBaseGram::GetSaveSub() { return Data().saveSub; }
int32_t CFileBaseGram::SetSaveSub(uint16_t value) { return Store(Data().saveSub, value); }
uint16_t CFileBaseGram::GetFunction33() { return Data().function33; }
int32_t CFileBaseGram::SetFunction33(uint16_t value) { return Store(Data().function33, value); }
uint16_t CFileBaseGram::GetFunction26() { return Data().function26; }
int32_t CFileBaseGram::SetFunction26(uint16_t value) { return Store(Data().function26, value); }
int32_t CFileBaseGram::SetFunction34(uint16_t value) { return Store(Data().function34, value); }
uint16_t CFileBaseGram::GetFunction34() { return Data().function34; }
uint16_t CFileBaseGram::GetDrive() { return Data().drive; }
int32_t CFileBaseGram::SetDrive(uint16_t value) { return Store(Data().drive, value); }
int32_t CFileBaseGram::SetFunction38(uint16_t value) { return Store(Data().function38, value); }
uint16_t CFileBaseGram::GetFunction38() { return Data().function38; }
uint16_t CFileBaseGram::GetFunction39() { return Data().function39; }
int32_t CFileBaseGram::SetFunction39(uint16_t value) { return Store(Data().function39, value); }
uint16_t CFileBaseGram::GetFunction40() { return Data().function40; }
int32_t CFileBaseGram::SetFunction40(uint16_t value) { return Store(Data().function40, value); }
uint16_t CFileBaseGram::GetFunction41() { return Data().function41; }
int32_t CFileBaseGram::SetFunction41(uint16_t value) { return Store(Data().function41, value); }

uint16_t CFileBaseGram::GetReportMeasureInfo() { return Data().reportMeasureInfo; }
int32_t CFileBaseGram::SetReportMeasureInfo(uint16_t value) { return Store(Data().reportMeasureInfo, value); }
uint16_t CFileBaseGram::GetReportMeasureResult() { return Data().reportMeasureResult; }
int32_t CFileBaseGram::SetReportMeasureResult(uint16_t value) { return Store(Data().reportMeasureResult, value); }
uint16_t CFileBaseGram::GetFunction71() { return Data().function71; }
int32_t CFileBaseGram::SetFunction71(uint16_t value) { return Store(Data().function71, value); }
uint16_t CFileBaseGram::GetReportWave() { return Data().reportWave; }
int32_t CFileBaseGram::SetReportWave(uint16_t value) { return Store(Data().reportWave, value); }
// The stored flag is hidden, not erased. With 1 stored, this reads 0 while the wave flag is 0 and
// 1 again once that flag is set. The test goes through the virtual get, so a kind's own wave rule
// applies here too.
uint16_t CFileBaseGram::GetFunction73() { return GetReportWave() == 0 ? 0 : Data().function73; }
int32_t CFileBaseGram::SetFunction73(uint16_t value) { return Store(Data().function73, value); }
uint16_t CFileBaseGram::GetReportMeasureCondition() { return Data().reportMeasureCondition; }
int32_t CFileBaseGram::SetReportMeasureCondition(uint16_t value) { return Store(Data().reportMeasureCondition, value); }
// Follows the wave flag in the same way as function 73. Its set stores the value whatever the wave
// flag is, so the two can be set in either order.
uint16_t CFileBaseGram::GetReportOverview() { return GetReportWave() == 0 ? 0 : Data().reportOverview; }
int32_t CFileBaseGram::SetReportOverview(uint16_t value) { return Store(Data().reportOverview, value); }
uint16_t CFileBaseGram::GetReportEventList() { return Data().reportEventList; }
int32_t CFileBaseGram::SetReportEventList(uint16_t value) { return Store(Data().reportEventList, value); }
uint16_t CFileBaseGram::GetReportFiber() { return Data().reportFiber; }
int32_t CFileBaseGram::SetReportFiber(uint16_t value) { return Store(Data().reportFiber, value); }
uint16_t CFileBaseGram::GetReportJudge() { return Data().reportJudge; }
int32_t CFileBaseGram::SetReportJudge(uint16_t value) { return Store(Data().reportJudge, value); }
uint16_t CFileBaseGram::GetReportEventCondition() { return Data().reportEventCondition; }
int32_t CFileBaseGram::SetReportEventCondition(uint16_t value) { return Store(Data().reportEventCondition, value); }
uint16_t CFileBaseGram::GetFunction78() { return Data().function78; }
int32_t CFileBaseGram::SetFunction78(uint16_t value) { return Store(Data().function78, value); }
uint16_t CFileBaseGram::GetFunction79() { return Data().function79; }
int32_t CFileBaseGram::SetFunction79(uint16_t value) { return Store(Data().function79, value); }
uint16_t CFileBaseGram::GetFunction80() { return Data().function80; }
int32_t CFileBaseGram::SetFunction80(uint16_t value) { return Store(Data().function80, value); }
uint16_t CFileBaseGram::GetFunction82() { return Data().function82; }
int32_t CFileBaseGram::SetFunction82(uint16_t value) { return Store(Data().function82, value); }

uint16_t CFileBaseGram::GetFunction81(uint16_t index)
{
    // While function 78 is 0 the stored column flags are left alone and simply not shown. A column
    // stored as 0 reads 1 now and 0 again as soon as function 78 is not 0.
    if (GetFunction78() == 0) {
        return 1;
    }
    return index < kFileEventColumnCount ? Data().eventColumns[index] : 0;
}

int32_t CFileBaseGram::SetFunction81(uint16_t index, uint16_t value)
{
    // Stores even while function 78 is 0, although the new value cannot be read back until that
    // changes.
    return index < kFileEventColumnCount ? Store(Data().eventColumns[index], value) : kFileRefused;
}

uint16_t CFileBaseGram::GetSaveItem(uint16_t index)
{
    // An index past the end reads the same as an item holding 0. A caller that must tell them
    // apart goes through File function 57, which refuses the index.
    return index < kFileSaveItemCount ? Data().saveItems[index] : 0;
}

int32_t CFileBaseGram::SetSaveItem(uint16_t index, uint16_t value)
{
    // Index 9 is the last one stored. Index 10 would fall on the separator that follows the array
    // in the block, which is why it is refused.
    return index < kFileSaveItemCount ? Store(Data().saveItems[index], value) : kFileRefused;
}

uint16_t CFileBaseGram::GetSaveSeparator() { return Data().saveSeparator; }
int32_t CFileBaseGram::SetSaveSeparator(uint16_t value) { return Store(Data().saveSeparator, value); }
// These accessors only keep the types apart. Choosing the field that fits the current menu
// function is left to the caller or to an overriding kind.
uint16_t CFileBaseGram::GetOtdrFileType() { return Data().otdrFileType; }
int32_t CFileBaseGram::SetOtdrFileType(uint16_t value) { return Store(Data().otdrFileType, value); }
uint16_t CFileBaseGram::GetOtherFileType() { return Data().otherFileType; }
int32_t CFileBaseGram::SetOtherFileType(uint16_t value) { return Store(Data().otherFileType, value); }
uint16_t CFileBaseGram::GetTopFileType() { return Data().topFileType; }
int32_t CFileBaseGram::SetTopFileType(uint16_t value) { return Store(Data().topFileType, value); }
uint16_t CFileBaseGram::GetOtherSaveType() { return Data().otherSaveType; }
int32_t CFileBaseGram::SetOtherSaveType(uint16_t value) { return Store(Data().otherSaveType, value); }
uint16_t CFileBaseGram::GetTopSaveType() { return Data().topSaveType; }
int32_t CFileBaseGram::SetTopSaveType(uint16_t value) { return Store(Data().topSaveType, value); }
// Works on the same word as GetOtdrFileType, so a 3 set through function 60 is also read there. It
// goes to the block directly, so overriding the OTDR accessors does not change what function 60
// does.
uint16_t CFileBaseGram::GetFunction60() { return Data().otdrFileType; }
int32_t CFileBaseGram::SetFunction60(uint16_t value) { return Store(Data().otdrFileType, value); }
