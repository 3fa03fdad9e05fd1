#pragma once
// The selector of the fibre-probe keys that change once the end face has
// been judged. Menu task only.

#include <cstdint>

// "Judge"/"Clear" and the two "Result" keys: 1 once the fibre-scope manager
// holds a judgement (its analysis state 2), else 0.
uint8_t SelectProbeJudgeKeys();
