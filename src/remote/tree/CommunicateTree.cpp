// The COMMunicate file of the tree: the ten common commands.

#include "remote/core/CmdComponent.h"
#include "remote/core/CommVarNumericTypes.h"
#include "remote/core/CommVarTextTypes.h"
#include "remote/core/LimitRecords.h"
#include "remote/core/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/CommonCommandExecutors.h"

namespace {

constexpr int32_t kNotAnArea = 999;

// *ESE and *SRE: decimal only, 0 to 255.
constexpr ByteLimitRecord kCommonEnableLimits{0, 255, 0};

cQXCommClsExeSeq g_commonCls;
cQXCommEseExeSeq g_commonEse;
cQXCommEsrExeSeq g_commonEsr;
cQXCommIdnExeSeq g_commonIdn;
cQXCommLrnExeSeq g_commonLrn;
cQXCommOptExeSeq g_commonOpt;
cQXCommRstExeSeq g_commonRst;
cQXCommSreExeSeq g_commonSre;
cQXCommStbExeSeq g_commonStb;
cQXCommTstExeSeq g_commonTst;

ParameterRecord CommonRecord(int32_t area, int32_t function, uint32_t mask, const void* limit, cQXVariable* type)
{
    ParameterRecord record;
    record.Init(area, function, 0, nullptr, mask, limit, type);
    return record;
}

// Records first, then the leaves in the parser's order.
struct CommonCommandNodes {
    explicit CommonCommandNodes(cQXCmdComponent* root)
        : cls(nullptr, "CLS", 0, &clsRecord, &g_commonCls, root),
          ese(nullptr, "ESE", 0, &eseRecord, &g_commonEse, root),
          esr(nullptr, "ESR", 0, &esrRecord, &g_commonEsr, root),
          idn(nullptr, "IDN", 0, &idnRecord, &g_commonIdn, root),
          lrn(nullptr, "LRN", 0, &lrnRecord, &g_commonLrn, root),
          opt(nullptr, "OPT", 0, &optRecord, &g_commonOpt, root),
          rst(nullptr, "RST", 0, &rstRecord, &g_commonRst, root),
          sre(nullptr, "SRE", 0, &sreRecord, &g_commonSre, root),
          stb(nullptr, "STB", 0, &stbRecord, &g_commonStb, root),
          tst(nullptr, "TST", 0, &tstRecord, &g_commonTst, root)
    {
    }

    ParameterRecord clsRecord = CommonRecord(kNotAnArea, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord eseRecord =
        CommonRecord(kNotAnArea, 0, value_code::kByte, &kCommonEnableLimits, &g_commVarByteType);
    ParameterRecord esrRecord = CommonRecord(kNotAnArea, 0, value_code::kByte, nullptr, &g_commVarByteType);
    ParameterRecord idnRecord = CommonRecord(5, 1, value_code::kText, nullptr, &g_commVarAsciiType);
    ParameterRecord lrnRecord = CommonRecord(kNotAnArea, 0, 0, nullptr, nullptr);
    ParameterRecord optRecord = CommonRecord(kNotAnArea, 1, value_code::kText, nullptr, &g_commVarAsciiType);
    ParameterRecord rstRecord = CommonRecord(3, 5, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord sreRecord =
        CommonRecord(kNotAnArea, 0, value_code::kByte, &kCommonEnableLimits, &g_commVarByteType);
    ParameterRecord stbRecord = CommonRecord(kNotAnArea, 0, value_code::kByte, nullptr, &g_commVarByteType);
    ParameterRecord tstRecord = CommonRecord(kNotAnArea, 3, value_code::kInt16, nullptr, &g_commVarShortType);
    cQXCmdLeaf cls;
    cQXCmdLeaf ese;
    cQXCmdLeaf esr;
    cQXCmdLeaf idn;
    cQXCmdLeaf lrn;
    cQXCmdLeaf opt;
    cQXCmdLeaf rst;
    cQXCmdLeaf sre;
    cQXCmdLeaf stb;
    cQXCmdLeaf tst;
};

} // namespace

void DeclareCommonCommands(cQXCmdComponent* commonRoot, cQXCmdComponent** children)
{
    static auto* nodes = new CommonCommandNodes(commonRoot);
    cQXCmdComponent* const leaves[] = {&nodes->cls, &nodes->ese, &nodes->esr, &nodes->idn, &nodes->lrn,
                                       &nodes->opt, &nodes->rst, &nodes->sre, &nodes->stb, &nodes->tst};
    for (size_t i = 0; i < std::size(leaves); ++i) {
        children[i] = leaves[i];
    }
}
