#include "app/textio/TextExport.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RowFilter.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/StoredDate.h"
#include "app/document/JOVDoc.h"
#include "platform/base/Exception.h"
#include "platform/base/OleDate.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/TextOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Writes the value in decimal digits, with leading zeros up to the width, and moves on.
char *PutDigits(char *out, qint64 value, int width)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (; width > count; --width)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

void AppendLatin1(QString &line, const char *text, const char *end)
{
    line.append(QLatin1String(text, end - text));
}

void AppendNumber(QString &line, qint64 value)
{
    char text[32];
    char *out = text;
    if (value < 0)
        *out++ = '-';
    AppendLatin1(line, text, PutDigits(out, value < 0 ? -value : value, 1));
}

// Stored Decimal values as the importer reads them: two decimals, exactly.
void AppendDecimal(QString &line, int stored)
{
    const qint64 magnitude = stored < 0 ? -static_cast<qint64>(stored) : stored;
    char text[32];
    char *out = text;
    if (stored < 0)
        *out++ = '-';
    out = PutDigits(out, magnitude / 100, 1);
    *out++ = '.';
    AppendLatin1(line, text, PutDigits(out, magnitude % 100, 2));
}

// A date as the importer reads it: mm/dd/yyyy.
void AppendDate(QString &line, const COleDateTime &date)
{
    char text[32];
    char *out = PutDigits(text, date.GetMonth(), 2);
    *out++ = '/';
    out = PutDigits(out, date.GetDay(), 2);
    *out++ = '/';
    AppendLatin1(line, text, PutDigits(out, date.GetYear(), 4));
}

// The students of a group's year in the order people read their IDs, as a table of the
// connection's own (numbered in that order): only the key column is put in order, and the
// rows are then read by their key in that order. The rows go with the object.
class CExportOrder
{
public:
    // Throws the database's exception when the students cannot be read.
    CExportOrder(CDaoDatabase &db, const QString &filter) : m_db(db)
    {
        // Kept on the connection, emptied: a table cannot be dropped while the document's
        // cursor reads.
        m_db.Execute(QStringLiteral(
            "CREATE TEMP TABLE IF NOT EXISTS [Export Order] ([Place] INTEGER PRIMARY KEY, [Student ID] TEXT)"));
        m_db.Execute(QStringLiteral("DELETE FROM temp.[Export Order]"));
        m_db.Execute(QStringLiteral("INSERT INTO temp.[Export Order] ([Student ID]) SELECT [Student ID] FROM "
                                    "[StudentJoinQuery] WHERE %1 ORDER BY %2")
                         .arg(filter, TextOrderTerm(QStringLiteral("[Student ID]"))));
    }
    ~CExportOrder()
    {
        try {
            m_db.Execute(QStringLiteral("DELETE FROM temp.[Export Order]"));
        } catch (const CException &) {
            // The rows go with the connection in any case.
        }
    }
    CExportOrder(const CExportOrder &) = delete;
    CExportOrder &operator=(const CExportOrder &) = delete;

    // Every joined field of the year's rows of those students, in their order.
    static QString RowsSql(int year)
    {
        return QStringLiteral("SELECT J.* FROM temp.[Export Order] AS K INNER JOIN [StudentJoinQuery] AS J ON "
                              "J.[Student ID] = K.[Student ID] WHERE J.[Year] = %1 ORDER BY K.[Place]")
            .arg(year);
    }

private:
    CDaoDatabase &m_db;
};

} // namespace

void CTextExport::SetColumns(const std::vector<int> &columns)
{
    m_aColumns = columns;
    m_aTypes.clear();
    for (const int column : columns)
        m_aTypes.push_back(m_pDoc ? m_pDoc->m_dictionary.GetColumnType(column) : CT_NONE);
}

void CTextExport::SetSeparators(QChar item, QChar student)
{
    m_itemSeparator = item;
    m_studentSeparator = student;
}

void CTextExport::SetPath(const QString &path)
{
    m_strPath = path;
    m_strCodeBookPath = CodeBookPath(path);
}

