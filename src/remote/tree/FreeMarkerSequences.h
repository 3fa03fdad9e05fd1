#pragma once
// The free-marker executors of FMARker:SET:M<n> and Y<n>: the command places
// the selected point of the free marker at the viewer's current point
// (Analysis function 12), the query reads the point's distance from the
// leaf's area and function with the point code as the index. The suffix
// index (0 to 2) selects the point code.

#include "remote/core/CommMessage.h"

#include <cstdint>

class StandardFreeMarkerMSequence : public cQXCommMessageNMSuffix {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class StandardFreeMarkerYSequence : public cQXCommMessageNMSuffix {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

extern StandardFreeMarkerMSequence g_standardFreeMarkerM;
extern StandardFreeMarkerYSequence g_standardFreeMarkerY;
