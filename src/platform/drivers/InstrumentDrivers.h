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

// Registers "INBOUND_DRV", the inbound link's driver (InboundLink.h).
int32_t RegisterInboundDriver();
