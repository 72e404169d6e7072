#pragma once

#include "core/CPowerOff.h"

// Switches the computer off through the system. On Linux it asks systemd
// ("systemctl --no-ask-password poweroff"); a batch runs unattended, so no
// password prompt is waited for. Elsewhere it refuses.
//
// Whenever the environment variable QAZVEL_TEST_RUN is set the request is
// refused before anything is started: a test run never switches a machine off.
class CSystemPowerOff : public CPowerOff
{
public:
    TOutcome PowerOff(int* errorCode) override;

    // True while the environment marks a test run.
    static bool IsTestRun();
};
