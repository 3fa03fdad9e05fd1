#pragma once
// The instrument's identity as the store groups write it into files: the
// System area's texts and version words, the installed OTDR unit's name and
// the CalibrateOTDR area's identification texts of units 0 and 1. Areas the
// container lacks read as empty texts and zero words.

#include "platform/messages/MessageCatalogue.h"

#include <cstddef>
#include <cstdint>

class CGram;

namespace translate_identity {

inline constexpr size_t kSystemTextSize = 256;
// The CalibrateOTDR identification texts take 16 bytes.
inline constexpr size_t kPartTextSize = 16;
inline constexpr size_t kBcdVersionSize = 8;

struct InstrumentIdentity {
    char optionText[kSystemTextSize] = {};      // System function 2
    char firmwareVersion[kSystemTextSize] = {}; // System function 4
    char modelName[kSystemTextSize] = {};       // System function 9
    char serialNumber[kSystemTextSize] = {};    // System function 10
    char firstVersion[kBcdVersionSize] = {};    // System function 31, "%d.%02d"
    char secondVersion[kBcdVersionSize] = {};   // System function 32, "%d.%02d"
    bool hasUnitName = false;
    char unitName[lumidoc::messages::kMessageTextSize] = {};
    // Name and serial number of unit 0, then of unit 1.
    char parts[4][kPartTextSize] = {};
};

void ReadInstrumentIdentity(CGram& gram, InstrumentIdentity& identity);

} // namespace translate_identity