QString CTextExport::DataFilePath(const QString &typed, int filterIndex)
{
    const QFileInfo info(typed);
    if (info.fileName().contains(QLatin1Char('.')))
        return typed;
    return typed + (filterIndex == 1 ? QStringLiteral(".txt") : QStringLiteral(".csv"));
}

QString CTextExport::CodeBookPath(const QString &dataPath)
{
    const QFileInfo info(dataPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    return info.dir().filePath(stem + QStringLiteral("_CodeBook.txt"));
}

QString CTextExport::PadText(const QString &text, int width)
{
    // A text that fills its column is cut by one, so that a blank always ends the column and
    // values never run into the next one.
    return text.left(std::max(width - 1, 0)).leftJustified(width, QLatin1Char(' '));
}

QString CTextExport::LineEnd() const
{
    return m_studentSeparator == QLatin1Char('\n') ? QStringLiteral("\r\n") : QString(m_studentSeparator);
}

bool CTextExport::IsSpecial(QChar c) const
{
    return c == m_itemSeparator || c == m_studentSeparator || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

QString CTextExport::QuoteItem(const QString &value) const
{
    if (std::none_of(value.cbegin(), value.cend(), [this](QChar c) { return IsSpecial(c); }))
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString CTextExport::GetValueText(int column) const
{
    QString text;
    if (m_pDoc)
        AppendValueText(text, column, m_pDoc->m_joinImage.GetFieldRecordset());
    return text;
}

void CTextExport::AppendValueText(QString &line, int column, CDaoRecordset *rs) const
{
    if (!rs || !m_pDoc)
        return;
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    const CColumnDesc *desc = dictionary.PeekColumnDesc(column);
    const int type = desc ? desc->GetType() : CT_NONE;
    COleVariant value;
    // The integer kinds straight from the row; a value of another kind goes through its variant.
    int stored = 0;
    const bool integer = (type == CT_CATEGORY || type == CT_NUMBER || type == CT_DECIMAL || type == CT_YESNO) &&
                         CDatabaseDesc::GetRecordsetValue(column, &stored, rs);
    if (!integer && type != CT_TEXT && type != CT_NONE) {
        if (!CDatabaseDesc::GetRecordsetVariant(column, &value, rs) || value.IsEmptyOrNull())
            return;
        if (type != CT_DATE)
            stored = value.ToLong();
    }
    switch (type) {
    case CT_CATEGORY: {
        if (stored == kMissingCategory)
            return;
        if (m_nCategoryMode == kStoredValue) {
            AppendNumber(line, stored);
        } else if (m_nCategoryMode == kCategoryName) {
            line += desc->GetCategoryName(stored);
        } else if (const int index = desc->FindCategory(stored); index >= 0) {
            QString text;
            desc->GetCategoryStringValueAt(text, index);
            line += text;
        }
        return;
    }
    case CT_NUMBER:
        if (desc->IsValidValue(stored))
            AppendNumber(line, stored);
        return;
    case CT_DECIMAL:
        if (desc->IsValidValue(stored))
            AppendDecimal(line, stored);
        return;
    case CT_YESNO: line += stored != 0 ? QLatin1Char('1') : QLatin1Char('0'); return;
    case CT_DATE: {
        // No date (day 0 of a cleared date, or any day before 1970) is an empty item, which the
        // importer reads as no date; a date would be refused.
        const double day = value.ToDouble();
        if (day >= kFirstDateDay)
            AppendDate(line, COleDateTime(day));
        return;
    }
    default: {
        QString text;
        dictionary.GetFieldText(column, text, rs);
        line += text;
        return;
    }
    }
}

void CTextExport::AppendItem(QString &line, int column, CDaoRecordset *rs) const
{
    const qsizetype start = line.size();
    AppendValueText(line, column, rs);
    // Only a text can hold a separator or a quote; such a value is written again, quoted.
    if (std::none_of(line.cbegin() + start, line.cend(), [this](QChar c) { return IsSpecial(c); }))
        return;
    const QString value = line.mid(start);
    line.truncate(start);
    line += QuoteItem(value);
}

BOOL CTextExport::Write()
{
    if (!WriteDataFile())
        return FALSE;
    return m_bCodeBook ? WriteCodeBook() : TRUE;
}

BOOL CTextExport::WriteDataFile()
{
    m_strError.clear();
    if (!m_pDoc || !m_pDoc->GetDatabase()) {
        m_strError = QStringLiteral("No project is open.");
        return FALSE;
    }
    QSaveFile file(m_strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_strError = QStringLiteral("The file %1 could not be created.").arg(m_strPath);
        return FALSE;
    }
    CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    const QString lineEnd = LineEnd();
    QString line;
    const auto writeLine = [&] {
        line += lineEnd;
        file.write(line.toUtf8());
        line.resize(0); // keeps its room for the next line
    };
    if (m_bHeader) {
        for (size_t i = 0; i < m_aColumns.size(); ++i) {
            if (i > 0)
                line += m_itemSeparator;
            line += QuoteItem(dictionary.GetColName(m_aColumns[i]));
        }
        writeLine();
    }
    try {
        CDaoDatabase &db = *m_pDoc->GetDatabase();
        const CExportOrder order(db, ExportFilter());
        CDaoRecordset rs(&db);
        rs.SetForwardReading({});
        rs.Open(dbOpenSnapshot, order.RowsSql(m_nYear), dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (size_t i = 0; i < m_aColumns.size(); ++i) {
                if (i > 0)
                    line += m_itemSeparator;
                AppendItem(line, m_aColumns[i], &rs);
            }
            writeLine();
        }
        rs.Close();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, QStringLiteral("TextExport"), __LINE__);
        m_strError =
            QStringLiteral("The students could not be read from the project, so %1 was not written.").arg(m_strPath);
        return FALSE;
    }
    if (!file.commit()) {
        m_strError = QStringLiteral("The file %1 could not be written.").arg(m_strPath);
        return FALSE;
    }
    return TRUE;
}

QString CTextExport::ExportFilter() const
{
    QString where;
    if (m_pGroup)
        m_pGroup->GetWhereClause(where, &m_pDoc->m_dictionary);
    return CJoinImage::BuildFilter(where, m_nYear);
}

BOOL CTextExport::WriteCodeBook()
{
    QSaveFile file(m_strCodeBookPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_strError = QStringLiteral("The code book %1 could not be created.").arg(m_strCodeBookPath);
        return FALSE;
    }
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = PadText(QStringLiteral("Column"), 10) + PadText(QStringLiteral("Variable Name"), 20) +
                   PadText(QStringLiteral("Categories (if Applicable)"), 50) + lineEnd;
    text += PadText(QString(), 30) + PadText(QStringLiteral("Name"), 20) + PadText(QStringLiteral("File Value"), 20) +
            PadText(QStringLiteral("JOV Value"), 10) + lineEnd;
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    for (size_t i = 0; i < m_aColumns.size(); ++i) {
        const CColumnDesc desc = dictionary.GetColumnDesc(m_aColumns[i]);
        text += PadText(QString::number(i), 10) + PadText(desc.GetColName(), 20);
        if (desc.GetType() != CT_CATEGORY) {
            text += PadText(QString(), 50) + lineEnd;
            continue;
        }
        const int count = std::max(desc.GetCategoryCount(), 1);
        for (int c = 0; c < count; ++c) {
            QString fileValue;
            desc.GetCategoryStringValueAt(fileValue, c);
            if (c > 0)
                text += PadText(QString(), 30);
            text += PadText(desc.GetCategoryNameAt(c), 20) + PadText(fileValue, 20) +
                    PadText(QString::number(desc.GetCategoryDBValue(c)), 10) + lineEnd;
        }
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        m_strError = QStringLiteral("The code book %1 could not be written.").arg(m_strCodeBookPath);
        return FALSE;
    }
    return TRUE;
}
