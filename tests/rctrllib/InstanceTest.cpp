/*
 * Runs a small probe control through the shared load path against a test database to fix how label
 * definitions and per-job instance rows combine. The probe opens both tables, merges the instance
 * into the definition and keeps the resulting text. One table-driven test then checks the returned
 * status, the text, the identifier and the messages in the error log for flagged, unflagged and
 * missing rows.
 */
#include "SqlRows.h"

#include "rctrllib/Messages.h"
#include "rctrllib/RCtrl.h"

#include "rdatalib/DSLabel.h"
#include "rdatalib/InstanceOverlay.h"
#include "rdatalib/RSLabel.h"
#include "rdatalib/ReportsDb.h"

#include <QFile>

namespace {

// A control that reads its text from the label tables, the way the control types do.
class TextProbe : public CRCtrl
{
public:
    QString text = QStringLiteral("default");
    void SetDefaultValues() override
    {
        CRCtrl::SetDefaultValues();
        text = QStringLiteral("default");
    }

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override
    {
        CRSLabel definition(pDatabase);
        CDSLabel instance(pDatabase);
        // A failed open returns before text is touched, so the control keeps the value its
        // defaults gave it.
        const long r = OpenTables(definition, instance, controlID, instanceID);
        if (r != RC_OK)
            return r;
        if (instance.IsOpen()) {
            // The merge writes into the definition recordset, so the text must be read from there
            // afterwards, and before that recordset closes.
            ApplyInstance(definition, instance);
            instance.Close();
        }
        text = definition.m_strText;
        definition.Close();
        return RC_OK;
    }
};

class Instance : public ReportsDbTest
{
protected:
    void SetUp() override
    {
        ReportsDbTest::SetUp();
        Exec("INSERT INTO [_CTRL_Label] ([Control ID], [Text]) VALUES ('{C}', 'definition')");
        Exec("INSERT INTO [_DATA_Label] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES "
             "('{JOB1}', '{C}', 'from job 1', -1), ('{JOB2}', '{C}', 'not used', 0)");
    }
    // A failed ASSERT leaves just this helper, not the test that called it; the SQL in the message
    // shows which statement broke.
    void Exec(const char *sql)
    {
        ASSERT_EQ(sqlite3_exec(m_db.Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // A log that cannot be opened reads as an empty string.
    QString Log()
    {
        QFile file(QFileInfo(m_path).absoluteDir().filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(Instance, InstanceValuesReplaceTheDefinitionOnlyWhereFlagged)
{
    struct Case
    {
        const char *control;
        const char *instance;
        long status;
        const char *text;
    };
    const Case cases[] = {
        {"{C}", "", RC_OK, "definition"},
        {"{C}", "{JOB1}", RC_OK, "from job 1"},
        {"{C}", "{JOB2}", RC_OK, "definition"},
        {"{C}", "{NO JOB}", RC_OK, "definition"},
        {"{MISSING}", "{JOB1}", RC_ROW_MISSING, "default"},
    };
    for (const Case &c : cases) {
        TextProbe probe;
        // Neither "before" nor any leftover may survive a load: the {MISSING} case expects
        // "default", which shows that the defaults are set even when no row is found.
        probe.text = QStringLiteral("before");
        const QString id = probe.m_strID;
        EXPECT_EQ(
            probe.Load(&m_db, QStringLiteral("{R}"), QString::fromLatin1(c.control), QString::fromLatin1(c.instance)),
            c.status)
            << c.control << " " << c.instance;
        EXPECT_EQ(probe.text, QString::fromLatin1(c.text)) << c.control << " " << c.instance;
        // The identifier comes from the definition row; without one the new identifier stays.
        EXPECT_EQ(probe.m_strID, c.status == RC_OK ? QString::fromLatin1(c.control) : id);
    }
    const QString log = Log();
    EXPECT_TRUE(log.contains(FormatResString(IDS_INSTANCE_NOT_FOUND, QStringLiteral("[_DATA_Label]"),
                                             QStringLiteral("{C}"), QStringLiteral("{NO JOB}"))));
    EXPECT_TRUE(
        log.contains(FormatResString(IDS_NOT_FOUND, QStringLiteral("[_CTRL_Label]"), QStringLiteral("{MISSING}"))));
    // A definition-only load never asks for an instance.
    EXPECT_FALSE(log.contains(QStringLiteral("InstanceID  = ''")));
}

} // namespace
