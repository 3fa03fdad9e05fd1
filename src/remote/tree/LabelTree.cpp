// The LABel file of the tree: the label texts and codes stored with a trace,
// settings of the Label area allowed in the OTDR function only.

#include "params/GramAreaId.h"
#include "params/areas/LabelFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/KeyLabelCommandExecutors.h"

#include <array>

namespace {

constexpr uint32_t kLabelFlags = 0x03;
// A longer label text is cut to this many characters before the set; a
// control character is refused.
constexpr StringLimitRecord kLabelTextLimit{36, true};

// Sorted by keyword.
constexpr ItemEntry kLabelDataFlagItems[] = {{1, "BC"}, {0, "CC"}, {3, "OT"}, {2, "RC"}, {0, nullptr}};
constexpr ItemEntry kLabelFiberTypeItems[] = {{1, "DSF"}, {6, "MMF"}, {3, "NZ_DSF"}, {0, "SMF"}, {0, nullptr}};

ActiveLabel g_labelGuard;

ParameterRecord LabelTextRecord(int32_t function)
{
    return TreeRecord(kAreaLabel, function, value_code::kText, &kLabelTextLimit, &g_commVarStringType);
}

ParameterRecord LabelItemRecord(int32_t function, const ItemEntry* items)
{
    return TreeRecord(kAreaLabel, function, value_code::kUint16, items, &g_commVarItemSelectType);
}

struct LabelNodes {
    explicit LabelNodes(cQXCmdComponent* mainRoot)
        : label(&g_labelGuard, "LABel", kLabelFlags, std::data(labelChildren), mainRoot),
          cable(nullptr, "CABLe", kLabelFlags, std::data(cableChildren), &label),
          cableCode(nullptr, "CODE", kLabelFlags, &cableCodeRecord, &g_commMessageOneParam, &cable),
          cableId(nullptr, "ID", kLabelFlags, &cableIdRecord, &g_commMessageOneParam, &cable),
          company(nullptr, "COMPany", kLabelFlags, &companyRecord, &g_commMessageOneParam, &label),
          dataFlag(nullptr, "DFLag", kLabelFlags, std::data(dataFlagChildren), &label),
          dataFlagCurrent(nullptr, "CURRent", kLabelFlags, &dataFlagRecord, &g_commMessageOneParam, &dataFlag),
          fiber(nullptr, "FIBer", kLabelFlags, std::data(fiberChildren), &label),
          fiberId(nullptr, "ID", kLabelFlags, &fiberIdRecord, &g_commMessageOneParam, &fiber),
          fiberType(nullptr, "TYPE", kLabelFlags, &fiberTypeRecord, &g_commMessageOneParam, &fiber),
          labelText(nullptr, "LABel", kLabelFlags, &labelTextRecord, &g_commMessageOneParam, &label),
          location(nullptr, "LOCation", kLabelFlags, std::data(locationChildren), &label),
          originating(nullptr, "ORIGinating", kLabelFlags, &originatingRecord, &g_commMessageOneParam, &location),
          terminating(nullptr, "TERMinating", kLabelFlags, &terminatingRecord, &g_commMessageOneParam, &location),
          operatorName(nullptr, "OPERator", kLabelFlags, &operatorRecord, &g_commMessageOneParam, &label),
          labelChildren{&cable, &company, &dataFlag, &fiber, &labelText, &location, &operatorName, nullptr},
          cableChildren{&cableCode, &cableId, nullptr}, dataFlagChildren{&dataFlagCurrent, nullptr},
          fiberChildren{&fiberId, &fiberType, nullptr}, locationChildren{&originating, &terminating, nullptr}
    {
    }

    ParameterRecord cableCodeRecord = LabelTextRecord(LabelFunction::CableCode);
    ParameterRecord cableIdRecord = LabelTextRecord(LabelFunction::CableId);
    ParameterRecord companyRecord = LabelTextRecord(LabelFunction::Company);
    ParameterRecord dataFlagRecord = LabelItemRecord(LabelFunction::CurrentDataFlag, kLabelDataFlagItems);
    ParameterRecord fiberIdRecord = LabelTextRecord(LabelFunction::FiberId);
    ParameterRecord fiberTypeRecord = LabelItemRecord(LabelFunction::FiberType, kLabelFiberTypeItems);
    ParameterRecord labelTextRecord = LabelTextRecord(LabelFunction::Label);
    ParameterRecord originatingRecord = LabelTextRecord(LabelFunction::OriginatingLocation);
    ParameterRecord terminatingRecord = LabelTextRecord(LabelFunction::TerminatingLocation);
    ParameterRecord operatorRecord = LabelTextRecord(LabelFunction::Operator);
    cQXCmdComposite label;
    cQXCmdComposite cable;
    cQXCmdLeaf cableCode;
    cQXCmdLeaf cableId;
    cQXCmdLeaf company;
    cQXCmdComposite dataFlag;
    cQXCmdLeaf dataFlagCurrent;
    cQXCmdComposite fiber;
    cQXCmdLeaf fiberId;
    cQXCmdLeaf fiberType;
    cQXCmdLeaf labelText;
    cQXCmdComposite location;
    cQXCmdLeaf originating;
    cQXCmdLeaf terminating;
    cQXCmdLeaf operatorName;
    std::array<cQXCmdComponent*, 8> labelChildren;
    std::array<cQXCmdComponent*, 3> cableChildren;
    std::array<cQXCmdComponent*, 2> dataFlagChildren;
    std::array<cQXCmdComponent*, 3> fiberChildren;
    std::array<cQXCmdComponent*, 3> locationChildren;
};

} // namespace

cQXCmdComponent* DeclareLabelBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new LabelNodes(mainRoot);
    return &nodes->label;
}
