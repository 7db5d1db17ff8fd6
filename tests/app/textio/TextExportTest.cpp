#include "ImportFixture.h"

#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"
#include "app/textio/TextExport.h"
#include "platform/base/TextCollation.h"

#include <algorithm>

namespace {

// A group given by its WHERE text alone.
class WhereGroup : public CRowFilter
{
public:
    explicit WhereGroup(QString where) : m_strWhere(std::move(where)) {}
    void GetWhereClause(QString &where, CDatabaseDesc *) const override { where = m_strWhere; }
    BOOL Matches(CDatabaseDesc *, CJoinImage *) const override { return FALSE; }

private:
    QString m_strWhere;
};

class TextExportTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // IDs whose order as people read them is neither their code points' nor the order
        // that ignores case alone: accents, punctuation and digits compared one by one.
        const QStringList ids = {QStringLiteral("b7"),  QStringLiteral("B10"),     QStringLiteral("a-3"),
                                 QStringLiteral("A4"),  QStringLiteral("Óscar1"),  QStringLiteral("oscar2"),
                                 QStringLiteral("Zed"), QStringLiteral("ö9"),      QStringLiteral("10"),
                                 QStringLiteral("9"),   QStringLiteral("O'Brien"), QStringLiteral("Obrien"),
                                 QStringLiteral("Ø1"),  QStringLiteral("o-1"),     QStringLiteral("Äb")};
        int n = 0;
        for (const QString &id : ids) {
            // Every third student is only in another year; the rest are in the group or not.
            AddStudent(id, QStringLiteral("Last%1").arg(n), {n % 3 == 2 ? 2006 : 2005});
            Exec(QStringLiteral("UPDATE [StudentBackground] SET [Gender] = %1 WHERE [Student ID] = %2")
                     .arg(n % 2 ? 2 : 1)
                     .arg(QuoteSqlText(id)));
            ++n;
        }
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    }

    // The first item of every line but the header.
    QStringList ExportedIDs(const QString &path) const
    {
        QStringList lines = QString::fromUtf8(FileBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            lines.removeFirst();
        for (QString &line : lines)
            line = line.section(QLatin1Char(','), 0, 0);
        return lines;
    }
};

TEST_F(TextExportTest, StudentsComeInTheOrderPeopleReadTheirIDsAndTheCursorIsLeftAsItWas)
{
    // The cursor as the grid left it: every year, by last name, on its third row.
    CJoinImage &cursor = m_doc.m_joinImage;
    ASSERT_TRUE(cursor.SetFilter(&m_doc.m_dictionary, nullptr));
    ASSERT_TRUE(cursor.SortByColumn(&m_doc.m_dictionary, 15, QStringLiteral("Last Name"), 1));
    ASSERT_TRUE(cursor.SetPosition(2));
    CRecJoinStudent *rs = cursor.GetFieldRecordset();
    const QString filter = rs->m_strFilter;
    const QString sort = rs->m_strSort;
    const QString current = rs->m_strStudentID;

    struct Case
    {
        const char *name;
        QString where; // the group's condition; empty for every student
    };
    const Case cases[] = {{"every student", QString()}, {"a group", QStringLiteral("[Gender] = 1")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The year's students of the group, read with plain SQL and put in order by the
        // collation itself.
        QStringList expected =
            Raw().Texts(QStringLiteral("SELECT b.[Student ID] FROM [StudentBackground] b JOIN [AnnualBackground] a ON "
                                       "a.[Student ID] = b.[Student ID] WHERE a.[Year] = 2005%1")
                            .arg(c.where.isEmpty() ? QString() : QStringLiteral(" AND b.") + c.where));
        ASSERT_GE(expected.size(), 5);
        const CTextCollation collation;
        std::sort(expected.begin(), expected.end(), collation);
        QStringList byCodes = expected;
        std::sort(byCodes.begin(), byCodes.end());
        ASSERT_NE(expected, byCodes) << "the IDs must tell the orders apart";

        const WhereGroup group(c.where);
        CTextExport exporter;
        exporter.SetDocument(&m_doc);
        exporter.SetColumns({0, 23, 15});
        exporter.SetGroup(c.where.isEmpty() ? nullptr : &group);
        exporter.SetYear(2005);
        exporter.SetCodeBook(FALSE);
        const QString out = m_dir.filePath(QStringLiteral("order.csv"));
        exporter.SetPath(out);
        ASSERT_TRUE(exporter.Write()) << exporter.GetErrorText().toStdString();
        EXPECT_EQ(ExportedIDs(out).join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());

        // The export reads the students apart from the cursor, which keeps its narrowing,
        // its order and its row.
        EXPECT_EQ(rs->m_strFilter.toStdString(), filter.toStdString());
        EXPECT_EQ(rs->m_strSort.toStdString(), sort.toStdString());
        EXPECT_EQ(cursor.GetPosition(), 2);
        EXPECT_EQ(cursor.GetFieldRecordset()->m_strStudentID.toStdString(), current.toStdString());
    }
}

TEST_F(TextExportTest, StudentsThatCannotBeReadFailTheExportAndLeaveNoFile)
{
    const WhereGroup broken(QStringLiteral("[No Such Field] = 1"));
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns({0, 23});
    exporter.SetGroup(&broken);
    exporter.SetYear(2005);
    const QString out = m_dir.filePath(QStringLiteral("broken.csv"));
    exporter.SetPath(out);
    EXPECT_FALSE(exporter.Write());
    EXPECT_TRUE(exporter.GetErrorText().contains(QStringLiteral("could not be read")))
        << exporter.GetErrorText().toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(exporter.GetCodeBookPath()));

    // The next export of the same document writes its file.
    exporter.SetGroup(nullptr);
    EXPECT_TRUE(exporter.Write()) << exporter.GetErrorText().toStdString();
    EXPECT_EQ(ExportedIDs(out).size(), 10);
}

} // namespace
