/*
 * Declares two families that share the base run but keep separate status flags, so starting,
 * stopping or zeroing one meter leaves the flags of the other alone. Within a family the sequences
 * work on the same flags: start and stop switch running, and zero set and its counterparts trade
 * running against the zero-set state. The sequences that override BuildTaskRequest send a function
 * fixed by the class; the others pass on the request they were given.
 */
#pragma once
// The sequences of the power monitor ("Opm", area 21) and of the optical
// power meter (area 20): start, stop, repeat, zero set, error, logging,
// inbound data and calibration.

#include "app/sequence/Sequence.h"

class COpmStartSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class COpmStopSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Brings the monitor back from a zero set: it turns running on and the zero-set state off, which
// the start does not do.
class COpmRepeatSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Names no pre-sequence, so its posts do not wait for the kSeqGram sequence that start and stop
// run first.
class COpmZeroSetSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class COpticalPowerMeterErrorSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class COpticalPowerMeterStartSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class COpticalPowerMeterStopSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    CSequence* GetPreSequence() override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

class COpticalPowerMeterZeroSetSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
    void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in) override;
};

// Forwards the received request as it is, so the workers get the same value that decides the
// logging flag.
class COpticalPowerMeterLoggingSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

class COpticalPowerMeterInboundSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};

// Touches no status flag; it clears its raised request and forwards the one received.
class COpticalPowerMeterCalibrateSequence : public CSequence {
public:
    using CSequence::CSequence;
    bool Init() override;
    bool Run(const GramFunctionRequest& request) override;
};
