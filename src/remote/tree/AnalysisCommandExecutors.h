#pragma once
// The ANALysis branch's own executors: the event markers of the current
// event, the section's start and end, and the distance reference.

#include "remote/core/ExecuteSequence.h"

// EMARker:SET:M1, M2, M3, Y2: the command places the leaf's point of the
// current event's marker at the viewer's current point (Analysis function
// 23), the query reads its distance.
class EventMarkerMSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// SECTion:STARt and END: the command sets the section's start or end at the
// viewer's current point (Analysis function 29), the query reads it.
class PartialStartDistanceSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// REFerence:DISTance: the command sets the distance reference (one parameter
// is tolerated, two give 108); the query computes the reference's distance
// from the trace in use, 0 when none is set.
class cCommDistanceReferenceSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

extern EventMarkerMSequence g_eventMarkerM;
extern PartialStartDistanceSequence g_partialStartDistance;
extern cCommDistanceReferenceSequence g_distanceReference;
