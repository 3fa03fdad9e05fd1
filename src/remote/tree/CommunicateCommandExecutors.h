#pragma once
// The executors of the COMMunicate group: reply header and long form, the
// automatic-remote flag the execution gate reads, the operation-pending and
// overlap masks, and the wait for events of register 0.

#include "remote/core/ExecuteSequence.h"

#include <cstdint>

// The automatic-remote flag (COMMunicate:ENABle; 1 at start).
int32_t GetRemoteEnable();
void SetRemoteEnable(int32_t value);

class cQXCommCommOpsrExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCommEnabExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCommHeadExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCommOpseExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCommOverExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCommVerbExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCommWaitExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
