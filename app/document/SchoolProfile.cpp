/*
 * Keeps 33 short texts in coded form and moves them between memory, one table row and an archive.
 * SetField codes a text on its way in and GetField decodes it on its way out; the block and
 * summary methods read through GetField, while the user information check compares coded texts
 * directly. DBSerialize carries the coded texts without decoding them. A change to the code, its
 * start value or the field order would therefore make data that is already stored read back
 * wrongly.
 */
#include "app/document/SchoolProfile.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"

JOV_IMPLEMENT_SERIAL(CSchoolProfile, CObject, 0)

const QString CSchoolProfile::kNotStoredHere = QStringLiteral("NOTSTOREDHERE");

namespace {

// Two constants with the same text but separate uses: this one names the source in log entries,
// the next one names the table to open.
const QString kSource = QStringLiteral("SchoolProfile");
const QString kTable = QStringLiteral("SchoolProfile");

// The code's start value; profile texts stored under another one read back as other text.
constexpr int kStartValue = 0x4B;

// The position in this list is the field number that the block constants count by: entry 15,
// SchoolAverageClassSize, is where kSchoolFigures starts. Moving an entry would put texts under
// the wrong column.
const std::array<const char *, CSchoolProfile::kFieldCount> kColumns = {"SchoolAddress",
                                                                        "SchoolCode",
                                                                        "SchoolZip",
                                                                        "SchoolType",
                                                                        "DistrictName",
                                                                        "SchoolName",
                                                                        "EmployeeNumber",
                                                                        "EmployeePosition",
                                                                        "EmployeeName",
                                                                        "DistrictAverageClassSize",
                                                                        "DistrictPerPupilExpenditure",
                                                                        "DistrictPhysicalCrimes",
                                                                        "DistrictPropertyCrimes",
                                                                        "DistrictStudentComputerRatio",
                                                                        "DistrictTeacherStudentRatio",
                                                                        "SchoolAverageClassSize",
                                                                        "SchoolPerPupilExpenditure",
                                                                        "SchoolPhysicalCrimes",
                                                                        "SchoolPropertyCrimes",
                                                                        "SchoolStudentComputerRatio",
                                                                        "SchoolTeacherStudentRatio",
                                                                        "SchoolOptional1",
                                                                        "SchoolOptional2",
                                                                        "SchoolOptional3",
                                                                        "SchoolOptional4",
                                                                        "SchoolOptional5",
                                                                        "SchoolOptional6",
                                                                        "SchoolOptional1Name",
                                                                        "SchoolOptional2Name",
                                                                        "SchoolOptional3Name",
                                                                        "SchoolOptional4Name",
                                                                        "SchoolOptional5Name",
                                                                        "SchoolOptional6Name"};

// One step of both directions: the low byte, folded into 1..128.
int Fold(int value)
{
    // Masking first makes negative differences usable: -63 becomes 193 and then 65. A sum of 140
    // becomes 12.
    int b = value & 0xFF;
    if (b > 128)
        b -= 128;
    // 0 and 256 both end as 128, so the result is never 0 and stays in the range that IsCoded
    // accepts.
    return b == 0 ? 128 : b;
}

int SignedByte(QChar c)
{
    // Values 1 to 127 come out unchanged and 128 becomes -128. Fold gives the same result for
    // both, as they differ by exactly 256.
    return static_cast<signed char>(static_cast<unsigned char>(c.unicode() & 0xFF));
}

// The code proper covers characters 1..128 and stores 1..128. Any other character (accented
// letters, other scripts) is kept as itself: a stored character above 128 cannot come from
// the code, so texts written before keep reading back the same.
bool IsCoded(char16_t c)
{
    // Character 0 is left out because Fold never yields it; it passes through unchanged like those
    // above 128.
    return c >= 1 && c <= 128;
}

} // namespace

CSchoolProfile::CSchoolProfile()
{
    // The labels go through SetField so that they are held in code like every other field. The
    // fields before them start as empty texts.
    for (int i = 0; i < 6; ++i)
        SetField(kOptionalLabels + i, QStringLiteral("Opt Sch Var %1").arg(i + 1));
}

// Each stored character is the folded running sum up to that point. "AB" starts at 75: 75 + 65 =
// 140 folds to 12, then 12 + 66 = 78, so characters 12 and 78 are stored. Equal texts give equal
// results, which MatchesUserInfo relies on.
QString CSchoolProfile::Scramble(const QString &clear)
{
    QString stored;
    stored.reserve(clear.size());
    int running = kStartValue;
    for (const QChar c : clear) {
        // A character kept as itself must leave the running sum alone. Unscramble skips it the
        // same way; otherwise everything after the first accented letter would decode wrongly.
        if (!IsCoded(c.unicode())) {
            stored += c;
            continue;
        }
        running = Fold(running + SignedByte(c));
        stored += QChar(static_cast<char16_t>(running));
    }
    return stored;
}

// Takes the difference between neighbouring stored characters: 12 - 75 = -63 folds to 65, "A", and
// 78 - 12 = 66 is "B".
QString CSchoolProfile::Unscramble(const QString &stored)
{
    QString clear;
    clear.reserve(stored.size());
    int running = kStartValue;
    for (const QChar s : stored) {
        if (!IsCoded(s.unicode())) {
            clear += s;
            continue;
        }
        clear += QChar(static_cast<char16_t>(Fold(s.unicode() - running)));
        // The stored character is already in 1..128, so Fold returns it as it is. This must come
        // after the line above, which still needs the previous one.
        running = Fold(s.unicode());
    }
    return clear;
}

