#include "fileio/translate/TranslateIdentity.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/values/UnitTypes.h"
#include "platform/values/ValueTexts.h"

namespace translate_identity {

void ReadInstrumentIdentity(CGram& gram, InstrumentIdentity& identity)
{
    identity = InstrumentIdentity{};
    CSystemBaseGram* system = gram.GetSystemGram();
    if (system != nullptr) {
        system->GetModelCode(identity.optionText, sizeof identity.optionText);
        system->GetFirmwareVersion(identity.firmwareVersion, sizeof identity.firmwareVersion);
        system->GetModel(identity.modelName, sizeof identity.modelName);
        system->GetSerialNumber(identity.serialNumber, sizeof identity.serialNumber);
    }
    lumidoc::values::FormatBcdVersion(ReadSetting(system, &CSystemBaseGram::GetConfigCode) & 0xFFFFu,
                                      identity.firstVersion, sizeof identity.firstVersion);
    lumidoc::values::FormatBcdVersion(ReadSetting(system, &CSystemBaseGram::GetFpgaVersionNumber) & 0xFFFFu,
                                      identity.secondVersion, sizeof identity.secondVersion);
    uint16_t unitType = 0;
    if (COtdrUnitSpec* unitSpec = gram.GetOtdrUnitSpec(); unitSpec != nullptr && unitSpec->GetUnitType(&unitType)) {
        lumidoc::values::GetIdNameText(unitType, identity.unitName);
        identity.hasUnitName = true;
    }
    if (CCalibrateOTDRBaseGram* calibrate = gram.GetCalibrateOTDRGram(); calibrate != nullptr) {
        calibrate->GetPartNameAt(identity.parts[0], kPartTextSize, 0);
        calibrate->GetPartSerialNumberAt(identity.parts[1], kPartTextSize, 0);
        calibrate->GetPartNameAt(identity.parts[2], kPartTextSize, 1);
        calibrate->GetPartSerialNumberAt(identity.parts[3], kPartTextSize, 1);
    }
}

} // namespace translate_identity
