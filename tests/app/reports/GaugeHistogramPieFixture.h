#pragma once

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/FilterList.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/groups/OperatorHost.h"
#include "app/reports/Report.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "support/ArchiveBytes.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A scratch project: a copy of the template student database with students the test adds,
// the dictionary initialised with the columns below described, and an operator host whose
// cursor is open over the joined data. Reports are lent that host.
class ChartReportTest : public ::testing::Test
{
public:
    static constexpr int kYear = 2003;
    static constexpr int kKind = 5; // "Gender" made a Category column: 1 A, 2 B, 3 C
    static constexpr int kSchool = 24; // "School ID", Category
    static constexpr int kScore = 89; // "NRT Math", Number 0-100
    static constexpr int kDecimal = 114; // "Optional Decimal Score 1", Decimal 0.00-4.00
    static constexpr int kMissing = 2000000000;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_strCurrentProject = m_dir.path();
        const QString path = m_dir.filePath(QStringLiteral("Test.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path)) << "template JOV.mdb is missing";
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        try {
            m_doc.m_pDatabase->Open(path);
        } catch (const CException &e) {
            FAIL() << e.GetErrorMessage().toStdString();
        }
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);

        CPerennialColumnDesc kind;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kKind, kind));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("1"), QStringLiteral("Alpha"));
        categories.Add(2, QStringLiteral("2"), QStringLiteral("Beta"));
        categories.Add(3, QStringLiteral("3"), QStringLiteral("Gamma"));
        kind.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kKind, kind));
        SetBounds(kScore, 0, 100);
        SetBounds(kDecimal, 0, 400);

        m_host.SetAllYears(TRUE);
        m_previousSink = SetUserMessageSink([this](const QString &text) { m_messages << text; });
    }

    void TearDown() override
    {
        m_host.GetJoinImage()->Close();
        SetUserMessageSink(m_previousSink);
        m_doc.CloseDatabases();
    }

    void SetBounds(int column, int lower, int upper)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        desc.SetLowerBound(lower);
        desc.SetUpperBound(upper);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    }

    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // One new student with one year of data.
    void AddStudent(int school, int kind, int score = kMissing, int decimal = kMissing, int year = kYear)
    {
        const QString id = QuoteSqlText(QStringLiteral("S%1").arg(++m_nStudents));
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, %2)")
                 .arg(id)
                 .arg(kind));
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (%1, %2, %3)")
                 .arg(id)
                 .arg(year)
                 .arg(school));
        Exec(
            QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [Optional Decimal Score 1]) "
                           "VALUES (%1, %2, %3, %4)")
                .arg(id)
                .arg(year)
                .arg(score)
                .arg(decimal));
    }

    void OpenCursor() { ASSERT_TRUE(m_host.GetJoinImage()->Open(m_doc.GetDatabase())); }

    // The report works on this project.
    void Adopt(CReport &report)
    {
        report.SetHost(&m_host);
        ASSERT_TRUE(report.Attach(&m_doc));
    }

    // A group "name" of the students whose column equals value, made current in the list.
    static CFilter *AddEqualsGroup(CFilterList &list, const QString &name, int column, int value)
    {
        CSimpleFilter *pGroup = list.NewSimpleFilter();
        pGroup->SetName(name);
        pGroup->SetColumn(column);
        pGroup->SetOperator(0);
        pGroup->SetValue(value);
        list.SetCurrentFilter(pGroup);
        return pGroup;
    }

    // The report's stored record.
    static QByteArray Store(CReport &report)
    {
        return StoreBytes([&](CArchive &ar) { ar.WriteObject(&report); });
    }

    // A report read back from a stored record, attached to this project, as the report
    // collection reads it (after the file's marker).
    template <class T> std::unique_ptr<T> Load(const QByteArray &bytes)
    {
        const int previousMarker = GetReportFileMarker();
        SetReportFileMarker(-2);
        struct Restore
        {
            int marker;
            ~Restore() { SetReportFileMarker(marker); }
        } restore{previousMarker};
        std::unique_ptr<T> pReport;
        LoadBytes(bytes, [&](CArchive &ar) { pReport = ar.ReadObject<T>(); });
        if (pReport)
            Adopt(*pReport);
        return pReport;
    }

    // A white image of that size at that resolution with the report drawn on all of it.
    static QImage Render(CReport &report, int width, int height, int dpi)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        {
            CDC dc(image);
            EXPECT_TRUE(report.Draw(&dc, CRect(0, 0, width, height)));
        }
        return image;
    }

    // Saved in the build folder for a look.
    static void SavePicture(const QImage &image, const char *name)
    {
        image.save(QStringLiteral(JOV_BIN_DIR "/../../") + QLatin1String(name));
    }

    static COLORREF At(const QImage &image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }

    static int CountColour(const QImage &image, const CRect &area, COLORREF colour)
    {
        int n = 0;
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x)
                n += At(image, x, y) == colour;
        return n;
    }

    // The box of the pixels that are not white inside area; empty when there is none.
    static CRect Inked(const QImage &image, const CRect &area)
    {
        CRect box(area.right, area.bottom, area.left - 1, area.top - 1);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    box = CRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                std::max(box.bottom, y + 1));
        return box.right < box.left ? CRect() : box;
    }

    QTemporaryDir m_dir;
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host{&m_doc};
    QStringList m_messages;
    UserMessageSink m_previousSink;
    int m_nStudents = 0;
};
