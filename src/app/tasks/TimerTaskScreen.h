#pragma once
// What the timer task asks of the screens: which root or view is current,
// ending a temporary highlight, closing the error dialog. Until the display
// framework installs its own (CTaskOfTimer::SetScreen), the task runs on this
// base, on which no such screen is ever current.

class ITimerTaskScreen {
public:
    virtual ~ITimerTaskScreen() = default;

    virtual bool IsOtdrRootCurrent() { return false; }
    virtual bool IsFaultLocatorRootCurrent() { return false; }
    virtual bool IsPowerMeterMemoryRootCurrent() { return false; }
    virtual bool IsCalibrationViewCurrent() { return false; }
    // Switches the root's temporary highlight off.
    virtual void EndOtdrHighlight() {}
    virtual void EndFaultLocatorHighlight() {}
    // True while one of the two error dialog views is the active view.
    virtual bool IsErrorDialogActive() { return false; }
    virtual void CloseErrorDialog() {}
    // The loss-test flag of the power-meter data.
    virtual bool IsLossTestFlagSet() { return false; }
};
