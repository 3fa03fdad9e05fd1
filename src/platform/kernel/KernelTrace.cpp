// Kernel trace output and the driver start-up table that OsInitKernel runs.
#include "platform/kernel/Kernel.h"

#include "platform/drivers/DriverStartup.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <iterator>

namespace lumidoc::kernel {
namespace {

std::atomic<int32_t> traceEnable{1};
std::atomic<OsTraceOutput> traceOutput{nullptr};
std::atomic<int32_t> traceOption{0}; // stored only

// The output registered at start-up: trace lines have no visible effect.
void DiscardTrace(const char* /*text*/) {}

// The system drivers, registered in this order before any task exists.
constexpr OsInitEntry kDriverStartup[] = {
    {"RTC", RegisterRtcDriver},
    {"LCD", RegisterLcdDriver},
    {"BOOT", RegisterBootDriver},
    {"SystemControl", RegisterSystemDriver},
    {"Sound", RegisterSoundDriver},
    {"Sbs", RegisterSbsDriver},
    {"PowerManager", RegisterPowerManagerDriver},
    {"KeyPad", RegisterKeypadDriver},
    {"Mouse", RegisterMouseDriver},
    {"Flash-ROM", RegisterFlashRomDriver},
    {"SPIROM", RegisterSpiRomDriver},
    {"LED", RegisterLedDriver},
    {"FileSystem", RegisterFileSystemDriver},
    {"USB-HID", RegisterUsbHidDriver},
    {"USB-Keyboard", RegisterUsbKeyboardDriver},
    {"Ethernet", RegisterEthernetDriver},
    {"USB-MASS", RegisterUsbMassDriver},
    {"USB-PRN", RegisterUsbPrinterDriver},
};
static_assert(std::size(kDriverStartup) == 18);

} // namespace
} // namespace lumidoc::kernel

using namespace lumidoc;

int32_t OsTracePrintf(const char* format, ...)
{
    char text[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    const OsTraceOutput output = kernel::traceOutput.load();
    if (kernel::traceEnable.load() == 1 && output != nullptr) {
        output(text);
    }
    return kOsOk;
}

int32_t OsSetTraceOutput(OsTraceOutput output)
{
    kernel::traceOutput.store(output);
    return kOsOk;
}

int32_t OsEnableTrace(int32_t enable)
{
    kernel::traceEnable.store(enable);
    return kOsOk;
}

int32_t OsGetTraceEnable(int32_t* enable)
{
    *enable = kernel::traceEnable.load();
    return kOsOk;
}

int32_t OsSetTraceOption(int32_t option)
{
    kernel::traceOption.store(option);
    return kOsOk;
}

int32_t OsRunDriverStartup()
{
    return OsRunInitTable(kernel::kDriverStartup,
                          static_cast<int32_t>(std::size(kernel::kDriverStartup)));
}

int32_t OsRunInitTable(const OsInitEntry* table, int32_t count)
{
    OsSetTraceOutput(kernel::DiscardTrace);
    int32_t result = kOsOk;
    for (int32_t i = 0; table != nullptr && i < count; ++i) {
        // A failing entry does not stop the run; the last result called is kept.
        if (table[i].init != nullptr) {
            result = table[i].init();
        }
    }
    return result;
}
