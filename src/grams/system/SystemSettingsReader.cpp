/*
 * Keeps one process-wide settings reader in an atomic pointer and falls back to a built-in object
 * that answers 0 while the pointer is null, so callers need no null check.
 */
#include "grams/system/SystemSettingsReader.h"

#include <atomic>

namespace {

class CNoSystemSettings final : public ISystemSettingsReader {
public:
    uint16_t GetAcquisitionSetting() const override { return 0; }
    uint16_t GetOptPowerAdjust() const override { return 0; }
    uint16_t GetDistanceUnit() const override { return 0; }
    uint16_t GetAnalysisValue(uint16_t) const override { return 0; }
    uint16_t GetDisplaySetting(uint16_t) const override { return 0; }
};

const CNoSystemSettings noSystemSettings;
std::atomic<const ISystemSettingsReader*> installedSystemSettings{nullptr};

} // namespace

void SetSystemSettingsReader(const ISystemSettingsReader* reader)
{
    installedSystemSettings.store(reader);
}

const ISystemSettingsReader& GetSystemSettingsReader()
{
    // Loaded once into a local, so a reader removed on another thread between test and use cannot
    // yield a null reference.
    const ISystemSettingsReader* reader = installedSystemSettings.load();
    return reader != nullptr ? *reader : noSystemSettings;
}
