/*
 * Checks GUID texts and the way report and font rows are written and looked up in a scratch
 * database. Rows go in through the recordset classes and come back through filters built with
 * QuoteSqlText, so storing and quoting are tested together. Each fixture test starts with an empty
 * Reports table, which lets it compare whole results instead of searching for its own rows.
 */
#include "ReportsDb.h"

#include "rdatalib/RDataLib.h"
#include "rdatalib/RSFonts.h"
#include "rdatalib/RSReports.h"

#include "platform/dao/SqlText.h"

#include <QSet>

namespace {

TEST(GuidText, BracedUpperCaseAndFresh)
{
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString id = NewGuidText();
        // 32 hex digits, 4 hyphens and 2 braces.
        EXPECT_EQ(id.size(), 38);
        EXPECT_TRUE(IsGuidText(id)) << id.toStdString();
        EXPECT_EQ(id, id.toUpper());
        seen.insert(id);
    }
    // The set drops duplicates, so 50 entries mean that no text came twice.
    EXPECT_EQ(seen.size(), 50);
    // Lower case is refused even with braces, and upper case is refused without them.
    EXPECT_FALSE(IsGuidText(QStringLiteral("{62003d34-7f22-42ce-8622-aa1d06cd495b}")));
    EXPECT_FALSE(IsGuidText(QStringLiteral("62003D34-7F22-42CE-8622-AA1D06CD495B")));
}

class Reports : public ReportsDbTest
{
protected:
    // The members are filled between AddNew, which begins the new row, and Update, which writes
    // it.
    void AddReport(const QString &name, const QString &description)
    {
        CRSReports report(&m_db);
        report.Open();
        report.AddNew();
        report.m_strName = name;
        report.m_strDescription = description;
        report.m_bLandscape = TRUE;
        report.m_strReportID = NewGuidText();
        report.m_strBaseLayoutID = NewGuidText();
        report.Update();
    }

    // The filter has to be set before Open, which runs the query with it. An empty filter returns
    // every row.
    QStringList Find(const QString &filter)
    {
        CRSReports report(&m_db);
        report.m_strFilter = filter;
        report.Open();
        QStringList names;
        for (; !report.IsEOF(); report.MoveNext())
            names << report.m_strName;
        return names;
    }
};

TEST_F(Reports, NamesFromUsersAreStoredAndFoundThroughTheQuotingHelper)
{
    // Each name has a quote that would end an SQL literal early. Put bare between quotes, the
    // second would read [Name] = 'x' OR '1'='1' and match all the rows, not one.
    const QStringList names = {
        QStringLiteral("O'Brien's report"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'; DELETE FROM [Reports]; --"),
        QStringLiteral("two '' quotes"),
    };
    for (const QString &name : names)
        AddReport(name, name + QStringLiteral(" isn't described"));
    for (const QString &name : names) {
        EXPECT_EQ(Find(QStringLiteral("[Name] = %1").arg(QuoteSqlText(name))), QStringList{name}) << name.toStdString();
        EXPECT_EQ(Find(QStringLiteral("[Description] = %1").arg(QuoteSqlText(name + " isn't described"))),
                  QStringList{name});
    }
    // Four rows are still there, so the DELETE text was stored as a name and never run.
    EXPECT_EQ(Find({}).size(), names.size());
}

TEST_F(Reports, NamesCompareWithoutRegardToCase)
{
    AddReport(QStringLiteral("Student Sheet"), {});
    EXPECT_EQ(Find(QStringLiteral("[Name] = %1").arg(QuoteSqlText(QStringLiteral("STUDENT sheet")))),
              QStringList{QStringLiteral("Student Sheet")});
}

TEST_F(Reports, DescriptionUniquenessCheckOfAFontSeesOtherFontsOnly)
{
    const QString description = QStringLiteral("Teacher's bold");
    const QString mine = NewGuidText();
    const auto addFont = [&](const QString &id) {
        CRSFonts font(&m_db);
        font.Open();
        font.AddNew();
        font.m_strFontID = id;
        font.m_strDescription = description;
        font.m_strFaceName = QStringLiteral("Verdana");
        font.m_lWeight = 700;
        font.Update();
    };
    const auto othersWithMyDescription = [&](const QString &id) {
        CRSFonts font(&m_db);
        // One arg() call fills both places, so a "%2" within the description would stay as it is.
        font.m_strFilter = QStringLiteral("[Description] = %1 AND NOT [Font ID] = %2")
                               .arg(QuoteSqlText(description), QuoteSqlText(id));
        font.Open();
        return !font.IsEOF();
    };
    addFont(mine);
    // The only row with this description is the font's own, which the ID condition leaves out.
    // Under a fresh ID the same row belongs to another font and is found.
    EXPECT_FALSE(othersWithMyDescription(mine));
    EXPECT_TRUE(othersWithMyDescription(NewGuidText()));
}

} // namespace
