/*
 * Prepares the project the picker tests share and replaces the variable chooser with one that
 * answers from a member. SetUp opens the database, inserts the rows, initializes the dictionary
 * and only then marks columns as used. The chooser records each request and returns m_answer, so a
 * test sets the answer before the code it calls asks for it.
 */
#pragma once

#include "app/document/DocumentFixture.h"

#include "app/database/DBDesc.h"
#include "app/document/ui/VariableChooser.h"
#include "platform/dao/SqlText.h"

#include <optional>
#include <vector>

// A copy of JOV.mdb with four students over 2001-2003 and a fresh dictionary in which a
// few columns hold data: First Name and Gender (perennial), School ID and NRT Math (annual),
// and the first teacher column.
class PickerTest : public DocumentTest
{
protected:
    static constexpr int kFirstName = 2; // Text
    static constexpr int kGender = 5; // Category
    static constexpr int kSchoolID = 24; // Category, annual
    static constexpr int kNrtMath = 89; // Number, annual
    static constexpr int kTeacher = 144;

    void SetUp() override
    {
        DocumentTest::SetUp();
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        // Two students fall in 2002 and one each in 2001 and 2003, which gives three distinct
        // years.
        const std::pair<const char *, int> rows[] = {{"S1", 2002}, {"S2", 2001}, {"S3", 2003}, {"S4", 2002}};
        for (const auto &[id, year] : rows) {
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [First Name]) VALUES (%1, 'Ann')")
                     .arg(QuoteSqlText(QString::fromLatin1(id))));
            Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (%1, %2, 1)")
                     .arg(QuoteSqlText(QString::fromLatin1(id)))
                     .arg(year));
        }
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);
        UsePerennial(kFirstName);
        UsePerennial(kGender);
        UseAnnual(kSchoolID);
        UseAnnual(kNrtMath);
        // Teacher columns use the perennial description type but have their own getter and setter
        // in the dictionary.
        CPerennialColumnDesc teacher;
        ASSERT_TRUE(Dictionary().GetTeacherColumnDesc(kTeacher, teacher));
        teacher.SetColUsed(TRUE);
        ASSERT_TRUE(Dictionary().SetTeacherColumnDesc(kTeacher, teacher));
        // The lambda holds this, so it must not stay installed longer than the fixture lives; the
        // chooser it replaces is kept for TearDown.
        m_previousChooser = CVariableChooser::Install([this](const CVariableRequest &request) {
            m_requests.push_back(request);
            return m_answer;
        });
    }

    void TearDown() override
    {
        // Done before the base class tears down, so no request can reach the fixture while it is
        // being taken apart.
        CVariableChooser::Install(std::move(m_previousChooser));
        DocumentTest::TearDown();
    }

    CDatabaseDesc &Dictionary() { return m_doc.m_dictionary; }

    // desc is a local object, so the mark takes effect only once it is written back.
    void UsePerennial(int column)
    {
        CPerennialColumnDesc desc;
        ASSERT_TRUE(Dictionary().GetPerennialColumnDesc(column, desc));
        desc.SetColUsed(TRUE);
        ASSERT_TRUE(Dictionary().SetPerennialColumnDesc(column, desc));
    }

    // An annual column gets a year instead of a used mark; the single year 2002 is enough for the
    // pickers to offer it.
    void UseAnnual(int column)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(Dictionary().GetAnnualColumnDesc(column, desc));
        desc.AddYear(2002);
        ASSERT_TRUE(Dictionary().SetAnnualColumnDesc(column, desc));
    }

    template <class Change> void ChangeAnnual(int column, Change change)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(Dictionary().GetAnnualColumnDesc(column, desc));
        change(desc);
        ASSERT_TRUE(Dictionary().SetAnnualColumnDesc(column, desc));
    }

    // dbFailOnError makes a failed statement throw; the catch turns that into a non-fatal failure
    // that names the SQL, and the test goes on.
    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // What the stand-in variable picker answers (nothing: Cancel) and what it was asked.
    std::optional<CVariableAnswer> m_answer;
    std::vector<CVariableRequest> m_requests;

private:
    CVariableChooser::Function m_previousChooser;
};
