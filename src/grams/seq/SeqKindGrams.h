#pragma once
// Registers the grams of the sequence kind (GramKind::Seq) built so far.
// Start-up calls it once, after the base, Valid and synchronisation-kind
// grams are registered (those register Valid grams for this kind too) and
// before any container is built.
void RegisterSeqKindGrams();
