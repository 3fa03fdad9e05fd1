#include "trace/markers/AdapterSplitterLimit.h"

#include <atomic>

namespace {

// Constant-initialised, so an installer running during static
// initialisation always finds it ready.
constinit std::atomic<AdapterSplitterLimitReader> adapterSplitterLimitReader{nullptr};

} // namespace

void SetAdapterSplitterLimitReader(AdapterSplitterLimitReader reader)
{
    adapterSplitterLimitReader.store(reader);
}

int32_t ReadAdapterSplitterLimit(const IAutoSearchAdapter* adapter)
{
    const AdapterSplitterLimitReader reader = adapterSplitterLimitReader.load();
    return adapter != nullptr && reader != nullptr ? reader(adapter) : 0;
}
