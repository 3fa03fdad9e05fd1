#pragma once
// The MultiFiber area (16): the multi-fibre project (state, fibre range,
// project texts, group-project naming). Most base bodies are empty: the
// validation kind answers them from the multicore project record. The base
// keeps the block values, works out the fibre-group arithmetic and tells
// whether the project file of the previous or next fibre group exists.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/MultiFiberFunction.h"

#include <cstddef>
#include <cstdint>

// 580 bytes, little-endian, persisted raw by the settings backup.
struct MultiFiberBlock {
    uint16_t GroupWords[4];        // 4 to 7: the Valid kind keeps 4 and 6 here
    uint16_t ProjectState;         // 13: 0 to 3
    uint16_t MultiFiberValue18;    // 18
    uint16_t MultiFiberValue34;    // 34
    uint16_t MultiFiberValue42;    // 42
    uint16_t MultiFiberValue43;    // 43
    char MultiFiberText45[30];     // 45: drive of the project file
    char MultiFiberText46[260];    // 46: its folders after the drive
    char MultiFiberText47[257];    // 47: its file name
    uint8_t unused565[3];
    int32_t FiberCount;            // 57
    int32_t CurrentFiber;          // 58: from 1
    uint16_t MultiFiberFlag60;     // 60, toggled by 61
    uint8_t unused578[2];
};

static_assert(sizeof(MultiFiberBlock) == 580);
static_assert(offsetof(MultiFiberBlock, GroupWords) == 0);
static_assert(offsetof(MultiFiberBlock, ProjectState) == 8);
static_assert(offsetof(MultiFiberBlock, MultiFiberValue18) == 10);
static_assert(offsetof(MultiFiberBlock, MultiFiberValue34) == 12);
static_assert(offsetof(MultiFiberBlock, MultiFiberValue42) == 14);
static_assert(offsetof(MultiFiberBlock, MultiFiberValue43) == 16);
static_assert(offsetof(MultiFiberBlock, MultiFiberText45) == 18);
static_assert(offsetof(MultiFiberBlock, MultiFiberText46) == 48);
static_assert(offsetof(MultiFiberBlock, MultiFiberText47) == 308);
static_assert(offsetof(MultiFiberBlock, unused565) == 565);
static_assert(offsetof(MultiFiberBlock, FiberCount) == 568);
static_assert(offsetof(MultiFiberBlock, CurrentFiber) == 572);
static_assert(offsetof(MultiFiberBlock, MultiFiberFlag60) == 576);
static_assert(offsetof(MultiFiberBlock, unused578) == 578);

class CMultiFiberBaseGram : public CAreaBlockGram<kAreaMultiFiber, MultiFiberBlock> {
public:
    // Buffer sizes of the text gets without a block field: the project name
    // (28) and the project folder (35).
    static constexpr size_t kProjectNameSize = 257;
    static constexpr size_t kProjectFolderSize = 260;

    explicit CMultiFiberBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    void SetDefaults() override {}
    // Unlisted ids answer 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // ---- Operations run on every request (1, 2, 3 with a 32-bit value; 8, 9) ----
    virtual int32_t SetFunction1(uint32_t) { return 0; }
    virtual int32_t SetFunction2(uint32_t) { return 0; }
    virtual int32_t SetFunction3(uint32_t) { return 0; }
    virtual int32_t SetFunction8() { return 0; }
    virtual int32_t SetFunction9() { return 0; }

