// Settings of the instrument's settings areas as a controller meets them over
// the port of `lumidoc --serve`: each value set in the function its command
// belongs to is accepted without an error and answered back by the query,
// which reads the instrument's master copy of the settings.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <string>

namespace {

using serve_test::kNoError;

// A setting of one area: the instrument function it is set in, the command,
// its query and the answer after the command (not the factory value).
struct AreaSetting {
    const char* area;
    const char* function;
    const char* command;
    const char* query;
    const char* answer;
};

constexpr AreaSetting kAreaSettings[] = {
    {"Print", "OTDR", "PRIN:COL COLOR", "PRIN:COL?", ":PRIN:COL COLOR\n"},
    {"Print", "OTDR", "PRIN:MAK SEIKO", "PRIN:MAK?", ":PRIN:MAK SEIKO\n"},
    {"Misc", "OTDR", "MISC:BRIG:AC DARK", "MISC:BRIG:AC?", ":MISC:BRIG:AC DARK\n"},
    {"Menu", "OTDR", "MENU:MARK LINE", "MENU:MARK?", ":MENU:MARK LINE\n"},
    {"Network", "OTDR", "NETW:DHCP ON", "NETW:DHCP?", ":NETW:DHCP 1\n"},
    {"System", "OTDR", "CAL:SYST:FLOW 3", "CAL:SYST:FLOW?", ":CAL:SYST:FLOW 3\n"},
    {"CalibrateOTDR", "OTDR", "CAL:OTDR:LD:CHOP 1234", "CAL:OTDR:LD:CHOP?", ":CAL:OTDR:LD:CHOP 1234\n"},
    {"CalibrateOTDR", "OTDR", "CAL:OTDR:DIVISION:INDEX 7", "CAL:OTDR:DIVISION:INDEX?",
     ":CAL:OTDR:DIVISION:INDEX 7\n"},
    {"CalibratePowerMeter", "OTDR", "CAL:PMET1:LAMB 55", "CAL:PMET1:LAMB?", ":CAL:PMET1:LAMB 55\n"},
    {"PowerMeter", "PMETER", "PMET:LINK:STAT ON", "PMET:LINK:STAT?", ":PMET:LINK:STAT 1\n"},
    {"PowerMeter", "PMETER", "PMET:MAXM:STAT ON", "PMET:MAXM:STAT?", ":PMET:MAXM:STAT 1\n"},
};

// The calibration branches ask for the administrator right.
class ServeSettingsAreasTest : public serve_test::ServedClientTest {
protected:
    ServeSettingsAreasTest() : ServedClientTest("RemoteAdmin=1\n") {}
};

TEST_F(ServeSettingsAreasTest, EachAreaKeepsWhatAControllerSets)
{
    for (const AreaSetting& setting : kAreaSettings) {
        SCOPED_TRACE(std::string(setting.area) + ": " + setting.command);
        ASSERT_EQ(Run(std::string("MENU:FUNC ") + setting.function).second, kNoError);
        EXPECT_NE(client_->Query(setting.query), setting.answer) << "already the factory value";
        EXPECT_EQ(Run(setting.command), std::make_pair(std::string(), std::string(kNoError)));
        EXPECT_EQ(client_->Query(setting.query), setting.answer);
    }
}

} // namespace
