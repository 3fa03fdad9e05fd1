#pragma once
// Reads one setting of an area gram that a container may lack: an area the
// container does not hold reads 0 (or an empty value).

#include <cstdint>

class CGram;

template <typename AreaGram, typename Value>
Value ReadSetting(AreaGram* gram, Value (AreaGram::*get)())
{
    return gram != nullptr ? (gram->*get)() : Value{};
}

// A 16-bit get of the area function through the area's dispatcher, for an
// area whose gram the caller does not otherwise use; 0 when the container
// lacks the area.
uint16_t ReadAreaWord(const CGram& gram, int32_t area, uint16_t function);
