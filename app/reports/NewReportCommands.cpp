/*
 * Keeps one entry per command id: registering overwrites the entry already held for the id or
 * appends a new one, and making looks the id up and runs its factory.
 */
#include "app/reports/NewReportCommands.h"

#include <algorithm>

void CNewReportCommands::Register(int commandId, Factory make, Available available)
{
    Entry entry{commandId, std::move(make), std::move(available)};
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [commandId](const Entry &held) { return held.commandId == commandId; });
    if (it != m_entries.end())
        *it = std::move(entry);
    else
        m_entries.push_back(std::move(entry));
}

std::unique_ptr<CReport> CNewReportCommands::Make(int commandId) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [commandId](const Entry &held) { return held.commandId == commandId; });
    // An entry with an empty factory also gives null; calling it would throw.
    return it != m_entries.end() && it->make ? it->make() : nullptr;
}
