#pragma once
// Function numbers of the System area that callers address by number.

#include <cstdint>

namespace SystemFunction {
enum : int32_t {
    ProductModeFlag = 0,        // mode flag of the product information
    ModelCode = 2,              // get only, text: model-and-option text composed by the system manager
    OptionCode = 3,             // get only, text: the second model-and-option text composed
                                // by the system manager, answered to the options query
    FirmwareVersion = 4,        // get only, text: firmware version
    BuildDate = 5,              // get only, text: version text of the running program
    TopMenuVariant = 6,         // get only: 1 shows the power-meter top menu keys and system menu keys
    Model = 9,                  // text: model name from the system settings
    SerialNumber = 10,          // text: serial number
    SpecialCode = 11,           // special number of the model
    LanguageCode = 12,          // text: language code of the system settings
    PowerCode = 13,             // text: power code of the system settings
    NetworkSetupAvailable = 18, // get only: non-zero enables the Network Setup entry
    WriteSystemSettings = 28,   // run: writes the system settings to their permanent store
    MacAddress = 30,            // text: MAC address
    ConfigurationCode = 31,     // get only: configuration code of the instrument status,
                                // shown as Adder FPGA Ver. in the system information
    FpgaVersionNumber = 32,     // get only: FPGA version word reported by the power-manager driver
    FlowControl = 33,           // flow control of the serial link
    ProductionTestFlag = 34,    // product flag PZRFLAG, also 1 for an unknown model
    MonitorState = 36,          // monitor state of the system settings
    Function41 = 41,            // no dispatcher entry
    LightSourceLock = 44,       // security lock of the light source
    ChangeModeLock = 45,        // security lock of the measurement-mode change
    FlashWriteCount = 46,       // indexed: write count of the flash memory
    WriteState = 47,            // get only: 1 when the last write of the system settings succeeded
    CpldVersion = 54,           // get only, text: CPLD version
    FpgaVersion = 55,           // get only, text: FPGA version
    BoardVersion = 56,          // get only, text: board version
};
}
