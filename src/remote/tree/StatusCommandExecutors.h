#pragma once
// The executors of the STATus group: the extended event register (0) and the
// notify register (2) with their conditions, events, enables and transition
// filters, the error queue with its two flags, and the serial poll. The
// queries of conditions, events, errors and the serial poll reply without
// header.

#include "remote/core/ExecuteSequence.h"

class cQXCommStatCondExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatEesrExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatErrExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatNotCondExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatNotEvenExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatSpolExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatEeseExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatFiltExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatNotEnabExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatNotFiltExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatQenExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStatQmesExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
