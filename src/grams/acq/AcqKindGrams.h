#pragma once
// Registers the grams of the acquisition kind (GramKind::Acq) for the areas
// that the acquisition task's container (CGramOfAcq) fills with them:
// Notify, Acquisition, CalibrateOTDR, Menu, LightSource, PowerMonitor and
// MultiFiberLossTest. Runs after RegisterValidGrams (it replaces the Valid
// grams registered for the kind) and before any container is built.
void RegisterAcqKindGrams();
