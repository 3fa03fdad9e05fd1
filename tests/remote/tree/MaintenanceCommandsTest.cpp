// The maintenance commands: refused without the administrator right on the
// real tree, and run through the exchange on a root of their own that holds
// the real nodes below the protected ones and leaves with the real DUMP
// executors and records, without the right's flags.

#include "ServiceCommandsFixture.h"

#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/MaintenanceCommandExecutors.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using remote_core_test::ExchangeRig;
using remote_tree_test::ServiceCommandsTest;

constexpr std::array<uint8_t, kDumpAreaBytes> kDumpAreaAtStart{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};

cQXCmdComponent* ChildNamed(const cQXCmdComponent* node, const std::string& keyword)
{
    for (cQXCmdComponent* const* child = node->GetChildren(); *child != nullptr; ++child) {
        if (keyword == (*child)->GetKeyword()) {
            return *child;
        }
    }
    ADD_FAILURE() << keyword;
    return nullptr;
}

// A leaf like the real one, with its record and executor, without the
// right's flags.
struct OpenLeaf : cQXCmdLeaf {
    OpenLeaf(const char* keyword, cQXCmdComponent* parent)
        : cQXCmdLeaf(nullptr, keyword, 0, Real(keyword)->GetParameterRecord(), Real(keyword)->GetExecutor(), parent)
    {
    }
    static cQXCmdLeaf* Real(const char* keyword)
    {
        return static_cast<cQXCmdLeaf*>(ChildNamed(GetRemoteMainRoot(), keyword));
    }
};

// The real tree's nodes below the protected ones, and the four DUMP leaves
// again: LOG:STATe, LOG:SAVE, DUMP, DUMPBIN, DUMPDISABLE, DUMPENABLE and
// REBOOT:REBOOT (the real REBOOT:REBOOT:REBOOT below its protected top).
struct OpenMaintenanceTree {
    OpenMaintenanceTree()
    {
        rootChildren = {ChildNamed(ChildNamed(GetRemoteMainRoot(), "DEBUG"), "LOG"),
                        &dump,
                        &dumpbin,
                        &dumpDisable,
                        &dumpEnable,
                        ChildNamed(GetRemoteMainRoot(), "REBOOT")->GetChildren()[0],
                        nullptr};
    }
    // The list comes first (the root keeps its address) and is filled once
    // the leaves are built.
    std::array<cQXCmdComponent*, 7> rootChildren{};
    cQXCmdComposite root{nullptr, nullptr, kNodeRoot, rootChildren.data(), nullptr};
    OpenLeaf dump{"DUMP", &root};
    OpenLeaf dumpbin{"DUMPBIN", &root};
    OpenLeaf dumpDisable{"DUMPDISABLE", &root};
    OpenLeaf dumpEnable{"DUMPENABLE", &root};
};

class MaintenanceCommandsTest : public ServiceCommandsTest {
protected:
    MaintenanceCommandsTest()
    {
        DumpArea() = kDumpAreaAtStart;
        DumpEnableFlag().store(0);
        OsGetTraceEnable(&traceAtStart);
    }
    ~MaintenanceCommandsTest() override { OsEnableTrace(traceAtStart); }

    std::string Open(const std::string& message) { return open.Exchange(message); }
    int32_t OpenErrorOf(const std::string& message)
    {
        while (open.PopError().first != 0) {
        }
        Open(message);
        return open.PopError().first;
    }
    static std::vector<uint8_t> Area(size_t from, size_t count)
    {
        return {DumpArea().begin() + from, DumpArea().begin() + from + count};
    }

    int32_t traceAtStart = 0;
    OpenMaintenanceTree tree;
    ExchangeRig open{&tree.root, GetRemoteCommonRoot()};
};

TEST_F(MaintenanceCommandsTest, WithoutTheRightEveryMaintenanceHeaderIsRefused)
{
    for (const char* message : {"DUMPENABLE", "DUMPDISABLE", "DUMP? 0,1,BYTE", "DUMP 0,1,BYTE,0,5", "DUMPBIN? 0,1",
                                "DEBUG:LOG:STAT ON", "DEBUG:LOG:STAT?", "REBOOT:REBOOT:REBOOT", "SYST:REB",
                                "SYST:SHUT"}) {
        EXPECT_EQ(ErrorOf(message), 203) << message;
    }
    EXPECT_EQ(DumpEnableFlag().load(), 0);
    EXPECT_EQ(DumpArea(), kDumpAreaAtStart);
    EXPECT_EQ(services.reboots + services.shutdowns, 0);
    // FLASh is built but is no child of the main root.
    EXPECT_EQ(ErrorOf("FLAS:WRIT:NAME \"X\""), 113);
}

