#pragma once

#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <array>

class CArchive;
class CDatabaseDesc;
class CDBArchive;

// The project's school profile: the user information (fields 0-8), district and school
// figures, six optional school values and their labels, 33 texts in all. It lives in the one
// row of table [SchoolProfile] of the student database. Every field is kept in a small
// reversible character code, in memory as in the table; the user information doubles as the
// project's identity when a lost password is reset. The dialogs on it live with the other
// dialogs; this is the model they fill.
class CSchoolProfile : public CObject
{
    JOV_DECLARE_SERIAL(CSchoolProfile)
public:
    static constexpr int kFieldCount = 33;
    static constexpr int kUserInfoCount = 9;
    // First field of each block.
    enum { kUserInfo = 0, kDistrictFigures = 9, kSchoolFigures = 15, kOptionalValues = 21, kOptionalLabels = 27 };
    // The archive entry of a profile that lives in the table.
    static const QString kNotStoredHere;

    CSchoolProfile();
    ~CSchoolProfile() override = default;

    void SetDictionary(CDatabaseDesc *pDictionary) { m_pDBDesc = pDictionary; }
    CDatabaseDesc *GetDictionary() const { return m_pDBDesc; }

    // The profile's record of the ".ddf" archive, with the table through the database
    // archive. Storing always writes the marker, so the archive's next records stay in place
    // even when the table cannot be reached.
    void DBSerialize(CArchive &ar, CDBArchive &dbArchive);

    static QString Scramble(const QString &clear);
    static QString Unscramble(const QString &stored);

    // Field i in clear / set from clear text; i outside 0-32 gives "" and is ignored.
    QString GetField(int index) const;
    void SetField(int index, const QString &clear);
    // The column of field i in [SchoolProfile] (also its order in the old archive form).
    static QString ColumnName(int index);

    // Blocks in clear, in field order: 9 user fields (Address, Code, Zip, Type, District,
    // School Name, ID#, Position, Your Name), 6 district figures, 6 school figures, 6 values.
    BOOL GetUserInfo(QStringList &out) const { return GetBlock(kUserInfo, kUserInfoCount, out); }
    BOOL GetDistrictFigures(QStringList &out) const { return GetBlock(kDistrictFigures, 6, out); }
    BOOL GetSchoolFigures(QStringList &out) const { return GetBlock(kSchoolFigures, 6, out); }
    BOOL GetOptionalValues(QStringList &out) const { return GetBlock(kOptionalValues, 6, out); }
    // Stores nine entries (in the order of GetUserInfo) as the user information.
    void SetUserInfo(const QStringList &entries);
    // TRUE only when all nine entries equal the stored user information exactly.
    BOOL MatchesUserInfo(const QStringList &entries) const;

    // The lines of the "Current Data" summary shown when a project is created.
    QStringList CurrentDataLines(const QString &projectName) const;

    int m_nProjectAction = 0;

private:
    BOOL GetBlock(int first, int count, QStringList &out) const;

    CDatabaseDesc *m_pDBDesc = nullptr;
    std::array<QString, kFieldCount> m_aFields; // scrambled
};
