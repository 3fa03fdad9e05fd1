// The LIGHtsource file of the tree: wavelength, modulation, state, start and
// abort of the light source (LightSource area).

#include "params/GramAreaId.h"
#include "params/areas/LightSourceFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/LightMenuCommandExecutors.h"

#include <array>

namespace {

constexpr uint32_t kLightMetreSuffix = 0x200;

// Sorted by keyword.
constexpr ItemEntry kLightModulationItems[] = {
    {2, "MOD_1KHZ"}, {1, "MOD_270HZ"}, {3, "MOD_2KHZ"}, {0, "MOD_CW"}, {0, nullptr}};
constexpr ItemEntry kLightWavelengthKeywords[] = {{0, "UNKNOWN"}, {0, nullptr}};
// Ascending wavelengths in metres and their codes.
constexpr NumberSelectTextEntry kLightWavelengths[] = {
    {1, "850E-09"},  {9, "1240E-09"}, {2, "1300E-09"}, {3, "1310E-09"}, {8, "1383E-09"},
    {4, "1490E-09"}, {5, "1550E-09"}, {6, "1625E-09"}, {7, "1650E-09"}, {0, nullptr},
};
constexpr NumberSelectTextRecord kLightWavelengthNumbers{kLightMetreSuffix, kLightWavelengths};
constexpr ItemOrNumberRecord kLightWavelengthRecord{kLightWavelengthKeywords, &kLightWavelengthNumbers};

ActiveLightSource g_lightSourceGuard;
cCommLightAbortExecOnly g_lightAbort;

struct LightSourceNodes {
    explicit LightSourceNodes(cQXCmdComponent* mainRoot)
        : light(&g_lightSourceGuard, "LIGHtsource", 0x03, std::data(children), mainRoot),
          abort(nullptr, "ABORt", 0, &abortRecord, &g_lightAbort, &light),
          execute(nullptr, "EXECute", 0, &executeRecord, &g_commMessageExecOnly, &light),
          modulation(nullptr, "MODulation", 0, &modulationRecord, &g_commMessageOneParam, &light),
          state(nullptr, "STATe", 0, &stateRecord, &g_commMessageOneParam, &light),
          wavelength(nullptr, "WAVelength", 0x03, &wavelengthRecord, &g_commMessageOneParam, &light),
          children{&abort, &execute, &modulation, &state, &wavelength, nullptr}
    {
    }

    ParameterRecord abortRecord =
            TreeRecord(kAreaLightSource, LightSourceFunction::StopLightSource, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord executeRecord =
            TreeRecord(kAreaLightSource, LightSourceFunction::StartLightSource, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord modulationRecord = TreeRecord(kAreaLightSource, LightSourceFunction::Modulation,
                                                  value_code::kUint16, kLightModulationItems, &g_commVarItemSelectType);
    ParameterRecord stateRecord = TreeRecord(kAreaLightSource, LightSourceFunction::LightSourceState,
                                             value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord wavelengthRecord =
            TreeRecord(kAreaLightSource, LightSourceFunction::Wavelength, value_code::kUint16, &kLightWavelengthRecord,
                       &g_commVarItemNumberDrealConstType);
    cQXCmdComposite light;
    cQXCmdLeaf abort;
    cQXCmdLeaf execute;
    cQXCmdLeaf modulation;
    cQXCmdLeaf state;
    cQXCmdLeaf wavelength;
    std::array<cQXCmdComponent*, 6> children;
};

} // namespace

cQXCmdComponent* DeclareLightSourceBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new LightSourceNodes(mainRoot);
    return &nodes->light;
}
