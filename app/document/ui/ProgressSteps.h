#pragma once

#include <QString>

// The arithmetic of the progress dialog: a computation is split into steps of 100 bar
// positions each; the owner announces the items of a step and reports the items it finishes.
// Free of widgets so that the bar's movement can be checked on its own.
class CProgressSteps
{
public:
    static constexpr int kPositionsPerStep = 100;
    static constexpr int kPumpInterval = 5;
    static constexpr int kMaxDetailLength = 60;

    // Fewer than one step gives one step and false.
    bool SetStepCount(int steps);
    // The number of the step begun, or 0 when every step has already begun.
    int BeginStep(int items);
    // Counts finished items; true when waiting messages should be let through now.
    bool Advance(int items);

    void SetPosition(int position) { m_nPosition = position; }

    int Position() const { return m_nPosition; }
    int RangeMax() const { return m_nSteps * kPositionsPerStep; }
    int StepCount() const { return m_nSteps; }
    int CurrentStep() const { return m_nCurrentStep; }
    int ItemsDone() const { return m_nItemsDone; }

    // A detail text as it is shown: its first 60 characters.
    static QString CutDetail(const QString &detail) { return detail.left(kMaxDetailLength); }

private:
    int m_nPosition = 0;
    int m_nSteps = 1;
    int m_nCurrentStep = 0;
    int m_nStepItems = 0;
    int m_nItemsDone = 0;
    int m_nItemsPerPosition = 0;
};
