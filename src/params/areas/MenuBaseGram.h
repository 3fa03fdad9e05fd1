#pragma once
// The Menu area (17): the instrument's current menu and mode state: the
// instrument function in use (MenuFunction), remote control, the OTDR view
// and setup page, the rotary-knob target, the file-list presentation and the
// re-analysis flag. The base gram stores the block values; the menu's enable
// and state predicates (functions 60 to 147) answer constants here and are
// computed by the validation kind.

#include "params/AreaGram.h"
#include "params/areas/MenuFunction.h"

#include <cstddef>
#include <cstdint>

// The Menu block: 30 little-endian 16-bit words, persisted raw by the
// settings backup and copied whole between containers.
struct MenuBlock {
    uint16_t MenuFunction;        // instrument function in use (Menu function 21)
    uint16_t SetupPage;           // page of the setup menu (25)
    uint16_t MenuValue27;         // Menu function 27
    uint16_t RemoteMode;          // 1 while under remote control (1)
    uint16_t OtdrView;            // OTDR screen view (29)
    uint16_t ListScreen;          // event-list screen (31)
    uint16_t RotaryKnobTarget;    // 0 cursor, 1 event (30)
    uint16_t MenuValue14;         // reached only by Get/SetMenuValue14
    uint16_t MenuValue32;         // Menu function 32
    uint16_t MenuValue33;         // Menu function 33
    uint16_t MenuValue41;         // Menu function 41
    uint16_t PageNumber;          // page of a six-page view (40)
    uint16_t MenuValue34;         // Menu function 34
    uint16_t MenuValue26;         // Menu function 26
    uint16_t ReanalysisEnabled;   // 1: an analysis setting re-runs the analysis (121)
    uint16_t MenuValue132;        // Menu function 132
    uint16_t MenuTable47[5];      // entry i addressed by the index of function 47
    // The file list (functions 48 to 54), mirrored in the "Menu" section of
    // "CONFIG.INI" by the kinds.
    uint16_t FileListDispType;
    uint16_t FileSizeVisible;
    uint16_t FileDateVisible;
    uint16_t FileDateFormat;
    uint16_t FileSortKind;
    uint16_t FileSortDirection;
    uint16_t FileTreeView;
    uint16_t EventFixMode;        // event-fix mode of the analysis (141)
    uint16_t TouchRotaryCentring; // touch pop-up rotary lists keep off the ends
};

static_assert(sizeof(MenuBlock) == 60);
static_assert(offsetof(MenuBlock, MenuFunction) == 0);
static_assert(offsetof(MenuBlock, SetupPage) == 2);
static_assert(offsetof(MenuBlock, MenuValue27) == 4);
static_assert(offsetof(MenuBlock, RemoteMode) == 6);
static_assert(offsetof(MenuBlock, OtdrView) == 8);
static_assert(offsetof(MenuBlock, ListScreen) == 10);
static_assert(offsetof(MenuBlock, RotaryKnobTarget) == 12);
static_assert(offsetof(MenuBlock, MenuValue14) == 14);
static_assert(offsetof(MenuBlock, MenuValue32) == 16);
static_assert(offsetof(MenuBlock, MenuValue33) == 18);
static_assert(offsetof(MenuBlock, MenuValue41) == 20);
static_assert(offsetof(MenuBlock, PageNumber) == 22);
static_assert(offsetof(MenuBlock, MenuValue34) == 24);
static_assert(offsetof(MenuBlock, MenuValue26) == 26);
static_assert(offsetof(MenuBlock, ReanalysisEnabled) == 28);
static_assert(offsetof(MenuBlock, MenuValue132) == 30);
static_assert(offsetof(MenuBlock, MenuTable47) == 32);
static_assert(offsetof(MenuBlock, FileListDispType) == 42);
static_assert(offsetof(MenuBlock, FileSizeVisible) == 44);
static_assert(offsetof(MenuBlock, FileDateVisible) == 46);
static_assert(offsetof(MenuBlock, FileDateFormat) == 48);
static_assert(offsetof(MenuBlock, FileSortKind) == 50);
static_assert(offsetof(MenuBlock, FileSortDirection) == 52);
static_assert(offsetof(MenuBlock, FileTreeView) == 54);
static_assert(offsetof(MenuBlock, EventFixMode) == 56);
static_assert(offsetof(MenuBlock, TouchRotaryCentring) == 58);

inline constexpr uint16_t kMenuTable47Count = 5;
// The MenuFunction value of the multi-fibre (project) measurement.
inline constexpr uint16_t kMenuFunctionMultiFiber = 7;

