/*
 * Chooses the process-wide power-off: the installed one while set, else the system's.
 */
#include "core/CPowerOff.h"

#include "core/CSystemPowerOff.h"

namespace {

CPowerOff* g_Installed = nullptr;

} // namespace

CPowerOff& CPowerOff::Instance()
{
    if (g_Installed)
        return *g_Installed;
    // Built on first use, only when nothing was installed.
    static CSystemPowerOff system;
    return system;
}

CPowerOff* CPowerOff::SetInstance(CPowerOff* powerOff)
{
    CPowerOff* previous = g_Installed;
    g_Installed = powerOff;
    return previous;
}
