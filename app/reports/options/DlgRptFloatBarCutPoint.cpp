/*
 * Edits the cut points that divide a numeric variable into slices. The work is done on m_variable,
 * a copy of the caller's variable, and on m_rows, which holds the label and bounds of each slice;
 * ReadRows and WriteRows move them between the edits and memory. Changing the count builds new
 * default slices, and changing an upper bound may adjust other rows. Rows are numbered from 1 at
 * the lowest slice, while arrays and the standard are numbered from 0. accept copies the result to
 * the caller once the bounds do not decrease.
 */
#include "app/reports/options/DlgRptFloatBarCutPoint.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kSource = QStringLiteral("DlgRptFloatBarCutPoint");
}

CDlgRptFloatBarCutPoint::CDlgRptFloatBarCutPoint(QWidget *parent)
    : CReportOptionsDialog(parent), m_pName(new QLineEdit(this)), m_pCount(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Options"));
    m_pOk->setText(QStringLiteral("&OK"));
    m_pCancel->setText(QStringLiteral("<&Back"));
    m_pName->setReadOnly(true);
    // The number is stored as item data too, which OnCountChanged reads, and the item index is the
    // count minus kMinSlices.
    for (int n = CutPoints::kMinSlices; n <= CutPoints::kMaxSlices; ++n)
        m_pCount->addItem(QString::number(n), n);
    auto *variableLabel = new QLabel(QStringLiteral("Variable"), this);
    auto *countLabel = new QLabel(QStringLiteral("Categories"), this);
    auto *standardLabel = new QLabel(QStringLiteral("Standard"), this);
    ApplyLabelFont(variableLabel, countLabel, standardLabel);

    auto *grid = new QGridLayout;
    grid->addWidget(variableLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 5);
    grid->addWidget(countLabel, 1, 0);
    grid->addWidget(m_pCount, 1, 1);
    grid->addWidget(standardLabel, 2, 5);
    auto *buttons = new QButtonGroup(this);
    // Grid rows from the top: the standard line and button of slice i sit under row i + 1.
    for (int k = CutPoints::kMaxSlices; k >= 1; --k) {
        // The highest slice is drawn at the top and each slice takes two grid rows, one for its
        // edits and one for its standard line. The top slice gets rows 3 and 4, the next one 5 and
        // 6.
        const int gridRow = 3 + 2 * (CutPoints::kMaxSlices - k);
        auto *low = new QLineEdit(this);
        auto *label = new QLineEdit(this);
        auto *high = new QLineEdit(this);
        m_aLow[static_cast<size_t>(k - 1)] = low;
        m_aLabel[static_cast<size_t>(k - 1)] = label;
        m_aHigh[static_cast<size_t>(k - 1)] = high;
        grid->addWidget(low, gridRow, 0);
        // Only the lowest slice includes its lower bound; the others begin just above theirs, so a
        // shared cut point belongs to the slice below.
        grid->addWidget(new QLabel(k == 1 ? QStringLiteral("<=") : QStringLiteral("<"), this), gridRow, 1);
        grid->addWidget(label, gridRow, 2);
        grid->addWidget(new QLabel(QStringLiteral("<="), this), gridRow, 3);
        grid->addWidget(high, gridRow, 4);
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setLineWidth(2);
        line->hide();
        auto *button = new QRadioButton(this);
        m_aLine[static_cast<size_t>(k - 1)] = line;
        m_aStandard[static_cast<size_t>(k - 1)] = button;
        // The id is the slice index from 0, which is what OnStandardClicked receives.
        buttons->addButton(button, k - 1);
        grid->addWidget(line, gridRow + 1, 0, 1, 5);
        grid->addWidget(button, gridRow + 1, 5);
        // editingFinished comes on Enter or when the focus leaves, so a half-typed number does not
        // trigger an adjustment of the other rows.
        connect(high, &QLineEdit::editingFinished, this, [this, k] { OnHighEdited(k); });
    }
    // The labels take the room the bounds leave.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 1);
    LayOutWithButtons(grid);
    // Selecting the count from code does not emit activated; OnInitDialog therefore calls
    // OnCountChanged itself when it needs new slices.
    connect(m_pCount, &QComboBox::activated, this, [this] { OnCountChanged(); });
    connect(buttons, &QButtonGroup::idClicked, this, &CDlgRptFloatBarCutPoint::OnStandardClicked);
}

