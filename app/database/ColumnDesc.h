#pragma once

#include "app/database/CategoryValue.h"
#include "app/database/ColumnSchema.h"
#include "app/database/SubType.h"
#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CArchive;
class CDaoRecordset;
class CDatabaseDesc;
class CDBArchive;
class CDictionaryOwner;

// Empty Number or Decimal value, and the limits of real bounds and of scaling.
inline constexpr int VALUE_MISSING = 2000000000;
inline constexpr int kNoUpperBound = 2000000000;
inline constexpr int kNoLowerBound = -2000000000;
inline constexpr int kBoundLimit = 1999999990;
inline constexpr float kScalingLimit = 1999998976.0f;
// A Decimal value v is stored as v x 100, whatever its shown decimal places.
inline constexpr int kStoredDecimalPlaces = 2;

// The description of one column of the student database: its field name, shown name, type,
// bounds, decimal places, subtype, categories and whether it holds data.
class CColumnDesc : public CObject
{
    JOV_DECLARE_SERIAL(CColumnDesc)
public:
    CColumnDesc() = default;
    // OriginalName and ColName := name; the default bounds and decimal places of the type.
    CColumnDesc(int type, const QString &name);
    // Copies take the source's IsUsed as their own used flag.
    CColumnDesc(const CColumnDesc &other);
    CColumnDesc &operator=(const CColumnDesc &other);
    ~CColumnDesc() override = default;

    int GetType() const { return m_nColType; }
    BOOL SetType(int type)
    {
        m_nColType = type;
        return TRUE;
    }
    void GetColName(QString &out) const { out = m_strColName; }
    QString GetColName() const { return m_strColName; }
    void SetColName(const QString &name) { m_strColName = name; }
    QString GetOriginalName() const { return m_strOriginalName; }
    void SetOriginalName(const QString &name) { m_strOriginalName = name; }
    int GetColID() const { return m_nColID; }
    void SetColID(int column) { m_nColID = column; }
    int GetSubTypeID() const { return m_nSubTypeID; }
    // Number, Decimal and Category columns only; others log and keep theirs.
    void SetSubTypeID(int id);
    int GetDecimalPlaces() const { return m_nDecimalPlaces; }
    void SetDecimalPlaces(int places) { m_nDecimalPlaces = places; }
    int GetStoredDecimalPlaces() const { return kStoredDecimalPlaces; }

    // Own bounds, in stored units; only Number and Decimal columns take them.
    void SetUpperBound(int bound);
    void SetLowerBound(int bound);
    int GetOwnUpperBound() const { return m_nUpperBound; }
    int GetOwnLowerBound() const { return m_nLowerBound; }
    BOOL HasUpperBound() const { return m_nUpperBound < kBoundLimit; }
    BOOL HasLowerBound() const { return m_nLowerBound > -kBoundLimit; }
    // Effective bounds in stored units: the subtype's range unless the column has none, is
    // a Category column or its subtype is named "Default".
    int GetUpperBound() const;
    int GetLowerBound() const;

    // The column's numeric subtype from its dictionary (SubTypeID 0 stands for 100 or 200);
    // an empty subtype, logged, when it cannot be found.
    CNumericSubType GetSubType() const;
    CNumericSubType GetSubType();
    // The dictionary that answers subtype look-ups; set by the dictionary on the
    // descriptions it holds and hands out (not owned, never stored).
    void SetDictionary(const CDatabaseDesc *pDictionary) { m_pDictionary = pDictionary; }

    virtual BOOL IsUsed() const { return m_bUsed; }
    BOOL IsValidValue(int stored) const;
    // "Text" ... "Decimal" for 1-6, else "None".
    QString GetTypeName() const;

