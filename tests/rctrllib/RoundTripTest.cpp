/*
 * Saves each control of the student sheet in one process, loads it in a second, and compares both
 * the stored rows and the drawn pictures. The parent test runs its own executable twice per
 * control, filtered to the child test: first to save, then to load and save again into another
 * database. Mode, class name and folder travel in environment variables, the control's identifier
 * in id.txt. The two runs must keep that order, since the second reads what the first leaves in
 * the folder.
 */
#include "SheetControls.h"
#include "SqlRows.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// The control alone, drawn at 96 dpi into a picture of its placement's size.
QImage DrawAlone(CRCtrl &ctrl, const CRect &rect)
{
    // Moved to the origin, so the picture does not depend on where the sheet puts the control. A
    // placement of 370 by 30 gives 370 * 96 / 100 + 4 = 359 by 32 pixels.
    const CRect placement(0, 0, rect.Width(), rect.Height());
    Canvas canvas(rect.Width() * 96 / 100 + 4, rect.Height() * 96 / 100 + 4, 96);
    ctrl.Draw(&canvas.dc(), placement);
    return canvas.image();
}

// Every row of every definition table, table by table, in a fixed order.
QString DefinitionRows(const QString &path)
{
    sqlite3 *db = nullptr;
    // The message holds the path, so two different files that cannot be opened do not compare as
    // equal.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return QStringLiteral("cannot open ") + path;
    // An underscore matches any character in LIKE, so it is escaped to mean itself.
    const QStringList tables =
        SqlRows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '\\_CTRL\\_%' ESCAPE '\\' "
                    "ORDER BY name")
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList out;
    for (const QString &table : tables) {
        // Sorting by the first three columns keeps the order of insertion out of the comparison; a
        // table needs at least three columns for it.
        const QString rows =
            SqlRows(db, QStringLiteral("SELECT * FROM [%1] ORDER BY 1, 2, 3").arg(table).toUtf8().constData());
        if (!rows.isEmpty())
            out << table + QStringLiteral(":\n") + rows;
    }
    sqlite3_close(db);
    return out.join(QLatin1Char('\n'));
}

class RoundTrip : public ReportsDbTest
{
protected:
    // Runs one half of the round trip in a process of its own.
    void RunChild(const QString &mode, const QString &className)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("JOV_ROUNDTRIP_MODE"), mode);
        env.insert(QStringLiteral("JOV_ROUNDTRIP_CLASS"), className);
        env.insert(QStringLiteral("JOV_ROUNDTRIP_DIR"), m_dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RoundTripChild.Half")});
        // A failed ASSERT here only leaves RunChild, so the test has to ask HasFatalFailure
        // afterwards in order to stop.
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0) << mode.toStdString() << " " << className.toStdString() << "\n"
                                       << child.readAllStandardOutput().toStdString();
    }
};

TEST_F(RoundTrip, EachControlSavedInOneProcessLoadsTheSameInAnother)
{
    // Closed first, because the file itself is copied below for each control.
    m_db.Close();
    const QString saved = m_dir.filePath(QStringLiteral("saved.mdb"));
    const QString resaved = m_dir.filePath(QStringLiteral("resaved.mdb"));
    for (const SheetControl &control : SheetControls()) {
        const QString name = QString::fromLatin1(control.className);
        // QFile::copy does not overwrite, so the copies made for the previous control have to go
        // first.
        QFile::remove(saved);
        QFile::remove(resaved);
        ASSERT_TRUE(QFile::copy(m_path, saved));
        ASSERT_TRUE(QFile::copy(m_path, resaved));
        RunChild(QStringLiteral("save"), name);
        RunChild(QStringLiteral("load"), name);
        if (HasFatalFailure())
            return;
        // What the loaded control saves is what the first one saved: no property lost or changed.
        const QString rows = DefinitionRows(saved);
        EXPECT_FALSE(rows.isEmpty()) << control.className;
        EXPECT_EQ(DefinitionRows(resaved).toStdString(), rows.toStdString()) << control.className;
        const QImage first(m_dir.filePath(QStringLiteral("saved.png")));
        const QImage second(m_dir.filePath(QStringLiteral("loaded.png")));
        // The second picture needs no such check: if it is null, it differs from the first and the
        // comparison fails.
        ASSERT_FALSE(first.isNull()) << control.className;
        EXPECT_TRUE(first.convertToFormat(QImage::Format_RGB32) == second.convertToFormat(QImage::Format_RGB32))
            << control.className;
    }
}

// Run by the test above in processes of their own: "save" builds the control and saves it into
// saved.mdb; "load" loads it from there in a fresh process and saves it into resaved.mdb. Each
// draws what it has.
TEST(RoundTripChild, Half)
{
    const QString mode = qEnvironmentVariable("JOV_ROUNDTRIP_MODE");
    if (mode.isEmpty())
        GTEST_SKIP() << "started by RoundTrip.EachControlSavedInOneProcessLoadsTheSameInAnother";
    const QString className = qEnvironmentVariable("JOV_ROUNDTRIP_CLASS");
    const QDir dir(qEnvironmentVariable("JOV_ROUNDTRIP_DIR"));
    // Points into the static list of SheetControls, so it stays valid after the loop.
    const SheetControl *control = nullptr;
    for (const SheetControl &c : SheetControls())
        if (className == QLatin1String(c.className))
            control = &c;
    ASSERT_NE(control, nullptr) << className.toStdString();
    QFile idFile(dir.filePath(QStringLiteral("id.txt")));
    CDaoDatabase db;
    db.Open(dir.filePath(QStringLiteral("saved.mdb")));
    if (mode == QLatin1String("save")) {
        std::unique_ptr<CRCtrl> ctrl = control->make();
        ASSERT_EQ(ctrl->Save(&db, QString()), RC_OK);
        ASSERT_TRUE(idFile.open(QIODevice::WriteOnly));
        idFile.write(ctrl->m_strID.toUtf8());
        ASSERT_TRUE(DrawAlone(*ctrl, control->rect).save(dir.filePath(QStringLiteral("saved.png"))));
        return;
    }
    ASSERT_TRUE(idFile.open(QIODevice::ReadOnly));
    const QString id = QString::fromUtf8(idFile.readAll());
    // The object is made from its class name alone, without the set-up in make, so the values set
    // there can only come back through the database.
    const CRuntimeClass *rtc = CRuntimeClass::FromName(className);
    ASSERT_NE(rtc, nullptr);
    std::unique_ptr<CObject> object = rtc->CreateObject();
    auto *ctrl = dynamic_cast<CRCtrl *>(object.get());
    ASSERT_NE(ctrl, nullptr);
    ASSERT_EQ(ctrl->Load(&db, QString(), id, QString()), RC_OK);
    ASSERT_TRUE(DrawAlone(*ctrl, control->rect).save(dir.filePath(QStringLiteral("loaded.png"))));
    // This database was copied before anything was saved, so the save starts from the same rows as
    // the first one did.
    CDaoDatabase again;
    again.Open(dir.filePath(QStringLiteral("resaved.mdb")));
    ASSERT_EQ(ctrl->Save(&again, QString()), RC_OK);
}

} // namespace
