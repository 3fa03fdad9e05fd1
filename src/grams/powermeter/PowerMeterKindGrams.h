#pragma once
// Registers the grams of the power-meter kinds: the power-meter-manager kind
// (GramKind::PowerMeterManager) for the CalibratePowerMeter, Menu, PowerMeter
// and MultiFiberLossTest areas of the power-meter-manager task's container,
// and the optical-power-meter kind (GramKind::OpticalPowerMeterAcq, with
// GramKind::PowerMeterAcq for its LightSource slot) for the Notify,
// CalibratePowerMeter, Menu, LightSource and PowerMeter areas of the optical
// power meter task's container. Runs after RegisterValidGrams (it replaces
// the Valid grams registered for the kinds) and before any container is built.
void RegisterPowerMeterKindGrams();
