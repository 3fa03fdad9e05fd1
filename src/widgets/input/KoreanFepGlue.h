#pragma once
// The one Hangul composition engine of the Korean keyboard, made on first
// use. Menu task only.

#include <cstdint>

// Makes the engine when there is none yet, then resets it.
void FepStart();
// Feeds a jamo; 1 when the engine took it.
int32_t FepInputKey(uint32_t code);
// Removes the last jamo.
void FepDeleteJamo();
void FepReset();
// 1 while a syllable is being composed.
int32_t FepIsComposing();
int32_t FepHasCommitted();
uint32_t FepCommittedSyllable();
uint32_t FepComposingSyllable();
