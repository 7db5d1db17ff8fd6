#pragma once

#include "ReportTestKind.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/OperatorHost.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A scratch project: the application object logging into its folder, and the messages the
// code shows to the user collected instead of shown.
class ReportProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_strCurrentProject = m_dir.path();
        m_previousSink = SetUserMessageSink([this](const QString &text) { m_messages << text; });
    }

    void TearDown() override { SetUserMessageSink(m_previousSink); }

    QString ErrorLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    CJOVApp m_app;
    QStringList m_messages;
    UserMessageSink m_previousSink;
};

// The same with a copy of the template student database behind a document, a score column
// with bounds 0-100 and a host whose cursor is open over the joined data.
class ReportDatabaseTest : public ReportProjectTest
{
public:
    static constexpr int kScore = 89; // "NRT Math", Number

protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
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
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, desc));
        desc.SetLowerBound(0);
        desc.SetUpperBound(100);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, desc));
        m_report.SetHost(&m_host);
        m_report.Attach(&m_doc);
    }

    void TearDown() override
    {
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
        ReportProjectTest::TearDown();
    }

    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // One student with one year and a score.
    void AddStudent(int score, int year = 2003)
    {
        const QString id = QuoteSqlText(QStringLiteral("S%1").arg(++m_nStudents, 3, 10, QLatin1Char('0')));
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID]) VALUES (%1)").arg(id));
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)").arg(id).arg(year));
        Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES (%1, %2, %3)")
                 .arg(id)
                 .arg(year)
                 .arg(score));
    }

    void OpenCursor() { ASSERT_TRUE(m_host.GetJoinImage()->Open(m_doc.GetDatabase())); }
    CJoinImage &Cursor() { return *m_host.GetJoinImage(); }

    // A score group of a list: scores compared with value by the operator code
    // (0 =, 1 <>, 2 >, 3 <, 4 >=, 5 <=).
    static CSimpleFilter *ScoreGroup(CFilterList &list, const QString &name, int op, int value)
    {
        CSimpleFilter *pGroup = list.NewSimpleFilter();
        pGroup->SetName(name);
        pGroup->SetColumn(kScore);
        pGroup->SetOperator(op);
        pGroup->SetValue(value);
        return pGroup;
    }

    CJOVDoc m_doc;
    CDocumentOperatorHost m_host{&m_doc};
    CReportTestKind m_report;
    int m_nStudents = 0;
};
