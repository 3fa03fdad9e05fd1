#pragma once
// Registers the Valid grams built so far for their areas (GramKind::Valid;
// for the MultiFiber, MultiFiberLossTest, Network, PowerMeter and Rerouting
// areas every kind, until the kind's own gram registers), replacing the base
// grams there. Start-up calls it once, after the base grams are registered
// and before any container is built.
void RegisterValidGrams();
