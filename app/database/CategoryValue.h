#pragma once

#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QList>
#include <QString>

#include <vector>

class CArchive;
class CDaoRecordset;
class CDBArchive;
class CTextCollation;

// The contents of a combo box or list box that logic code fills: item texts with their
// data, and the selected row (-1: none). The user interface copies it into its control.
struct CChoiceList
{
    QList<QString> m_aTexts;
    QList<int> m_aData;
    int m_nSelected = -1;

    void Clear()
    {
        m_aTexts.clear();
        m_aData.clear();
        m_nSelected = -1;
    }
    int Add(const QString &text, int data = 0)
    {
        m_aTexts.append(text);
        m_aData.append(data);
        return int(m_aTexts.size()) - 1;
    }
    int GetCount() const { return int(m_aTexts.size()); }
};

// The two categories with a fixed meaning; a list that carries them keeps them at
// positions 0 and 1. Categories proper are numbered from 1.
inline constexpr int CATEGORY_MISSING = -1;
inline constexpr int CATEGORY_NOT_APPLICABLE = 0;
// No value at all.
inline constexpr int VALUE_NONE = -2000000000;

// One category of a categorical variable: the number stored in the student database, how
// it is written in imported and exported text, and the name shown to users.
class CCategoryValue : public CObject
{
    JOV_DECLARE_SERIAL(CCategoryValue)
public:
    CCategoryValue() = default;
    CCategoryValue(int dbValue, QString stringValue, QString name);

    const QString &GetStringValue() const { return m_strStringValue; }
    void SetStringValue(const QString &text) { m_strStringValue = text; }
    const QString &GetName() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    int GetDBValue() const { return m_nDBValue; }
    void SetDBValue(int dbValue) { m_nDBValue = dbValue; }

    // The listing order: categories proper only (DBValue 1 or more); names made only of
    // blanks and digits compare as numbers, other names as people read them (CTextCollation).
    bool operator<(const CCategoryValue &other) const;
    // The same order through a collation the caller keeps for a whole sort.
    bool Precedes(const CCategoryValue &other, const CTextCollation &collation) const;
    // TRUE when the name holds only whitespace and decimal digits (the empty name too).
    BOOL IsNumericName() const;

    // Reads nothing from an archive and writes nothing to it.
    void Serialize(CArchive &ar) override;
    // Sets or reads the fields Name, StringValue and DBValue of the current row (the list
    // adds and updates the row). Errors are logged; the fields not yet reached stay.
    virtual void DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive);

private:
    QString m_strStringValue;
    QString m_strName;
    int m_nDBValue = VALUE_NONE;
};

// The ordered categories of a Category column or a category subtype. Uniqueness is not
// enforced: callers check with FindConflict. Stored as rows of table CategoryValue keyed by
// the owner's column ("[ColID]" or "[SubTypeID]"), always rewritten as a whole.
class CCategoryArray : public CObject
{
    JOV_DECLARE_SERIAL(CCategoryArray)
public:
    CCategoryArray() = default;
    CCategoryArray(const CCategoryArray &other) = default;
    CCategoryArray &operator=(const CCategoryArray &other) = default;

    void Copy(const CCategoryArray &other) { m_aValues = other.m_aValues; }
    void RemoveAll() { m_aValues.clear(); }
    int GetSize() const { return static_cast<int>(m_aValues.size()); }

    int Add(int dbValue, const QString &stringValue, const QString &name);
    BOOL SetAt(int index, int dbValue, const QString &stringValue, const QString &name);
    // Outside the list: FALSE, nothing changed.
    BOOL RemoveAt(int index);
    // Outside the list: logs and FALSE, out unchanged.
    BOOL GetAt(int index, CCategoryValue &out) const;
    // Empty text, or -2, outside the list.
    QString GetName(int index) const;
    QString GetStringValue(int index) const;
    int GetDBValue(int index) const;

    // First index, or -1. Texts compare exactly.
    int FindDBValue(int dbValue) const;
    int FindName(const QString &name) const;
    int FindStringValue(const QString &text) const;
    // First value other than skipIndex with the same DBValue and another name, or the same
    // name and another DBValue; -1 when nothing clashes.
    int FindConflict(int dbValue, const QString &name, int skipIndex) const;

    // Appends "Missing" (-1) and "Not Applicable" (0, "N. A."), without looking for them.
    BOOL AddMissingValues();
    // Keeps the categories proper, sorted stably; addReserved 1 puts the reserved pair first.
    BOOL Sort(int addReserved, int unused = -1);
    // Numbers the values after the last one below 1 consecutively from the smallest code.
    BOOL RenumberValues();
    // Exchanges the places of the first values holding the two codes.
    BOOL SwapValues(int dbValueA, int dbValueB);
    // The pairs (old code, position - 1) for positions 2 on whose codes differ; the count.
    int GetRenumbering(std::vector<int> &oldValues, std::vector<int> &newValues) const;

    // Largest code; 0 when none is above 0.
    int GetMaxDBValue() const;
    // Name of the first value with that code; empty when none.
    void GetNameByDBValue(int dbValue, QString &out) const;
    void Append(const CCategoryArray &other);

    // Combo box: names from position 0 (withReserved) or 2, item data the code; selects the
    // item of selectDBValue (not -1), else item 0.
    void FillComboBox(CChoiceList &combo, BOOL withReserved, int selectDBValue) const;
    // List: with namesOnly the names of the categories proper, else "%d\t%s\t%s" of code,
    // StringValue and Name for every value; item data the code; selects row select.
    void FillListBox(CChoiceList &list, BOOL namesOnly, int select) const;

    const std::vector<CCategoryValue> &Values() const { return m_aValues; }

    bool operator==(const CCategoryArray &other) const;

    // Reads nothing: a category list takes no bytes in an archive.
    void Serialize(CArchive &ar) override;
    // Rewrites or reads the owner's rows, by the archive's direction. Loading no row marks
    // the archive failed.
    virtual void DBSerialize(CDBArchive *pArchive, int ownerID, const QString &keyColumn);

private:
    std::vector<CCategoryValue> m_aValues;
};

bool operator==(const CCategoryValue &a, const CCategoryValue &b);

// The refusal of a category that clashes with another: "category %d\t%s\t%s\nclashes with\n
// category %d\t%s\t%s" with stored value, file value and name of each.
QString CategoryClashText(const CCategoryValue &edited, const CCategoryValue &clashing);
