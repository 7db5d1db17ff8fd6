#pragma once

// A project made as File New makes one, in an installation of its own in a scratch folder,
// filled once with bench data and then closed: the benchmarks that need a project opened as
// the program opens it (archives, password, saving) open it from here.

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ProjectPrompts.h"
#include "app/reports/ReportArchivePart.h"

#include <QDir>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace BenchProject {

inline const QString kName = QStringLiteral("Bench");
inline const QString kPassword = QStringLiteral("benchpass1");

// Answers as a user who creates the project and then types its password.
class Prompts : public CProjectPrompts
{
public:
    QString EnterPassword() override { return kPassword; }
    InvalidPasswordChoice InvalidPassword() override { return kCancel; }
    bool EditUserInfo(QStringList &fields) override
    {
        fields = {"1 Main St", "C42", "90210", "High", "North", "Bench High", "B7", "Head", "Pat Doe"};
        return true;
    }
    bool AskProjectName(QString &name) override
    {
        name = kName;
        return true;
    }
    bool AskNewPassword(QString &password, QString &confirmation) override
    {
        password = confirmation = kPassword;
        return true;
    }
    void ShowCurrentData(const QStringList &) override {}
    SaveChoice AskSaveChanges() override { return kSaveNo; }
    void Quit() override {} // a failed opening is reported by its result
};

// The installation, its project closed; fill(path) adds the data to the project's student
// database.
class Installation
{
public:
    template <class Fill> explicit Installation(Fill fill)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no scratch folder");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_app.m_strBaseDirectory = m_dir.filePath(QStringLiteral("base"));
        m_app.m_strBinPath = QStringLiteral(JOV_BIN_DIR);
        QDir().mkpath(m_app.m_strBaseDirectory);
        m_doc.SetPrompts(&m_prompts);
        m_doc.SetReportCollection(std::make_unique<CReportArchivePart>(&m_doc));
        if (!m_doc.CreateNewProject(TRUE))
            throw std::runtime_error("cannot create the bench project");
        m_doc.CloseProject();
        fill(m_app.m_strDatabaseName);
    }
    ~Installation() { m_doc.CloseProject(); }
    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    CJOVDoc &Doc() { return m_doc; }
    QString DatabasePath() const { return m_app.m_strDatabaseName; }
    // Opens the project as the program does; the caller closes it with the document's CloseProject.
    void Open()
    {
        if (!m_doc.OpenNamedProject(kName))
            throw std::runtime_error("cannot open the bench project");
    }

private:
    QTemporaryDir m_dir;
    CJOVApp m_app;
    Prompts m_prompts;
    CJOVDoc m_doc;
};

} // namespace BenchProject
