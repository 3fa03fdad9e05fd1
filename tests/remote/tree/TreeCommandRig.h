#pragma once
// The real tree through the exchange over a recording gate that keeps what
// the commands set, so a later get reads it back.

#include "support/remote/core/ExchangeTestRig.h"

#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeRoots.h"

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace remote_tree_test {

class TreeCommandRig {
public:
    TreeCommandRig()
    {
        gate.onRequest = [this](const GramFunctionRequest& request) {
            if (request.operation != kOperationSet || (request.origin & kOriginRemote) == 0) {
                return;
            }
            const remote_core_test::FakeGate::Key key{request.area, request.function, request.index};
            if (request.valueType == value_code::kText) {
                gate.texts[key] = static_cast<const char*>(request.GetValuePointer());
            } else {
                gate.values[key] = ValueOf(request);
            }
        };
    }

    static uint32_t ValueOf(const GramFunctionRequest& request)
    {
        const bool narrow = request.valueType == value_code::kUint16 || request.valueType == value_code::kInt16;
        return narrow ? request.GetValue16() : request.GetValue32();
    }
    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    // The first error the message left (0: none).
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        const int32_t error = rig.PopError().first;
        while (rig.PopError().first != 0) {
        }
        return error;
    }
    uint32_t& Value(int32_t area, uint32_t function) { return gate.values[{area, function, 0}]; }
    std::string& Text(int32_t area, uint32_t function) { return gate.texts[{area, function, 0}]; }
    // The (area, function, value) of every set the gate saw.
    std::vector<std::tuple<int32_t, uint32_t, uint32_t>> Sets() const
    {
        std::vector<std::tuple<int32_t, uint32_t, uint32_t>> sets;
        for (const remote_core_test::RecordedRequest& recorded : gate.requests) {
            if (recorded.request.operation == kOperationSet) {
                sets.emplace_back(recorded.request.area, recorded.request.function, ValueOf(recorded.request));
            }
        }
        return sets;
    }

    remote_core_test::ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    remote_core_test::FakeGate gate;
};

} // namespace remote_tree_test
