#pragma once
// The generic executors: check the number of parameters, let the leaf's
// value type parse each into a request, convert it to the area function's
// type, address it from the leaf's record and submit it; a query submits
// gets and lets the value type turn each value into a reply unit.

#include "remote/core/ExecuteSequence.h"

#include <cstdint>

struct GramFunctionRequest;

// What the function-object executors call with (value, request) to address
// a request: the object named by word 3 of the leaf's record.
class cQXCommRequestAddress {
public:
    virtual ~cQXCommRequestAddress() = default;
    virtual void Address(int32_t value, GramFunctionRequest& request) const = 0;
};

class cQXCommMessage : public cQXExecuteSequence {
public:
    static constexpr uint32_t kNoValueMask = 0x20000;
    static constexpr uint32_t kMaxRequests = 10;

    constexpr cQXCommMessage() = default;

    virtual int SetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                            GramFunctionRequest* requests);
    virtual int GetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                            GramFunctionRequest* requests);
    virtual int GetRequestsWithParameters(uint32_t parameterCount, uint32_t count, ParsedUnit& message,
                                          const ParameterRecord* record, GramFunctionRequest* requests);
    // Plain: the record's area and function, index i for request i.
    virtual void FillRequests(uint32_t count, const ParameterRecord* record, GramFunctionRequest* requests) const;

protected:
    // count requests with their text buffers, then SetRequests / GetRequests.
    int RunExecute(uint32_t count, const ParameterRecord* record, ParsedUnit& message);
    int RunQuery(uint32_t count, const ParameterRecord* record, ParsedUnit& message);
    int RunQueryWithParameters(uint32_t parameterCount, uint32_t count, const ParameterRecord* record,
                               ParsedUnit& message);
    // The set steps; fillFirst addresses the requests before converting.
    int SetRequestsInOrder(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                           GramFunctionRequest* requests, bool fillFirst);
    // The get steps; format off leaves the reply units alone.
    int GetRequestsInOrder(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                           GramFunctionRequest* requests, bool format);
};

// Suffix addressing: the index follows the suffix keyword record named by
// word 3 of the leaf's record (0-based); the key word stays 0 (word 2 is
// empty in every leaf).
class cQXCommMessageNMSuffix : public cQXCommMessage {
public:
    constexpr cQXCommMessageNMSuffix() = default;
    void FillRequests(uint32_t count, const ParameterRecord* record, GramFunctionRequest* requests) const override;
};

// Function-object addressing: word 3 of the record names a cQXCommRequestAddress
// called with (function + i); without it the index grows by i. Requests are
// addressed before converting, and a no-value query writes no reply.
class cQXCommMessageFNSuffix : public cQXCommMessage {
public:
    constexpr cQXCommMessageFNSuffix() = default;
    int SetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                    GramFunctionRequest* requests) override;
    int GetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                    GramFunctionRequest* requests) override;
    void FillRequests(uint32_t count, const ParameterRecord* record, GramFunctionRequest* requests) const override;
};

// An executor of one of the bases with the given request counts for the
// command and the query form (0: the form answers 113).
template <typename Base, uint32_t ExecuteCount, uint32_t QueryCount>
class cQXCommMessageForms : public Base {
public:
    constexpr cQXCommMessageForms() = default;
    int Execute(const ParameterRecord* record, ParsedUnit& message) override
    {
        return ExecuteCount == 0 ? cQXExecuteSequence::Execute(record, message)
                                 : this->RunExecute(ExecuteCount, record, message);
    }
    int Query(const ParameterRecord* record, ParsedUnit& message) override
    {
        return QueryCount == 0 ? cQXExecuteSequence::Query(record, message)
                               : this->RunQuery(QueryCount, record, message);
    }
};

