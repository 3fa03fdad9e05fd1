#include "params/areas/MultiFiberBaseGram.h"

#include "params/ApplicationObjects.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/GramText.h"
#include "params/areas/MultiFiberRomGram.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileNameCheck.h"
#include "platform/values/StorageMedia.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

using MultiFiberGram = CMultiFiberBaseGram;
using namespace gram_rows;

constexpr int32_t kMultiFiberUnknownFunction = GetGramAreaInfo(kAreaMultiFiber).unknownFunctionResult;
constexpr uint16_t kGroupsOf96 = 8;

// Ends the name at the second "_" counted from its end; a name with fewer
// stays whole. Returns whether there was a second one.
bool CutFiberNumberSuffix(char* name)
{
    int found = 0;
    for (size_t i = std::strlen(name); i > 0; --i) {
        if (name[i - 1] == '_' && ++found == 2) {
            name[i - 1] = '\0';
            return true;
        }
    }
    return false;
}

} // namespace

CMultiFiberBaseGram* CGram::GetMultiFiberGram() const
{
    return static_cast<CMultiFiberBaseGram*>(GetAreaGram(kAreaMultiFiber));
}

void RegisterMultiFiberBaseGram()
{
    RegisterGramForEveryKind(kAreaMultiFiber, &MakeGram<CMultiFiberBaseGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::Rom, &MakeGram<CMultiFiberRomGram>);
}

int32_t MultiFiberGram::SetProjectState(uint16_t value) { return Store(Data().ProjectState, value); }
uint16_t MultiFiberGram::GetProjectState() { return Data().ProjectState; }
int32_t MultiFiberGram::SetFunction18(uint16_t value) { return Store(Data().MultiFiberValue18, value); }
uint16_t MultiFiberGram::GetFunction18() { return Data().MultiFiberValue18; }
int32_t MultiFiberGram::SetFunction34(uint16_t value) { return Store(Data().MultiFiberValue34, value); }
uint16_t MultiFiberGram::GetFunction34() { return Data().MultiFiberValue34; }
int32_t MultiFiberGram::SetFunction42(uint16_t value) { return Store(Data().MultiFiberValue42, value); }
uint16_t MultiFiberGram::GetFunction42() { return Data().MultiFiberValue42; }
int32_t MultiFiberGram::SetFunction43(uint16_t value) { return Store(Data().MultiFiberValue43, value); }
uint16_t MultiFiberGram::GetFunction43() { return Data().MultiFiberValue43; }
int32_t MultiFiberGram::SetFunction56(uint16_t value) { return Store(multiFiberValue56_, value); }
uint16_t MultiFiberGram::GetFunction56() { return multiFiberValue56_; }
int32_t MultiFiberGram::SetFiberCount(int32_t value) { return Store(Data().FiberCount, value); }
int32_t MultiFiberGram::GetFiberCount() { return Data().FiberCount; }
int32_t MultiFiberGram::GetCurrentFiber() { return Data().CurrentFiber; }
int32_t MultiFiberGram::SetFunction60(uint16_t value) { return Store(Data().MultiFiberFlag60, value); }
uint16_t MultiFiberGram::GetFunction60() { return Data().MultiFiberFlag60; }

int32_t MultiFiberGram::SetFunction45(const char* text)
{
    StoreGramText(Data().MultiFiberText45, text);
    return kGramDone;
}
int32_t MultiFiberGram::GetFunction45(char* buffer, size_t size)
{
    LoadGramText(Data().MultiFiberText45, buffer, size);
    return kGramDone;
}
int32_t MultiFiberGram::SetFunction46(const char* text)
{
    StoreGramText(Data().MultiFiberText46, text);
    return kGramDone;
}
int32_t MultiFiberGram::GetFunction46(char* buffer, size_t size)
{
    LoadGramText(Data().MultiFiberText46, buffer, size);
    return kGramDone;
}
int32_t MultiFiberGram::SetFunction47(const char* text)
{
    StoreGramText(Data().MultiFiberText47, text);
    return kGramDone;
}
int32_t MultiFiberGram::GetFunction47(char* buffer, size_t size)
{
    LoadGramText(Data().MultiFiberText47, buffer, size);
    return kGramDone;
}

int32_t MultiFiberGram::GetGroupSize()
{
    return GetFunction48() == kGroupsOf96 ? 96 : 100;
}

// 64-bit arithmetic, so that no fibre number from a request overflows.
int32_t MultiFiberGram::SetCurrentFiber(int32_t value)
{
    Data().CurrentFiber = value;
    const int64_t size = GetGroupSize();
    SetFunction30(static_cast<int32_t>((static_cast<int64_t>(value) - 1) / size * size + 1));
    return kGramDone;
}

int32_t MultiFiberGram::GetGroupCount()
{
    const int64_t size = GetGroupSize();
    const int64_t first = GetCurrentFiber();
    const int64_t count = GetFiberCount();
    return static_cast<int32_t>(((first + count - 2) / size + 1) - ((first - 1) / size));
}

int32_t MultiFiberGram::ToggleFlag60()
{
    return SetFunction60(GetFunction60() == 0 ? 1 : 0);
}

bool MultiFiberGram::HasFiberNumberSuffix()
{
    char name[kProjectNameSize] = {};
    GetFunction28(name, sizeof name);
    return CutFiberNumberSuffix(name);
}

