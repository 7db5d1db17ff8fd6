#pragma once

#include "DocumentFixture.h"

#include "platform/dao/DatabasePassword.h"
#include "app/document/ProjectArchivePart.h"
#include "app/document/ProjectPrompts.h"
#include "platform/base/Archive.h"

#include <QCryptographicHash>
#include <QSet>

#include <sqlite3.h>

#include <deque>
#include <map>
#include <string>
#include <utility>

// The rows of a query on the file, read on a connection of its own, fields joined by '|', rows
// by ','; empty when it fails. It waits up to five seconds for a lock another program holds.
inline std::string PlainRows(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                QStringList fields;
                for (int i = 0; i < sqlite3_column_count(statement); ++i)
                    fields << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
                rows << fields.join('|');
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows.join(',').toStdString();
}

// Every file of a folder with a digest of its bytes; the error log is left out.
inline std::map<std::string, std::string> FolderDigests(const QString &folder)
{
    std::map<std::string, std::string> files;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(entry.filePath());
        if (entry.fileName() != "errors.txt" && file.open(QIODevice::ReadOnly))
            files[entry.fileName().toStdString()] =
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().toStdString();
    }
    return files;
}

// Answers the project questions from scripts; an exhausted script answers Cancel.
class ScriptedPrompts : public CProjectPrompts
{
public:
    QString EnterPassword() override
    {
        ++passwordPrompts;
        return Next(passwords, QString());
    }
    InvalidPasswordChoice InvalidPassword() override { return Next(choices, kCancel); }
    bool EditUserInfo(QStringList &fields) override
    {
        shownUserInfo.append(fields);
        if (userInfo.empty())
            return false;
        fields = Next(userInfo, QStringList());
        return true;
    }
    bool AskProjectName(QString &name) override
    {
        if (names.empty())
            return false;
        name = Next(names, QString());
        return true;
    }
    bool AskNewPassword(QString &password, QString &confirmation) override
    {
        if (newPasswords.empty())
            return false;
        std::tie(password, confirmation) = Next(newPasswords, {});
        return true;
    }
    void ShowCurrentData(const QStringList &lines) override { currentData = lines; }
    SaveChoice AskSaveChanges() override { return saveChoice; }
    void Quit() override { quit = true; }

    std::deque<QString> passwords;
    std::deque<InvalidPasswordChoice> choices;
    std::deque<QStringList> userInfo;
    std::deque<QString> names;
    std::deque<std::pair<QString, QString>> newPasswords;
    SaveChoice saveChoice = kSaveCancel;

    int passwordPrompts = 0;
    QList<QStringList> shownUserInfo;
    QStringList currentData;
    bool quit = false;

private:
    template <class T> static T Next(std::deque<T> &script, T fallback)
    {
        if (script.empty())
            return fallback;
        T value = std::move(script.front());
        script.pop_front();
        return value;
    }
};

// Stands in for the report collection: the ".rpt" marker and a count of reports.
class FakeReports : public CProjectArchivePart
{
public:
    void Serialize(CArchive &ar) override
    {
        if (ar.IsStoring()) {
            ar << -2 << count;
            if (failWhileStoring)
                throw CArchiveException(CArchiveException::genericException);
            return;
        }
        int marker = 0;
        ar >> marker;
        if (marker != -2)
            throw CArchiveException(CArchiveException::badSchema);
        ar >> count;
    }
    void RemoveAll() override { count = 0; }

    int count = 0;
    bool failWhileStoring = false;
};

// A scratch installation whose document has scripted prompts and a report collection.
class LifecycleTest : public DocumentTest
{
protected:
    static constexpr const char *kPassword = "goodpass1";

    void SetUp() override
    {
        DocumentTest::SetUp();
        m_doc.SetPrompts(&m_prompts);
        auto reports = std::make_unique<FakeReports>();
        m_pReports = reports.get();
        m_doc.SetReportCollection(std::move(reports));
    }

    static QStringList UserInfo()
    {
        return {"1 Main St", "C42", "90210", "High", "North", "Elm High", "E7", "Head", "Ann Smith"};
    }

    // Creates and leaves open the project of that name.
    void Create(const QString &name)
    {
        m_prompts.userInfo = {UserInfo()};
        m_prompts.names = {name};
        m_prompts.newPasswords = {{kPassword, kPassword}};
        ASSERT_TRUE(m_doc.CreateNewProject(TRUE));
    }

    // A closed project "Elm" as Create makes it. Making one writes the whole dictionary, so it
    // is made once and copied for the other tests (with the installation's database password).
    void PrepareElm()
    {
        static QTemporaryDir made;
        static QString databasePassword;
        const QString folder = Folder();
        if (databasePassword.isEmpty()) {
            Create("Elm");
            m_doc.CloseProject();
            databasePassword = CDatabasePassword::Get();
            CopyFolder(folder, made.path());
        } else {
            CDatabasePassword::Set(databasePassword);
            CopyFolder(made.path(), folder);
        }
        m_prompts = {};
        m_messages.clear();
    }

    // Opens the project in the state Create leaves it.
    void OpenElm()
    {
        PrepareElm();
        ASSERT_TRUE(Reopen("Elm", kPassword));
    }

    static void CopyFolder(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(entry.filePath(), QDir(to).filePath(entry.fileName())));
    }

    BOOL Reopen(const QString &name, const QString &password)
    {
        m_prompts.passwords = {password};
        return m_doc.OpenNamedProject(name);
    }

    QString File(const QString &project, const QString &name) const
    {
        return QDir(QDir(m_app.m_strBaseDirectory).filePath(project)).filePath(name);
    }

    // The folder of the project "Elm".
    QString Folder() const { return QDir(m_app.m_strBaseDirectory).filePath("Elm"); }

    // The files in Elm's folder but its error log: what a save or import cut short leaves as it was.
    QSet<QString> FolderNames() const
    {
        const QStringList names = QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QSet<QString> set(names.begin(), names.end());
        set.remove("errors.txt");
        return set;
    }

    // A fresh copy of Elm from the folder pristine, in a base directory of its own for the run
    // of that index; returns the base directory.
    QString CopyElmForRun(const QString &pristine, size_t index) const
    {
        const QString base = m_dir.filePath(QStringLiteral("run%1").arg(index));
        const QString folder = QDir(base).filePath("Elm");
        QDir(folder).removeRecursively();
        CopyFolder(pristine, folder);
        return base;
    }

    ScriptedPrompts m_prompts;
    FakeReports *m_pReports = nullptr;
};