TEST_F(MaintenanceCommandsTest, DumpReadsTheAreaOnlyWhileEnabled)
{
    EXPECT_EQ(OpenErrorOf("DUMP? 0,1,BYTE"), 113);
    EXPECT_EQ(Open("DUMPENABLE"), "");
    EXPECT_EQ(DumpEnableFlag().load(), 1);
    EXPECT_EQ(Open("DUMP? 0,1,BYTE"), "#H00\n");
    EXPECT_EQ(Open("DUMP? 1,3,BYTE"), "#H11,#H22,#H33\n");
    EXPECT_EQ(Open("DUMP? 1,1,WORD,1"), "#H2211\n");
    EXPECT_EQ(Open("DUMP? 0,1,LONG"), "#H33221100\n");
    EXPECT_EQ(Open("DUMP? #H4,2,,"), "#H44,#H55\n");
    EXPECT_EQ(Open("DUMP? 36,1,LONG"), "#H00000000\n");

    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"DUMP? 1,3", 109},         {"DUMP? 1,1,WORD", 224},     {"DUMP? 2,1,LONG", 224},
        {"DUMP? 40,1,BYTE", 224},   {"DUMP? 36,2,LONG", 224},    {"DUMP? 0,41,BYTE", 224},
        {"DUMP? 0,1,BYTE,0,1", 108}, {"DUMP? 0,1,HALF", 141},   {"DUMP? 0,1,FBYT", 141},
        {"DUMP? ,1,BYTE", 109},     {"DUMP? #HFFFFFFFF,2,BYTE", 224}, {"DUMPENABLE 1", 108},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(OpenErrorOf(message), error) << message;
    }
    EXPECT_EQ(Open("DUMPDISABLE"), "");
    EXPECT_EQ(OpenErrorOf("DUMP? 0,1,BYTE"), 113);
    EXPECT_EQ(OpenErrorOf("DUMP? 0,1"), 109);
}

TEST_F(MaintenanceCommandsTest, DumpWritesValuesAndFillsInsideTheArea)
{
    Open("DUMPENABLE");
    EXPECT_EQ(OpenErrorOf("DUMP 8,2,BYTE,0,170,187"), 0);
    EXPECT_EQ(Area(8, 2), (std::vector<uint8_t>{0xAA, 0xBB}));
    EXPECT_EQ(OpenErrorOf("DUMP 8,3,BYTE,0,1,2"), 224);
    EXPECT_EQ(Area(8, 3), (std::vector<uint8_t>{0xAA, 0xBB, 0})) << "fewer values than the count write nothing";
    EXPECT_EQ(OpenErrorOf("DUMP 16,4,FLON,0,#HFFFFFFFF"), 0);
    EXPECT_EQ(Area(16, 16), std::vector<uint8_t>(16, 0xFF));
    EXPECT_EQ(DumpArea()[32], 0);
    EXPECT_EQ(OpenErrorOf("DUMP 12,1,WORD,0,#H1234"), 0);
    EXPECT_EQ(Area(12, 2), (std::vector<uint8_t>{0x34, 0x12}));
    EXPECT_EQ(OpenErrorOf("DUMP 32,3,FWOR,,0"), 0);
    EXPECT_EQ(Area(32, 6), std::vector<uint8_t>(6, 0));

    const std::array<uint8_t, kDumpAreaBytes> before = DumpArea();
    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"DUMP 39,2,BYTE,0,1,2", 224}, {"DUMP 36,2,FLON,0,1", 224}, {"DUMP 1,1,FWOR,0,1", 224},
        {"DUMP 0,1,BYTE,0", 109},      {"DUMP 40,1,BYTE,0,1", 224}, {"DUMP 0,1,BYTE,0,\"A\"", 104},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(OpenErrorOf(message), error) << message;
    }
    EXPECT_EQ(DumpArea(), before);
}

