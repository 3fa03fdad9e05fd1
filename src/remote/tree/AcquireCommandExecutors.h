#pragma once
// The ACQuire branch's own executors, guards and offset value type: the
// automatic parameters, the average count and sampling interval, the lists
// the OTDR unit offers, measurement start and stop.

#include "remote/core/CommActive.h"
#include "remote/core/ExecuteSequence.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandGuards.h"

// Brings the instrument to the OTDR function for every ACQuire header; a
// switch made while a file operation or print runs ends the command with 221.
class ActiveAcquire : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};

// ACQuire:PON:STATe only while the PON state may be used (Acquisition
// function 72), else 221.
class ActiveAcquirePonState : public ActiveOtdr {
public:
    int IsActive(int argument) override;
};

// AUTO:DRANge, AUTO:PWIDth, AUTO:ATTenuation: what the automatic measurement
// chose, 420 while the manual setting is not AUTO.
class cCommAcqAutoParamQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The average count of the acquired trace in use; 0 without one.
class cCommAcqAverageCountQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The sampling interval in metres; 399 for an interval outside the table.
class cCommAcqSmpValDataQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The selection lists, written straight to the output queue without header.
class cCommAcqSelDrangQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
class cCommAcqSelWaveQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
class cCommAcqSelPwidQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
class cCommAcqSelAttQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
class cCommAcqSelSmpQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// Averaged and real-time start: the leaf's function, then the notify
// register's enable becomes exactly 0x8000.
class cCommAcqAverageStartExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};
class cCommAcqRealStartExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// Stop every running measurement (warm-up first, then averaging and real
// time in the member's order), each waited for within the tree's wait limit.
class cCommAcqAverStopExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};
class cCommAcqRealStopExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// ACQuire:OFFSet: metres on the wire, the one-way travel time in 10 ps units
// inside (over the measurement's group index, Acquisition function 40).
class cCommAcqVarDrealTypeIntTypeOffset : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern ActiveAcquire g_activeAcquire;
extern ActiveAcquirePonState g_activeAcquirePonState;
extern cCommAcqAutoParamQueryOnly g_acqAutoParam;
extern cCommAcqAverageCountQueryOnly g_acqAverageCount;
extern cCommAcqSmpValDataQueryOnly g_acqSamplingValue;
extern cCommAcqSelDrangQueryOnly g_acqSelectRanges;
extern cCommAcqSelWaveQueryOnly g_acqSelectWavelengths;
extern cCommAcqSelPwidQueryOnly g_acqSelectPulseWidths;
extern cCommAcqSelAttQueryOnly g_acqSelectAttenuations;
extern cCommAcqSelSmpQueryOnly g_acqSelectSampling;
extern cCommAcqAverageStartExecOnly g_acqAverageStart;
extern cCommAcqRealStartExecOnly g_acqRealtimeStart;
extern cCommAcqAverStopExecOnly g_acqAverageStop;
extern cCommAcqRealStopExecOnly g_acqRealtimeStop;
extern cCommAcqVarDrealTypeIntTypeOffset g_acqOffsetType;
