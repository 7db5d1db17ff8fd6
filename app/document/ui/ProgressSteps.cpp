#include "app/document/ui/ProgressSteps.h"

#include <algorithm>

bool CProgressSteps::SetStepCount(int steps)
{
    const bool valid = steps >= 1;
    m_nSteps = valid ? steps : 1;
    m_nPosition = 0;
    return valid;
}

int CProgressSteps::BeginStep(int items)
{
    if (m_nCurrentStep == m_nSteps)
        return 0;
    const bool previousUnfinished = m_nItemsDone < m_nStepItems;
    ++m_nCurrentStep;
    // The bar jumps to the start of the new step when the old one did not fill its own range.
    if (previousUnfinished || m_nStepItems < kPositionsPerStep)
        m_nPosition = (m_nCurrentStep - 1) * kPositionsPerStep;
    m_nItemsDone = 0;
    m_nStepItems = items;
    m_nItemsPerPosition = std::max(1, items / kPositionsPerStep);
    return m_nCurrentStep;
}

bool CProgressSteps::Advance(int items)
{
    // Before the first step nothing has been announced, so there is nothing to count.
    if (m_nCurrentStep == 0)
        return false;

    if (m_nSteps == 1) {
        if (items == 1) {
            ++m_nItemsDone;
            if (m_nItemsDone % m_nItemsPerPosition == 0 && m_nPosition < kPositionsPerStep)
                ++m_nPosition;
        } else {
            m_nPosition += items / m_nItemsPerPosition;
            m_nItemsDone += items;
            // A bulk report never shows the bar as full: the owner may still be working.
            m_nPosition = std::min(m_nPosition, kPositionsPerStep - 1);
        }
    } else {
        if (m_nItemsDone + items > m_nStepItems) {
            m_nItemsDone = m_nStepItems;
            return false;
        }
        m_nItemsDone += items;
        if (items == 1) {
            if (m_nItemsDone % m_nItemsPerPosition == 0 && m_nPosition < RangeMax())
                ++m_nPosition;
        } else {
            m_nPosition = (m_nCurrentStep - 1) * kPositionsPerStep + m_nItemsDone / m_nItemsPerPosition;
        }
    }
    return m_nPosition % kPumpInterval == 0;
}
