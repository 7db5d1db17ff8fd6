#pragma once

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/document/JOVDoc.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A scratch installation: a base directory holding the project folder "Test", a "Bin" folder
// (the generated templates unless a test empties it), settings in the scratch folder, and
// the user messages collected instead of shown.
class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_app.m_strBaseDirectory = m_dir.filePath(QStringLiteral("base"));
        m_app.m_strShortProject = QStringLiteral("Test");
        m_app.m_strCurrentProject = QDir(m_app.m_strBaseDirectory).filePath(m_app.m_strShortProject);
        m_app.m_strDatabaseName = QDir(m_app.m_strCurrentProject).filePath(QStringLiteral("Test.mdb"));
        m_app.m_strBinPath = QStringLiteral(JOV_BIN_DIR);
        ASSERT_TRUE(QDir().mkpath(m_app.m_strCurrentProject));
        m_previousSink = SetUserMessageSink([this](const QString &text) { m_messages << text; });
    }

    void TearDown() override
    {
        m_doc.CloseDatabases();
        SetUserMessageSink(m_previousSink);
    }

    QString ProjectFile(const QString &name) const { return QDir(m_app.m_strCurrentProject).filePath(name); }

    // A copy of a template in the project folder, writable.
    QString CopyTemplate(const QString &templateName, const QString &name)
    {
        const QString target = ProjectFile(name);
        EXPECT_TRUE(QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(templateName), target))
            << "template " << templateName.toStdString() << " is missing";
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    static QByteArray FileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString ErrorLog() const { return QString::fromUtf8(FileBytes(ProjectFile(QStringLiteral("errors.txt")))); }

    QTemporaryDir m_dir;
    CJOVApp m_app;
    CJOVDoc m_doc;
    QStringList m_messages;
    UserMessageSink m_previousSink;
};
