/*
 * Checks when the acquisition gram allows a start, in a small container with slots for just the
 * acquisition and menu grams. The answer depends on the stored setting, the counter and the global
 * real-time flag. Asking can itself change the stored setting, so the order of calls matters.
 */
#include "support/params/FakeGrams.h"

#include "grams/acq/AcquisitionAcqGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

class AcquisitionAcqGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterBaseGrams();
        // Registered before the container is built, which needs this maker to fill its acquisition
        // slot.
        RegisterGramKind(kAreaAcquisition, GramKind::Acq, &MakeGram<CAcquisitionAcqGram>);
        gram_ = std::make_unique<TestContainer>(kSlots);
        gram_->GetMenuGram()->SetMenuFunction(1);
    }
    void TearDown() override
    {
        GetInstrumentStatus().SetRealtimeRunning(false);
        gram_.reset();
        ClearGramKinds();
    }

    CAcquisitionAcqGram& Acquisition() { return *static_cast<CAcquisitionAcqGram*>(gram_->GetAcquisitionGram()); }

    static constexpr GramSlotFill kSlots[] = {{kAreaAcquisition, GramKind::Acq}, {kAreaMenu, GramKind::Acq}};
    std::unique_ptr<TestContainer> gram_;
};

TEST_F(AcquisitionAcqGramTest, StartIsRefusedOnlyWithinARunOfSeveralTraces)
{
    CAcquisitionAcqGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(3);
    gram.SetCounter(0);
    EXPECT_TRUE(gram.IsStartAllowed());
    gram.SetCounter(2);
    // Setting 3 with counter 2 refuses; a counter of 0, a running real-time measurement or setting
    // 2 each lift the refusal.
    EXPECT_FALSE(gram.IsStartAllowed());
    GetInstrumentStatus().SetRealtimeRunning(true);
    EXPECT_TRUE(gram.IsStartAllowed());
    GetInstrumentStatus().SetRealtimeRunning(false);
    gram.CAcquisitionBaseGram::SetSetting(2);
    EXPECT_TRUE(gram.IsStartAllowed());
}

TEST_F(AcquisitionAcqGramTest, TheStartTestRewritesAStoredOne)
{
    CAcquisitionAcqGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetSetting(1);
    gram.SetCounter(1);
    // Read first, so the run-mode test already sees the multi-wavelength setting.
    EXPECT_FALSE(gram.IsStartAllowed());
    // The call above turned the stored 1 into 3, which the base getter now reads back.
    EXPECT_EQ(gram.CAcquisitionBaseGram::GetSetting(), 3);
}

} // namespace
} // namespace lumidoc::test
