// The REPOrt file of the tree: the sections a report holds and the report
// run over every trace held (File area).

#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"

#include <array>

namespace {

// A report section switch: on or off.
ParameterRecord ReportSwitchRecord(int32_t function)
{
    return TreeRecord(kAreaFile, function, value_code::kUint16, nullptr, &g_commVarBooleanType);
}

// Records first, then the nodes parents first.
struct ReportNodes {
    explicit ReportNodes(cQXCmdComponent* mainRoot)
        : report(nullptr, "REPOrt", 0, std::data(reportChildren), mainRoot),
          execute(nullptr, "EXECute", 0, &executeRecord, &g_commMessageExecOnly, &report),
          set(nullptr, "SET", 0x03, std::data(setChildren), &report),
          event(nullptr, "EVENt", 0, std::data(eventChildren), &set),
          eventCondition(nullptr, "CONDition", 0, &eventConditionRecord, &g_commMessageOneParam, &event),
          eventList(nullptr, "LIST", 0, &eventListRecord, &g_commMessageOneParam, &event),
          fibre(nullptr, "FIBEr", 0, &fibreRecord, &g_commMessageOneParam, &set),
          judgement(nullptr, "JUDGe", 0, &judgementRecord, &g_commMessageOneParam, &set),
          measure(nullptr, "MEASure", 0, std::data(measureChildren), &set),
          measureCondition(nullptr, "CONDition", 0, &measureConditionRecord, &g_commMessageOneParam, &measure),
          measureInfo(nullptr, "INFO", 0, &measureInfoRecord, &g_commMessageOneParam, &measure),
          measureResult(nullptr, "RESUlt", 0, &measureResultRecord, &g_commMessageOneParam, &measure),
          overview(nullptr, "OVERview", 0, &overviewRecord, &g_commMessageOneParam, &set),
          wave(nullptr, "WAVE", 0, &waveRecord, &g_commMessageOneParam, &set),
          reportChildren{&execute, &set, nullptr},
          setChildren{&event, &fibre, &judgement, &measure, &overview, &wave, nullptr},
          eventChildren{&eventCondition, &eventList, nullptr},
          measureChildren{&measureCondition, &measureInfo, &measureResult, nullptr}
    {
    }

    ParameterRecord executeRecord =
            TreeRecord(kAreaFile, FileFunction::ExecuteReport, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord eventConditionRecord = ReportSwitchRecord(FileFunction::ReportEventCondition);
    ParameterRecord eventListRecord = ReportSwitchRecord(FileFunction::ReportEventList);
    ParameterRecord fibreRecord = ReportSwitchRecord(FileFunction::ReportFiberImage);
    ParameterRecord judgementRecord = ReportSwitchRecord(FileFunction::ReportJudgement);
    ParameterRecord measureConditionRecord = ReportSwitchRecord(FileFunction::ReportMeasureCondition);
    ParameterRecord measureInfoRecord = ReportSwitchRecord(FileFunction::ReportJobInformation);
    ParameterRecord measureResultRecord = ReportSwitchRecord(FileFunction::ReportLinkSummary);
    ParameterRecord overviewRecord = ReportSwitchRecord(FileFunction::ReportOverview);
    ParameterRecord waveRecord = ReportSwitchRecord(FileFunction::ReportTrace);
    cQXCmdComposite report;
    cQXCmdLeaf execute;
    cQXCmdComposite set;
    cQXCmdComposite event;
    cQXCmdLeaf eventCondition;
    cQXCmdLeaf eventList;
    cQXCmdLeaf fibre;
    cQXCmdLeaf judgement;
    cQXCmdComposite measure;
    cQXCmdLeaf measureCondition;
    cQXCmdLeaf measureInfo;
    cQXCmdLeaf measureResult;
    cQXCmdLeaf overview;
    cQXCmdLeaf wave;
    std::array<cQXCmdComponent*, 3> reportChildren;
    std::array<cQXCmdComponent*, 7> setChildren;
    std::array<cQXCmdComponent*, 3> eventChildren;
    std::array<cQXCmdComponent*, 4> measureChildren;
};

} // namespace

cQXCmdComponent* DeclareReportBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new ReportNodes(mainRoot);
    return &nodes->report;
}
