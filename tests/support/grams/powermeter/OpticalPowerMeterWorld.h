/*
 * Each test gets a freshly built container wired to a meter data object of the fixture, and drives
 * it with local set requests through Run. SetUp registers the gram kinds before it builds the
 * container and chooses menu function 1 last; TearDown stops the controller while the container
 * still exists. The detector table is shared by the process, so it is reset at both ends.
 */
#pragma once
// The optical power meter task's container over its own power-meter data,
// with the device's waits recorded instead of slept and the process's
// detector types restored afterwards.

#include "support/grams/sync/AreaRequestSupport.h"

#include "grams/powermeter/PowerMeterKindGrams.h"
#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"
#include "grams/valid/ValidGrams.h"
#include "measure/PowerMeterController.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "measure/PowerMeterDevice.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace opmgramtest {

class OpticalPowerMeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterPowerMeterKindGrams();
        GetPowerMeterDetectorTable().ResetDetectorTypes();
        meter.ResetSettings();
        container = std::make_unique<CGramOfOpticalPowerMeterAcq>();
        container->SetPowerMeterManager(&meter);
        // The empty function makes each wait return at once.
        container->GetDevice().SetDelayFunction([](int32_t) {});
        Menu(1);
    }
    void TearDown() override
    {
        container->GetController().Stop();
        container.reset();
        GetPowerMeterDetectorTable().ResetDetectorTypes();
    }

    void Menu(uint16_t function) { container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(function); }
    int32_t Run(int32_t area, uint16_t function, uint32_t value = 0, uint32_t index = 255)
    {
        return lumidoc::test::SetOn(*container, area, function, value, index);
    }
    CPowerMeterController& Controller() { return container->GetController(); }
    CPowerMeterOpticalPowerMeterAcqGram& PowerMeter()
    {
        // A cast to a reference throws std::bad_cast when the gram is of another kind, so the test
        // fails there.
        return dynamic_cast<CPowerMeterOpticalPowerMeterAcqGram&>(*container->GetPowerMeterGram());
    }

    // Declared before the container, so it outlives the container that was given its address.
    CPowerMeterData meter;
    std::unique_ptr<CGramOfOpticalPowerMeterAcq> container;
};

} // namespace opmgramtest
