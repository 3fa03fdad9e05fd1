#pragma once
// The acquisition engine as the acquisition-kind container reaches it. The
// engine lives in a higher library: it installs these hooks before the
// containers are built, and CGramOfAcq attaches itself when it is built
// (keeping the answer, the acquisition context, as its kind context) and
// detaches itself when it goes.

class CGramOfAcq;

struct AcqEngineFactory {
    // The context for the container; the engine binds the container's
    // acquisition record and Acquisition area to it.
    void* (*attach)(CGramOfAcq& container);
    // The container goes: the engine drops what it bound of it.
    void (*detach)(CGramOfAcq& container);
};

// Installs (or, with null, removes) the hooks; a container built without them
// has no engine (kind context null).
void SetAcqEngineFactory(const AcqEngineFactory* factory);
const AcqEngineFactory* GetAcqEngineFactory();
