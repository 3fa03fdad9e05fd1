#pragma once
// The OTDR unit capability object that start-up binds into the gram
// containers. Only what the settings areas read so far: the capability word
// of the installed unit type. The measurement engines fill it from their unit
// table when they learn the installed type.

#include <atomic>
#include <cstdint>

class COtdrUnitSpec {
public:
    // The installed unit type's capability word; 0 when the type is not in
    // the unit table (or not known yet).
    uint16_t GetCapabilityWord() const { return capabilityWord_.load(); }
    void SetCapabilityWord(uint16_t word) { capabilityWord_.store(word); }

private:
    std::atomic<uint16_t> capabilityWord_{0};
};
