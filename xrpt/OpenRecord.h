#pragma once

#include "xrpt/XRptLog.h"

#include "platform/dao/DaoRecordset.h"

#include <memory>

// A record of the report database opened to add rows: the rows the table already holds are
// not read, so a sheet costs the same however many jobs are queued. Null (logged) when it
// cannot be opened.
template <class Record> std::unique_ptr<Record> OpenRecord(CDaoDatabase *pDatabase, const QString &sourceFile, int line)
{
    auto rs = std::make_unique<Record>(pDatabase);
    if (!XRptGuard(sourceFile, line, pDatabase, [&] { rs->Open(AFX_DAO_USE_DEFAULT_TYPE, QString(), dbAppendOnly); }))
        return nullptr;
    return rs;
}

// Writes each list row through its own record; 0 when a row or the record failed.
template <class Record, class Entry, class Owner>
int WriteListRows(CDaoDatabase *pDatabase, std::vector<Entry> &entries, const Owner &owner, const QString &sourceFile,
                  int line)
{
    auto rs = OpenRecord<Record>(pDatabase, sourceFile, line);
    if (!rs)
        return 0;
    int result = 1;
    for (Entry &entry : entries) {
        entry.m_InstanceID.SetID(owner.m_InstanceID);
        entry.m_ReportID.SetID(owner.m_ControlID);
        if (!entry.WriteRecord(rs.get()))
            result = 0;
    }
    if (!XRptGuard(sourceFile, line, pDatabase, [&] { rs->Close(); }))
        result = 0;
    return result;
}

// Adds one list row, filled by fill; a failure cancels it.
template <class Record, class Fill>
int AddListRow(CDaoRecordset *pRecordset, const QString &sourceFile, int line, Fill fill)
{
    auto *rs = static_cast<Record *>(pRecordset);
    const bool ok = XRptGuard(sourceFile, line, rs ? rs->m_pDatabase : nullptr, [&] {
        rs->AddNew();
        fill(*rs);
        rs->Update();
    });
    if (!ok && rs) {
        try {
            rs->CancelUpdate();
        } catch (...) {
        }
    }
    return ok ? 1 : 0;
}
