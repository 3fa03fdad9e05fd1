#pragma once
// Registers the grams of the synchronisation kind (GramKind::Sync) built so
// far and the File Valid gram. Start-up calls it once, after the base and
// Valid grams are registered and before any container is built.
void RegisterSyncKindGrams();
