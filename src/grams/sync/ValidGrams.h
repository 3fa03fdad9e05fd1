#pragma once
// Registers the Valid grams built so far for their areas (GramKind::Valid),
// replacing the base grams there. Start-up calls it once, after the base
// grams are registered and before any container is built.
void RegisterValidGrams();
