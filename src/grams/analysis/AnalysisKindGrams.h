#pragma once
// Registers the grams of the analysis kind (GramKind::Analysis) for the nine
// areas the analysis task's container (CGramOfAnalysis) fills with them:
// File, Misc, Notify, Acquisition, Analysis, Display, MultiFiber, Menu and
// Label. Runs after the base grams are registered and before any container
// is built.
void RegisterAnalysisKindGrams();
