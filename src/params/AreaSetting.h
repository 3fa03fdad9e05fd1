#pragma once
// Reads one setting of an area gram that a container may lack: an area the
// container does not hold reads 0 (or an empty value).

template <typename AreaGram, typename Value>
Value ReadSetting(AreaGram* gram, Value (AreaGram::*get)())
{
    return gram != nullptr ? (gram->*get)() : Value{};
}
