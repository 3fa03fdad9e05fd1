// The MENU file of the tree: the instrument function, the marker mode, the
// error view's ESC and the state of a scheduled measurement.

#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/LightMenuCommandExecutors.h"

#include <array>

namespace {

// Sorted by keyword.
constexpr ItemEntry kMenuFunctionItems[] = {{3, "LIGHtsource"}, {2, "OPC"}, {1, "OTDR"}, {5, "PMETER"},
                                            {0, "TOP"},         {6, "VLS"}, {0, nullptr}};
constexpr ItemEntry kMenuMarkerItems[] = {{1, "LINE"}, {0, "MARKER"}, {0, nullptr}};

ActiveMenu g_menuGuard;
ActiveMenuFunc g_menuFunctionGuard;
ActiveMenuMarker g_menuMarkerGuard;
cCommMenuErrorClearExecuteOnly g_menuErrorClear;

struct MenuNodes {
    explicit MenuNodes(cQXCmdComponent* mainRoot)
        : menu(&g_menuGuard, "MENU", 0x03, std::data(menuChildren), mainRoot),
          error(nullptr, "ERRor", 0x03, std::data(errorChildren), &menu),
          errorClear(nullptr, "CLEar", 0, &errorClearRecord, &g_menuErrorClear, &error),
          function(&g_menuFunctionGuard, "FUNCtion", 0x03, &functionRecord, &g_commMessageOneParam, &menu),
          marker(&g_menuMarkerGuard, "MARKer", 0x03, &markerRecord, &g_commMessageOneParam, &menu),
          schedule(nullptr, "SCHedule", 0, std::data(scheduleChildren), &menu),
          scheduleState(nullptr, "STATe", 0x03, &scheduleStateRecord, &g_commMessageQueryOnly, &schedule),
          scheduleMeasure(nullptr, "MEASure", 0x03, &scheduleMeasureRecord, &g_commMessageQueryOnly, &schedule),
          scheduleRemain(nullptr, "REMain", 0x03, &scheduleRemainRecord, &g_commMessageQueryOnly, &schedule),
          menuChildren{&error, &function, &marker, &schedule, nullptr}, errorChildren{&errorClear, nullptr},
          scheduleChildren{&scheduleState, &scheduleMeasure, &scheduleRemain, nullptr}
    {
    }

    ParameterRecord errorClearRecord = TreeRecord(0, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord functionRecord = TreeRecord(kAreaMenu, MenuFunction::InstrumentFunction, value_code::kUint16,
                                                kMenuFunctionItems, &g_commVarItemOrCodeType);
    ParameterRecord markerRecord = TreeRecord(kAreaMenu, MenuFunction::MarkerMode, value_code::kUint16,
                                              kMenuMarkerItems, &g_commVarItemSelectType);
    ParameterRecord scheduleStateRecord =
        TreeRecord(kAreaSchedule, ScheduleFunction::ScheduleState, value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord scheduleMeasureRecord = TreeRecord(kAreaSchedule, ScheduleFunction::ScheduleMeasuring,
                                                       value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord scheduleRemainRecord = TreeRecord(kAreaSchedule, ScheduleFunction::TimeToNextMeasurement,
                                                      value_code::kInt32, nullptr, &g_commVarIntType);
    cQXCmdComposite menu;
    cQXCmdComposite error;
    cQXCmdLeaf errorClear;
    cQXCmdLeaf function;
    cQXCmdLeaf marker;
    cQXCmdComposite schedule;
    cQXCmdLeaf scheduleState;
    cQXCmdLeaf scheduleMeasure;
    cQXCmdLeaf scheduleRemain;
    std::array<cQXCmdComponent*, 5> menuChildren;
    std::array<cQXCmdComponent*, 2> errorChildren;
    std::array<cQXCmdComponent*, 4> scheduleChildren;
};

} // namespace

cQXCmdComponent* DeclareMenuBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new MenuNodes(mainRoot);
    return &nodes->menu;
}