CDlgRptFloatBarCutPoint::~CDlgRptFloatBarCutPoint() = default;

void CDlgRptFloatBarCutPoint::ShowError(const QString &log, const QString &text)
{
    CJOVApp::LogError(log, kSource, __LINE__);
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
}

void CDlgRptFloatBarCutPoint::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    // These failures return before m_bReady is set, which makes OnCountChanged, OnHighEdited and
    // accept return at once.
    if (!m_pVariable || !m_pDoc) {
        const QString text =
            QStringLiteral("Unable to initialize cut point dialog because the Slice List or the document is missing.");
        ShowError(text, text);
        return;
    }
    if (m_pVariable->m_nColumn < 0) {
        ShowError(QStringLiteral("Unable to initialize cut point dialog because the Variable is missing."),
                  QStringLiteral("Unable to start the Cut Point dialog because a variable was not given for slicing."));
        return;
    }
    // Edits go to this copy, so leaving the dialog without OK keeps the caller's slices as they
    // were.
    m_variable = *m_pVariable;
    m_desc = m_pDoc->m_dictionary.GetColumnDesc(m_variable.m_nColumn);
    m_pName->setText(m_desc.GetColName());
    m_bReady = true;
    // With the choice hidden the standard is fixed at index 1, and the later branches take care
    // not to overwrite it.
    if (m_bHideStandard) {
        m_nStandard = 1;
        for (QRadioButton *button : m_aStandard)
            button->hide();
    }
    const bool followerLocks = m_bFollower;
    // Existing slices are kept and only resized to the requested count. Otherwise defaults are
    // made from the variable's range: four slices for a new slicing, the caller's count in the
    // remaining case.
    if (m_variable.GetSliceCount() > 0 && m_variable.m_nSliceCount > 0) {
        m_nCount = std::clamp(m_nCountIn, CutPoints::kMinSlices, CutPoints::kMaxSlices);
        m_variable.ResizeSlices(m_nCount);
        if (!m_bHideStandard)
            m_nStandard = m_nStandardIn;
        m_rows = CutPoints::RowsOf(m_variable, m_nCount);
    } else {
        int low = 0;
        int high = 0;
        GetSliceRange(m_pDoc, m_variable.m_nColumn, 200000000, low, high);
        if (m_bNewSlicing && m_variable.GetSliceCount() == 0) {
            // Four slices need at least four whole values: a range of 5 to 6 is widened to 5 to 8.
            // The sum is done in long long because high - low + 1 can exceed an int.
            if (static_cast<long long>(high) - low + 1 < 4)
                high = low + 3;
            SetDefaultCutPoints(low, high, 4);
            if (!m_bHideStandard)
                m_nStandard = 2;
            m_variable.m_iSectionCount = 2;
        } else {
            m_nCount = std::clamp(m_nCountIn, CutPoints::kMinSlices, CutPoints::kMaxSlices);
            // Widening is optional here and gives every slice at least one value; low 10 with five
            // slices needs a high of 14.
            if (m_bWiden && static_cast<long long>(high) - low + 1 < m_nCount)
                high = low + m_nCount - 1;
            if (!m_bHideStandard)
                m_nStandard = m_nStandardIn;
            SetDefaultCutPoints(low, high, m_nCount);
        }
    }
    m_pCount->setCurrentIndex(m_nCount - CutPoints::kMinSlices);
    // The rows are shown before a count change reads them back.
    WriteRows();
    const bool locked = followerLocks || (m_bCountDiffers && !m_bNewSlicing && !m_bHideStandard);
    // OnCountChanged begins by reading the edits, hence the WriteRows call before it. It replaces
    // the slices with defaults for the current count.
    if (m_bCountDiffers && !m_bNewSlicing && !m_bHideStandard)
        OnCountChanged();
    // Only the lowest slice has a lower bound the user can type; the others are set through the
    // upper bounds and the adjustment.
    for (int k = 2; k <= CutPoints::kMaxSlices; ++k)
        LowEdit(k)->setEnabled(false);
    // Must come before EnableRows, which looks at whether the count box is enabled and otherwise
    // would unlock labels and buttons again. The upper bounds stay editable even when the rest is
    // locked.
    if (locked || (!m_bNewSlicing && m_variable.GetSliceCount() == 0)) {
        for (QLineEdit *label : m_aLabel)
            label->setEnabled(false);
        for (QRadioButton *button : m_aStandard)
            button->setEnabled(false);
        m_pCount->setEnabled(false);
    }
    EnableRows();
    ShowStandardLine();
    WriteRows();
}

