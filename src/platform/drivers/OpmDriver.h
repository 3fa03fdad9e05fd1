#pragma once
// The optical power meter driver "OPM_DRV": commands are the characters '0'
// (48) to 'H' (72). Its register banks 0x6000 and 0x7000 (512 words each) and
// the word 0x8000 are words of "SUBSYSTEM.INI", moved in chunks of 123 words;
// command '<' saves them.
//
// Bank commands take a block of a word offset, a count of 16-bit words and the
// address of the caller's array of 16-bit values (two words, see DriverBlock.h).

#include <cstdint>

int32_t RegisterOpmDriver();
int32_t OpmDriverIoctl(int32_t command, void* block);
// Called by the measurement code after its 350 ms wait; nothing to do on the PC.
void OpmDrvHook();
