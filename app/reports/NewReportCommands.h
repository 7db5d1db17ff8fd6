#pragma once

#include "app/reports/Report.h"

#include <functional>
#include <memory>
#include <vector>

// The New Chart and New Report commands: for each command the report kind it makes and
// whether it is served. The table knows no kind itself; the program fills it from the kinds
// above the report framework and lends it to the report collection, where the report view
// finds it.
class CNewReportCommands
{
public:
    using Factory = std::function<std::unique_ptr<CReport>()>;
    // Asked when the view takes its commands; null: always served.
    using Available = std::function<bool()>;

    struct Entry
    {
        int commandId = 0;
        Factory make;
        Available available;

        bool IsAvailable() const { return !available || available(); }
    };

    // A command registered again takes the new factory in its old place.
    void Register(int commandId, Factory make, Available available = {});
    template <class Kind> void RegisterKind(int commandId, Available available = {})
    {
        Register(
            commandId, [] { return std::unique_ptr<CReport>(std::make_unique<Kind>()); }, std::move(available));
    }

    // In the order registered.
    const std::vector<Entry> &Entries() const { return m_entries; }
    // A new report of the command's kind; null for a command not in the table.
    std::unique_ptr<CReport> Make(int commandId) const;

private:
    std::vector<Entry> m_entries;
};
