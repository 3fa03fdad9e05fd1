/*
 * Routes a numbered Notify request to one handler of the gram and finds and registers that gram.
 * Dispatch takes the function number, and the row helpers from notify_rows check the get/set word
 * and pick which part of the request the handler receives: its value, the low half of it, its
 * index or nothing. Handlers are named by member pointer, and since they are virtual, a kind's
 * override runs without any change to the table. The gram keeps no state between calls here, so
 * requests do not depend on each other.
 */
#include "params/areas/NotifyBaseGram.h"

#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/NotifyDispatch.h"

CNotifyBaseGram* CGram::GetNotifyGram() const
{
    // The cast is unchecked, so whatever gram is registered for this area has to derive from
    // CNotifyBaseGram.
    return static_cast<CNotifyBaseGram*>(GetAreaGram(kAreaNotify));
}

void RegisterNotifyBaseGram()
{
    RegisterGramForEveryKind(kAreaNotify, &MakeGram<CNotifyBaseGram>);
}

int32_t CNotifyBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CNotifyBaseGram;
    using namespace notify_rows;
    const GramFunctionRequest& r = *request;
    // The number is looked up before the get/set word is tested, so the two refusals differ:
    // number 5 with a get word answers 0, while number 13, which has no row, gives the area's
    // unknown-function answer whatever the word holds.
    switch (r.Function16()) {
    case 0: return WithValue(r, *this, &G::OnNotification0);
    case 1: return WithValue(r, *this, &G::OnNotification1);
    case 2: return WithValue(r, *this, &G::OnNotification2);
    case 3: return WithValue(r, *this, &G::OnNotification3);
    case 4: return WithValue(r, *this, &G::OnNotification4);
    case 5: return WithValue(r, *this, &G::OnAverageEnd);
    case 6: return WithValue(r, *this, &G::OnPlugCheckEnd);
    case 7: return WithValue(r, *this, &G::OnAutoRangeEnd);
    // Written out by hand because the argument is an address: WithValue would cut it to 32 bits,
    // which loses the upper half on a 64-bit build.
    case 8: return Runs(r) ? OnNotification8(r.GetValuePointer()) : 0;
    case 9: return WithValue(r, *this, &G::OnNotification9);
    case 10: return WithValue(r, *this, &G::OnNotification10);
    case 11: return WithValue(r, *this, &G::OnNotification11);
    case 12: return WithValue(r, *this, &G::OnAutoEventSearchEnd);
    case 20: return Plain(r, *this, &G::OnNotification20);
    case 21: return Plain(r, *this, &G::OnNotification21);
    case 22: return Plain(r, *this, &G::OnNotification22);
    case 23: return Plain(r, *this, &G::OnNotification23);
    case 24: return Plain(r, *this, &G::OnNotification24);
    case 25: return WithValue(r, *this, &G::OnNotification25);
    case 26: return WithIndex(r, *this, &G::OnNotification26);
    case 27: return Plain(r, *this, &G::OnNotification27);
    case 28: return WithIndex(r, *this, &G::OnNotification28);
    case 29: return WithIndex(r, *this, &G::OnNotification29);
    case 30: return Plain(r, *this, &G::OnNotification30);
    // Has its own handler, but the base version forwards to OnNotification20, so a kind that
    // overrides only that one also reacts to 31.
    case 31: return Plain(r, *this, &G::OnNotification31);
    case 32: return WithValue(r, *this, &G::OnNotification32);
    case 33: return WithValue(r, *this, &G::OnNotification33);
    case 34: return WithValue(r, *this, &G::OnNotification34);
    case 35: return WithValue(r, *this, &G::OnNotification35);
    case 36: return WithValue(r, *this, &G::OnNotification36);
    case 37: return Plain(r, *this, &G::OnNotification37);
    case 40: return WithValue(r, *this, &G::OnNotification40);
    case 41: return WithValue(r, *this, &G::OnNotification41);
    case 42: return WithValue(r, *this, &G::OnNotification42);
    case 43: return WithValue(r, *this, &G::OnNotification43);
    case 70: return WithValue(r, *this, &G::OnNotification70);
    case 71: return WithValue(r, *this, &G::OnNotification71);
    case 75: return WithValue(r, *this, &G::OnNotification75);
    // The handler sees 16 bits only: a value of 65537 arrives as 1.
    case 76: return WithValue16(r, *this, &G::OnNotification76);
    case 81: return WithValue(r, *this, &G::OnNotification81);
    case 82: return WithValue(r, *this, &G::OnNotification82);
    case 100: return WithValue(r, *this, &G::OnNotification100);
    case 110: return WithValue(r, *this, &G::OnNotification110);
    case 111: return WithValue(r, *this, &G::OnNotification111);
    case 112: return WithValue(r, *this, &G::OnNotification112);
    case 113: return WithValue(r, *this, &G::OnNotification113);
    case 114: return Plain(r, *this, &G::OnNotification114);
    case 115: return WithValue(r, *this, &G::OnNotification115);
    case 120: return WithValue(r, *this, &G::OnNotification120);
    case 121: return WithValue(r, *this, &G::OnNotification121);
    case 122: return Plain(r, *this, &G::OnNotification122);
    case 123: return Plain(r, *this, &G::RunFunction123);
    case 124: return Plain(r, *this, &G::OnNotification124);
    case 125: return WithValue16(r, *this, &G::OnNotification125);
    case 127: return WithValue(r, *this, &G::OnNotification127);
    case 130: return WithValue(r, *this, &G::OnNotification130);
    case 131: return WithValue(r, *this, &G::OnNotification131);
    case 132: return Plain(r, *this, &G::OnNotification132);
    default: return GetGramAreaInfo(kAreaNotify).unknownFunctionResult;
    }
}
