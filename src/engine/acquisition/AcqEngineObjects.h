#pragma once
// The program's one acquisition engine: the acquisition controller, the
// acquisition context and the data buffer, built together the first time an
// acquisition-kind container is built after InstallAcqEngineFactory, and
// kept for the process. The container built last is the one whose
// acquisition record and Acquisition area the engine reads.

class CAcqContext;
class CAcqController;
class CAcqDataBuffer;
class COtdrUnitSpec;

// Installs the acquisition-kind container's engine factory; unit is the one
// capability object of the program. Call before the containers are built.
void InstallAcqEngineFactory(const COtdrUnitSpec* unit);
// Removes the factory; the objects built stay.
void RemoveAcqEngineFactory();

// The engine's objects; null until the first container has been built.
CAcqContext* GetAcqEngineContext();
CAcqController* GetAcqEngineController();
CAcqDataBuffer* GetAcqEngineDataBuffer();
