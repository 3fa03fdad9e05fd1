// The SYSTem group through the exchange and the real tree.

#include "ServiceCommandsFixture.h"

#include "remote/core/ParsedUnit.h"
#include "remote/core/values/Variable.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/SystemCommandExecutors.h"

#include <utility>
#include <vector>

namespace {

using remote_tree_test::ServiceCommandsTest;

using SystemCommandsTest = ServiceCommandsTest;

TEST_F(SystemCommandsTest, LeavesWithoutEffectAcceptTheirHeaders)
{
    for (const char* message : {"SYST:HALT", "SYST:VERS:SEND", "SYST:VERS:UPD", "SYSTEM:VERSIONUP:UPDATE 5"}) {
        EXPECT_EQ(ErrorOf(message), 0) << message;
    }
    EXPECT_TRUE(gate.requests.empty());
    EXPECT_EQ(services.reboots + services.shutdowns + services.saves, 0);

    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"SYST:REB?", 113}, {"SYST:HALT?", 113}, {"SYST:SAVE?", 113}, {"SYST:VERS:SEND?", 113}, {"SYST:SHUT?", 113}};
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
}

TEST_F(SystemCommandsTest, SaveRunsThePowerOffSave)
{
    EXPECT_EQ(ErrorOf("SYST:SAVE"), 0);
    EXPECT_EQ(services.saves, 1);
    EXPECT_EQ(ErrorOf("SYST:SAVE 1,2"), 108);
    EXPECT_EQ(services.saves, 1);
}

TEST_F(SystemCommandsTest, RestartAndPowerOffNeedTheAdministratorRight)
{
    EXPECT_EQ(ErrorOf("SYST:REB"), 203);
    EXPECT_EQ(ErrorOf("SYST:SHUT"), 203);
    EXPECT_EQ(services.reboots + services.shutdowns, 0);

    // With the right the core hands the unit to the executors.
    ParsedUnit unit;
    EXPECT_EQ(cCommSystRebExecOnly().Execute(nullptr, unit), 0);
    EXPECT_EQ(cCommSystShutExecOnly().Execute(nullptr, unit), 0);
    EXPECT_EQ(services.reboots, 1);
    EXPECT_EQ(services.shutdowns, 1);
}

TEST_F(SystemCommandsTest, ModuleIdentityIsReadFromTheSystemAreaAndASetChangesNothing)
{
    gate.texts[{5, 58, 0}] = "QUENTARA,OTDR-7,A1";
    gate.texts[{5, 59, 0}] = "QUENTARA,OPT-2,B2";
    EXPECT_EQ(Exchange("SYST:MOD:OTDR:IDN?"), ":SYST:MOD:OTDR:IDN \"QUENTARA,OTDR-7,A1\"\n");
    EXPECT_EQ(ErrorOf("SYST:MOD:OTDR:IDN \"X\""), 0);
    EXPECT_EQ(Exchange("SYST:MOD:OTDR:IDN?"), ":SYST:MOD:OTDR:IDN \"QUENTARA,OTDR-7,A1\"\n");
    EXPECT_EQ(Exchange("SYST:MOD:OPT:IDN?"), ":SYST:MOD:OPT:IDN \"QUENTARA,OPT-2,B2\"\n");
    EXPECT_EQ(ErrorOf("SYST:MOD:OPT:IDN"), 109);
}

TEST_F(SystemCommandsTest, UpdateExecutorsWithoutNodes)
{
    ParameterRecord record = TreeRecord(0, 0, value_code::kUint16, nullptr, &g_commVarUshortType);
    std::atomic<int32_t> state{0};
    cCommSystVersOpenExecOnly open(state);
    ParsedUnit unit;
    unit.parameterCount = 2;
    EXPECT_EQ(open.Execute(&record, unit), 108);
    EXPECT_EQ(state.load(), 0);
    unit.parameterCount = 1;
    unit.parameters[0].kind = kParameterDecimal;
    unit.parameters[0].mantissa = 3;
    EXPECT_EQ(open.Execute(&record, unit), 0);
    EXPECT_EQ(state.load(), 1);
    EXPECT_EQ(VersionUpState().load(), 0);

    ParsedUnit reply;
    EXPECT_EQ(cCommSystVersOkQueryOnly().Query(&record, reply), 0);
    EXPECT_EQ(reply.parameterCount, 1u);
    EXPECT_STREQ(reply.parameters[0].text.data(), "1");
    EXPECT_EQ(cCommSystVersWritExecOnly().Execute(&record, unit), 0);
}

} // namespace
