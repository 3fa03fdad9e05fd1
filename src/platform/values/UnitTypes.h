#pragma once
// Instrument unit types 1 to 13: the model name ("KM55" and the type's tail),
// the identifier text (a message id) and the wavelength codes of the unit's
// wavelength slots 0 to 3.

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

// The longest model name, "KM5513K_Bt1", with its terminator.
inline constexpr size_t kUnitModelNameSize = 12;
inline constexpr int32_t kUnknownUnitType = 99;

// The type whose tail's first three characters ("12A", "13A", "14A", "15A",
// "13H", "14H", "13F", "13K", "12M", tried in this order) start the text, so
// "13K_Bt1" gives 8; kUnknownUnitType for no match or a null text.
int32_t ParseUnitTypeCode(const char* tail);

// Writes the model name of types 1 to 13 into output (size bytes; nothing
// written when it does not fit); other types write nothing.
void FormatUnitModelName(int32_t type, char* output, size_t size);

// The wavelength code of a slot (0 to 3) of a type; 0 for a slot the type does
// not have or a type outside 1 to 13.
int32_t LookupUnitTypeCode(int32_t slot, int32_t type);

// The identifier text of the type (type 0: "NONE") as stored, not converted,
// into output (a GetMessageText destination, kMessageTextSize bytes). Returns
// GetMessageText's result (-1 and output unchanged for an unknown type).
int32_t GetIdNameText(int32_t type, char* output);

} // namespace lumidoc::values
