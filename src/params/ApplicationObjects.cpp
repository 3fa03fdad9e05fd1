#include "params/ApplicationObjects.h"

#include <atomic>

namespace {

std::atomic<CAutoSearch*> globalAutoSearch{nullptr};

} // namespace

void SetGlobalAutoSearch(CAutoSearch* engine)
{
    globalAutoSearch.store(engine);
}

CAutoSearch* GetGlobalAutoSearch()
{
    return globalAutoSearch.load();
}
