#pragma once
// Registers the grams of the power-meter-manager kind
// (GramKind::PowerMeterManager) for the Menu, PowerMeter and
// MultiFiberLossTest areas of the power-meter-manager task's container. Runs
// after RegisterValidGrams (it replaces the Valid grams registered for the
// kind) and before any container is built.
void RegisterPowerMeterKindGrams();
