/*
 * Holds the one installed source for the product-information screen and supplies the base class's
 * default answers. InstallProductInfoSource stores a pointer without taking ownership, so the
 * object must outlive its use or be replaced by null first.
 */
#include "menus/callbacks/ProductInfoSource.h"

#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessPower.h"

namespace {

IProductInfoSource*& InstalledProductInfoSource()
{
    static IProductInfoSource* source = nullptr;
    return source;
}

// Lets the default text getters return a valid empty string; a null buffer or zero size is left
// alone.
void ClearProductInfoText(char* buffer, size_t size)
{
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
}

} // namespace

void IProductInfoSource::GetOptionModuleFirmware(char* buffer, size_t size) { ClearProductInfoText(buffer, size); }

void IProductInfoSource::GetOptionModuleBuildDate(char* buffer, size_t size) { ClearProductInfoText(buffer, size); }

int32_t IProductInfoSource::ReadBoardVersion(int32_t* value) { return PowerManagerReadValue(value); }

int32_t IProductInfoSource::ReadUnitHardwareVersion(int32_t* value) { return FuncDrvReadHardwareVersion(value); }

void InstallProductInfoSource(IProductInfoSource* source) { InstalledProductInfoSource() = source; }

IProductInfoSource& GetProductInfoSource()
{
    // The fallback lives for the whole program, so callers get a valid reference even before
    // start-up installs a source.
    static IProductInfoSource neutral;
    IProductInfoSource* source = InstalledProductInfoSource();
    return source != nullptr ? *source : neutral;
}
