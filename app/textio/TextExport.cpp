#include "app/textio/TextExport.h"

#include "app/database/DBDesc.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/StoredDate.h"
#include "app/document/JOVDoc.h"
#include "platform/base/OleDate.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Stored Decimal values as the importer reads them: two decimals, exactly.
QString DecimalText(int stored)
{
    const qint64 magnitude = stored < 0 ? -static_cast<qint64>(stored) : stored;
    return QStringLiteral("%1%2.%3")
        .arg(stored < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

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

QString CTextExport::QuoteItem(const QString &value) const
{
    const bool quote = value.contains(m_itemSeparator) || value.contains(m_studentSeparator) ||
                       value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n')) ||
                       value.contains(QLatin1Char('\r'));
    if (!quote)
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString CTextExport::GetValueText(int column) const
{
    CDaoRecordset *rs = m_pDoc ? m_pDoc->m_joinImage.GetRecordset() : nullptr;
    if (!rs)
        return {};
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    const CColumnDesc desc = dictionary.GetColumnDesc(column);
    COleVariant value;
    if (!CDatabaseDesc::GetRecordsetVariant(column, &value, rs) || value.IsEmptyOrNull())
        return {};
    switch (desc.GetType()) {
    case CT_CATEGORY: {
        const int stored = value.ToLong();
        if (stored == kMissingCategory)
            return {};
        if (m_nCategoryMode == kStoredValue)
            return QString::number(stored);
        if (m_nCategoryMode == kCategoryName)
            return desc.GetCategoryName(stored);
        const int index = desc.FindCategory(stored);
        QString text;
        if (index >= 0)
            desc.GetCategoryStringValueAt(text, index);
        return text;
    }
    case CT_NUMBER: {
        const int stored = value.ToLong();
        return desc.IsValidValue(stored) ? QString::number(stored) : QString();
    }
    case CT_DECIMAL: {
        const int stored = value.ToLong();
        return desc.IsValidValue(stored) ? DecimalText(stored) : QString();
    }
    case CT_YESNO: return value.ToLong() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case CT_DATE: {
        // No date (day 0 of a cleared date, or any day before 1970) is an empty item, which the
        // importer reads as no date; a date would be refused.
        const double stored = value.ToDouble();
        if (!(stored >= kFirstDateDay))
            return {};
        const COleDateTime date(stored);
        return QStringLiteral("%1/%2/%3")
            .arg(date.GetMonth(), 2, 10, QLatin1Char('0'))
            .arg(date.GetDay(), 2, 10, QLatin1Char('0'))
            .arg(date.GetYear(), 4, 10, QLatin1Char('0'));
    }
    default: {
        QString text;
        dictionary.GetFieldText(column, text, rs);
        return text;
    }
    }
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
    if (!m_pDoc) {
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
    const auto writeLine = [&](const QStringList &items) {
        const QString line = items.join(m_itemSeparator) + lineEnd;
        file.write(line.toUtf8());
    };
    if (m_bHeader) {
        QStringList names;
        for (const int column : m_aColumns)
            names << QuoteItem(dictionary.GetColName(column));
        writeLine(names);
    }
    CJoinImage &cursor = m_pDoc->m_joinImage;
    cursor.SortByColumn(&dictionary, kColumnStudentID, QStringLiteral("Student ID"), 0);
    if (cursor.SetFilterAndYear(&dictionary, m_pGroup, m_nYear)) {
        const int count = cursor.GetRecordCount();
        for (int i = 0; i < count; ++i) {
            QStringList items;
            for (const int column : m_aColumns)
                items << QuoteItem(GetValueText(column));
            writeLine(items);
            if (!cursor.MoveNextMatching(&dictionary, m_pGroup, m_nYear))
                break;
        }
    }
    if (!file.commit()) {
        m_strError = QStringLiteral("The file %1 could not be written.").arg(m_strPath);
        return FALSE;
    }
    return TRUE;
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
