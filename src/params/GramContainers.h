#pragma once
// The kind containers, one per task that executes requests. Each constructor
// fills the area slots from the container's slot-fill table with the grams
// registered for those areas and kinds (GramKindRegistry.h), so every gram
// library must have registered its kinds before the containers are built.

#include "params/AcquisitionRecord.h"
#include "params/Gram.h"
#include "params/SequenceRequestFlags.h"

#include <memory>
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

// The sequence task's container. Its kind context is the sequence request
// block, built last by the constructor through the installed factory and
// destroyed before the area grams.
class CGramOfSeq : public CGram {
public:
    CGramOfSeq();
    ~CGramOfSeq() override;

    // Raises request 2 (the gram sequence) in all five tables, then
    // dispatches as every container does.
    int32_t Dispatch(GramFunctionRequest* request) override;
    // Null when no factory was installed.
    ISequenceRequestFlags* GetSequenceRequestBlock() const { return block_.get(); }

private:
    std::unique_ptr<ISequenceRequestFlags> block_;
};

class CGramOfFile : public CGram {
public:
    CGramOfFile();
};

// Besides its kind context it keeps the acquisition record, bound to the
// kind context when built and to the trace in use and its objects whenever
// the application objects are bound.
class CGramOfAcq : public CGram {
public:
    CGramOfAcq();

    void BindApplicationObjects(COtdrFactory* factory) override;
    // Hands the record the trace in use, the auto-search engine, the
    // auto-search adapter and viewer in use, the unit capability object and
    // the first normal trace manager, as the container now selects them.
    void BindMeasurementObjects();
    const CAcquisitionRecord& GetAcquisitionRecord() const { return record_; }

private:
    CAcquisitionRecord record_;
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
