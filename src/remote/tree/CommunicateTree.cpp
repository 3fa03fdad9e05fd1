// The COMMunicate file of the tree: the COMMunicate branch and the ten
// common commands.

#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/CommonCommandExecutors.h"
#include "remote/tree/CommunicateCommandExecutors.h"

#include <array>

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
          stb(nullptr, "STB", 0, &stbRecord, &g_commonStb, root), tst(nullptr, "TST", 0, &tstRecord, &g_commonTst, root)
    {
    }

    ParameterRecord clsRecord = TreeRecord(kNotAnArea, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord eseRecord = TreeRecord(kNotAnArea, 0, value_code::kByte, &kCommonEnableLimits, &g_commVarByteType);
    ParameterRecord esrRecord = TreeRecord(kNotAnArea, 0, value_code::kByte, nullptr, &g_commVarByteType);
    ParameterRecord idnRecord = TreeRecord(5, 1, value_code::kText, nullptr, &g_commVarAsciiType);
    ParameterRecord lrnRecord = TreeRecord(kNotAnArea, 0, 0, nullptr, nullptr);
    ParameterRecord optRecord = TreeRecord(kNotAnArea, 1, value_code::kText, nullptr, &g_commVarAsciiType);
    ParameterRecord rstRecord = TreeRecord(3, 5, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord sreRecord = TreeRecord(kNotAnArea, 0, value_code::kByte, &kCommonEnableLimits, &g_commVarByteType);
    ParameterRecord stbRecord = TreeRecord(kNotAnArea, 0, value_code::kByte, nullptr, &g_commVarByteType);
    ParameterRecord tstRecord = TreeRecord(kNotAnArea, 3, value_code::kInt16, nullptr, &g_commVarShortType);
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

constexpr int32_t kCommunicateMenuArea = 17;
constexpr int32_t kCommunicateRemoteMode = 1;

cQXCommCommEnabExeSeq g_communicateEnab;
cQXCommCommHeadExeSeq g_communicateHead;
cQXCommCommOpseExeSeq g_communicateOpse;
cQXCommCommOpsrExeSeq g_communicateOpsr;
cQXCommCommOverExeSeq g_communicateOver;
cQXCommCommVerbExeSeq g_communicateVerb;
cQXCommCommWaitExeSeq g_communicateWait;

struct CommunicateNodes {
    explicit CommunicateNodes(cQXCmdComponent* mainRoot)
        : communicate(nullptr, "COMMunicate", 0x03, std::data(children), mainRoot),
          enable(nullptr, "ENABle", 0, &enableRecord, &g_communicateEnab, &communicate),
          header(nullptr, "HEADer", 0x03, &headerRecord, &g_communicateHead, &communicate),
          opse(nullptr, "OPSE", 0x03, &opseRecord, &g_communicateOpse, &communicate),
          opsr(nullptr, "OPSR", 0, &opsrRecord, &g_communicateOpsr, &communicate),
          overlap(nullptr, "OVERlap", 0x03, &overlapRecord, &g_communicateOver, &communicate),
          remote(nullptr, "REMote", 0, &remoteRecord, &g_commMessageOneParam, &communicate),
          verbose(nullptr, "VERBose", 0x03, &verboseRecord, &g_communicateVerb, &communicate),
          wait(nullptr, "WAIT", 0, &waitRecord, &g_communicateWait, &communicate), children{&enable,  &header,  &opse,
                                                                                            &opsr,    &overlap, &remote,
                                                                                            &verbose, &wait,    nullptr}
    {
    }

    ParameterRecord enableRecord = TreeRecord(kNotAnArea, 0, value_code::kBoolean, nullptr, &g_commVarBooleanType);
    ParameterRecord headerRecord = TreeRecord(kNotAnArea, 0, value_code::kBoolean, nullptr, &g_commVarBooleanType);
    ParameterRecord opseRecord = TreeRecord(0, 0, value_code::kUint16, &kRemoteMaskLimits, &g_commVarUshortType);
    ParameterRecord opsrRecord = TreeRecord(0, 0, value_code::kUint16, nullptr, &g_commVarUshortType);
    ParameterRecord overlapRecord =
        TreeRecord(0, 0, value_code::kUint16, &kRemoteMaskLimits, &g_commVarUshortType);
    ParameterRecord remoteRecord =
        TreeRecord(kCommunicateMenuArea, kCommunicateRemoteMode, value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord verboseRecord = TreeRecord(kNotAnArea, 0, value_code::kBoolean, nullptr, &g_commVarBooleanType);
    ParameterRecord waitRecord = TreeRecord(0, 0, value_code::kUint16, &kRemoteMaskLimits, &g_commVarUshortType);
    cQXCmdComposite communicate;
    cQXCmdLeaf enable;
    cQXCmdLeaf header;
    cQXCmdLeaf opse;
    cQXCmdLeaf opsr;
    cQXCmdLeaf overlap;
    cQXCmdLeaf remote;
    cQXCmdLeaf verbose;
    cQXCmdLeaf wait;
    std::array<cQXCmdComponent*, 9> children;
};

} // namespace

cQXCmdComponent* DeclareCommunicateBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new CommunicateNodes(mainRoot);
    return &nodes->communicate;
}

void DeclareCommonCommands(cQXCmdComponent* commonRoot, cQXCmdComponent** children)
{
    static auto* nodes = new CommonCommandNodes(commonRoot);
    cQXCmdComponent* const leaves[] = {&nodes->cls, &nodes->ese, &nodes->esr, &nodes->idn, &nodes->lrn,
                                       &nodes->opt, &nodes->rst, &nodes->sre, &nodes->stb, &nodes->tst};
    for (size_t i = 0; i < std::size(leaves); ++i) {
        children[i] = leaves[i];
    }
}