// Rebuilds m_variable and m_rows together and replaces what m_rows held, so edits worth keeping
// must be stored in m_variable first, as OnCountChanged does with the labels.
void CDlgRptFloatBarCutPoint::SetDefaultCutPoints(int low, int high, int n)
{
    m_nCount = n;
    CutPoints::SetDefaultCutPoints(low, high, n, m_bNewSlicing ? FALSE : TRUE, m_variable);
    m_rows = CutPoints::RowsOf(m_variable, n);
}

// Brings the rows in line with m_nCount: those above it are disabled and emptied, so old numbers
// do not remain visible after the count is lowered.
void CDlgRptFloatBarCutPoint::EnableRows()
{
    for (int k = 1; k <= CutPoints::kMaxSlices; ++k) {
        const bool used = k <= m_nCount;
        HighEdit(k)->setEnabled(used);
        if (m_pCount->isEnabled())
            LabelEdit(k)->setEnabled(used);
        if (!used) {
            LabelEdit(k)->clear();
            LowEdit(k)->clear();
            HighEdit(k)->clear();
        }
        if (m_pCount->isEnabled())
            StandardButton(k - 1)->setEnabled(used);
    }
}

// Shows the line of the standard slice alone and checks its button. Checking it from code does not
// emit idClicked, so this does not call back into OnStandardClicked.
void CDlgRptFloatBarCutPoint::ShowStandardLine()
{
    for (int i = 0; i < CutPoints::kMaxSlices; ++i) {
        const bool current = !m_bHideStandard && i == m_nStandard;
        StandardLine(i)->setVisible(current);
        if (current)
            StandardButton(i)->setChecked(true);
    }
}

// Turns a stored bound into text; ParseBound is the reverse and must branch on the same column
// type.
QString CDlgRptFloatBarCutPoint::FormatBound(int stored) const
{
    return m_desc.GetType() == CT_DECIMAL ? QString::asprintf("%f", m_desc.ToDisplayValue(stored))
                                          : QString::number(stored);
}

