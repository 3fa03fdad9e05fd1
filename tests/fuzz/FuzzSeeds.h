#pragma once
// The seeds of each fuzz target, made with the fixture builders of the
// readers' own tests (and the public SOR samples when they are there), so
// that the fuzz runs start from files the readers take.

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumidoc::fuzz::test {

using FuzzBytes = std::vector<uint8_t>;

// The seeds of the target; at least one for every target of the table.
std::vector<FuzzBytes> MakeFuzzSeeds(std::string_view target);

} // namespace lumidoc::fuzz::test