TEST_F(MaintenanceCommandsTest, DumpbinMovesBlocksThroughTheStagingBuffer)
{
    Open("DUMPENABLE");
    EXPECT_EQ(Open("DUMPBIN? 0,8,BYTE"), std::string("#18") + std::string("\x00\x11\x22\x33\x44\x55\x66\x77", 8) + "\n");
    EXPECT_EQ(OpenErrorOf("DUMPBIN 0,4,BYTE,0,#14ABCD"), 0);
    EXPECT_EQ(Area(0, 5), (std::vector<uint8_t>{'A', 'B', 'C', 'D', 0x44}));
    // A shorter block moves its whole elements only.
    EXPECT_EQ(OpenErrorOf("DUMPBIN 20,2,WORD,0,#13xyz"), 0);
    EXPECT_EQ(Area(20, 4), (std::vector<uint8_t>{'x', 'y', 0, 0}));
    // The fill widths move no block data.
    Open("DUMPBIN 0,4,FBYT,0,#14WXYZ");
    EXPECT_EQ(Area(0, 1), std::vector<uint8_t>{'A'});

    EXPECT_EQ(OpenErrorOf("DUMPBIN? 0,1048577,BYTE"), 224);
    EXPECT_EQ(OpenErrorOf("DUMPBIN? 0,41,BYTE"), 224);
    EXPECT_EQ(OpenErrorOf("DUMPBIN? 2,1,LONG"), 224);
    EXPECT_EQ(OpenErrorOf("DUMPBIN 0,4,BYTE,0,5"), 224);
    EXPECT_EQ(OpenErrorOf("DUMPBIN 38,4,BYTE,0,#14ABCD"), 224);
    EXPECT_EQ(Area(36, 4), std::vector<uint8_t>(4, 0));
    const std::string large(65537, 'q');
    EXPECT_EQ(OpenErrorOf("DUMPBIN 0,65537,BYTE,0,#565537" + large), 224);
    EXPECT_EQ(Area(0, 4), (std::vector<uint8_t>{'A', 'B', 'C', 'D'}));
    EXPECT_EQ(Open("DUMP? 0,1,BYTE"), "#H41\n");

    // A block is read to its end whatever was refused: bytes inside it that
    // look like a command separator never run as commands.
    for (const char* message : {"DUMPBIN 0,1,FBYT,0,#212;DUMPDISABLE", "DUMPBIN 0,2,BYTE,0,#214AB;DUMPDISABLE",
                                "DUMPBIN 38,4,BYTE,0,#212;DUMPDISABLE"}) {
        Open(message);
        EXPECT_EQ(DumpEnableFlag().load(), 1) << message;
        EXPECT_EQ(Open("DUMP? 0,2,BYTE"), "#H41,#H42\n") << message;
    }
}

TEST_F(MaintenanceCommandsTest, DebugSwitchesTheTraceOutputAndRebootDoesNothing)
{
    EXPECT_EQ(Open("LOG:STAT ON;STAT?"), ":DEBUG:LOG:STAT 1\n");
    int32_t enabled = 0;
    OsGetTraceEnable(&enabled);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(Open("LOG:STAT OFF;STAT?"), ":DEBUG:LOG:STAT 0\n");
    EXPECT_EQ(OpenErrorOf("LOG:STAT? ON"), 108);
    EXPECT_EQ(OpenErrorOf("LOG:STAT"), 109);
    EXPECT_EQ(OpenErrorOf("LOG:SAVE \"trace.log\""), 0);
    EXPECT_EQ(OpenErrorOf("LOG:SAVE 5"), 104);
    EXPECT_EQ(OpenErrorOf("LOG:SAVE \"a\",\"b\""), 108);
    EXPECT_EQ(OpenErrorOf("LOG:SAVE?"), 113);

    EXPECT_EQ(Open("REBOOT:REBOOT"), "");
    EXPECT_EQ(open.PopError().first, 0);
    EXPECT_EQ(services.reboots + services.shutdowns, 0);
    EXPECT_EQ(Open("DUMPENABLE;DUMP? 7,1,BYTE"), "#H77\n");
}

TEST_F(MaintenanceCommandsTest, ExecutorsWithoutNodes)
{
    ParsedUnit unit;
    unit.parameterCount = 3;
    EXPECT_EQ(cCommDebugLogGetQueryOnly().Query(nullptr, unit), 0);
    EXPECT_EQ(unit.parameterCount, 0u);
    EXPECT_EQ(cCommDebugLogInitializeExecOnly().Execute(nullptr, unit), 0);

    // Too few parameters, and more registers than the value holds.
    ModbusSequence modbus;
    ParsedUnit registers;
    registers.parameterCount = 2;
    EXPECT_EQ(modbus.Execute(nullptr, registers), 109);
    registers.parameterCount = 1;
    EXPECT_EQ(modbus.Query(nullptr, registers), 109);
    registers.parameterCount = 2;
    for (ParsedParameter& parameter : registers.parameters) {
        parameter.kind = kParameterDecimal;
        parameter.mantissa = 3;
    }
    EXPECT_EQ(modbus.Query(nullptr, registers), 224);
    registers.parameterCount = 3;
    EXPECT_EQ(modbus.Execute(nullptr, registers), 224);
}

} // namespace
