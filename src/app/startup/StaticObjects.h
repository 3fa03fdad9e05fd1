#pragma once
// The instrument application's long-lived objects that no task or subsystem
// owns: the Rom container, the unit capabilities, the power-monitor data, the
// event search engine and the two mode backup areas. BuildStaticObjects makes
// every long-lived object of the application in one place, in construction
// order, each on first use through its getter; nothing is built by static
// initialisers spread over files, so every test process starts from nothing.

#include <cstddef>
#include <cstdint>

class CAutoSearch;
class CGramOfFile;
class CGramOfRom;
class COtdrUnitSpec;
class CPowerMonitorData;

// The factory-default container (announced with SetRomContainer).
CGramOfRom& GetApplicationRomContainer();
COtdrUnitSpec& GetApplicationUnitSpec();
CPowerMonitorData& GetPowerMonitorData();
// The one event search engine (announced with SetGlobalAutoSearch).
CAutoSearch& GetApplicationAutoSearch();

// A second file-kind container that the instrument builds after the file
// task's and never uses; kept so that the set of containers is the
// instrument's.
CGramOfFile& GetSpareFileContainer();

// Builds the task, mailbox, event and semaphore front ends, the unit
// capabilities and the application record, the task objects, the gram
// containers of every task, the measurement data objects and the event
// search engine, the alerts, in that order. The gram kinds must be registered first: a
// container fills its slots from the registry when it is built.
void BuildStaticObjects();
