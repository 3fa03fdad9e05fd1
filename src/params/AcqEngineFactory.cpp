/*
 * Holds the installed hooks as one atomic pointer. The table is not copied, so it must outlive its
 * use.
 */
#include "params/AcqEngineFactory.h"

#include <atomic>

namespace {

std::atomic<const AcqEngineFactory*> acqEngineFactory{nullptr};

} // namespace

void SetAcqEngineFactory(const AcqEngineFactory* factory) { acqEngineFactory.store(factory); }

const AcqEngineFactory* GetAcqEngineFactory() { return acqEngineFactory.load(); }
