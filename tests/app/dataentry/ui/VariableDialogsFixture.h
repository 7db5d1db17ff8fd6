#pragma once

#include "app/dataentry/VariableEditingFixture.h"

#include "app/dataentry/ui/FieldPropertiesDlg.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QImage>

#include <deque>
#include <functional>

// Answers the properties dialog for CJOVDoc::EditVariable with props.
class VariablePropertiesAnswers : public ScriptedCommandPrompts
{
public:
    bool AskVariableProperties(int column, CColumnDesc &desc, CVariableProperties &result) override
    {
        columns.push_back(column);
        result = props;
        result.min = desc.GetLowerBound();
        result.max = desc.GetUpperBound();
        result.subtypeID = desc.GetSubTypeID();
        return true;
    }

    std::vector<int> columns;
    CVariableProperties props;
};

// The editing project with the variable dialogs' questions answered by script: message
// boxes from a queue of answers (OK when it runs dry), nested dialogs by a function of the
// dialog (accepted when there is none). What was asked is kept.
class VariableDialogsTest : public VariableEditingTest
{
protected:
    void SetUp() override
    {
        VariableEditingTest::SetUp();
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            if (m_answers.empty())
                return CMessageBox::Result::Ok;
            const CMessageBox::Result answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        m_runner = [this](QDialog &dialog) {
            m_dialogs << QString::fromLatin1(dialog.metaObject()->className());
            return m_answerDialog ? m_answerDialog(dialog) : int(QDialog::Accepted);
        };
    }

    void TearDown() override
    {
        CMessageBox::SetResponder(std::move(m_previousResponder));
        VariableEditingTest::TearDown();
    }

    // The properties dialog on a working copy of the column, opened as EditVariable does.
    void Open(CFieldPropertiesDlg &dialog, CColumnDesc &desc, int column)
    {
        dialog.SetDialogRunner(m_runner);
        dialog.SetDescriptionFile(IniPath());
        dialog.SetVariable(m_doc, column, desc);
        dialog.m_bNameEditable = TRUE;
        ASSERT_TRUE(dialog.OnInitDialog());
    }

    QString IniPath() const { return ProjectFile(QStringLiteral("Test.ini")); }

    static QStringList Items(const class QComboBox *combo);

    // Saved for a look under the build folder, never in the source tree.
    static void SavePicture(QWidget &widget, const QString &name)
    {
        widget.adjustSize();
        const QImage image = widget.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral("%1.png").arg(name))) << name.toStdString();
    }

    CMessageBox::Responder m_previousResponder;
    std::deque<CMessageBox::Result> m_answers;
    QStringList m_boxes;
    QStringList m_dialogs;
    std::function<int(QDialog &)> m_answerDialog;
    CDialogRunner m_runner;
};

#include <QComboBox>

inline QStringList VariableDialogsTest::Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
