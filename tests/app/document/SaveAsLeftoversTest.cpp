// What a Save As killed midway leaves (its scratch copy and the empty folder of the new name it
// claimed) is removed by the next Save As or New, and a Save As still running keeps its own.
//
// The Save As runs in a child process: this test binary again, running only the Child test,
// which opens Elm and saves it as Oak, and is killed, or waits, at the first file of the copy.

#include "LifecycleFixture.h"

#include "app/document/ProjectName.h"
#include "support/KilledRuns.h"

#include <iostream>
#include <string>

namespace {

const char *kBaseVariable = "JOV_LEFTOVER_CHILD_BASE";
const char *kDatabasePasswordVariable = "JOV_LEFTOVER_CHILD_DB_PASSWORD";
// "kill": the child kills itself at the first file of the copy; "wait": it waits there for a
// line on its input, then goes on.
const char *kAtCopyVariable = "JOV_LEFTOVER_CHILD_AT_COPY";

} // namespace

class SaveAsLeftoversTest : public LifecycleTest
{
protected:
    std::unique_ptr<QProcess> StartSaveAs(const char *atCopy)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBaseVariable, m_app.m_strBaseDirectory);
        env.insert(kDatabasePasswordVariable, CDatabasePassword::Get());
        env.insert(kAtCopyVariable, QLatin1String(atCopy));
        return StartTestChild(env, QStringLiteral("SaveAsLeftoversTest.Child"));
    }

    // The entries of the base directory, projects apart.
    QStringList Leftovers() const
    {
        QStringList names =
            QDir(m_app.m_strBaseDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll("Elm");
        names.removeAll("Test");
        names.sort();
        return names;
    }

    // Oak as a Save As leaves it: the project files, under the new name.
    void ExpectOak() const
    {
        for (const char *file : {"Oak.mdb", "Oak.ddf", "Reports.MDB", "Config.MDB"})
            EXPECT_TRUE(QFileInfo::exists(File("Oak", file))) << file;
    }
};

// The child's part; skipped when the test binary runs on its own.
TEST_F(SaveAsLeftoversTest, Child)
{
    if (qEnvironmentVariableIsEmpty(kBaseVariable))
        GTEST_SKIP() << "runs only as a child of the other tests of SaveAsLeftoversTest";
    m_app.m_strBaseDirectory = qEnvironmentVariable(kBaseVariable);
    CDatabasePassword::Set(qEnvironmentVariable(kDatabasePasswordVariable));
    ASSERT_TRUE(Reopen("Elm", kPassword)) << m_messages.join('|').toStdString();
    const bool kill = qEnvironmentVariable(kAtCopyVariable) == "kill";
    bool reached = false;
    m_doc.SetSaveStepHook([&](const QString &step) {
        if (reached || !step.startsWith("written "))
            return;
        reached = true;
        if (kill)
            KillSelf();
        std::cout << "copying" << std::endl;
        std::string go;
        std::getline(std::cin, go);
    });
    m_prompts.passwords = {kPassword};
    std::cout << (m_doc.SaveProjectAs("Oak") ? "saved" : "failed") << std::endl;
}

// Each of Save As and New finds the name a killed Save As claimed refused with its reason only
// until it has removed what that one left; then the name is free and nothing of it stays.
TEST_F(SaveAsLeftoversTest, WhatAKilledSaveAsLeftIsRemovedByTheNextSaveAsOrNew)
{
    for (const bool saveAs : {true, false}) {
        SCOPED_TRACE(saveAs ? "Save As" : "New");
        m_app.m_strBaseDirectory = m_dir.filePath(saveAs ? "saveas" : "new");
        PrepareElm();
        const auto killed = StartSaveAs("kill");
        ASSERT_TRUE(killed->waitForFinished(120000));
        ASSERT_EQ(killed->exitStatus(), QProcess::CrashExit) << killed->readAll().toStdString();
        // The killed one's scratch copy with its lock file, and its empty claimed folder.
        const QStringList left = Leftovers();
        ASSERT_EQ(left.size(), 3) << left.join(' ').toStdString();
        EXPECT_TRUE(left.contains("Oak"));
        EXPECT_EQ(left.filter(QRegularExpression("^_Temp_\\w{6}(\\.lock)?$")).size(), 2)
            << left.join(' ').toStdString();
        EXPECT_TRUE(QDir(File("Oak", "")).isEmpty());
        EXPECT_EQ(CProjectName::CheckNew(m_app.m_strBaseDirectory, "Oak"),
                  "You must enter a different project name.\nA folder " +
                      QDir(m_app.m_strBaseDirectory).filePath("Oak") + " is already there.");

        if (saveAs) {
            ASSERT_TRUE(Reopen("Elm", kPassword));
            m_prompts.passwords = {kPassword};
            EXPECT_TRUE(m_doc.SaveProjectAs("Oak")) << m_messages.join('|').toStdString();
        } else {
            Create("Oak");
        }
        EXPECT_EQ(m_doc.GetTitle(), "Oak");
        ExpectOak();
        m_doc.CloseProject();
        EXPECT_EQ(Leftovers(), QStringList{"Oak"});
    }
}

// A Save As at work keeps its scratch copy and claimed folder while a New removes what others
// left, and finishes its copy.
TEST_F(SaveAsLeftoversTest, ASaveAsAtWorkKeepsItsFolders)
{
    PrepareElm();
    const auto running = StartSaveAs("wait");
    QByteArray output;
    while (!output.contains("copying\n") && running->state() == QProcess::Running) {
        running->waitForReadyRead(1000);
        output += running->readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("copying\n")) << output.toStdString();
    const QStringList working = Leftovers();
    ASSERT_EQ(working.size(), 3) << working.join(' ').toStdString();

    Create("Pine");
    m_doc.CloseProject();
    QStringList expected = working;
    expected << "Pine";
    expected.sort();
    EXPECT_EQ(Leftovers(), expected);

    running->write("go\n");
    running->closeWriteChannel();
    ASSERT_TRUE(running->waitForFinished(120000));
    output += running->readAll();
    EXPECT_TRUE(output.contains("saved\n")) << output.toStdString();
    ExpectOak();
    EXPECT_EQ(Leftovers(), QStringList({"Oak", "Pine"}));
}
