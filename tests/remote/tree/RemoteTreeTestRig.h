#pragma once
// The tree's command tests over the exchange: the real tree, a recording
// gate whose sets land in its values (so a query reads what a command set),
// and instrument services whose synchronisation settings answer the direct
// reads by area, function and index with 32-bit values.

#include "support/remote/core/ExchangeTestRig.h"
#include "FakeInstrumentServices.h"

#include "params/GramFunctionRequest.h"
#include "remote/tree/CommandTreeRoots.h"

#include <map>
#include <string>
#include <tuple>

namespace remote_tree_test {

// Menu function 21: the instrument function the guards read.
inline constexpr uint32_t kInstrumentFunction = 21;

class DirectReadServices : public FakeInstrumentServices {
public:
    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        const auto found = direct.find({request.area, request.function, request.index});
        request.SetValue32(found != direct.end() ? found->second : 0);
        return 0;
    }

    std::map<std::tuple<int32_t, uint32_t, uint32_t>, uint32_t> direct;
};

class RemoteTreeTestRig {
public:
    RemoteTreeTestRig()
    {
        gate.onRequest = [this](const GramFunctionRequest& request) {
            if (request.operation == kOperationSet) {
                gate.values[{request.area, request.function, request.index}] = request.GetValue32();
            }
        };
    }

    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    // The first error the message left in the queue (0 for none).
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        rig.Exchange(message);
        return rig.PopError().first;
    }
    // The stored value of a function (0 when never set).
    int32_t Stored(int32_t area, uint32_t function, uint32_t index = 0)
    {
        const auto found = gate.values.find({area, function, index});
        return found != gate.values.end() ? static_cast<int32_t>(found->second) : 0;
    }
    void Set(int32_t area, uint32_t function, int32_t value, uint32_t index = 0)
    {
        gate.values[{area, function, index}] = static_cast<uint32_t>(value);
    }
    void SetDirect(int32_t area, uint32_t function, int32_t value, uint32_t index = 0)
    {
        services.direct[{area, function, index}] = static_cast<uint32_t>(value);
    }

    remote_core_test::ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    remote_core_test::FakeGate gate;
    DirectReadServices services;
};

} // namespace remote_tree_test