bool MultiFiberGram::GroupProjectExists(int32_t direction)
{
    char name[kProjectNameSize] = {};
    GetFunction28(name, sizeof name);
    CutFiberNumberSuffix(name);
    if (!lumidoc::util::IsPlainFileName(name)) {
        return false;
    }
    const int64_t size = GetFunction31();
    const int64_t first = GetFunction30() + (direction >= 1 ? size : -size);
    const int64_t last = first + size - 1;

    const char* const root = lumidoc::values::GetProjectMediumRoot(GetFunction29());
    if (root == nullptr) {
        return false;
    }
    char folder[kProjectFolderSize] = {};
    GetProjectFolder(folder, sizeof folder);

    char path[lumidoc::util::kDirectoryPathSize];
    const int length = std::snprintf(path, sizeof path, "%s%s/%s_%" PRId64 "_%" PRId64 ".MPJ", root,
                                     folder, name, first, last);
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) {
        return false;
    }
    return AskFileExists(path) != 0;
}

int32_t MultiFiberGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    MultiFiberGram& g = *this;
    const uint16_t function = r.Function16();
    switch (function) {
    case 0: return SetGet32(r, g, &MultiFiberGram::SetFunction0, &MultiFiberGram::GetFunction0);
    case 1: return SetFunction1(r.GetValue32());
    case 2: return SetFunction2(r.GetValue32());
    case 3: return SetFunction3(r.GetValue32());
    case 4: return SetGet16(r, g, &MultiFiberGram::SetFunction4, &MultiFiberGram::GetFunction4);
    case 5: return SetGet16(r, g, &MultiFiberGram::SetFunction5, &MultiFiberGram::GetFunction5);
    case 6: return SetGet16(r, g, &MultiFiberGram::SetFunction6, &MultiFiberGram::GetFunction6);
    case 7: return SetGet16(r, g, &MultiFiberGram::SetFunction7, &MultiFiberGram::GetFunction7);
    case 8: return SetFunction8();
    case 9: return SetFunction9();
    case 10: return Get16(r, g, &MultiFiberGram::GetFunction10);
    case 11: case 12: case 14: case 15: case 16: case 17: case 19: case 20: case 21: case 22:
    case 23: case 44: case 51: case 53: case 54: case 55:
        return IsSetOrRun(r) ? RunFunction(function) : kGramDone;
    case 13: return SetGet16(r, g, &MultiFiberGram::SetProjectState, &MultiFiberGram::GetProjectState);
    case 18: return SetGet16(r, g, &MultiFiberGram::SetFunction18, &MultiFiberGram::GetFunction18);
    case 24: case 26: case 36: case 37: case 39:
        return GetText(r, g, [function](MultiFiberGram& gram, char* buffer, size_t size) {
            return gram.GetBufferFunction(function, buffer, size);
        }, kProjectFolderSize);
    case 25: case 27: case 38: case 40: case 52:
        return IsSetOrRun(r) ? RunFunctionWithValue(function, r.GetValue16()) : kGramDone;
    case 28: return SetGetText(r, g, &MultiFiberGram::SetFunction28, &MultiFiberGram::GetFunction28, kProjectNameSize);
    case 29: return SetGet16(r, g, &MultiFiberGram::SetFunction29, &MultiFiberGram::GetFunction29);
    case 30: return SetGet32(r, g, &MultiFiberGram::SetFunction30, &MultiFiberGram::GetFunction30);
    case 31: return SetGet32(r, g, &MultiFiberGram::SetFunction31, &MultiFiberGram::GetFunction31);
    case 32: return SetGet16(r, g, &MultiFiberGram::SetFunction32, &MultiFiberGram::GetFunction32);
    case 33: return SetGet16(r, g, &MultiFiberGram::SetFunction33, &MultiFiberGram::GetFunction33);
    case 34: return SetGet16(r, g, &MultiFiberGram::SetFunction34, &MultiFiberGram::GetFunction34);
    case 35: return GetText(r, g, &MultiFiberGram::GetFunction35, kProjectFolderSize);
    case 41: return Get16(r, g, &MultiFiberGram::GetFunction41);
    case 42: return SetGet16(r, g, &MultiFiberGram::SetFunction42, &MultiFiberGram::GetFunction42);
    case 43: return SetGet16(r, g, &MultiFiberGram::SetFunction43, &MultiFiberGram::GetFunction43);
    case 45: return SetGetText(r, g, &MultiFiberGram::SetFunction45, &MultiFiberGram::GetFunction45, 30);
    case 46: return SetGetText(r, g, &MultiFiberGram::SetFunction46, &MultiFiberGram::GetFunction46, 260);
    case 47: return SetGetText(r, g, &MultiFiberGram::SetFunction47, &MultiFiberGram::GetFunction47, 257);
    case 48: return SetGet16(r, g, &MultiFiberGram::SetFunction48, &MultiFiberGram::GetFunction48);
    case 49: return IsSetOrRun(r) ? static_cast<int32_t>(RunFunction49(r.GetValue16())) : kGramDone;
    case 50: return SetGet16(r, g, &MultiFiberGram::SetFunction50, &MultiFiberGram::GetFunction50);
    case 56: return SetGet16(r, g, &MultiFiberGram::SetFunction56, &MultiFiberGram::GetFunction56);
    case 57: return SetGet32(r, g, &MultiFiberGram::SetFiberCount, &MultiFiberGram::GetFiberCount);
    case 58: return SetGet32(r, g, &MultiFiberGram::SetCurrentFiber, &MultiFiberGram::GetCurrentFiber);
    case 59: return SetGet32(r, g, &MultiFiberGram::SetFunction59, &MultiFiberGram::GetGroupCount);
    case 60: return SetGet16(r, g, &MultiFiberGram::SetFunction60, &MultiFiberGram::GetFunction60);
    case 61: return IsSetOrRun(r) ? ToggleFlag60() : kGramDone;
    default: return kMultiFiberUnknownFunction;
    }
}
