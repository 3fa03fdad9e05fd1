#pragma once
// CLightSourceEngine: turns the OTDR laser into a light source, either a
// continuous output at one wavelength and modulation, or a sequence of up to
// three wavelengths each followed by a short word of bytes that the pattern
// transmitter sends (and the inbound link mirrors). It drives the hardware
// only through CAcqController; the acquisition context starts and stops it on
// the acquisition task, and a sequence blocks that task for its whole length.
//
// Results: 31 output started or sequence complete (also when the light source
// was switched off during a sequence), 48 sequence repeated, 32 drive update
// without a running output, 5 and 17 stop; the controller's codes pass
// through.

#include "engine/lightsource/LightSourceSequenceBlock.h"
#include "params/areas/LightSourceBaseGram.h"

#include <cstdint>

class CAcqController;

class CLightSourceEngine {
public:
    static constexpr int32_t kStarted = 31;
    static constexpr int32_t kNotRunning = 32;
    static constexpr int32_t kRepeated = 48;
    static constexpr int32_t kStopped = 5;
    static constexpr int32_t kWriteFailed = 17;

    void SetController(CAcqController* controller) { controller_ = controller; }
    // Not running (the context calls it once at construction).
    void Clear() { running_ = 0; }
    bool IsRunning() const { return running_ != 0; }

    // The record (its first word the wavelength code, its second the
    // modulation) becomes the current one and the laser shines.
    int32_t StartOutput(const LightSourceBlock& record, int32_t temperature);
    // A running output restarts with the record; a stopped one only keeps it.
    int32_t RestartOutput(const LightSourceBlock& record, int32_t temperature);
    int32_t RestartStoredOutput(int32_t temperature);
    int32_t RunSequence(const LightSourceSequenceBlock& sequence);
    // The stored sequence again at a new temperature; 48 in place of 31.
    int32_t RerunSequence(int32_t temperature);
    int32_t UpdateDriveLevel(int32_t temperature);
    int32_t Stop(bool keepDrive);
    int32_t StopAndIdle();
    // Sleeps the tens of milliseconds, then waits the rest 1 ms at a time.
    void Wait(int32_t milliseconds);
    // Posts Display function 40 with the wavelength code to the notify task.
    // While the mailbox is busy it retries every 50 ms; a failed send is
    // retried every 50 ms for at most 1 s. The light-source-busy status bit
    // (47) ends either wait at once. False when the notice was not posted.
    bool NotifyDisplayWavelength(uint16_t wavelength);

private:
    CAcqController* controller_ = nullptr;
    int32_t running_ = 0;
    LightSourceBlock current_{};
    // The last sequence; its temperature is replaced at every repeat.
    LightSourceSequenceBlock stored_{};
};
