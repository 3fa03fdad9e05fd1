#pragma once
// The instrument drivers that the application's start-up registers once, in
// this order: "FUNC_DRV", "OPM_DRV" (loading "SUBSYSTEM.INI"), "EEPROM"
// (loading "EEPROM.INI") and "INBOUND_DRV".

#include "platform/drivers/EepromDriver.h"
#include "platform/drivers/FuncDriver.h"
#include "platform/drivers/OpmDriver.h"

#include <cstdint>

// Returns the last registration's result.
int32_t InitInstrumentDrivers();

// Registers "INBOUND_DRV". Defined by the inbound link; until that exists,
// InboundDriverHook.cpp holds a stand-in that registers nothing and answers 0.
int32_t RegisterInboundDriver();