QString CSchoolProfile::GetField(int index) const
{
    // The range is tested before the cast, since a negative index cast to size_t would become a
    // huge position.
    return index >= 0 && index < kFieldCount ? Unscramble(m_aFields[static_cast<size_t>(index)]) : QString();
}

void CSchoolProfile::SetField(int index, const QString &clear)
{
    if (index >= 0 && index < kFieldCount)
        m_aFields[static_cast<size_t>(index)] = Scramble(clear);
}

QString CSchoolProfile::ColumnName(int index)
{
    return index >= 0 && index < kFieldCount ? QString::fromLatin1(kColumns[static_cast<size_t>(index)]) : QString();
}

BOOL CSchoolProfile::GetBlock(int first, int count, QStringList &out) const
{
    out.clear();
    // Positions outside the fields add "" through GetField, so the list has exactly count entries
    // whatever the range.
    for (int i = first; i < first + count; ++i)
        out.append(GetField(i));
    return TRUE;
}

void CSchoolProfile::SetUserInfo(const QStringList &entries)
{
    // Missing entries count as empty: a list of five blanks fields 5 to 8. Entries after the ninth
    // are ignored.
    for (int i = 0; i < kUserInfoCount; ++i)
        SetField(kUserInfo + i, entries.value(i));
}

BOOL CSchoolProfile::MatchesUserInfo(const QStringList &entries) const
{
    // The size is tested first because entries[i] below must not reach past the end of the list.
    if (entries.size() != kUserInfoCount)
        return FALSE;
    for (int i = 0; i < kUserInfoCount; ++i) {
        // The code is reversible, so two coded texts are equal only when the clear ones are.
        // Letter case and spaces count.
        if (Scramble(entries[i]) != m_aFields[static_cast<size_t>(kUserInfo + i)])
            return FALSE;
    }
    return TRUE;
}

QStringList CSchoolProfile::CurrentDataLines(const QString &projectName) const
{
    // The lines follow the display order, not the field order, so the numbers here must be kept in
    // step with kColumns. The empty strings are blank lines between project, person and school.
    return {QStringLiteral("Project Name\t%1").arg(projectName), QString(),
            QStringLiteral("Your Name\t%1").arg(GetField(8)),    QStringLiteral("Position\t\t%1").arg(GetField(7)),
            QStringLiteral("ID Number:\t%1").arg(GetField(6)),   QString(),
            QStringLiteral("School Name\t%1").arg(GetField(5)),  QStringLiteral("Type\t\t%1").arg(GetField(3)),
            QStringLiteral("District\t\t%1").arg(GetField(4)),   QStringLiteral("Code\t\t%1").arg(GetField(1)),
            QStringLiteral("Address\t\t%1").arg(GetField(0)),    QStringLiteral("Zip Code\t\t%1").arg(GetField(2))};
}

void CSchoolProfile::DBSerialize(CArchive &ar, CDBArchive &dbArchive)
{
    // Stays null when there is no database or no table. Both directions still go on then, so that
    // the archive is read or written up to the right place.
    std::unique_ptr<CDaoRecordset> rs;
    if (dbArchive.GetDatabase())
        rs = dbArchive.GetTable(kTable, FALSE);
    if (!rs)
        CJOVApp::LogError(QStringLiteral("Unable to access the JOV Database School Profile"), kSource, __LINE__);

    if (ar.IsStoring()) {
        if (rs) {
            try {
                if (rs->IsEOF()) // a new database has no row yet
                    rs->AddNew();
                else
                    rs->Edit();
                for (int i = 0; i < kFieldCount; ++i)
                    rs->SetFieldValue(ColumnName(i), COleVariant(m_aFields[static_cast<size_t>(i)]));
                rs->Update();
            } catch (const CException &e) {
                CJOVApp::LogException(&e, kSource, __LINE__);
                // CancelUpdate may throw as well. That second error is swallowed so that the throw
                // below passes on the first one.
                try {
                    rs->CancelUpdate();
                } catch (const CException &) {
                }
                // A profile that was not written fails the save.
                throw;
            }
        }
        // Reached after a successful update or without a table; a failed update has left by the
        // throw above and writes no marker.
        ar << kNotStoredHere;
    } else {
        QString first;
        ar >> first;
        // The first text decides the form: the marker sends the load to the table, anything else
        // is already field 0.
        if (first == kNotStoredHere) {
            if (rs && !rs->IsEOF()) {
                // A failed read is logged but does not stop the load. Fields read before it have
                // their new texts, the others keep what they had.
                try {
                    for (int i = 0; i < kFieldCount; ++i)
                        m_aFields[static_cast<size_t>(i)] = dbArchive.GetFieldString(ColumnName(i), rs.get());
                } catch (const CException &e) {
                    CJOVApp::LogException(&e, kSource, __LINE__);
                }
            }
        } else {
            // An older archive holds the 33 texts themselves, already in code.
            m_aFields[0] = first;
            // Starts at 1 because field 0 has been read; the 32 further reads leave the archive at
            // the next record.
            for (int i = 1; i < kFieldCount; ++i)
                ar >> m_aFields[static_cast<size_t>(i)];
        }
    }
    // An error on closing is ignored, as the row has been written or read by then.
    if (rs) {
        try {
            rs->Close();
        } catch (const CException &) {
        }
    }
}
