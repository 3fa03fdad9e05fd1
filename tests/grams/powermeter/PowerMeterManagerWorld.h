/*
 * Sets up a manager container for each test and wraps requests to it in short helpers, so that a
 * test reads as a series of functions and values. Requests go through the container's dispatch,
 * while tests look at the meter data directly. Some state outlives the fixture, namely the
 * loss-test setting and the function 59 flag, so it is reset around each test.
 */
#pragma once
// The power-meter-manager task's container over its own power-meter data and
// a unit of type 1, with the menu function, the loss-test state and words as
// bytes into PowerMeter function 88.

#include "support/grams/sync/AreaRequestSupport.h"

#include "grams/powermeter/PowerMeterKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace pmmgramtest {

using Bytes = std::vector<uint8_t>;

// The tag must supply four bytes, and the terminator of a shorter literal counts: "DEN" gives
// three letters and a zero byte.
inline Bytes WordOf(const char* tag, std::initializer_list<uint8_t> payload)
{
    Bytes bytes(tag, tag + 4);
    bytes.insert(bytes.end(), payload);
    return bytes;
}

class PowerMeterManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterPowerMeterKindGrams();
        GetMultiFiberLossTestSetting().SetDefaults();
        unit.SetUnitType(1);
        container = std::make_unique<CGramOfPowerMeterManager>();
        container->SetOtdrUnitSpec(&unit);
        container->SetPowerMeterManager(&meter);
        Menu(1);
    }
    void TearDown() override
    {
        container.reset();
        GetMultiFiberLossTestSetting().SetDefaults();
        // The flag is a static of the data class, so a new meter object would not clear it.
        CPowerMeterData::SetFunction59Flag(0);
    }

    // The qualified call skips any override in the derived menu gram, so the menu changes without
    // the effects of a menu request.
    void Menu(uint16_t function) { container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(function); }
    int32_t Run(int32_t area, uint16_t function, uint32_t value = 0, uint32_t index = 255)
    {
        return lumidoc::test::SetOn(*container, area, function, value, index);
    }
    uint32_t Read(int32_t area, uint16_t function, uint32_t index = 255)
    {
        return lumidoc::test::GetOn(*container, area, function, index);
    }
    void State(uint16_t state) { Run(kAreaMultiFiberLossTest, 22, state); }
    uint32_t State() { return Read(kAreaMultiFiberLossTest, 22); }
    // PowerMeter function 88 with the bytes' address and count.
    int32_t Receive(const Bytes& word)
    {
        GramFunctionRequest request = lumidoc::test::LocalAreaRequest(kAreaPowerMeter, 88, kOperationSet);
        // The request holds only the address, so the word must stay alive until Dispatch returns.
        request.SetValuePointer(word.data());
        request.reserved1 = static_cast<uint32_t>(word.size());
        return container->Dispatch(&request);
    }
    // The light source's wavelength codes of the unit.
    std::vector<uint16_t> SourceCodes() const
    {
        // The list stays empty when the unit offers no wavelengths; tests that need one then skip
        // themselves.
        WavelengthCodeList list;
        std::vector<uint16_t> codes;
        if (unit.GetLightSourceWavelengths(&list)) {
            codes.assign(list.codes.begin(), list.codes.begin() + list.count);
        }
        return codes;
    }

    COtdrUnitSpec unit;
    // Declared before the container, so both the unit and the meter outlive it.
    CPowerMeterData meter;
    std::unique_ptr<CGramOfPowerMeterManager> container;
};

} // namespace pmmgramtest
