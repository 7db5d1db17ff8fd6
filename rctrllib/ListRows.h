#pragma once

#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlLib.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"

// The list rows of a control, kept in a table of its own with an owner column naming the
// control and a one-byte [Sort]. An instance that brings at least one row of a list replaces
// the definition's whole list.

// Whether a list load goes on with the definition's rows when the instance table will not open.
enum class ListInstanceTable { Optional, Required };

// Hands every row, in the order [Sort], to append: the instance's rows when there are any,
// else the definition's. RC_OK, or RC_OPEN_FAILED when the definition's table (or a required
// instance table) will not open.
template <typename InstanceRows, typename DefinitionRows, typename Append>
long LoadListRows(CDaoDatabase *pDatabase, const QString &source, const QString &ownerColumn, const QString &controlID,
                  const QString &instanceID, Append append,
                  ListInstanceTable instanceTable = ListInstanceTable::Optional)
{
    const QString owner = BracketName(ownerColumn) + QStringLiteral(" = ") + QuoteSqlText(controlID);
    InstanceRows instance(pDatabase);
    // Opened on this instance's rows alone: the table holds the rows of every queued job.
    instance.m_strFilter = owner + QStringLiteral(" AND [Instance ID] = ") + QuoteSqlText(instanceID);
    instance.m_strSort = QStringLiteral("[Sort]");
    try {
        instance.Open();
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), source, __LINE__,
                 FormatResString(IDS_OPEN_INSTANCE_LOAD, instance.GetDefaultSQL(), controlID, instanceID,
                                 GetExceptionText(e)));
        if (instanceTable == ListInstanceTable::Required)
            return RC_OPEN_FAILED;
    }
    if (instance.IsOpen()) {
        if (!instance.IsEOF()) {
            for (; !instance.IsEOF(); instance.MoveNext())
                append(instance);
            instance.Close();
            return RC_OK;
        }
        instance.Close();
    }
    DefinitionRows definition(pDatabase);
    try {
        definition.Open();
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), source, __LINE__,
                 FormatResString(IDS_OPEN_LOAD, definition.GetDefaultSQL(), controlID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    definition.m_strFilter = owner;
    definition.m_strSort = QStringLiteral("[Sort]");
    definition.Requery();
    for (; !definition.IsEOF(); definition.MoveNext())
        append(definition);
    definition.Close();
    return RC_OK;
}

// Replaces the definition's rows of the control with count new ones; fill(rows, i) sets the
// values of row i, [Sort] := i. RC_OK, RC_OPEN_FAILED or E_FAIL; rows written before a
// failure stay.
template <typename DefinitionRows, typename Fill>
long SaveListRows(CDaoDatabase *pDatabase, const QString &source, const QString &ownerColumn, const QString &id,
                  int count, Fill fill)
{
    DefinitionRows rows(pDatabase);
    const QString table = rows.GetDefaultSQL();
    const QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + BracketName(ownerColumn) +
                        QStringLiteral(" = ") + QuoteSqlText(id);
    try {
        pDatabase->Execute(sql, dbFailOnError);
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), source, __LINE__, FormatResString(IDS_EXECUTE, sql, GetExceptionText(e)));
        return E_FAIL;
    }
    try {
        rows.Open();
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), source, __LINE__,
                 FormatResString(IDS_OPEN_SAVE, table, id, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    try {
        for (int i = 0; i < count; ++i) {
            rows.AddNew();
            fill(rows, i);
            rows.m_bySort = static_cast<unsigned char>(i);
            rows.Update();
        }
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), source, __LINE__,
                 FormatResString(IDS_SAVE_CONTROL, table, id, GetExceptionText(e)));
        rows.Close();
        return E_FAIL;
    }
    rows.Close();
    return RC_OK;
}
