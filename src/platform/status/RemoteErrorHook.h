#pragma once
// Where the instrument application hands an error of its own to the
// remote-control core's system error queue. The core installs its post here
// when it starts; until then the errors go nowhere.

#include <cstdint>

// text may be null: the queue then uses the number's own text.
using RemoteSystemErrorHook = void (*)(int32_t number, const char* text);
void SetRemoteSystemErrorHook(RemoteSystemErrorHook hook);

void PostRemoteSystemError(int32_t number, const char* text);
