#pragma once

// The request to switch the computer off at the end of a batch run. The
// application uses the system's (CSystemPowerOff); tests install a recording
// one (CRecordingPowerOff) so that no test ever reaches the system.
class CPowerOff
{
public:
    enum TOutcome
    {
        // The system accepted the request; the computer is going down.
        Requested,
        // The process may not switch the computer off (no privilege, no way to
        // ask, or a test run).
        PrivilegeRefused,
        // The system refused the request; errorCode tells why.
        RequestRefused
    };

    virtual ~CPowerOff() = default;

    // Asks the system to switch the computer off. errorCode (may be null)
    // receives the system's error code when the outcome is RequestRefused.
    virtual TOutcome PowerOff(int* errorCode) = 0;

    // The process-wide implementation: the system's unless another one was
    // installed.
    static CPowerOff& Instance();
    // Installs an implementation (not owned; nullptr restores the system's)
    // and returns the one installed before, nullptr for the system's.
    static CPowerOff* SetInstance(CPowerOff* powerOff);
};
