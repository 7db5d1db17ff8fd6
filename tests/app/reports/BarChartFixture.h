#pragma once

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorHost.h"
#include "app/reports/Report.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "support/ArchiveBytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A scratch copy of the template student database with 28 students in 2003, the dictionary
// describing the columns the charts use, and a cursor open over the joined data.
//
//   group   gender  NRT Math (0-100)            Optional Decimal Score 1 (stored = 4 × score)
//   Male    1       10, 20, ..., 100 and one    the same times 4 (0.40 ... 4.00)
//                   missing score
//   Female  2       40 six times, 80 six times  160 / 320
//   Other   3       90 four times               360
// One male student also has a 2004 row with the score 0.
class ChartTest : public ::testing::Test
{
public:
    static constexpr int kGender = 5;
    static constexpr int kScore = 89; // "NRT Math", Number 0 to 100
    static constexpr int kDecimal = 114; // "Optional Decimal Score 1", Decimal 0.00 to 4.00
    static constexpr int kMissing = 2000000000;
    static constexpr int kYear = 2003;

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
        DescribeColumns();
        m_previousSink = SetUserMessageSink([this](const QString &text) { m_messages << text; });

        for (int score = 10; score <= 100; score += 10)
            AddStudent(1, score);
        AddStudent(1, kMissing, kMissing);
        for (int i = 0; i < 6; ++i) {
            AddStudent(2, 40);
            AddStudent(2, 80);
        }
        for (int i = 0; i < 4; ++i)
            AddStudent(3, 90);
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES ('S1', 2004)"));
        Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES ('S1', 2004, 0)"));
        ASSERT_TRUE(m_host.GetJoinImage()->Open(m_doc.GetDatabase()));
    }

    void TearDown() override
    {
        m_host.GetJoinImage()->Close();
        SetUserMessageSink(m_previousSink);
        m_doc.CloseDatabases();
    }

    void DescribeColumns()
    {
        CPerennialColumnDesc gender;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("M"), QStringLiteral("Male"));
        categories.Add(2, QStringLiteral("F"), QStringLiteral("Female"));
        categories.Add(3, QStringLiteral("O"), QStringLiteral("Other"));
        gender.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
        Describe(kScore, CT_NUMBER, 0, 100);
        Describe(kDecimal, CT_DECIMAL, 0, 400);
    }

    void Describe(int column, int type, int lower, int upper)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        desc.SetType(type);
        desc.SetSubTypeID(0);
        desc.SetLowerBound(lower);
        desc.SetUpperBound(upper);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    }

    void AddStudent(int gender, int score, int decimal = -1)
    {
        const QString id = QuoteSqlText(QStringLiteral("S%1").arg(++m_nStudents));
        if (decimal == -1)
            decimal = score * 4;
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, %2)")
                 .arg(id)
                 .arg(gender));
        Exec(
            QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)").arg(id).arg(kYear));
        Exec(
            QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [Optional Decimal Score 1]) "
                           "VALUES (%1, %2, %3, %4)")
                .arg(id)
                .arg(kYear)
                .arg(score)
                .arg(decimal));
    }

    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // A visible group "Male", "Female" or "Other" of the list, on the gender column.
    static CSimpleFilter *AddGenderGroup(CFilterList &list, int value, const QString &name)
    {
        CSimpleFilter *group = list.NewSimpleFilter();
        group->SetColumn(kGender);
        group->SetOperator(0); // " = "
        group->SetValue(value);
        group->SetName(name);
        group->SetVisible();
        return group;
    }

    // The three gender groups in list order, with their positions.
    static std::vector<int> AddGenderGroups(CFilterList &list)
    {
        std::vector<int> indexes;
        indexes.push_back(list.IndexOf(AddGenderGroup(list, 1, QStringLiteral("Male"))));
        indexes.push_back(list.IndexOf(AddGenderGroup(list, 2, QStringLiteral("Female"))));
        indexes.push_back(list.IndexOf(AddGenderGroup(list, 3, QStringLiteral("Other"))));
        return indexes;
    }

    // The report working on this project.
    void AttachReport(CReport &report)
    {
        report.SetHost(&m_host);
        ASSERT_TRUE(report.Attach(&m_doc));
    }

    // The stored form of the object, written with a fresh archive.
    static QByteArray Store(CObject &object)
    {
        return StoreBytes([&](CArchive &ar) { object.Serialize(ar); });
    }

    // Read as the report collection reads a ".rpt" archive: after its marker.
    static void Load(CObject &object, const QByteArray &bytes)
    {
        const int marker = GetReportFileMarker();
        SetReportFileMarker(-2);
        struct Restore
        {
            int marker;
            ~Restore() { SetReportFileMarker(marker); }
        } restore{marker};
        LoadBytes(bytes, [&](CArchive &ar) { object.Serialize(ar); });
    }

    // The report drawn into a white image of that size and resolution.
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

    // Saved next to the test program's working folder, to be looked at.
    static void SavePicture(const QImage &image, const QString &name)
    {
        EXPECT_TRUE(image.save(QDir::current().filePath(name)));
    }

    static COLORREF Pixel(const QImage &image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }

    // Rows of the column, from y upward, that have the colour without a break.
    static int RunUpward(const QImage &image, int x, int y, COLORREF colour)
    {
        int n = 0;
        while (y - n >= 0 && Pixel(image, x, y - n) == colour)
            ++n;
        return n;
    }

    // Whether any pixel of the rectangle is darker than light grey (text, lines).
    static bool HasInk(const QImage &image, const CRect &r)
    {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }

    int Messages(const QString &text) const { return int(m_messages.count(text)); }

    QTemporaryDir m_dir;
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host{&m_doc};
    QStringList m_messages;
    UserMessageSink m_previousSink;
    int m_nStudents = 0;
};
