/*
 * Puts a real project database, a filled dictionary and scripted user input under each groups UI
 * test. SetUp opens the copied database, adds rows, edits the dictionary, builds the variable
 * groups from it, and only then hooks the modal runner and the message box responder. From there a
 * test queues answers with Expect and runs the UI code, which pulls them from m_answers while
 * message texts collect in m_boxes. TearDown fails the test if answers are left over and puts the
 * former hooks back.
 */
#pragma once

#include "app/document/DocumentFixture.h"

#include "app/database/DBDesc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/ui/ModalRunner.h"
#include "platform/dao/SqlText.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>

#include <deque>
#include <functional>

// A copy of JOV.mdb with three students, a dictionary in which Gender (Male, Female) and
// NRT Math (Number, 2002) hold data, and the variable groups made from it. Dialogs run
// through a queue of answers: each modal dialog takes the next one, in order.
class GroupsUiTest : public DocumentTest
{
protected:
    static constexpr int kLastName = 4; // Text
    static constexpr int kGender = 5; // Category
    static constexpr int kNrtMath = 89; // Number, annual

    using Answer = std::function<int(QDialog &)>;

    void SetUp() override
    {
        DocumentTest::SetUp();
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        // All three students get the same values, gender code 1 and a 2002 score of 40, so they
        // differ by ID alone.
        for (const char *id : {"S1", "S2", "S3"}) {
            const QString key = QuoteSqlText(QString::fromLatin1(id));
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, 1)").arg(key));
            Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES (%1, 2002, 40)")
                     .arg(key));
        }
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);

        // Each column is read into a local description, changed there and handed back with the
        // matching Set call, which is what brings the change into the dictionary. Code 1, labelled
        // Male below, is the one stored for the students above.
        CPerennialColumnDesc gender;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("M"), QStringLiteral("Male"));
        categories.Add(2, QStringLiteral("F"), QStringLiteral("Female"));
        gender.SetCategoryArray(categories);
        gender.SetColUsed(TRUE);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
        CPerennialColumnDesc lastName;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kLastName, lastName));
        lastName.SetColUsed(TRUE);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kLastName, lastName));
        CAnnualColumnDesc math;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kNrtMath, math));
        math.AddYear(2002);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kNrtMath, math));
        // Runs after the dictionary edits, so the groups are made with both gender categories and
        // the year 2002 already in place.
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);

        m_previousRunner = CModalRunner::Install([this](QDialog &dialog) {
            if (m_answers.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            // The answer is taken off the queue before it runs. If it opens a further dialog
            // itself, that one gets the next answer and not the same one again.
            Answer answer = std::move(m_answers.front());
            m_answers.pop_front();
            return answer(dialog);
        });
        // Message boxes take nothing from the queue: each is answered with Ok and its text kept,
        // so a test checks them by comparing m_boxes.
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            return CMessageBox::Result::Ok;
        });
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " dialogs did not run";
        // Both hooks capture this fixture, so they must be replaced before it is destroyed.
        CModalRunner::Install(std::move(m_previousRunner));
        CMessageBox::SetResponder(std::move(m_previousResponder));
        DocumentTest::TearDown();
    }

    // A failing statement is reported with its SQL as a non-fatal failure, and the caller carries
    // on with the next one.
    void Exec(const QString &sql)
    {
        try {
            m_doc.m_pDatabase->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // Queues the answer for the next dialog, which must be of the class T.
    template <class T> void Expect(std::function<int(T &)> answer)
    {
        // A dialog of another class fails the test and is rejected without running the answer; a
        // class derived from T is accepted. T has to be named by the caller, since it cannot be
        // deduced from a lambda.
        m_answers.push_back([answer = std::move(answer)](QDialog &dialog) {
            auto *typed = dynamic_cast<T *>(&dialog);
            if (!typed) {
                ADD_FAILURE() << "expected another dialog than " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            return answer(*typed);
        });
    }

    // The new group belongs to the document's list and can be found there by name, so callers may
    // ignore the returned pointer.
    CSimpleFilter *AddSimple(const QString &name, int column, int op, int value)
    {
        CSimpleFilter *group = m_doc.m_filters.NewSimpleFilter();
        group->SetName(name);
        group->SetColumn(column);
        group->SetOperator(op);
        group->SetValue(value);
        return group;
    }

    std::vector<CFilter *> Visible(int typeMask)
    {
        CFilterCriteria criteria;
        criteria.SetVisible(TRUE);
        criteria.SetTypeMask(typeMask);
        std::vector<CFilter *> groups;
        m_doc.m_filters.FindFiltersByName(groups, criteria);
        return groups;
    }

    QString Where(const CFilter *group) { return group->GetWhereClause(&m_doc.m_dictionary); }

    std::deque<Answer> m_answers;
    // Texts in the order shown. They add up over the whole test, so a test with several steps
    // clears them in between.
    QStringList m_boxes;
    CModalRunner::Runner m_previousRunner;
    CMessageBox::Responder m_previousResponder;
};
