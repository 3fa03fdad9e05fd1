#pragma once
// The execution gate: every request a remote command sends to the
// instrument passes here (registered as the remote request hook by the
// synchronisation task's set-up). It refuses what the instrument's state
// does not allow, switches the instrument function and enters remote mode
// when asked, answers gets at once from the synchronisation task's settings
// and posts sets to that task, returning once the instrument has processed
// them. Runs on the command task.

#include <cstdint>

struct GramFunctionRequest;

int RemoteRequestGate(GramFunctionRequest* request, int32_t size);
// The state check of a set: 0, 210, 211 or 923 (gets: 0).
int CheckRequestAllowed(const GramFunctionRequest& request);
// The Simple measurement setting chooses every measurement condition itself
// and puts its own back at each start: a set of another value is refused
// with 221, as the setting would take it and then ignore it (gets and other
// settings: 0).
int CheckSimpleSettingCondition(const GramFunctionRequest& request);
// Prepares and performs a change of the instrument function: 0, 221 or 420.
int SwitchFunction(uint16_t functionType);
// 0 or 221.
int EnterRemoteMode(const GramFunctionRequest& request);
// Posts the set to the synchronisation task and waits for bit 0 of
// "CommToSyncEvent" (cleared before the post): 0, or 200 when the wait limit
// ran out.
int PostToSyncAndWait(const GramFunctionRequest& request);
// A direct get on the synchronisation settings; its low 16 bits (0 without
// services).
uint16_t GetSyncValue(int32_t area, uint32_t function);

// The synchronisation task's remote set-up: the communication semaphores,
// the command tree, this gate as the remote hook and the system error
// queue's target (Menu function 3).
void RunRemoteSyncSetup();
