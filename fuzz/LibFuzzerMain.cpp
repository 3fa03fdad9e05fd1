// The libFuzzer program of one target, named when it is built
// (LUMIDOC_FUZZ_TARGET).

#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const lumidoc::fuzz::FuzzTarget* const target = lumidoc::fuzz::FindFuzzTarget(LUMIDOC_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", LUMIDOC_FUZZ_TARGET);
        std::abort();
    }
    target->entry(data, size);
    return 0;
}
