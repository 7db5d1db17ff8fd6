/*
 * Offers a filtered list of variables and, when the chosen one is annual, a year. The flags and
 * the dictionary set before the first show decide what is listed; from then on each pick in the
 * list updates column, list position and year and enables OK. Confirming reads the year once more.
 * The result fields change with the pick, before OK, so they are no sign that the dialog was
 * accepted.
 */
#include "app/document/ui/DlgSelectVariableYear.h"

#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/VariablePicker.h"
#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CDlgSelectVariableYear::CDlgSelectVariableYear(QWidget *parent)
    : QDialog(parent), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pNameLabel(new QLabel(QStringLiteral("Name"), this)), m_pVariables(new QComboBox(this)),
      m_pYears(new CComboYears(this))
{
    BuildLayout();
}

CDlgSelectVariableYear::CDlgSelectVariableYear(QWidget *parent, CJOVDoc *pDoc, CDatabaseDesc *pDictionary, int year,
                                               int number, BOOL fixedYear, int defaultYear, BOOL categories,
                                               BOOL numbers, BOOL hideYear)
    : CDlgSelectVariableYear(parent)
{
    m_pDoc = pDoc;
    m_pDictionary = pDictionary;
    m_nYear = year;
    m_nNumber = number;
    m_bFixedYear = fixedYear;
    m_nDefaultYear = defaultYear;
    m_bCategories = categories;
    m_bNumbers = numbers;
    m_bHideYear = hideYear;
}

void CDlgSelectVariableYear::BuildLayout()
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pYears->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectVariableYear::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectVariableYear::reject);
    // The activated signal comes from the user's choice only, so filling or preselecting the list
    // from code does not run the handler.
    connect(m_pVariables, &QComboBox::activated, this, [this](int) { OnSelEndOkVariable(); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_pNameLabel, 0, 0);
    layout->addWidget(m_pVariables, 0, 1);
    layout->addWidget(m_pYearLabel, 1, 0);
    layout->addWidget(m_pYears, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

void CDlgSelectVariableYear::showEvent(QShowEvent *event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Both flags give 38, which is 4 and 34 combined. With neither flag the mask is 63, which contains
// the bits of both, so no flags means a wider list and not an empty one.
unsigned int CDlgSelectVariableYear::TypeMask() const
{
    if (m_bCategories)
        return m_bNumbers ? 38u : 4u;
    return m_bNumbers ? 34u : 63u;
}

BOOL CDlgSelectVariableYear::OffersYearColumn() const
{
    return (m_bNumbers && !m_bCategories) ? FALSE : TRUE;
}

void CDlgSelectVariableYear::FillVariableList()
{
    m_pVariables->clear();
    if (!m_pDictionary)
        return;
    const CVariablePicker picker(*m_pDictionary);
    constexpr unsigned int kTables = CVariablePicker::kPerennial | CVariablePicker::kAnnual;
    const bool numbersOnly = m_bNumbers && !m_bCategories;
    // The sub-type and percentile-rank settings count only when numbers are asked for without
    // categories; otherwise both are ignored.
    const CVariableChoices choices =
        (numbersOnly && m_bSameSubType)
            ? picker.SameSubTypeVariableCombo(FALSE, kTables, TypeMask(), FALSE, m_nReferenceColumn)
            : picker.VariableCombo(FALSE, kTables, TypeMask(), OffersYearColumn(),
                                   numbersOnly ? m_bPercentileRank : TRUE);
    for (const CVariableChoice &choice : choices)
        m_pVariables->addItem(choice.text, choice.column);
    // A position kept from an earlier pick is selected again if the list still reaches it: 7 in a
    // list of 5 entries gives no selection.
    m_pVariables->setCurrentIndex(m_nListPosition < m_pVariables->count() ? m_nListPosition : -1);
}

void CDlgSelectVariableYear::OnInitDialog()
{
    m_bInitialised = true;
    ApplyLabelFont(m_pYearLabel, m_pNameLabel);
    FillVariableList();
    if (m_bHideYear)
        m_pYears->hide();
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    m_pYears->SelectYear(m_nYear);
    // OK stays off until the user picks an entry, even when FillVariableList has preselected one.
    m_pOk->setEnabled(false);
}

void CDlgSelectVariableYear::OnSelEndOkVariable()
{
    m_nListPosition = m_pVariables->currentIndex();
    m_nColumn = m_nListPosition < 0 ? -1 : m_pVariables->currentData().toInt();
    m_nYear = m_pYears->GetSelectedYear();
    if (CDatabaseDesc::IsAnnualColumn(m_nColumn)) {
        m_pYears->setVisible(!m_bHideYear);
        if (m_bFixedYear) {
            m_nYear = m_nDefaultYear;
            m_pYears->setEnabled(false);
        } else {
            // Year 0 counts as no choice: with a default of 2010, 0 becomes 2010 while a selected
            // 2008 stays.
            if (m_nYear == 0)
                m_nYear = m_nDefaultYear;
            m_pYears->setEnabled(true);
        }
        m_pYears->SelectYear(m_nYear);
    } else {
        m_pYears->hide();
    }
    m_pOk->setEnabled(m_nListPosition >= 0);
    update();
}

void CDlgSelectVariableYear::accept()
{
    // The year may have been changed after the variable was picked, so the combo is read again.
    m_nYear = m_pYears->GetSelectedYear();
    QDialog::accept();
}
