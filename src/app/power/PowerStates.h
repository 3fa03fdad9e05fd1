/*
 * Declares the state classes that CStateContext creates once each and calls through CState.
 * Inheritance decides what a state reacts to: the stop states share helpers for leaving on a flag
 * or on activity, the action states share the printing setup, and the alarm states share one
 * behaviour with a name and notice number of their own. PowerOn, PrepareRun, AlarmShutdown and
 * Shutdown sit directly on CState and have no alarm check.
 */
#pragma once
// The 23 power states. Run and the states derived from it check the alarms
// first on every evaluation (ReactToAlarms).

#include "app/power/PowerState.h"

class CPowerOnState : public CState {
public:
    explicit CPowerOnState(CStateContext& context) : CState(context, "PowerOn") {}
    bool Entry() override;
    bool Do() override;

private:
    PowerTimer timer_;
};

class CPrepareRunState : public CState {
public:
    explicit CPrepareRunState(CStateContext& context) : CState(context, "PrepareRun") {}
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;
};

// Its Entry always moves on, so Run is where the next state is chosen, not one that lasts. The
// alarm check and the waking on activity live here for the derived states to inherit.
class CRunState : public CState {
public:
    explicit CRunState(CStateContext& context, const char* name = "Run") : CState(context, name) {}
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;

protected:
    // True when it made a transition; the caller then returns true at once.
    bool ReactToAlarms();
};

class CStopState : public CRunState {
public:
    explicit CStopState(CStateContext& context, const char* name = "Stop") : CRunState(context, name) {}
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;

protected:
    // When the poll's flags ask for printing or measuring, makes the
    // transition into MeasurePrint, Print or Measure, stores its result and
    // returns true.
    bool EnterActionByFlags(bool& result);
    // Activity in the idle and sleep states: wake, restart the stop timers
    // and go to Stop.
    bool WakeIntoStop();
};

class CStopIdleState : public CStopState {
public:
    explicit CStopIdleState(CStateContext& context, const char* name = "StopIdle")
        : CStopState(context, name)
    {
    }
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;
};

class CStopSleepState : public CStopState {
public:
    explicit CStopSleepState(CStateContext& context) : CStopState(context, "StopSleep") {}
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;
};

// Not a CStopState, so the helpers for the flags and for waking into Stop are out of its reach.
class CPowerSaveState : public CRunState {
public:
    explicit CPowerSaveState(CStateContext& context) : CRunState(context, "PowerSave") {}
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;
};

// The states below it do not override OnActivity, so activity during an action runs CRunState's,
// which calls Wake.
class CActionState : public CRunState {
protected:
    using CRunState::CRunState;
    // Enters the display-lit, full-backlight printing mode.
    void EnterPrinting();
};

class CPrintState : public CActionState {
public:
    explicit CPrintState(CStateContext& context) : CActionState(context, "Print") {}
    bool Entry() override;
    bool Do() override;
};

class CMeasureState : public CActionState {
public:
    explicit CMeasureState(CStateContext& context) : CActionState(context, "Measure") {}
    bool Entry() override;
    bool Do() override;
};

class CMeasurePrintState : public CActionState {
public:
    explicit CMeasurePrintState(CStateContext& context) : CActionState(context, "MeasurePrint") {}
    bool Entry() override;
    bool Do() override;
};

class CCommunicateState : public CActionState {
public:
    explicit CCommunicateState(CStateContext& context) : CActionState(context, "Communicate") {}
    bool Entry() override;
    bool Do() override;

private:
    PowerTimer timer_;
};

// An alarm: dim backlight and a notice, then AlarmShutdown after 10 s.
class CAlarmState : public CRunState {
public:
    bool Entry() override;
    bool Do() override;
    bool OnActivity() override;

protected:
    CAlarmState(CStateContext& context, const char* name, int32_t notice)
        : CRunState(context, name), notice_(notice)
    {
    }

private:
    // Numbers 3 to 12 are taken by the alarms below, one for each class; 1 and 2 are sent by the
    // run and start states.
    int32_t notice_;
};

class CCpuTempLowState : public CAlarmState {
public:
    explicit CCpuTempLowState(CStateContext& context) : CAlarmState(context, "CpuTempLow", 7) {}
};

// High has the lower number of the pair here, 6 against 7, as it does for the optical pair, 8
// against 9; the AC pair runs the other way, 10 for low and 11 for high.
class CCpuTempHighState : public CAlarmState {
public:
    explicit CCpuTempHighState(CStateContext& context) : CAlarmState(context, "CpuTempHigh", 6) {}
};

class CFunctionTempLowState : public CAlarmState {
public:
    explicit CFunctionTempLowState(CStateContext& context)
        : CAlarmState(context, "OpticalTempLow", 9)
    {
    }
};

class CFunctionTempHighState : public CAlarmState {
public:
    explicit CFunctionTempHighState(CStateContext& context)
        : CAlarmState(context, "OpticalTempHigh", 8)
    {
    }
};

class CAcLowState : public CAlarmState {
public:
    explicit CAcLowState(CStateContext& context) : CAlarmState(context, "AcLow", 10) {}
};

class CAcHighState : public CAlarmState {
public:
    explicit CAcHighState(CStateContext& context) : CAlarmState(context, "AcHigh", 11) {}
};

// ReactToAlarms enters it for battery kind 1, or for kind 2 without an adapter, while the
// unspecified-battery check is on.
class CBatteryUnspecState : public CAlarmState {
public:
    explicit CBatteryUnspecState(CStateContext& context) : CAlarmState(context, "BatteryUnspec", 12) {}
};

class CShutdownNormalState : public CAlarmState {
public:
    explicit CShutdownNormalState(CStateContext& context) : CAlarmState(context, "ShutdownNormal", 3) {}
};

// The battery ran out: AC returning within the 10 s goes back to Run.
class CShutdownTrailerState : public CAlarmState {
public:
    // The defaults serve the plain state; the derived class passes its own name and notice 5
    // instead of 4.
    explicit CShutdownTrailerState(CStateContext& context,
                                   const char* name = "ShutdownTrailer", int32_t notice = 4)
        : CAlarmState(context, name, notice)
    {
    }
    bool Do() override;
};

// Inherits Do, so an AC return is handled as in ShutdownTrailer. ReactToAlarms comes here when the
// supply changes to the large-capacity battery with level 0 or unclassified.
class CShutdownTrailerLargeCapacityBatteryState : public CShutdownTrailerState {
public:
    explicit CShutdownTrailerLargeCapacityBatteryState(CStateContext& context)
        : CShutdownTrailerState(context, "ShutdownTrailerLargeCapacityBattery", 5)
    {
    }
};

// Do makes no transition, so polls leave this state in place; its Entry hands over the shared
// shutdown reason.
class CAlarmShutdownState : public CState {
public:
    explicit CAlarmShutdownState(CStateContext& context) : CState(context, "AlarmShutdown") {}
    bool Entry() override;
    bool Do() override { return false; }
    bool OnActivity() override;
};

// Like AlarmShutdown it is not left by a poll, but its reason depends on the display: 0 when it
// was on, 1 otherwise.
class CShutdownState : public CState {
public:
    explicit CShutdownState(CStateContext& context) : CState(context, "Shutdown") {}
    bool Entry() override;
    bool Do() override { return false; }
    bool OnActivity() override;
};
