#pragma once
// The executors of the SYSTem group: restart, power-off and the power-off
// save through the application's power-off road, and the leaves that accept
// their header and do nothing (HALT, the two VERSionup leaves). The update
// word and its three executors are built but no header reaches them.

#include "remote/core/ExecuteSequence.h"

#include <atomic>
#include <cstdint>

// Set to 1 by cCommSystVersOpenExecOnly; 0 at start.
std::atomic<int32_t>& VersionUpState();

// A command that accepts its header, ignores its parameters and does
// nothing; its query is undefined.
class cCommSystNoEffectExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommSystHaltExecOnly : public cCommSystNoEffectExecOnly {};
class cCommSystVersClosExecOnly : public cCommSystNoEffectExecOnly {};
class cCommSystVersUpdExecOnly : public cCommSystNoEffectExecOnly {};

class cCommSystRebExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommSystShutExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommSystSaveExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommSystVersOpenExecOnly : public cQXExecuteSequence {
public:
    explicit cCommSystVersOpenExecOnly(std::atomic<int32_t>& state) : state_(state) {}
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;

private:
    std::atomic<int32_t>& state_;
};

class cCommSystVersWritExecOnly : public cCommSystNoEffectExecOnly {};

class cCommSystVersOkQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