    // Categories.
    int GetCategoryCount() const { return m_categories.GetSize(); }
    int FindCategory(int dbValue) const { return m_categories.FindDBValue(dbValue); }
    QString GetCategoryName(int dbValue) const;
    QString GetCategoryNameAt(int index) const { return m_categories.GetName(index); }
    int GetCategoryDBValue(int index) const { return m_categories.GetDBValue(index); }
    int GetDBValueForName(const QString &name) const;
    int GetDBValueForStringValue(const QString &text) const;
    void GetCategoryStringValueAt(QString &out, int index) const { out = m_categories.GetStringValue(index); }
    void AddMissingCategories() { m_categories.AddMissingValues(); }
    void ClearCategories() { m_categories.RemoveAll(); }
    // With sorted, the copy keeps only the categories proper, in listing order.
    void GetCategoryArray(CCategoryArray &out, BOOL sorted) const;
    const CCategoryArray &GetCategoryArray() const { return m_categories; }
    void SetCategoryArray(const CCategoryArray &values) { m_categories = values; }
    void FillCategoryCombo(CChoiceList &combo, BOOL withReserved) const;
    int GetSelectedCategory(const CChoiceList &combo, BOOL withReserved) const;
    void FillCategoryListBox(CChoiceList &list, BOOL namesOnly, int select) const;

    // Stored and shown values.
    float ToDisplayValue(int stored) const;
    // A statistic in stored units (a mean, a median, a total) in shown units, never cut to
    // a whole stored value first.
    float ToDisplayUnits(double stored) const;
    // Decimal values whose scaled form does not fit a stored integer give VALUE_MISSING.
    int ToStoredValue(float shown) const;
    int ParseValue(const QString &text) const;
    void FormatValue(QString &out, int stored) const;

    // Renumbers the categories 1, 2, ... in list order, and the column's stored values with
    // them, in one transaction of the owner's student database. The codes in memory change
    // only when the database did; oldValues and newValues (both or neither) get the pairs.
    BOOL ChangeCategoryArray(CDictionaryOwner *pDocument, std::vector<int> *oldValues = nullptr,
                             std::vector<int> *newValues = nullptr);

    // The record of older project archives (no OriginalName, no ColID).
    void Serialize(CArchive &ar) override;
    // One row of ColumnDescription, by the archive's direction.
    virtual void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive);

    // Field by field, the used flag included; not the dictionary pointer.
    bool operator==(const CColumnDesc &other) const;

protected:
    BOOL StoreBase(CDaoRecordset *pRecordset, CDBArchive *pArchive);
    BOOL LoadBase(CDaoRecordset *pRecordset, CDBArchive *pArchive);
    void SerializeCategories(CDBArchive *pArchive);
    void SerializeBase(CArchive &ar);

    QString m_strOriginalName;
    int m_nColType = CT_NONE;
    QString m_strColName;
    int m_nColID = -1;
    int m_nUpperBound = kNoUpperBound;
    int m_nLowerBound = kNoLowerBound;
    int m_nDecimalPlaces = 2;
    int m_nSubTypeID = 0;
    CCategoryArray m_categories;
    BOOL m_bUsed = FALSE;
    const CDatabaseDesc *m_pDictionary = nullptr;
};

// A column kept once per student (columns 0-22) or a teacher column (144-159).
class CPerennialColumnDesc : public CColumnDesc
{
    JOV_DECLARE_SERIAL(CPerennialColumnDesc)
public:
    CPerennialColumnDesc() = default;
    CPerennialColumnDesc(int type, const QString &name);

    void SetUsed() { m_bColUsed = TRUE; }
    void SetColUsed(BOOL used) { m_bColUsed = used; }
    BOOL IsUsed() const override { return m_bColUsed; }

    void Serialize(CArchive &ar) override;
    void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive) override;

    bool operator==(const CPerennialColumnDesc &other) const;

private:
    BOOL m_bColUsed = FALSE;
};

// A column kept per student and year (columns 23-143), with the years that hold data.
class CAnnualColumnDesc : public CColumnDesc
{
    JOV_DECLARE_SERIAL(CAnnualColumnDesc)
public:
    CAnnualColumnDesc() = default;
    CAnnualColumnDesc(int type, const QString &name);

    BOOL HasYear(int year) const;
    void AddYear(int year);
    const std::vector<int> &GetYears() const { return m_aYears; }
    void SetYears(const std::vector<int> &years) { m_aYears = years; }
    BOOL IsUsed() const override { return m_aYears.empty() ? FALSE : TRUE; }

    void Serialize(CArchive &ar) override;
    void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive) override;

    bool operator==(const CAnnualColumnDesc &other) const;

private:
    std::vector<int> m_aYears;
};
