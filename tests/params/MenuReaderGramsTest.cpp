#include "params/MenuReaderGrams.h"

#include "FakeGrams.h"
#include "areas/AreaBlockImage.h"
#include "params/GramContainers.h"
#include "params/MasterGram.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lumidoc::test {
namespace {

// The master copy's Acquisition gram as its kind would answer the wavelength.
class WavelengthAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    uint16_t GetWavelength() override { return wavelength; }
    int32_t SetWavelength(uint16_t value) override
    {
        wavelength = value;
        return 0;
    }
    int32_t GetBackscatterCoefficientFor(uint16_t code) override { return -79000 - code; }
    uint16_t wavelength = 3;
};

class MenuReaderGramsTest : public GramRegistryTest {
protected:
    void SetUp() override
    {
        GramRegistryTest::SetUp();
        RegisterBaseGrams();
        RegisterMenuReaderGrams();
        RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<WavelengthAcquisitionGram>);
    }
    void TearDown() override
    {
        SetMasterGram(nullptr);
        GramRegistryTest::TearDown();
    }
};

TEST_F(MenuReaderGramsTest, MenuReadsSeeTheMasterCopyAtOnceWhileSetsStayLocal)
{
    CGramOfSync sync;
    CGramOfMenu menu;
    ASSERT_NE(dynamic_cast<CAcquisitionMenuGram*>(menu.GetAcquisitionGram()), nullptr);
    ASSERT_NE(dynamic_cast<CDisplayMenuGram*>(menu.GetDisplayGram()), nullptr);
    menu.CopyAreaDataFrom(&sync);

    // Without a master copy the menu grams answer from their own block.
    EXPECT_EQ(DispatchGet16(menu, kAreaAcquisition, 16), 0);

    SetMasterGram(&sync);
    for (uint32_t wavelength : {5u, 2u}) {
        EXPECT_EQ(DispatchSet(sync, kAreaAcquisition, 16, wavelength), 0);
        EXPECT_EQ(DispatchGet16(menu, kAreaAcquisition, 16), wavelength);
    }
    // The coefficient is the master's current one, whatever wavelength is asked.
    EXPECT_EQ(menu.GetAcquisitionGram()->GetBackscatterCoefficientFor(9), -79002);
    EXPECT_EQ(menu.GetDisplayGram()->GetDecibelUpper(), sync.GetDisplayGram()->GetDecibelUpper());
}

// The synchronisation task keeps storing into the master copy while the menu
// task reads through its reader gram: every read takes the master copy's
// guard, so it sees one of the stored values (and a race detector stays quiet).
TEST_F(MenuReaderGramsTest, ReadsUnderConcurrentDispatchOnTheMasterCopy)
{
    CGramOfSync sync;
    CGramOfMenu menu;
    SetMasterGram(&sync);
    EXPECT_EQ(DispatchSet(sync, kAreaAcquisition, 16, 5), 0);

    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (uint32_t n = 0; n < 20000; ++n) {
            GramFunctionRequest request = SetRequest32(kAreaAcquisition, 16, n % 2 == 0 ? 2 : 5);
            sync.Dispatch(&request);
        }
        done.store(true);
    });
    int reads = 0;
    int strayValues = 0;
    while (!done.load()) {
        const uint16_t value = menu.GetAcquisitionGram()->GetWavelength();
        strayValues += value != 2 && value != 5 ? 1 : 0;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(strayValues, 0) << reads << " reads";
    EXPECT_EQ(DispatchGet16(menu, kAreaAcquisition, 16), 5);
}

} // namespace
} // namespace lumidoc::test
