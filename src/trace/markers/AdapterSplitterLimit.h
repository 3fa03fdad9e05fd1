#pragma once
// The splitter-loss threshold (thousandths of a dB) of a trace slot's
// analysis adapter, as the trace model reads it to classify events. The
// adapter belongs to the analysis library, which installs the reader; without
// a reader, and for no adapter, the threshold is 0.

#include <cstdint>

class IAutoSearchAdapter;

using AdapterSplitterLimitReader = int32_t (*)(const IAutoSearchAdapter* adapter);

void SetAdapterSplitterLimitReader(AdapterSplitterLimitReader reader);
int32_t ReadAdapterSplitterLimit(const IAutoSearchAdapter* adapter);
