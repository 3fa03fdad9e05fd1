#pragma once
// The shared lock and event objects of the remote core. Their kernel objects
// are created later: the three communication semaphores by
// CreateCommSemaphores (the synchronisation task at its start, or the
// command server before its tasks, whichever comes first), the two
// "EtherErrorMutex" semaphores and the event groups by the command server
// when it starts.

#include <cstdint>

class cCommMutex;
class cCommTaskEvent;
class cEvent;
class cSemaphore;

// Creates "CommCommonSemaphore", "CommErrorSemaphore" and
// "CommStatusSemaphore" in this order; stops at the first failure and
// returns it, else 0. Only the first serves (the exchange lock). Runs once
// per process, whichever of the synchronisation task and the server's start
// comes first; a later call returns the first one's result.
int32_t CreateCommSemaphores();

// Over "CommCommonSemaphore": held while the units of one message run.
cCommMutex& GetCommExchangeLock();

// The front ends the command server creates, and the objects over them:
// the remote error queue's lock, the status registers' lock, the exchange
// event ("EtherTaskEvent") and the receive pump's event ("EtherBiosEvent").
cSemaphore& GetErrorQueueSemaphore();
cSemaphore& GetStatusSemaphore();
cEvent& GetEtherTaskEventGroup();
cEvent& GetEtherBiosEventGroup();
cCommMutex& GetErrorQueueLock();
cCommMutex& GetStatusLock();
cCommTaskEvent& GetExchangeEvent();
cCommTaskEvent& GetBiosEvent();
