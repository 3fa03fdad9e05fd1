// The STATus file of the tree: the extended event and notify registers, the
// error queue and the serial poll.

#include "remote/core/CmdComponent.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/StatusCommandExecutors.h"

#include <array>

namespace {

constexpr int32_t kStatusNotAnArea = 999;
constexpr int32_t kStatusFilterCount = 16;

// Transition filters, sorted by keyword.
constexpr ItemEntry kStatusFilterItems[] = {{2, "BOTH"}, {1, "FALL"}, {3, "NEVer"}, {0, "RISE"}, {0, nullptr}};

cQXCommStatCondExeSeq g_statusCond;
cQXCommStatEeseExeSeq g_statusEese;
cQXCommStatEesrExeSeq g_statusEesr;
cQXCommStatErrExeSeq g_statusErr;
cQXCommStatFiltExeSeq g_statusFilt;
cQXCommStatNotCondExeSeq g_statusNotCond;
cQXCommStatNotEnabExeSeq g_statusNotEnab;
cQXCommStatNotEvenExeSeq g_statusNotEven;
cQXCommStatNotFiltExeSeq g_statusNotFilt;
cQXCommStatQenExeSeq g_statusQen;
cQXCommStatQmesExeSeq g_statusQmes;
cQXCommStatSpolExeSeq g_statusSpol;

// Records and suffix records first, then the nodes parents first.
struct StatusNodes {
    explicit StatusNodes(cQXCmdComponent* mainRoot)
        : status(nullptr, "STATus", 0x03, std::data(statusChildren), mainRoot),
          condition(nullptr, "CONDition", 0, &conditionRecord, &g_statusCond, &status),
          eese(nullptr, "EESE", 0x03, &eeseRecord, &g_statusEese, &status),
          eesr(nullptr, "EESR", 0, &eesrRecord, &g_statusEesr, &status),
          error(nullptr, "ERRor", 0, &errorRecord, &g_statusErr, &status),
          filter(nullptr, &filterKeyword, 0x03, &filterRecord, &g_statusFilt, &status),
          notify(nullptr, "NOTify", 0, std::data(notifyChildren), &status),
          notifyCondition(nullptr, "CONDition", 0, &notifyConditionRecord, &g_statusNotCond, &notify),
          notifyEnable(nullptr, "ENABle", 0, &notifyEnableRecord, &g_statusNotEnab, &notify),
          notifyEvent(nullptr, "EVENt", 0, &notifyEventRecord, &g_statusNotEven, &notify),
          notifyFilter(nullptr, &notifyFilterKeyword, 0, &notifyFilterRecord, &g_statusNotFilt, &notify),
          queueEnable(nullptr, "QENable", 0x03, &queueEnableRecord, &g_statusQen, &status),
          queueMessage(nullptr, "QMESsage", 0x03, &queueMessageRecord, &g_statusQmes, &status),
          serialPoll(nullptr, "SPOLl", 0, &serialPollRecord, &g_statusSpol, &status),
          statusChildren{&condition, &eese,        &eesr,         &error,      &filter,
                         &notify,    &queueEnable, &queueMessage, &serialPoll, nullptr},
          notifyChildren{&notifyCondition, &notifyEnable, &notifyEvent, &notifyFilter, nullptr}
    {
    }

    int32_t filterIndex = 0;
    int32_t notifyFilterIndex = 0;
    SuffixKeywordRecord filterKeyword{kStatusFilterCount << 8, "FILTer", &filterIndex};
    SuffixKeywordRecord notifyFilterKeyword{kStatusFilterCount << 8, "FILTer", &notifyFilterIndex};
    ParameterRecord conditionRecord =
        TreeRecord(kStatusNotAnArea, 0, value_code::kUint16, nullptr, &g_commVarUshortType);
    ParameterRecord eeseRecord =
        TreeRecord(kStatusNotAnArea, 0, value_code::kUint16, &kRemoteMaskLimits, &g_commVarUshortType);
    ParameterRecord eesrRecord = TreeRecord(kStatusNotAnArea, 0, value_code::kUint16, nullptr, &g_commVarUshortType);
    ParameterRecord errorRecord = TreeRecord(kStatusNotAnArea, 0, value_code::kInt32, nullptr, &g_commVarIntType);
    ParameterRecord filterRecord = TreeRecord(kStatusNotAnArea, 0, value_code::kInt16, kStatusFilterItems,
                                              &g_commVarItemSelectType, &filterKeyword);
    ParameterRecord notifyConditionRecord = TreeRecord(0, 0, value_code::kUint16, nullptr, &g_commVarUshortType);
    ParameterRecord notifyEnableRecord =
        TreeRecord(0, 0, value_code::kUint16, &kRemoteMaskLimits, &g_commVarUshortType);
    ParameterRecord notifyEventRecord = TreeRecord(0, 0, value_code::kUint16, nullptr, &g_commVarUshortType);
    ParameterRecord notifyFilterRecord =
        TreeRecord(0, 0, value_code::kInt16, kStatusFilterItems, &g_commVarItemSelectType, &notifyFilterKeyword);
    ParameterRecord queueEnableRecord =
        TreeRecord(kStatusNotAnArea, 0, value_code::kBoolean, nullptr, &g_commVarBooleanType);
    ParameterRecord queueMessageRecord =
        TreeRecord(kStatusNotAnArea, 0, value_code::kBoolean, nullptr, &g_commVarBooleanType);
    ParameterRecord serialPollRecord = TreeRecord(kStatusNotAnArea, 0, value_code::kByte, nullptr, &g_commVarByteType);
    cQXCmdComposite status;
    cQXCmdLeaf condition;
    cQXCmdLeaf eese;
    cQXCmdLeaf eesr;
    cQXCmdLeaf error;
    cQXCmdLeaf filter;
    cQXCmdComposite notify;
    cQXCmdLeaf notifyCondition;
    cQXCmdLeaf notifyEnable;
    cQXCmdLeaf notifyEvent;
    cQXCmdLeaf notifyFilter;
    cQXCmdLeaf queueEnable;
    cQXCmdLeaf queueMessage;
    cQXCmdLeaf serialPoll;
    std::array<cQXCmdComponent*, 10> statusChildren;
    std::array<cQXCmdComponent*, 5> notifyChildren;
};

} // namespace

cQXCmdComponent* DeclareStatusBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new StatusNodes(mainRoot);
    return &nodes->status;
}
