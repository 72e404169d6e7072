/*
 * Installs itself as the power-off for its lifetime, so nested instances must be destroyed in
 * reverse order of creation.
 */
#include "core/CRecordingPowerOff.h"

CRecordingPowerOff::CRecordingPowerOff(TOutcome outcome, int errorCode)
    : m_Outcome(outcome)
    , m_ErrorCode(errorCode)
{
    m_Previous = CPowerOff::SetInstance(this);
}

CRecordingPowerOff::~CRecordingPowerOff()
{
    CPowerOff::SetInstance(m_Previous);
}

CPowerOff::TOutcome CRecordingPowerOff::PowerOff(int* errorCode)
{
    ++m_Requests;
    // The error code is reported only for a refused request; other outcomes give 0.
    if (errorCode)
        *errorCode = m_Outcome == RequestRefused ? m_ErrorCode : 0;
    return m_Outcome;
}
