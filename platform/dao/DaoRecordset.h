#pragma once

#include "platform/base/OleDate.h"
#include "platform/base/Types.h"
#include "platform/base/Variant.h"
#include "platform/dao/DaoDatabase.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class CDaoRecordset;
struct sqlite3_value;

// Field exchange: a recordset's DoFieldExchange binds its members to fields, in order,
// with the DFX_ functions below. The layer calls it once when the recordset opens and keeps
// the bindings; members are then filled from each row and written back on Update.
class CDaoFieldExchange
{
public:
    enum FieldType { none = 0, outputColumn = 1, param = 2 };
    void SetFieldType(int fieldType) { m_nFieldType = fieldType; }
    int m_nFieldType = outputColumn;

private:
    friend class CDaoRecordset;
    friend void DFXBind(CDaoFieldExchange *, const QString &, int, void *);
    explicit CDaoFieldExchange(CDaoRecordset *rs) : m_prs(rs) {}
    CDaoRecordset *m_prs;
};

// Bind options (accepted; every binding is cached and double-buffered here).
inline constexpr unsigned long AFX_DAO_ENABLE_FIELD_CACHE = 0x1;
inline constexpr unsigned long AFX_DAO_DISABLE_FIELD_CACHE = 0x0;
inline constexpr unsigned long AFX_DAO_ALL_INFO = 0x2;

void DFX_Text(CDaoFieldExchange *pFX, const QString &field, QString &value, int preAllocSize = 255,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Long(CDaoFieldExchange *pFX, const QString &field, long &value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Short(CDaoFieldExchange *pFX, const QString &field, short &value,
               unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Byte(CDaoFieldExchange *pFX, const QString &field, unsigned char &value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Bool(CDaoFieldExchange *pFX, const QString &field, BOOL &value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Single(CDaoFieldExchange *pFX, const QString &field, float &value,
                unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Double(CDaoFieldExchange *pFX, const QString &field, double &value,
                unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange *pFX, const QString &field, COleDateTime &value,
                  unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Binary(CDaoFieldExchange *pFX, const QString &field, QByteArray &value, int preAllocSize = 0,
                unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);

// A set of rows of a table or a query, of one of three kinds:
//   dynaset  - the keys of the rows are read on open; each row is read again when visited, so
//              changes show; updatable when the source is one table;
//   snapshot - a static, read-only copy of the rows;
//   table    - all rows of one table in the order of its current index, with Seek.
// As in the framework: moving in an empty recordset throws "No current record.", the record
// count of a dynaset or snapshot counts the rows visited so far (MoveLast gives the total),
// Requery applies m_strFilter and m_strSort.
class CDaoRecordset
{
public:
    explicit CDaoRecordset(CDaoDatabase *pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset &) = delete;
    CDaoRecordset &operator=(const CDaoRecordset &) = delete;

    virtual QString GetDefaultDBName() { return {}; }
    virtual QString GetDefaultSQL() { return {}; }
    virtual void DoFieldExchange(CDaoFieldExchange *) {}

    // sql: a table or query name (bracketed or not) or a SELECT statement; empty: GetDefaultSQL.
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString &sql = {}, int nOptions = 0);
    virtual void Open(CDaoQueryDef *pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0);
    virtual void Open(CDaoTableDef *pTableDef, int nOpenType = dbOpenTable, int nOptions = 0);
    virtual void Close();

    BOOL IsOpen() const;
    BOOL IsBOF() const;
    BOOL IsEOF() const;
    BOOL IsDeleted() const;
    BOOL CanUpdate() const;
    BOOL CanAppend() const;
    BOOL CanBookmark() const { return IsOpen(); }
    BOOL CanScroll() const { return IsOpen(); }
    BOOL CanRestart() const { return IsOpen(); }
    int GetType() const { return m_nOpenType; }
    QString GetName() const;
    QString GetSQL() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long rows);

    long GetRecordCount() const;
    long GetAbsolutePosition() const; // -1 when there is no current record
    void SetAbsolutePosition(long position);
    COleVariant GetBookmark() const;
    void SetBookmark(const COleVariant &bookmark);

    // Criteria are the text of a WHERE condition, in Jet syntax.
    BOOL FindFirst(const QString &criteria);
    BOOL FindLast(const QString &criteria);
    BOOL FindNext(const QString &criteria);
    BOOL FindPrev(const QString &criteria);

    // Table-type recordsets only.
    void SetCurrentIndex(const QString &index);
    QString GetCurrentIndex() const;
    BOOL Seek(const QString &comparison, const COleVariant *key1, const COleVariant *key2 = nullptr,
              const COleVariant *key3 = nullptr);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    short GetEditMode() const { return m_nEditMode; }

    void Requery();

    // Values by field name or position, beside the bound members.
    COleVariant GetFieldValue(const QString &name);
    COleVariant GetFieldValue(int index);
    // The field as a 16- or 32-bit integer, as GetFieldValue would give it; FALSE for an
    // empty field or one of another kind.
    BOOL GetFieldInteger(const QString &name, long *value);
    BOOL GetFieldInteger(int index, long *value);
    // The field as text, as GetFieldValue would give it; FALSE for an empty field or one of
    // another kind.
    BOOL GetFieldText(const QString &name, QString *text);
    BOOL GetFieldText(int index, QString *text);
    void SetFieldValue(const QString &name, const COleVariant &value);
    void SetFieldValue(int index, const COleVariant &value);
    void SetFieldValueNull(const QString &name);
    // Marks a bound member null (written as NULL on Update) or not.
    void SetFieldNull(void *member, BOOL null = TRUE);
    BOOL IsFieldNull(void *member) const;

    // For long forward walks over a query: the rows are read from the engine as they are
    // visited and not kept (moving back runs the query again), a field is decoded when it is
    // read, and of the bound members only the ones named here follow the row; the others
    // keep what they held until LoadBoundMembers (GetFieldValue reads every field). Read-only. Takes effect at
    // the next Open or Requery.
    void SetForwardReading(const std::vector<const void *> &followedMembers);
    // Forward reading: the other members too take the current row's values (once a row).
    void LoadBoundMembers();
    // For a query whose rows the keys (bracketed names of its columns) tell apart: a sort puts
    // the keys alone in order, and the rows are then read by their keys in that order, so that
    // the database sorts no whole row. Takes effect at the next Open or Requery.
    void SetSortByKeys(const QStringList &keys);

    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo &info) const;
    void GetFieldInfo(const QString &name, CDaoFieldInfo &info) const;

    QString m_strFilter;
    QString m_strSort;
    CDaoDatabase *m_pDatabase;
    int m_nFields = 0;
    int m_nParams = 0;
    int m_nDefaultType = dbOpenDynaset;

    struct Impl;

private:
    // The current row's value in the statement of a forward walk, when it may be read there
    // rather than through the field's variant; null otherwise.
    sqlite3_value *StatementValue(int index) const;

    friend void DFXBind(CDaoFieldExchange *, const QString &, int, void *);
    std::unique_ptr<Impl> d;
    int m_nOpenType = dbOpenDynaset;
    short m_nEditMode = dbEditNone;
};