class cQXCommMessageOneParam : public cQXCommMessageForms<cQXCommMessage, 1, 1> {};
class cQXCommMessageTwoParams : public cQXCommMessageForms<cQXCommMessage, 2, 2> {};
class cQXCommMessageExecOnly : public cQXCommMessageForms<cQXCommMessage, 1, 0> {};
class cQXCommMessageExecOnlyTwoParams : public cQXCommMessageForms<cQXCommMessage, 2, 0> {};
class cQXCommMessageQueryOnly : public cQXCommMessageForms<cQXCommMessage, 0, 1> {};
class cQXCommMessageQueryOnlyNoParamTwoReply : public cQXCommMessageForms<cQXCommMessage, 0, 2> {};
class cQXCommMessageQueryOnlyNoParamThreeReply : public cQXCommMessageForms<cQXCommMessage, 0, 3> {};
class cQXCommMessageNMSuffixOneParam : public cQXCommMessageForms<cQXCommMessageNMSuffix, 1, 1> {};
class cQXCommMessageNMSuffixTwoParams : public cQXCommMessageForms<cQXCommMessageNMSuffix, 2, 2> {};
class cQXCommMessageNMSuffixExecOnly : public cQXCommMessageForms<cQXCommMessageNMSuffix, 1, 0> {};
class cQXCommMessageNMSuffixQueryOnly : public cQXCommMessageForms<cQXCommMessageNMSuffix, 0, 1> {};
class cQXCommMessageFNSuffixOneParam : public cQXCommMessageForms<cQXCommMessageFNSuffix, 1, 1> {};
class cQXCommMessageFNSuffixTwoParams : public cQXCommMessageForms<cQXCommMessageFNSuffix, 2, 2> {};
class cQXCommMessageFNSuffixExecOnly : public cQXCommMessageForms<cQXCommMessageFNSuffix, 1, 0> {};
class cQXCommMessageFNSuffixQueryOnly : public cQXCommMessageForms<cQXCommMessageFNSuffix, 0, 1> {};

// A query with one parameter that gives one reply.
class cQXCommMessageQueryOnlyOneParamOneReply : public cQXCommMessage {
public:
    constexpr cQXCommMessageQueryOnlyOneParamOneReply() = default;
    int Query(const ParameterRecord* record, ParsedUnit& message) override
    {
        return RunQueryWithParameters(1, 1, record, message);
    }
};

extern cQXCommMessage g_commMessage;
extern cQXCommMessageOneParam g_commMessageOneParam;
extern cQXCommMessageTwoParams g_commMessageTwoParams;
extern cQXCommMessageExecOnly g_commMessageExecOnly;
extern cQXCommMessageExecOnlyTwoParams g_commMessageExecOnlyTwoParams;
extern cQXCommMessageQueryOnly g_commMessageQueryOnly;
extern cQXCommMessageQueryOnlyNoParamTwoReply g_commMessageQueryOnlyNoParamTwoReply;
extern cQXCommMessageQueryOnlyNoParamThreeReply g_commMessageQueryOnlyNoParamThreeReply;
extern cQXCommMessageQueryOnlyOneParamOneReply g_commMessageQueryOnlyOneParamOneReply;
extern cQXCommMessageNMSuffix g_commMessageNMSuffix;
extern cQXCommMessageNMSuffixOneParam g_commMessageNMSuffixOneParam;
extern cQXCommMessageNMSuffixTwoParams g_commMessageNMSuffixTwoParams;
extern cQXCommMessageNMSuffixExecOnly g_commMessageNMSuffixExecOnly;
extern cQXCommMessageNMSuffixQueryOnly g_commMessageNMSuffixQueryOnly;
extern cQXCommMessageFNSuffixOneParam g_commMessageFNSuffixOneParam;
extern cQXCommMessageFNSuffixTwoParams g_commMessageFNSuffixTwoParams;
extern cQXCommMessageFNSuffixExecOnly g_commMessageFNSuffixExecOnly;
extern cQXCommMessageFNSuffixQueryOnly g_commMessageFNSuffixQueryOnly;