    // ---- Empty bodies that the kinds fill ----
    virtual int32_t SetFunction0(uint32_t) { return 0; }
    virtual uint32_t GetFunction0() { return 0; }
    virtual int32_t SetFunction4(uint16_t) { return 0; }
    virtual uint16_t GetFunction4() { return 0; }
    virtual int32_t SetFunction5(uint16_t) { return 0; }
    virtual uint16_t GetFunction5() { return 0; }
    virtual int32_t SetFunction6(uint16_t) { return 0; }
    virtual uint16_t GetFunction6() { return 0; }
    virtual int32_t SetFunction7(uint16_t) { return 0; }
    virtual uint16_t GetFunction7() { return 0; }
    virtual uint16_t GetFunction10() { return 0; }
    virtual uint16_t GetFunction41() { return 0; }
    // Runs without a value: 11, 12, 14 to 17, 19 to 23, 44, 51, 53, 54, 55.
    virtual int32_t RunFunction(uint16_t) { return 0; }
    // Runs with a 16-bit value: 25, 27, 38, 40, 52.
    virtual int32_t RunFunctionWithValue(uint16_t, uint16_t) { return 0; }
    // 49: the dispatcher answers this 16-bit result zero-extended.
    virtual uint16_t RunFunction49(uint16_t) { return 0; }
    // Buffer gets that write nothing in the base: 24, 26, 36, 37, 39.
    virtual int32_t GetBufferFunction(uint16_t, char*, size_t) { return 0; }
    // 28: the project name.
    virtual int32_t SetFunction28(const char*) { return 0; }
    virtual int32_t GetFunction28(char*, size_t) { return 0; }
    // 35: the project folder.
    virtual int32_t GetFunction35(char*, size_t) { return 0; }
    // The project folder as paths use it (function 35 unless a kind shortens
    // that for the screen).
    virtual int32_t GetProjectFolder(char* buffer, size_t size) { return GetFunction35(buffer, size); }
    // 29: the project medium (0 internal, 1 SD card, 2 and 3 USB memories).
    virtual int32_t SetFunction29(uint16_t) { return 0; }
    virtual uint16_t GetFunction29() { return 0; }
    virtual int32_t SetFunction32(uint16_t) { return 0; }
    virtual uint16_t GetFunction32() { return 0; }
    virtual int32_t SetFunction33(uint16_t) { return 0; }
    virtual uint16_t GetFunction33() { return 0; }
    // 48: 8 selects groups of 96 fibres.
    virtual int32_t SetFunction48(uint16_t) { return 0; }
    virtual uint16_t GetFunction48() { return 0; }
    virtual int32_t SetFunction50(uint16_t) { return 0; }
    virtual uint16_t GetFunction50() { return 0; }
    // 30: first fibre of the current group; 31: fibres per project group.
    virtual int32_t SetFunction30(int32_t) { return 0; }
    virtual int32_t GetFunction30() { return 0; }
    virtual int32_t SetFunction31(int32_t) { return 0; }
    virtual int32_t GetFunction31() { return 0; }

    // The word that tells the multi-fibre screens to rebuild the project
    // view; the Sync gram of the area keeps it, other grams ignore it.
    virtual void SetUpdateFlag(uint16_t) {}

    // ---- Stored values ----
    virtual int32_t SetProjectState(uint16_t value);
    virtual uint16_t GetProjectState();
    virtual int32_t SetFunction18(uint16_t value);
    virtual uint16_t GetFunction18();
    virtual int32_t SetFunction34(uint16_t value);
    virtual uint16_t GetFunction34();
    virtual int32_t SetFunction42(uint16_t value);
    virtual uint16_t GetFunction42();
    virtual int32_t SetFunction43(uint16_t value);
    virtual uint16_t GetFunction43();
    virtual int32_t SetFunction45(const char* text);
    virtual int32_t GetFunction45(char* buffer, size_t size);
    virtual int32_t SetFunction46(const char* text);
    virtual int32_t GetFunction46(char* buffer, size_t size);
    virtual int32_t SetFunction47(const char* text);
    virtual int32_t GetFunction47(char* buffer, size_t size);
    virtual int32_t SetFunction56(uint16_t value);
    virtual uint16_t GetFunction56();
    virtual int32_t SetFiberCount(int32_t value);
    virtual int32_t GetFiberCount();
    // Stores the fibre and moves the group start (30) to the first fibre of
    // its group.
    virtual int32_t SetCurrentFiber(int32_t value);
    virtual int32_t GetCurrentFiber();
    virtual int32_t SetFunction59(int32_t) { return 0; }
    // The number of fibre groups that fibres CurrentFiber to
    // CurrentFiber + FiberCount - 1 touch.
    virtual int32_t GetGroupCount();
    virtual int32_t SetFunction60(uint16_t value);
    virtual uint16_t GetFunction60();

    // 61: flag 60 becomes 1 when it was 0, else 0.
    int32_t ToggleFlag60();
    // 96 fibres per group when function 48 reads 8, else 100.
    int32_t GetGroupSize();
    // True when the project name has at least two "_" (a fibre-range suffix).
    bool HasFiberNumberSuffix();
    // Whether the project file of the next (direction 1 or more) or previous
    // fibre group exists: "<root><folder>/<name>_<first>_<last>.MPJ". A name
    // that could leave its folder, or a path longer than 259 characters,
    // counts as not found.
    bool GroupProjectExists(int32_t direction);
    bool HasNextGroupProject() { return GroupProjectExists(1); }
    bool HasPreviousGroupProject() { return GroupProjectExists(-1); }
    // Whether a further trace of the open project is to be measured after the
    // current one (the averaging-end sequence asks); the validation kind
    // answers it from the project record, the base knows of none.
    virtual bool HasFurtherProjectTrace() { return false; }

private:
    uint16_t multiFiberValue56_ = 0; // the gram's own word, neither copied nor backed up
};

// Registers the base gram for every kind of the MultiFiber area and the
// factory-defaults gram for the ROM kind.
void RegisterMultiFiberBaseGram();
