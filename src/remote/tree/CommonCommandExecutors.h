#pragma once
// The executors of the IEEE 488.2 common commands *CLS, *ESE, *ESR?, *IDN?,
// *LRN?, *OPT?, *RST, *SRE, *STB? and *TST?. A form a class does not give
// answers 113 (the base). They hold no state; the registers, the error queue
// and the parser are those of the running exchange.

#include "remote/core/ExecuteSequence.h"

class cQXCommClsExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommEseExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommEsrExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommIdnExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommLrnExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommOptExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommRstExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommSreExeSeq : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommStbExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommTstExeSeq : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
