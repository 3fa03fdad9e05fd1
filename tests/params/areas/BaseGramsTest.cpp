/*
 * Checks that RegisterBaseGrams gives the master container a gram for each listed area, with the
 * block size stated in the area table, and that copying from the ROM container carries the factory
 * blocks over byte for byte. The kinds are registered before the two containers are built, since
 * the containers take their grams from that registry.
 */
#include "params/areas/BaseGrams.h"

#include "support/params/FakeGrams.h"
#include "params/GramContainers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BaseGramsTest, MasterContainerHoldsEveryBuiltAreaAndTakesTheFactoryBlocks)
{
    lumidoc::test::ClearGramKinds();
    RegisterBaseGrams();
    const GramAreaId areas[] = {kAreaFile,     kAreaMisc,        kAreaNetwork,    kAreaSystem,
                                kAreaSelfTest, kAreaAcquisition, kAreaAnalysis,   kAreaDisplay,
                                kAreaMenu,     kAreaLabel,       kAreaRerouting,  kAreaSchedule,
                                kAreaLightSource, kAreaPowerMeter, kAreaPowerMonitor,
                                kAreaMultiFiber, kAreaMultiFiberLossTest, kAreaFiberScope,
                                kAreaCalibrateOTDR, kAreaCalibratePowerMeter, kAreaNotify,
                                kAreaOpticalPowerMeterNotify, kAreaPrint};
    CGramOfSync sync;
    CGramOfRom rom;
    for (GramAreaId area : areas) {
        CAbstractFunctionGram* gram = sync.GetAreaGram(area);
        // Stops the test here, because the next line dereferences the gram.
        ASSERT_NE(gram, nullptr) << area;
        EXPECT_EQ(gram->GetDataSize(), GetGramAreaInfo(area).blockSize) << area;
    }
    // The master copy starts from the factory blocks of the areas the ROM
    // container holds (it has no Misc, System or SelfTest slot).
    sync.CopyAreaDataFrom(&rom);
    for (GramAreaId area : areas) {
        CAbstractFunctionGram* master = sync.GetAreaGram(area);
        CAbstractFunctionGram* factory = rom.GetAreaGram(area);
        // Skips areas the ROM container lacks and areas without a block; the latter may have a
        // null block address, which memcmp must not be given.
        if (factory != nullptr && master->GetDataSize() > 0) {
            EXPECT_EQ(0, std::memcmp(master->GetDataBlock(), factory->GetDataBlock(),
                                     static_cast<size_t>(master->GetDataSize())))
                << area;
        }
    }
    lumidoc::test::ClearGramKinds();
}

} // namespace
