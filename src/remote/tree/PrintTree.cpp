// The PRINt file of the tree: the printer's colour mode and maker and the
// print itself (Print area).

#include "params/GramAreaId.h"
#include "params/areas/PrintFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/MonitorPonPrintGuards.h"

#include <array>

namespace {

// Sorted by keyword.
constexpr ItemEntry kPrintColourItems[] = {{1, "BW"}, {0, "COLOR"}, {0, nullptr}};
constexpr ItemEntry kPrintMakerItems[] = {{2, "EPSON"}, {1, "HP"}, {4, "SEIKO"}, {0, nullptr}};

ActivePrint g_activePrint;
ActivePrintColor g_activePrintColor;

struct PrintNodes {
    explicit PrintNodes(cQXCmdComponent* mainRoot)
        : print(&g_activePrint, "PRINt", 0x03, std::data(children), mainRoot),
          colour(&g_activePrintColor, "COLor", 0x03, &colourRecord, &g_commMessageOneParam, &print),
          maker(nullptr, "MAKer", 0, &makerRecord, &g_commMessageOneParam, &print),
          execute(nullptr, "EXECute", 0, &executeRecord, &g_commMessageExecOnly, &print),
          children{&colour, &maker, &execute, nullptr}
    {
    }

    ParameterRecord colourRecord = TreeRecord(kAreaPrint, PrintFunction::PrintColor, value_code::kUint16,
                                              kPrintColourItems, &g_commVarItemSelectType);
    ParameterRecord makerRecord = TreeRecord(kAreaPrint, PrintFunction::PrinterMaker, value_code::kUint16,
                                             kPrintMakerItems, &g_commVarItemSelectType);
    ParameterRecord executeRecord =
            TreeRecord(kAreaPrint, PrintFunction::ExecutePrint, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite print;
    cQXCmdLeaf colour;
    cQXCmdLeaf maker;
    cQXCmdLeaf execute;
    std::array<cQXCmdComponent*, 4> children;
};

} // namespace

cQXCmdComponent* DeclarePrintBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new PrintNodes(mainRoot);
    return &nodes->print;
}
