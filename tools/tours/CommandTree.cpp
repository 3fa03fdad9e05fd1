// lumidoc-command-tree: every leaf of the remote command tree, one line each,
// for the serve tour (tools/coverage-tours.sh) and anyone who wants the
// whole command set. Columns, tab-separated:
//   header   the long form, suffix keywords with their first suffix (":LABel:COMMent1",
//            "*IDN")
//   suffixes the largest suffix of each suffix keyword on the way, "-" when none
//   flags    the leaf's flags and those of the nodes above it, or-ed (hex)
//   executor the executor's class; "-" for a leaf without one
//   type     the parameter's value class; "-" when none
//   values   what the parameter takes: keywords "A|B", "ON|OFF", a range
//            "min..max", "" when the tour has to find out

#include "remote/core/CmdComponent.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeRoots.h"

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

std::string ClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::string Keywords(const ItemEntry* items)
{
    std::string text;
    for (; items != nullptr && items->keyword != nullptr; ++items) {
        text += (text.empty() ? "" : "|") + std::string(items->keyword);
    }
    return text;
}

template <typename Record>
std::string Range(const void* limit, const Record& fallback)
{
    const Record& record = LimitsOr(limit, fallback);
    return std::to_string(record.minimum) + ".." + std::to_string(record.maximum);
}

std::string Values(const cQXVariable* type, const void* limit)
{
    if (type == &g_commVarBooleanType) {
        return "ON|OFF";
    }
    if (type == &g_commVarItemSelectType) {
        return Keywords(static_cast<const ItemEntry*>(limit));
    }
    if (type == &g_commVarExtItemSelectType) {
        return limit != nullptr ? Keywords(static_cast<const ExtItemSelectRecord*>(limit)->items) : "";
    }
    if (dynamic_cast<const cQXCommVarItemNumberType*>(type) != nullptr) {
        return limit != nullptr ? Keywords(static_cast<const ItemOrNumberRecord*>(limit)->items) : "";
    }
    if (type == &g_commVarIntType || type == &g_commVarLongType) {
        return Range(limit, kDefaultIntLimits);
    }
    if (type == &g_commVarUintType || type == &g_commVarUlongType) {
        return Range(limit, kDefaultUintLimits);
    }
    if (type == &g_commVarShortType) {
        return Range(limit, kDefaultShortLimits);
    }
    if (type == &g_commVarUshortType) {
        return Range(limit, kDefaultUshortLimits);
    }
    if (type == &g_commVarDrealType) {
        return Range(limit, kDefaultDrealLimits);
    }
    return "";
}

// Suffix keywords take their first suffix; the largest goes into suffixes.
// The keyword follows the separator (":", or "*" below the common root).
void Walk(cQXCmdComponent& node, const char* separator, const std::string& header, const std::string& suffixes,
          uint32_t flags)
{
    std::string path = header;
    std::string limits = suffixes;
    if (const char* keyword = node.GetKeyword()) {
        path += separator + std::string(keyword);
        if (node.HasNumericSuffix()) {
            node.SetSuffixIndex(0);
            path += "1";
            limits += (limits.empty() ? "" : ",") + std::to_string(node.GetSuffixLimit());
        }
        flags |= node.GetFlags();
    }
    if (node.HasChildren()) {
        for (cQXCmdComponent* const* child = node.GetChildren(); *child != nullptr; ++child) {
            Walk(**child, node.GetKeyword() != nullptr ? ":" : separator, path, limits, flags);
        }
        return;
    }
    const auto& leaf = static_cast<const cQXCmdLeaf&>(node);
    const ParameterRecord* record = leaf.GetParameterRecord();
    const auto* type = record != nullptr ? static_cast<const cQXVariable*>(record->variable) : nullptr;
    std::printf("%s\t%s\t%x\t%s\t%s\t%s\n", path.c_str(), limits.empty() ? "-" : limits.c_str(), flags,
                leaf.GetExecutor() != nullptr ? ClassName(typeid(*leaf.GetExecutor())).c_str() : "-",
                type != nullptr ? ClassName(typeid(*type)).c_str() : "-",
                type != nullptr ? Values(type, record->table).c_str() : "");
}

} // namespace

int main()
{
    Walk(*GetRemoteCommonRoot(), "*", "", "", 0);
    Walk(*GetRemoteMainRoot(), ":", "", "", 0);
    return 0;
}
