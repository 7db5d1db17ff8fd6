#pragma once

#include "app/reports/ui/ReportViewFixture.h"

#include "app/groups/ui/DlgFilters.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "app/tables/ui/TableDialogs.h"
#include "support/ArchiveBytes.h"

#include <QListWidget>
#include <QPushButton>

#include <stdexcept>

// The report view as the program wires it, with the basic chart and table dialogs lent to
// the collection, the gender and math columns in use, and helpers that answer the dialogs a
// new table report opens. A test adds its students, then calls FinishSetUp.
class TableDialogTest : public ReportViewTest
{
protected:
    void SetUp() override
    {
        ReportViewTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBasicChartDialogs(m_settingsDialogs);
        RegisterTableDialogs(m_settingsDialogs);
        m_pCollection->SetEditor(&m_settingsDialogs);
        CPerennialColumnDesc gender;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
        gender.SetColUsed(TRUE);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
        CAnnualColumnDesc score;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, score));
        score.AddYear(kYear);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, score));
    }

    // The groups "Male" and "Female"; no dialog seen and the project unmodified.
    void FinishSetUp()
    {
        AddGenderGroup(m_doc.m_filters, 1, QStringLiteral("Male"));
        AddGenderGroup(m_doc.m_filters, 2, QStringLiteral("Female"));
        m_dialogs.clear();
        m_doc.SetModifiedFlag(FALSE);
    }

    // The groups dialog picking several custom groups.
    void PickGroups(const QStringList &names)
    {
        m_answers.push_back([names](QDialog &dialog) {
            auto *pPicker = dynamic_cast<CDlgFilters *>(&dialog);
            if (!pPicker)
                return int(QDialog::Rejected);
            pPicker->show();
            for (const QString &name : names)
                for (QListWidgetItem *item : pPicker->CustomList()->findItems(name, Qt::MatchExactly))
                    item->setSelected(true);
            pPicker->accept();
            return pPicker->result();
        });
    }

    template <class T> static T &As(QDialog &dialog)
    {
        auto *pTyped = dynamic_cast<T *>(&dialog);
        if (!pTyped)
            throw std::runtime_error(dialog.metaObject()->className());
        return *pTyped;
    }

    // The settings dialog of a new report: shown, filled, OK pressed.
    void AnswerWith(std::function<void(QDialog &)> fill)
    {
        m_answers.push_back([fill](QDialog &dialog) {
            dialog.show();
            try {
                fill(dialog);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "unexpected dialog " << e.what();
                return int(QDialog::Rejected);
            }
            auto *pOptions = dynamic_cast<CReportOptionsDialog *>(&dialog);
            EXPECT_NE(pOptions, nullptr);
            if (!pOptions)
                return int(QDialog::Rejected);
            EXPECT_TRUE(pOptions->OkButton()->isEnabled());
            pOptions->OkButton()->click();
            return dialog.result();
        });
    }

    CReport *CreateThroughMenu(int command, std::function<void(QDialog &)> fill)
    {
        const int before = m_pCollection->GetCount();
        AnswerWith(std::move(fill));
        Command(command);
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " dialogs did not run";
        m_answers.clear();
        return m_pCollection->GetCount() == before + 1 ? m_pCollection->GetAt(before) : nullptr;
    }

    static QByteArray Stored(CReport &report)
    {
        return StoreBytes([&](CArchive &ar) { report.Serialize(ar); });
    }

    CReportDialogs m_settingsDialogs;
};
