#pragma once
// The application's answers to the product-information screen's queries: the
// synchronisation container's CalibrateOTDR gram and power-meter manager, the
// display-kind container's power-meter manager and the file-kind container's
// File gram.

void InstallProductInfoHooks();
