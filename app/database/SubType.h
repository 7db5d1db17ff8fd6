#pragma once

#include "app/database/CategoryValue.h"
#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QString>

class CArchive;
class CDaoRecordset;
class CDBArchive;

// A named kind of variable that several columns share, found by its ID. A subtype made at
// run time takes the current second as its ID; the dictionary hands out IDs that are also
// unique within the project (CDatabaseDesc::NewSubTypeID).
class CSubType : public CObject
{
    JOV_DECLARE_SERIAL(CSubType)
public:
    CSubType();

    int GetID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    const QString &GetName() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    int GetColType() const { return m_nColType; }
    void SetColType(int type) { m_nColType = type; }

    // "Number", "Category" or "Decimal" for types 2, 3 and 6; empty for any other.
    QString GetTypeName() const;

    // Storing: the caller's recordset is table SubType on its index "ID"; the row of this ID
    // is edited, or added. Loading: reads the recordset's current row.
    virtual void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive);

protected:
    // The base fields; database errors propagate.
    void StoreBase(CDaoRecordset *pRecordset);
    void LoadBase(CDaoRecordset *pRecordset);

    QString m_strName;
    int m_nColType = 0;
    int m_nID = 0;
};

// A range of values: Max and Min become the effective bounds of the Number and Decimal
// columns that name the subtype (a subtype named "Default" gives none). They are kept in
// shown units; a Decimal column compares them scaled to its stored values.
class CNumericSubType : public CSubType
{
    JOV_DECLARE_SERIAL(CNumericSubType)
public:
    CNumericSubType() = default;
    CNumericSubType(const QString &name, int max, int min, int type);

    int GetMax() const { return m_nMax; }
    void SetMax(int max) { m_nMax = max; }
    int GetMin() const { return m_nMin; }
    void SetMin(int min) { m_nMin = min; }

    // The record of older project archives: ID, Name, ColType (normalized), Max, Min.
    void Serialize(CArchive &ar) override;
    void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive) override;

    bool operator==(const CNumericSubType &other) const;

private:
    int m_nMax = 0;
    int m_nMin = 0;
};

// A named list of categories that Category columns can take over.
class CCategorySubType : public CSubType
{
    JOV_DECLARE_SERIAL(CCategorySubType)
public:
    CCategorySubType() = default;
    CCategorySubType(const QString &name, int type, const CCategoryArray &values);

    const CCategoryArray &GetCategories() const { return m_categories; }
    CCategoryArray &GetCategories() { return m_categories; }
    void SetCategories(const CCategoryArray &values) { m_categories = values; }

    // Also stores or loads the categories, keyed by "[SubTypeID]".
    void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive) override;

    bool operator==(const CCategorySubType &other) const;

private:
    CCategoryArray m_categories;
};
