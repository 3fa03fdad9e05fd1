#include "params/areas/PrintRomGram.h"

namespace {

// Printing on, maker 1 ("HP"), HP setting 1, black and white.
constexpr PrintBlock kPrintFactoryBlock = {0, 1, 1, 1, 0, 0, 1};

} // namespace

CPrintRomGram::CPrintRomGram(CGram* owner) : CPrintBaseGram(owner)
{
    Data() = kPrintFactoryBlock;
}
