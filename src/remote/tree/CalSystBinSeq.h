#pragma once
// CALibrate:SYSTem:BINary: the whole file SYSTEM.INI of the user folder,
// byte for byte, in a definite-length block both ways, through one static
// transfer buffer. A block larger than the buffer is read to its end and
// refused (223) so that the file is never cut; a failed write gives 200 and
// leaves the old file whole.

#include "remote/core/ExecuteSequence.h"

#include <cstddef>

class CCalSystBinSeq : public cQXExecuteSequence {
public:
    static constexpr size_t kTransferBytes = 65536;

    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
