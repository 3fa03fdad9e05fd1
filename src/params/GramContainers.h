#pragma once
// The kind containers, one per task that executes requests. Each constructor
// fills the area slots from the container's slot-fill table with the grams
// registered for those areas and kinds (GramKindRegistry.h), so every gram
// library must have registered its kinds before the containers are built.

#include "params/Gram.h"

#include <mutex>

// The synchronisation task's container: the master copy of every setting.
// The synchronisation task, the menu task's thread and the thread running
// remote commands all dispatch on it while other containers copy from it, so
// one recursive mutex guards its dispatches and every block copy to or from
// it. A handler running under it must not wait for another thread.
class CGramOfSync : public CGram {
public:
    CGramOfSync();

private:
    std::recursive_mutex mutex_;
};

// Factory defaults; no task dispatches on it.
class CGramOfRom : public CGram {
public:
    CGramOfRom();
};

class CGramOfSeq : public CGram {
public:
    CGramOfSeq();
};

class CGramOfFile : public CGram {
public:
    CGramOfFile();
};

class CGramOfAcq : public CGram {
public:
    CGramOfAcq();
};

class CGramOfAnalysis : public CGram {
public:
    CGramOfAnalysis();
};

class CGramOfDisplay : public CGram {
public:
    CGramOfDisplay();
};

class CGramOfMenu : public CGram {
public:
    CGramOfMenu();
};

class CGramOfPrint : public CGram {
public:
    CGramOfPrint();
};

class CGramOfFilePrint : public CGram {
public:
    CGramOfFilePrint();
};

class CGramOfFiberScope : public CGram {
public:
    CGramOfFiberScope();
};

class CGramOfPowerMeterManager : public CGram {
public:
    CGramOfPowerMeterManager();
};

class CGramOfOpticalPowerMeterAcq : public CGram {
public:
    CGramOfOpticalPowerMeterAcq();
};

class CGramOfUpnp : public CGram {
public:
    CGramOfUpnp();
};