BOOL CDlgRptFloatBarCutPoint::ParseBound(QLineEdit &edit, int *pStored)
{
    bool ok = false;
    if (m_desc.GetType() == CT_DECIMAL) {
        const float shown = edit.text().trimmed().toFloat(&ok);
        if (ok)
            *pStored = m_desc.ToStoredValue(shown);
    } else {
        // Whole numbers must fit an int without a sign: "-5" fails to parse, and 3000000000 parses
        // but is over the limit. The target is written only on success.
        const uint value = edit.text().trimmed().toUInt(&ok);
        ok = ok && value <= 2147483647u;
        if (ok)
            *pStored = static_cast<int>(value);
    }
    if (!ok) {
        CMessageBox::Show(QStringLiteral("Please enter an unsigned integer."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Exclamation, this);
        edit.setFocus();
    }
    return ok ? TRUE : FALSE;
}

// A field that is empty or cannot be read leaves the earlier bound in m_rows; in the second case
// ParseBound also shows a message and moves the focus there.
void CDlgRptFloatBarCutPoint::ReadRows()
{
    for (int k = 1; k <= m_nCount; ++k) {
        CutPoints::Row &row = m_rows[static_cast<size_t>(k - 1)];
        row.label = LabelEdit(k)->text();
        int value = 0;
        if (!LowEdit(k)->text().isEmpty() && ParseBound(*LowEdit(k), &value))
            row.low = value;
        if (!HighEdit(k)->text().isEmpty() && ParseBound(*HighEdit(k), &value))
            row.high = value;
    }
}

void CDlgRptFloatBarCutPoint::WriteRows()
{
    for (int k = 1; k <= m_nCount; ++k) {
        const CutPoints::Row &row = m_rows[static_cast<size_t>(k - 1)];
        LabelEdit(k)->setText(row.label);
        LowEdit(k)->setText(FormatBound(row.low));
        HighEdit(k)->setText(FormatBound(row.high));
    }
}

void CDlgRptFloatBarCutPoint::OnCountChanged()
{
    if (!m_bReady)
        return;
    // Has to run while m_nCount is still the old count, since it decides how many rows are read.
    ReadRows();
    const int n = m_pCount->currentData().toInt();
    // The labels typed so far are kept for the slices that remain.
    for (int i = 0; i < m_variable.GetSliceCount() && i < m_nCount; ++i)
        m_variable.m_aSlices[static_cast<size_t>(i)].m_strLabel = m_rows[static_cast<size_t>(i)].label;
    // The standard is mapped to the new count from its old index, before the slices are rebuilt.
    if (!m_bHideStandard)
        m_nStandard = CutPoints::StandardForCount(m_nStandard, n);
    int low = 0;
    int high = 0;
    GetSliceRange(m_pDoc, m_variable.m_nColumn, 2000, low, high);
    if (m_bWiden && static_cast<long long>(high) - low + 1 < n)
        high = low + n - 1;
    // Sets m_nCount to the new count, on which the three calls below depend.
    SetDefaultCutPoints(low, high, n);
    EnableRows();
    ShowStandardLine();
    WriteRows();
}

void CDlgRptFloatBarCutPoint::OnStandardClicked(int slice)
{
    if (m_bHideStandard) {
        StandardLine(slice)->hide();
        return;
    }
    // A click above the slices in use selects the highest one: with four slices, index 6 becomes
    // 3.
    m_nStandard = slice >= m_nCount ? m_nCount - 1 : slice;
    ShowStandardLine();
}

// The row counts from 1. All edits are read first because the edited bound is judged against the
// other rows, and the edits are rewritten only if something was adjusted.
void CDlgRptFloatBarCutPoint::OnHighEdited(int row)
{
    if (!m_bReady || row > m_nCount)
        return;
    ReadRows();
    if (CutPoints::NeedsAdjusting(m_rows, m_nCount, row)) {
        CutPoints::AdjustCutPoints(m_rows, m_nCount, row);
        WriteRows();
    }
}

void CDlgRptFloatBarCutPoint::accept()
{
    if (!m_bReady)
        return;
    ReadRows();
    // A result of 0 means no row decreases; anything else keeps the dialog open with the entries
    // in place.
    if (CutPoints::FindDecreasingRow(m_rows, m_nCount) != 0) {
        CMessageBox::Show(
            QStringLiteral("You can not have higher cutpoints with lower values. Please re-check your cutpoints."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
        return;
    }
    // The slice list must have exactly m_nCount entries before the loop below writes to them by
    // index.
    m_variable.ResizeSlices(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        CSliceRange &slice = m_variable.m_aSlices[static_cast<size_t>(i)];
        const CutPoints::Row &row = m_rows[static_cast<size_t>(i)];
        slice.m_strLabel = row.label;
        slice.m_nLow = row.low;
        slice.m_nHigh = row.high;
    }
    // The standard's index travels in m_iSectionCount. It is set before the copy that hands the
    // finished variable to the caller.
    m_variable.m_iSectionCount = m_nStandard;
    *m_pVariable = m_variable;
    CReportOptionsDialog::accept();
}
