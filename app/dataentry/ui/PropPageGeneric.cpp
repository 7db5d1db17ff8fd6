/*
 * Shows up to eight dictionary columns of the current student's records in a grid and writes
 * number and text entries back. Configure has to come first, because OnSetActive refuses a page
 * that was not configured. A slot's label, edit and list share one index with its column, and the
 * column's type in the dictionary decides which of the two inputs is shown. SaveInfo walks the
 * same column array and then updates or cancels all four recordsets, depending on whether every
 * store succeeded.
 */
#include "app/dataentry/ui/PropPageGeneric.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/dataentry/StudentRecordSources.h"
#include "platform/base/Exception.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CPropPageGeneric::CPropPageGeneric(QWidget *parent) : QWidget(parent)
{
    // Until Configure supplies columns, every slot counts as unused.
    m_aColumns.fill(-1);
    auto *grid = new QGridLayout(this);
    for (int slot = 0; slot < kSlots; ++slot) {
        m_pLabels[slot] = new QLabel(this);
        m_pEdits[slot] = new QLineEdit(this);
        m_pLists[slot] = new QComboBox(this);
        // Labels and inputs take alternate grid rows, four slots to a row. Slot 5, for example,
        // gives row 2 and column 1, so its label sits at (2, 1) and its inputs at (3, 1).
        const int row = (slot / 4) * 2;
        grid->addWidget(m_pLabels[slot], row, slot % 4);
        grid->addWidget(m_pEdits[slot], row + 1, slot % 4);
        // The list shares the edit's cell, which works because OnSetActive hides both and then
        // shows at most one of them.
        grid->addWidget(m_pLists[slot], row + 1, slot % 4);
    }
}

void CPropPageGeneric::Configure(CStudentRecordSources *pSources, CDatabaseDesc *pDBDesc, const QString &caption,
                                 const std::array<int, kSlots> &columns)
{
    m_pSources = pSources;
    m_pDBDesc = pDBDesc;
    m_strCaption = caption;
    m_aColumns = columns;
    for (int slot = 0; slot < kSlots; ++slot)
        m_pLabels[slot]->setText(columns[slot] == -1 || !pDBDesc ? QString() : pDBDesc->GetColName(columns[slot]));
    m_bConfigured = true;
}

BOOL CPropPageGeneric::OnSetActive()
{
    if (!m_bConfigured || !m_pSources || !m_pDBDesc)
        return FALSE;
    CStudentRecordSources &s = *m_pSources;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int column = m_aColumns[slot];
        // Both inputs are hidden before the type is known, so a slot configured again with another
        // column does not keep its former input.
        m_pEdits[slot]->hide();
        m_pLists[slot]->hide();
        m_pLabels[slot]->setVisible(column != -1);
        if (column == -1)
            continue;
        const CColumnDesc desc = m_pDBDesc->GetColumnDesc(column);
        if (desc.GetType() == CT_TEXT) {
            QString text;
            CDatabaseDesc::GetFieldString(column, &text, &s.m_studentBackground, &s.m_annualBackground,
                                          &s.m_annualOutcome, &s.m_annualOptionalBackground);
            m_pEdits[slot]->setText(text);
            m_pEdits[slot]->show();
        } else if (desc.GetType() == CT_NUMBER || desc.GetType() == CT_CATEGORY) {
            int value = 0;
            CDatabaseDesc::GetFieldValue(column, &value, &s.m_studentBackground, &s.m_annualBackground,
                                         &s.m_annualOutcome, &s.m_annualOptionalBackground);
            if (desc.GetType() == CT_NUMBER) {
                m_pEdits[slot]->setText(QString::number(value));
                m_pEdits[slot]->show();
            } else {
                CChoiceList choices;
                desc.FillCategoryCombo(choices, TRUE);
                m_pLists[slot]->clear();
                m_pLists[slot]->addItems(choices.m_aTexts);
                // The selection is a position, not the stored value, so FindCategory has to count
                // in the order in which FillCategoryCombo listed the texts.
                m_pLists[slot]->setCurrentIndex(desc.FindCategory(value));
                m_pLists[slot]->show();
            }
        }
    }
    setWindowTitle(m_strCaption);
    return TRUE;
}

BOOL CPropPageGeneric::SaveInfo()
{
    if (!m_pSources || !m_pDBDesc)
        return FALSE;
    CStudentRecordSources &s = *m_pSources;
    // The setters below take these recordsets by position, so the sequence here must match their
    // parameters.
    CDaoRecordset *const order[] = {&s.m_studentBackground, &s.m_annualBackground, &s.m_annualOutcome,
                                    &s.m_annualOptionalBackground};
    try {
        // All four are checked before the first Edit, so a refusal here leaves no recordset in
        // edit mode.
        for (CDaoRecordset *rs : order) {
            if (!rs->IsOpen() || !rs->CanUpdate())
                return FALSE;
        }
        for (CDaoRecordset *rs : order)
            rs->Edit();
        BOOL stored = TRUE;
        for (int slot = 0; slot < kSlots && stored; ++slot) {
            const int column = m_aColumns[slot];
            if (column == -1)
                continue;
            const int type = m_pDBDesc->GetColumnDesc(column).GetType();
            if (type == CT_NUMBER)
                stored = CDatabaseDesc::SetFieldValue(column, m_pEdits[slot]->text().toInt(), order[0], order[1],
                                                      order[2], order[3]);
            else if (type == CT_TEXT)
                stored = CDatabaseDesc::SetFieldString(column, m_pEdits[slot]->text(), order[0], order[1], order[2],
                                                       order[3]);
        }
        // One failed store cancels the whole group: if slot 3 fails, what slots 0 to 2 had already
        // set is dropped too.
        for (CDaoRecordset *rs : order) {
            if (stored)
                rs->Update();
            else
                rs->CancelUpdate();
        }
        return stored;
    } catch (const CException &e) {
        CJOVApp::LogException(&e, QStringLiteral("PropPageGeneric"), __LINE__);
        return FALSE;
    }
}
