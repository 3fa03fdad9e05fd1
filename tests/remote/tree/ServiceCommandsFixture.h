#pragma once
// The exchange over the real tree with a recording gate and fake instrument
// services. The exchange's connection holds no administrator right, so the
// protected headers answer 203 here; what their executors do is run on them
// directly.

#include "support/remote/core/ExchangeTestRig.h"
#include "FakeInstrumentServices.h"

#include "remote/core/CmdComponent.h"
#include "remote/tree/CommandTreeRoots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace remote_tree_test {

class ServiceCommandsTest : public ::testing::Test {
protected:
    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        return rig.PopError().first;
    }

    FakeInstrumentServices services;
    remote_core_test::ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    remote_core_test::FakeGate gate;
};

} // namespace remote_tree_test
