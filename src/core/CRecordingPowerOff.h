#pragma once

#include "core/CPowerOff.h"

// A power-off for tests: it only counts the requests and answers with the
// outcome it was given. While it exists it is the process's power-off
// (CPowerOff::Instance()); its destructor puts back what was installed before.
class CRecordingPowerOff : public CPowerOff
{
public:
    explicit CRecordingPowerOff(TOutcome outcome = Requested, int errorCode = 0);
    ~CRecordingPowerOff() override;
    CRecordingPowerOff(const CRecordingPowerOff&) = delete;
    CRecordingPowerOff& operator=(const CRecordingPowerOff&) = delete;

    TOutcome PowerOff(int* errorCode) override;

    int RequestCount() const { return m_Requests; }

private:
    TOutcome m_Outcome;
    int m_ErrorCode;
    int m_Requests = 0;
    CPowerOff* m_Previous = nullptr;
};
