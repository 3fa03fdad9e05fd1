#pragma once
// The guards and executors of MISC and NETWork: the general settings in the
// OTDR function, the language checked against the instrument's region, the
// LAN and login settings while the network is on, a password that is never
// read back, and the UPnP state and address from the system manager.

#include "remote/core/CommMessage.h"
#include "remote/core/ExecuteSequence.h"
#include "remote/tree/LightMenuCommandExecutors.h"


class ActiveMisc : public ActiveInOtdrFunction {};

// MISC:BRIGhtness:AC and BATTery: the generic set of one keyword.
class cQXCommMessageOneParamMiscBrig : public cQXCommMessageOneParam {};

// MISC:LANGuage: the set reads the region (System function 12) first and
// refuses with 221 a language the region does not allow.
class cQXCommMessageOneParamMiscLang : public cQXCommMessageOneParam {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// MISC:RLOSsmode: the instrument offers NTT only in Japanese; in any other
// language the set is refused with 221 and the mode stays NORMAL.
class cCommMiscReturnLossModeSequence : public cQXCommMessageOneParam {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class ActiveNetwork : public cQXActive {
public:
    int IsActive(int argument) override;
};

// The address and login leaves: 0 while the network is on, 221 while off,
// 399 when its state cannot be read.
class ActiveNetworkState : public cQXActive {
public:
    int IsActive(int argument) override;
};

// NETWork:CONTrol:PASSword: the generic set; the query answers the empty
// string whatever is stored, so the password never goes over the wire.
class cCommNetworkPasswordSequence : public cQXCommMessageOneParam {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// NETWork:UPNP:STATus?: INValid while UPnP is off, else by the state code.
class cCommMessageNetworkUpnpStatusQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// NETWork:UPNP:URL?: the device address while UPnP is on and normal, else
// the empty string.
class cCommMessageNetworkUpnpUrlQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
