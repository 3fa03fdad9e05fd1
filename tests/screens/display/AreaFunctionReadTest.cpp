// Screens read area functions of other tasks' containers: under the
// container's locks, as its own dispatches run.

#include "support/params/FakeGrams.h"

#include "params/GramContainers.h"
#include "screens/display/AreaFunctionRead.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

TEST(AreaFunctionReadTest, AFunctionReadHoldsTheContainersLocks)
{
    ClearGramKinds();
    RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<LockProbeGram>);
    CGramOfSync container;
    const auto* probe = static_cast<const LockProbeGram*>(container.GetAreaGram(kAreaAcquisition));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(ReadGramAreaFunction(container, kAreaAcquisition, 1, 0, false), 0xBEEF);
    EXPECT_TRUE(probe->heldDuringDispatch);
    ClearGramKinds();
}

} // namespace
} // namespace lumidoc::test
