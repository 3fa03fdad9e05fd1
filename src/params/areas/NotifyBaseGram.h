#pragma once
// The Notify area (7): what the worker tasks report back (finished or failed
// jobs, usually with a message id, 0 for success). The area has no block; the
// base operations do nothing and answer 0, and the kinds of other subsystems
// give each notification its effect. An operation runs only when the whole
// 32-bit get/set word of the request is 1.

#include "params/AreaGram.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/NotifyFunction.h"

#include <cstdint>

class CNotifyBaseGram : public CAreaGram {
public:
    explicit CNotifyBaseGram(CGram* owner) : CAreaGram(owner) {}

    void SetDefaults() override {}
    // An id the area does not handle answers 1; a request whose get/set word
    // is not 1 answers 0 and runs nothing.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // Argument: the 32-bit value, the low 16 bits of it (76, 125), the
    // request's index (26, 28, 29) or nothing.
    virtual int32_t OnNotification0(int32_t) { return 0; }
    virtual int32_t OnNotification1(int32_t) { return 0; }
    virtual int32_t OnNotification2(int32_t) { return 0; }
    virtual int32_t OnNotification3(int32_t) { return 0; }
    virtual int32_t OnNotification4(int32_t) { return 0; }
    virtual int32_t OnAverageEnd(int32_t) { return 0; }
    virtual int32_t OnPlugCheckEnd(int32_t) { return 0; }
    virtual int32_t OnAutoRangeEnd(int32_t) { return 0; }
    // The check result's address travels in the request's whole value.
    virtual int32_t OnNotification8(const void*) { return 0; }
    virtual int32_t OnNotification9(int32_t) { return 0; }
    virtual int32_t OnNotification100(int32_t) { return 0; }
    virtual int32_t OnNotification10(int32_t) { return 0; }
    virtual int32_t OnNotification11(int32_t) { return 0; }
    virtual int32_t OnAutoEventSearchEnd(int32_t) { return 0; }
    virtual int32_t OnNotification20() { return 0; }
    // Runs OnNotification20.
    virtual int32_t OnNotification31() { return OnNotification20(); }
    virtual int32_t OnNotification21() { return 0; }
    virtual int32_t OnNotification22() { return 0; }
    virtual int32_t OnNotification23() { return 0; }
    virtual int32_t OnNotification24() { return 0; }
    virtual int32_t OnNotification27() { return 0; }
    virtual int32_t OnNotification25(int32_t) { return 0; }
    virtual int32_t OnNotification26(uint16_t) { return 0; }
    virtual int32_t OnNotification28(uint16_t) { return 0; }
    virtual int32_t OnNotification29(uint16_t) { return 0; }
    virtual int32_t OnNotification30() { return 0; }
    virtual int32_t OnNotification32(int32_t) { return 0; }
    virtual int32_t OnNotification33(int32_t) { return 0; }
    virtual int32_t OnNotification34(int32_t) { return 0; }
    virtual int32_t OnNotification35(int32_t) { return 0; }
    virtual int32_t OnNotification36(int32_t) { return 0; }
    virtual int32_t OnNotification37() { return 0; }
    virtual int32_t OnNotification40(int32_t) { return 0; }
    virtual int32_t OnNotification41(int32_t) { return 0; }
    virtual int32_t OnNotification42(int32_t) { return 0; }
    virtual int32_t OnNotification43(int32_t) { return 0; }
    virtual int32_t OnNotification70(int32_t) { return 0; }
    virtual int32_t OnNotification71(int32_t) { return 0; }
    virtual int32_t OnNotification75(int32_t) { return 0; }
    virtual int32_t OnNotification81(int32_t) { return 0; }
    virtual int32_t OnNotification82(int32_t) { return 0; }
    virtual int32_t OnNotification110(int32_t) { return 0; }
    virtual int32_t OnNotification111(int32_t) { return 0; }
    virtual int32_t OnNotification112(int32_t) { return 0; }
    virtual int32_t OnNotification113(int32_t) { return 0; }
    virtual int32_t OnNotification114() { return 0; }
    virtual int32_t OnNotification115(int32_t) { return 0; }
    virtual int32_t OnNotification120(int32_t) { return 0; }
    virtual int32_t OnNotification121(int32_t) { return 0; }
    virtual int32_t OnNotification122() { return 0; }
    virtual int32_t RunFunction123() { return 0; }
    virtual int32_t OnNotification124() { return 0; }
    virtual int32_t OnNotification125(uint16_t) { return 0; }
    // No function id reaches it.
    virtual int32_t SpareNotification(int32_t) { return 0; }
    virtual int32_t OnNotification76(uint16_t) { return 0; }
    virtual int32_t OnNotification127(int32_t) { return 0; }
    virtual int32_t OnNotification130(int32_t) { return 0; }
    virtual int32_t OnNotification131(int32_t) { return 0; }
    virtual int32_t OnNotification132() { return 0; }
};

// Registers the base gram for every kind of the Notify area.
void RegisterNotifyBaseGram();
