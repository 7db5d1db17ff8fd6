/*
 * Tests that variable descriptions are kept in an INI file, one numbered Column key per variable
 * in the [Variables] section, with a fixed text for a column that has none.
 */
#include "app/dataentry/VariableDescriptionFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VariableDescriptionFile, DescriptionsRoundTripUnderTheirColumnsKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.ini"));
    const CVariableDescriptionFile file(path);
    EXPECT_EQ(file.Read(5), QStringLiteral("No Description Added"));
    // Quotes, semicolons, equals signs and line breaks can have a meaning in INI files and must
    // come back unchanged.
    const QString text = QStringLiteral("Scale 1-9, \"stanine\"; =weights=\nsecond line");
    ASSERT_TRUE(file.Write(5, text));
    ASSERT_TRUE(file.Write(92, QStringLiteral("Scores")));
    // New objects are used here, so the text must come from the file and not from memory.
    EXPECT_EQ(CVariableDescriptionFile(path).Read(5), text);
    EXPECT_EQ(CVariableDescriptionFile(path).Read(92), QStringLiteral("Scores"));
    EXPECT_EQ(CVariableDescriptionFile(path).Read(6), QStringLiteral("No Description Added"));

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(contents.contains(QStringLiteral("[Variables]")));
    EXPECT_TRUE(contents.contains(QStringLiteral("Column92=Scores")));
}

TEST(VariableDescriptionFile, AHandWrittenEntryIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same key stands in two sections, and only the one in [Variables] counts.
    file.write("[Other]\nColumn3=elsewhere\n[Variables]\nColumn3=Grade at entry\n");
    file.close();
    EXPECT_EQ(CVariableDescriptionFile(path).Read(3), QStringLiteral("Grade at entry"));
}

TEST(VariableDescriptionFile, WithoutAPathNothingIsWritten)
{
    // Braces are needed, because parentheses would declare a function here.
    const CVariableDescriptionFile file{QString()};
    EXPECT_FALSE(file.Write(1, QStringLiteral("x")));
    EXPECT_EQ(file.Read(1), QStringLiteral("No Description Added"));
}