class CMenuBaseGram : public CAreaBlockGram<kAreaMenu, MenuBlock> {
public:
    using CAreaBlockGram::CAreaBlockGram;

    // Calls RestoreSettings, which leaves the block alone in the base gram.
    void SetDefaults() override;
    int32_t Dispatch(GramFunctionRequest* request) override;

    // ---- Area operations, in slot order. Gets of stored values return the
    // word, sets store it and return 0; runs return 0. Functions 28, 45 and 55
    // live outside the block: their get returns 0 and their set stores
    // nothing. GetFunction141 answers 2 while GetMenuFunction reads 7. The
    // entries of function 47 are 0 to 4: another index reads 0 and its set
    // stores nothing and returns 1. ----
    virtual int32_t RestoreSettings();
    virtual int32_t RunFunction0();
    virtual void RunFunction4();
    virtual int32_t RunFunction2(uint16_t messageId);
    virtual int32_t RunFunction3(const void* message);
    virtual uint16_t GetMenuFunction();
    virtual int32_t SetMenuFunction(uint16_t value);
    virtual uint16_t GetFunction132();
    virtual int32_t SetFunction132(uint16_t value);
    virtual uint16_t GetFunction25();
    virtual int32_t SetFunction25(uint16_t value);
    virtual uint16_t GetFunction27();
    virtual int32_t SetFunction27(uint16_t value);
    virtual uint16_t GetFunction26();
    virtual int32_t SetFunction26(uint16_t value);
    virtual int32_t SetRemoteMode(uint16_t value);
    virtual uint16_t GetRemoteMode();
    virtual uint16_t GetMarkerMode();
    virtual int32_t SetMarkerMode(uint16_t value);
    virtual uint16_t GetFunction29();
    virtual int32_t SetFunction29(uint16_t value);
    virtual uint16_t GetFunction31();
    virtual int32_t SetFunction31(uint16_t value);
    virtual uint16_t GetFunction30();
    virtual int32_t SetFunction30(uint16_t value);
    virtual uint16_t GetMenuValue14();
    virtual int32_t SetMenuValue14(uint16_t value);
    virtual uint16_t GetFunction32();
    virtual int32_t SetFunction32(uint16_t value);
    virtual uint16_t GetFunction33();
    virtual int32_t SetFunction33(uint16_t value);
    virtual uint16_t GetFunction34();
    virtual int32_t SetFunction34(uint16_t value);
    virtual uint16_t GetFunction41();
    virtual int32_t SetFunction41(uint16_t value);
    virtual uint16_t GetFunction40();
    virtual int32_t SetFunction40(uint16_t value);
    virtual int32_t RunFunction23();
    virtual int32_t RunFunction24();
    virtual int32_t RunFunction42();
    virtual int32_t SetFunction121(uint16_t value);
    virtual uint16_t GetFunction121();
    virtual void GetFunction122(void* target);
    virtual int32_t RunFunction35();
    virtual int32_t RunFunction36();
    virtual int32_t RunFunction37();
    virtual int32_t RunFunction38();
    virtual int32_t RunFunction39();
    virtual int32_t RunFunction5();
    virtual int32_t RunFunction7();
    virtual int32_t RunFunction8();
    virtual int32_t RunFunction6();
    virtual int32_t RunFunction9();
    virtual int32_t RunFunction10();
    virtual int32_t RunFunction12();
    virtual int32_t RunFunction11();
    virtual int32_t RunFunction14();
    virtual int32_t RunFunction15();
    virtual int32_t RunFunction16();
    virtual int32_t RunFunction17();
    virtual int32_t RunFunction120();
    virtual int32_t RunFunction125();
    virtual int32_t RunFunction18(uint16_t value);
    virtual int32_t RunFunction19(uint16_t value);
    virtual int32_t RunFunction20(uint16_t value);
    virtual int32_t ReservedMenuOperation(uint16_t value);
    virtual uint16_t GetFunction45();
    virtual int32_t SetFunction45(uint16_t value);
    virtual uint16_t GetFunction47(uint16_t index);
    virtual int32_t SetFunction47(uint16_t index, uint16_t value);
    virtual uint16_t GetFunction48();
    virtual int32_t SetFunction48(uint16_t value);
    virtual uint16_t GetFunction49();
    virtual int32_t SetFunction49(uint16_t value);
    virtual uint16_t GetFunction50();
    virtual int32_t SetFunction50(uint16_t value);
    virtual uint16_t GetFunction51();
    virtual int32_t SetFunction51(uint16_t value);
    virtual uint16_t GetFunction52();
    virtual int32_t SetFunction52(uint16_t value);
    virtual uint16_t GetFunction53();
    virtual int32_t SetFunction53(uint16_t value);
    virtual uint16_t GetFunction54();
    virtual int32_t SetFunction54(uint16_t value);
    virtual uint16_t GetFunction55();
    virtual int32_t SetFunction55(uint16_t value);
    virtual int32_t RunFunction56();
    virtual int32_t RunFunction57(uint16_t value);
    virtual uint16_t GetFunction141();
    virtual int32_t SetFunction141(uint16_t value);
    virtual uint16_t GetFunction60();
    virtual uint16_t GetFunction61();
    virtual uint16_t GetFunction62();
    virtual uint16_t GetFunction63();
    virtual uint16_t GetFunction64();
    virtual uint16_t GetFunction65();
    virtual uint16_t GetFunction66();
    virtual uint16_t GetFunction67();
    virtual uint16_t GetFunction68();
    virtual uint16_t GetFunction69();
    virtual uint16_t GetFunction70();
    virtual uint16_t GetFunction71();
    virtual uint16_t GetFunction72();
    virtual uint16_t GetFunction73();
    virtual uint16_t GetFunction75();
    virtual uint16_t GetFunction78();
    virtual uint16_t GetFunction74();
    virtual uint16_t GetFunction76();
    virtual uint16_t GetFunction77();
    virtual uint16_t GetFunction79();
    virtual uint16_t GetFunction80();
    virtual uint16_t GetFunction81();
    virtual uint16_t GetFunction82();
    virtual uint16_t GetFunction83();
    virtual uint16_t GetFunction84();
    virtual uint16_t GetFunction85();
    virtual uint16_t GetFunction86();
    virtual uint16_t GetFunction87();
    virtual uint16_t GetFunction88();
    virtual uint16_t GetFunction89();
    virtual uint16_t GetFunction90();
    virtual uint16_t GetFunction91();
    virtual uint16_t GetFunction92();
    virtual uint16_t GetFunction93();
    virtual uint16_t GetFunction94();
    virtual uint16_t GetFunction95();
    virtual uint16_t GetFunction101();
    virtual uint16_t GetFunction96();
    virtual uint16_t GetFunction97();
    virtual uint16_t GetFunction98();
    virtual uint16_t GetFunction99();
    virtual uint16_t GetFunction100();
    virtual uint16_t GetFunction102();
    virtual uint16_t GetFunction103();
    virtual uint16_t GetFunction104();
    virtual uint16_t GetFunction105();
    virtual uint16_t GetFunction106();
    virtual uint16_t GetFunction139(uint16_t index);
    virtual uint16_t GetFunction107();
    virtual uint16_t GetFunction108();
    virtual uint16_t GetFunction109();
    virtual uint16_t GetFunction110();
    virtual uint16_t GetFunction111();
    virtual uint16_t GetFunction112();
    virtual uint16_t GetFunction113();
    virtual uint16_t GetFunction114();
    virtual uint16_t GetFunction115();
    virtual uint16_t GetFunction116();
    virtual uint16_t GetFunction117();
    virtual uint16_t GetFunction118();
    virtual uint16_t GetFunction123();
    virtual uint16_t GetFunction124();
    virtual uint16_t GetFunction126();
    virtual uint16_t GetFunction127();
    virtual uint16_t GetFunction128();
    virtual uint16_t GetFunction129();
    virtual uint16_t GetFunction130();
    virtual uint16_t GetFunction131();
    virtual uint16_t GetFunction133();
    virtual uint16_t GetFunction134();
    virtual uint16_t GetFunction135();
    virtual uint16_t GetFunction136();
    virtual uint16_t GetFunction140();
    virtual uint16_t GetFunction143();
    virtual uint16_t GetFunction144();
    virtual uint16_t GetFunction145();
    virtual uint16_t GetFunction146();
    virtual uint16_t GetFunction142();
    virtual uint16_t GetFunction147();
    // No function id, asked by the menus: 1 unless the first trace of the
    // wavelength list is a multimode one.
    virtual uint16_t IsFirstTraceSingleMode();
    virtual uint16_t GetTouchRotaryCentring();
    virtual int32_t SetTouchRotaryCentring(uint16_t value);
};

// Registers the Menu base gram for every kind of container (the factory
// defaults gram for the ROM kind) until the kind grams exist.
void RegisterMenuBaseGram();
