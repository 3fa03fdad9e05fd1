/*
 * Holds four numbers behind one mutex and sets or reads them as a group, starting from the default
 * value. Both calls copy under the lock and keep no reference to the store afterwards.
 */
#include "engine/fiberscope/EndFaceThresholds.h"

#include <array>
#include <mutex>

namespace {

struct EndFaceThresholdStore {
    std::mutex lock;
    std::array<double, 4> values{kEndFaceDefaultThreshold, kEndFaceDefaultThreshold, kEndFaceDefaultThreshold,
                                 kEndFaceDefaultThreshold};
};

EndFaceThresholdStore& GetEndFaceThresholdStore()
{
    // Built at the first call, with thread-safe initialisation guaranteed by C++, so callers need
    // no set-up step.
    static EndFaceThresholdStore store;
    return store;
}

} // namespace

void SetEndFaceThresholds(double t1, double t2, double t3, double t4)
{
    EndFaceThresholdStore& store = GetEndFaceThresholdStore();
    const std::lock_guard<std::mutex> guard(store.lock);
    store.values = {t1, t2, t3, t4};
}

void GetEndFaceThresholds(double& t1, double& t2, double& t3, double& t4)
{
    EndFaceThresholdStore& store = GetEndFaceThresholdStore();
    const std::lock_guard<std::mutex> guard(store.lock);
    t1 = store.values[0];
    t2 = store.values[1];
    t3 = store.values[2];
    t4 = store.values[3];
}
