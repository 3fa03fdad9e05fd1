#pragma once
// The OpticalPowerMeterNotify area (8): what the optical-power-meter and
// power-meter-manager tasks report back. No block; the base operations do
// nothing and answer 0, the kinds give them their effect. An operation runs
// only when the whole 32-bit get/set word of the request is 1.

#include "params/AreaGram.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/OpticalPowerMeterNotifyFunction.h"

#include <cstdint>

class COpticalPowerMeterNotifyBaseGram : public CAreaGram {
public:
    explicit COpticalPowerMeterNotifyBaseGram(CGram* owner) : CAreaGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 to 4 and 20; any other id answers 1.
    int32_t Dispatch(GramFunctionRequest* request) override;

    virtual int32_t SetFunction0(int32_t) { return 0; }
    virtual int32_t SetFunction1(int32_t) { return 0; }
    virtual int32_t SetFunction2(int32_t) { return 0; }
    virtual int32_t SetFunction3(int32_t) { return 0; }
    virtual int32_t SetFunction4(int32_t) { return 0; }
    virtual int32_t RunFunction20() { return 0; }
};

// Registers the base gram for every kind of the OpticalPowerMeterNotify area.
void RegisterOpticalPowerMeterNotifyBaseGram();
