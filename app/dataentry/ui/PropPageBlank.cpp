/*
 * Builds a tab of student fields from a template and carries values between its widgets and the
 * sheet's four recordsets. Construct creates the widgets under numeric ids, Initialize empties the
 * binding table, AddControl and AddDateControl tie columns to ids, and HideUnboundControls has to
 * come after them. OnSetActive fills the widgets; OnKillActive runs IsValid, HasChanged and
 * SaveInfo in that order, since each step builds on the one before. FillControls, IsValid,
 * HasChanged and StoreBindings all walk the bindings and branch on the column type they look up in
 * the dictionary, so a change to how one type is handled usually touches all four.
 */
#include "app/dataentry/ui/PropPageBlank.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/dataentry/RecordEntry.h"
#include "app/dataentry/StudentRecordSources.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "app/database/WorkspaceTransaction.h"
#include "platform/base/Exception.h"
#include "platform/ui/MessageBox.h"
#include "platform/gdi/FaceFont.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace {

// Passed to the log calls together with the line number, so a log entry can be traced back to this
// page.
const QString kSource = QStringLiteral("PropPageBlank");
const QString kReport = QStringLiteral("\nPlease report to developer\n8-?");

// Joins a code that marks the place of the failure with its text: PPBSC1 and "Invalid column" give
// "ERROR PPBSC1:  Invalid column", followed by the lines of kReport.
QString ErrorText(const QString &code, const QString &text)
{
    return QStringLiteral("ERROR ") + code + QStringLiteral(":  ") + text + kReport;
}

QFont RecordLabelFont()
{
    QFont font = FaceFont(QStringLiteral("Verdana"));
    // The size is set in pixels, not points, to suit the fixed pixel widths and heights that
    // Construct gives the controls.
    font.setPixelSize(13);
    return font;
}

// Makes an edit that takes digits or nothing: the pattern also matches empty text, so a value can
// be cleared, while a sign or a decimal point cannot be typed. The validator is a child of the
// edit and is destroyed with it.
QLineEdit *DigitsEdit(QWidget *parent, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

CPropPageBlank::CPropPageBlank(QWidget *parent) : QWidget(parent) {}

CPropPageBlank::~CPropPageBlank() = default;

// Lays the bindings out in a grid and registers their widgets by id. It installs the page's
// layout, so it is meant to run once per page. No column is known yet, which is why both a value
// edit and a list are made for a binding that names both.
void CPropPageBlank::Construct(const CRecordPageTemplate &pageTemplate)
{
    m_strCaption = pageTemplate.caption;
    setObjectName(pageTemplate.caption);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    const int count = static_cast<int>(pageTemplate.bindings.size());
    // Up to 12 bindings stand in one column of pairs, more in three, and rows is rounded up. With
    // 14 bindings, rows is (14 + 2) / 3 = 5. An empty template gives 0 rows, but then the loop
    // that divides by rows does not run.
    const int columns = count > 12 ? 3 : 1;
    const int rows = (count + columns - 1) / columns;
    // Registers a widget under its template id, the key Control looks up later. emplace keeps the
    // first widget if an id comes twice. The page owns the widgets through Qt parenting; the map
    // only points to them.
    auto add = [this](int id, QWidget *widget) {
        widget->setObjectName(QStringLiteral("c%1").arg(id));
        m_controls.emplace(id, widget);
    };
    for (int i = 0; i < count; ++i) {
        const CRecordBinding &binding = pageTemplate.bindings[static_cast<size_t>(i)];
        const int row = i % rows;
        // Filled downwards first; each pair takes two grid columns, the label and its control.
        // With 5 rows, binding 7 lands in row 2 and grid column (7 / 5) * 2 = 2, with its control
        // in column 3.
        const int column = (i / rows) * 2;
        auto *label = new QLabel(this);
        label->setFont(RecordLabelFont());
        label->setMinimumWidth(columns > 1 ? 120 : 160);
        add(binding.label, label);
        grid->addWidget(label, row, column);
        if (binding.IsDate()) {
            auto *parts = new QWidget(this);
            auto *line = new QHBoxLayout(parts);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(2);
            // The order month, day, year fixes both the order on screen and the meaning of part
            // below: index 2 is the year, which gets four digits and a wider box, while the other
            // two get two digits.
            const int ids[] = {binding.month, binding.day, binding.year};
            for (int part = 0; part < 3; ++part) {
                if (part > 0)
                    line->addWidget(new QLabel(QStringLiteral("/"), parts));
                QLineEdit *edit = DigitsEdit(parts, part == 2 ? 48 : 30);
                edit->setMaxLength(part == 2 ? 4 : 2);
                add(ids[part], edit);
                line->addWidget(edit);
            }
            line->addStretch(1);
            grid->addWidget(parts, row, column + 1);
            continue;
        }
        QWidget *value = nullptr;
        // Multi-line boxes are used just for bindings without a list. A binding that has one keeps
        // a single-line edit, because the two share a grid cell.
        if (pageTemplate.multiLineText && binding.list == 0) {
            auto *text = new QPlainTextEdit(this);
            text->setFixedHeight(columns > 1 ? 40 : 56);
            // Lets the Tab key move on to the next field instead of putting a tab character into
            // the text.
            text->setTabChangesFocus(true);
            value = text;
        } else {
            const bool digits = std::find(pageTemplate.digitValues.begin(), pageTemplate.digitValues.end(),
                                          binding.value) != pageTemplate.digitValues.end();
            value = digits ? DigitsEdit(this, 110) : new QLineEdit(this);
        }
        add(binding.value, value);
        grid->addWidget(value, row, column + 1);
        if (binding.list != 0) {
            auto *list = new QComboBox(this);
            list->setEditable(pageTemplate.editableLists);
            // Without this, pressing Enter would add the typed text as a new entry. The list must
            // hold just the dictionary's categories, since its index is what gets turned into a
            // stored value.
            if (pageTemplate.editableLists)
                list->setInsertPolicy(QComboBox::NoInsert);
            add(binding.list, list);
            // Put into the same cell as the value edit on purpose: FillControls later shows one of
            // the two and hides the other, according to the column's type.
            grid->addWidget(list, row, column + 1);
        }
    }
    // An empty row below the last one takes the spare height, so the fields stay together at the
    // top.
    grid->setRowStretch(rows, 1);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c * 2 + 1, 1);
}

// Has to run before any binding is added: the table gets its full size of kMaxControls here, and
// AddControl and AddDateControl then write by index without growing it. Calling it again drops the
// earlier bindings and makes the next OnSetActive fill the page.
BOOL CPropPageBlank::Initialize(CSheetStudentEdit *pSheet, CDatabaseDesc *pDBDesc)
{
    m_pSheet = pSheet;
    m_pDBDesc = pDBDesc;
    m_nControlCount = 0;
    m_bFilled = FALSE;
    m_aBindings.assign(kMaxControls, Binding{});
    return TRUE;
}

// Shows the message and returns FALSE, so that a caller can report and leave in one statement. The
// cast is there because this method is const while the box takes the page as its parent.
BOOL CPropPageBlank::Fail(const QString &message) const
{
    CMessageBox::Show(message, CMessageBox::Buttons::Ok, CMessageBox::Icon::None, const_cast<CPropPageBlank *>(this));
    return FALSE;
}

// Binds a column that is not a date to a value edit and a list. The checks come before anything is
// stored, so a refused column leaves the table and the count as they were.
BOOL CPropPageBlank::AddControl(int column, int valueID, int listID, int labelID)
{
    if (column == -1)
        return Fail(ErrorText(QStringLiteral("PPBSC1"), QStringLiteral("Invalid column")));
    // Valid slots are 0 to 49. With 49 bindings the 50th still fits; with 50 the test 50 > 49
    // refuses, which keeps the write below inside the table.
    if (m_nControlCount > kMaxControls - 1)
        return Fail(ErrorText(QStringLiteral("PPBSC2"), QStringLiteral("Exceeded maximum number of controls")));
    CColumnDesc desc;
    if (!m_pDBDesc || !m_pDBDesc->GetColumnDesc(column, desc))
        return Fail(ErrorText(QStringLiteral("PPBSC3"),
                              QStringLiteral("Cannot get column description for control #%1 which is column #%2")
                                  .arg(m_nControlCount)
                                  .arg(column)));
    const int type = desc.GetType();
    // Dates are turned away because they need three edits and go through AddDateControl. The range
    // test also refuses type numbers below 0 or above CT_DECIMAL.
    if (type == CT_NONE || type == CT_DATE || type > CT_DECIMAL || type < 0)
        return Fail(ErrorText(
            QStringLiteral("PPBSC4"),
            QStringLiteral("Invalid type for control #%1 which is column #%2").arg(m_nControlCount).arg(column)));
    // The three zeros are the month, day and year ids. Id 0 means that there is no such control,
    // and Control answers null for it.
    m_aBindings[static_cast<size_t>(m_nControlCount++)] = {column, valueID, listID, 0, 0, 0, labelID};
    return TRUE;
}

// The counterpart of AddControl for dates, with the same checks except that the type must be
// CT_DATE. Value and list ids are stored as 0, which IsValid relies on when it picks the field to
// focus.
BOOL CPropPageBlank::AddDateControl(int column, int monthID, int dayID, int yearID, int labelID)
{
    if (column == -1)
        return Fail(ErrorText(QStringLiteral("PPBSC5"), QStringLiteral("Invalid column")));
    if (m_nControlCount > kMaxControls - 1)
        return Fail(ErrorText(QStringLiteral("PPBSC6"), QStringLiteral("Exceeded maximum number of controls")));
    CColumnDesc desc;
    if (!m_pDBDesc || !m_pDBDesc->GetColumnDesc(column, desc))
        return Fail(ErrorText(QStringLiteral("PPBSC7"),
                              QStringLiteral("Cannot get column description for control #%1 which is column #%2")
                                  .arg(m_nControlCount)
                                  .arg(column)));
    if (desc.GetType() != CT_DATE)
        return Fail(ErrorText(
            QStringLiteral("PPBSC8"),
            QStringLiteral("Invalid type for control #%1 which is column #%2").arg(m_nControlCount).arg(column)));
    m_aBindings[static_cast<size_t>(m_nControlCount++)] = {column, 0, 0, monthID, dayID, yearID, labelID};
    return TRUE;
}

void CPropPageBlank::HideUnboundControls()
{
    // A widget stays if its id appears in any of the six roles of any binding. Bindings added
    // after this call would not bring their widgets back, so this comes last when a page is set
    // up.
    for (const auto &[id, widget] : m_controls) {
        bool bound = false;
        for (int i = 0; i < m_nControlCount && !bound; ++i) {
            const Binding &b = m_aBindings[static_cast<size_t>(i)];
            bound = id == b.value || id == b.list || id == b.month || id == b.day || id == b.year || id == b.label;
        }
        if (!bound)
            widget->hide();
    }
}

QWidget *CPropPageBlank::Control(int id) const
{
    const auto it = m_controls.find(id);
    // The test for 0 keeps an unused role of a binding from ever reaching a widget, whatever the
    // map holds.
    return id != 0 && it != m_controls.end() ? it->second : nullptr;
}

QComboBox *CPropPageBlank::List(int id) const
{
    // Gives null both for an unknown id and for a widget that is not a combo box, so callers need
    // a single null test.
    return qobject_cast<QComboBox *>(Control(id));
}

// Tries the widget kinds in turn, as the value may be a single-line or a multi-line edit. A
// missing control, or a combo box, reads as empty text, so empty does not prove that the field
// exists.
QString CPropPageBlank::ControlText(int id) const
{
    QWidget *control = Control(id);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(control))
        return text->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    return {};
}

void CPropPageBlank::SetControlText(int id, const QString &text)
{
    QWidget *control = Control(id);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setPlainText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
}

// Without a sheet the four pointers are null. The rows are asked for anew on each call and not
// kept, so the page holds no pointer of its own to a recordset.
CPropPageBlank::Rows CPropPageBlank::SheetRows() const
{
    if (!m_pSheet)
        return {};
    return {m_pSheet->StudentBackground(), m_pSheet->AnnualBackground(), m_pSheet->AnnualOutcome(),
            m_pSheet->AnnualOptionalBackground()};
}

// ---------------------------------------------------------------- filling

BOOL CPropPageBlank::OnSetActive()
{
    // Returning to a tab that is already filled must not read the rows again, or entries still on
    // the page would be overwritten by stored values.
    if (m_bFilled)
        return TRUE;
    const BOOL filled = FillControls();
    // A failed fill leaves the flag FALSE, so the next activation tries again.
    m_bFilled = filled;
    if (m_pSheet) {
        m_pSheet->CancelToClose();
        if (m_pSheet->GetRecordSources())
            m_pSheet->setWindowTitle(m_pSheet->GetRecordSources()->Caption());
    }
    return filled;
}

// Writes each bound column's name and stored value into its controls. It stops at the first
// category that cannot be read or has no list, which leaves the bindings after it unfilled.
BOOL CPropPageBlank::FillControls()
{
    if (!m_pSheet || !m_pDBDesc)
        return FALSE;
    const Rows rows = SheetRows();
    CDaoRecordset *sb = rows.studentBackground, *ab = rows.annualBackground, *ao = rows.annualOutcome,
                  *aob = rows.annualOptionalBackground;
    auto show = [this](int id, bool visible) {
        if (QWidget *control = Control(id))
            control->setVisible(visible);
    };
    for (int i = 0; i < m_nControlCount; ++i) {
        const Binding &b = m_aBindings[static_cast<size_t>(i)];
        const CColumnDesc desc = m_pDBDesc->GetColumnDesc(b.column);
        const QString name = desc.GetColName();
        SetControlText(b.label, name);
        switch (desc.GetType()) {
        case CT_NUMBER:
        case CT_DECIMAL: {
            // VALUE_MISSING covers both cases that leave the box empty: the read failed, or the
            // row holds no value.
            int stored = VALUE_MISSING;
            QString text;
            if (CDatabaseDesc::GetFieldValue(b.column, &stored, sb, ab, ao, aob) && stored != VALUE_MISSING) {
                // A decimal is held as an int and gets its text from the column's FormatValue.
                // HasChanged formats the stored value the same way, so an untouched field compares
                // equal.
                if (desc.GetType() == CT_DECIMAL)
                    desc.FormatValue(text, stored);
                else
                    text = QString::number(stored);
            }
            SetControlText(b.value, text);
            show(b.value, true);
            show(b.list, false);
            break;
        }
        case CT_CATEGORY: {
            int stored = -1;
            if (!CDatabaseDesc::GetFieldValue(b.column, &stored, sb, ab, ao, aob))
                return Fail(
                    ErrorText(QStringLiteral("PPBOSA5"), QStringLiteral("Can't get categorical value for ") + name));
            QComboBox *list = List(b.list);
            if (!list)
                return Fail(ErrorText(QStringLiteral("PPBOSA6"), QStringLiteral("No combo control for ") + name));
            list->clear();
            if (desc.GetCategoryCount() > 0) {
                CChoiceList choices;
                // The TRUE given here has to agree with the one given to GetSelectedCategory in
                // HasChanged and StoreBindings, since those turn a position in this list back into
                // a stored value.
                desc.FillCategoryCombo(choices, TRUE);
                list->addItems(choices.m_aTexts);
                list->setEnabled(true);
            } else {
                // A column without categories leaves its list empty and disabled.
                // TakeTypedCategory, HasChanged and StoreBindings pass over such a column.
                list->setEnabled(false);
            }
            list->setCurrentIndex(desc.FindCategory(stored));
            show(b.list, true);
            show(b.value, false);
            break;
        }
        case CT_TEXT: {
            QString text;
            CDatabaseDesc::GetFieldString(b.column, &text, sb, ab, ao, aob);
            SetControlText(b.value, text);
            show(b.value, true);
            show(b.list, false);
            break;
        }
        case CT_DATE: {
            CTime time(0);
            CDatabaseDesc::GetFieldDate(b.column, &time, sb, ab, ao, aob);
            // Time 0 stands for no date and leaves the three boxes empty; StoreBindings writes the
            // same value for an emptied date. 5 March 2004 shows as 3, 5 and 2004, without leading
            // zeros.
            const bool none = time.GetTime() == 0;
            SetControlText(b.month, none ? QString() : QString::number(time.GetMonth()));
            SetControlText(b.day, none ? QString() : QString::number(time.GetDay()));
            SetControlText(b.year, none ? QString() : QString::number(time.GetYear()));
            break;
        }
        default: // Yes/No: the name only; the page never writes it, so it takes no typing
            show(b.list, false);
            for (const int id : {b.value, b.list}) {
                if (QWidget *control = Control(id))
                    control->setEnabled(false);
            }
            break;
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- checking

BOOL CPropPageBlank::IsValid()
{
    if (!m_pDBDesc)
        return FALSE;
    for (int i = 0; i < m_nControlCount; ++i) {
        const Binding &b = m_aBindings[static_cast<size_t>(i)];
        const CColumnDesc desc = m_pDBDesc->GetColumnDesc(b.column);
        const QString name = desc.GetColName();
        QString message;
        CMessageBox::Icon icon = CMessageBox::Icon::None;
        switch (desc.GetType()) {
        case CT_NUMBER:
            message = CRecordEntry::CheckNumber(ControlText(b.value));
            icon = CMessageBox::Icon::Information;
            break;
        case CT_DATE: {
            // ControlText gives empty text for a missing edit, so without this test a broken
            // template would look like a date left blank.
            if (!Control(b.month) || !Control(b.day) || !Control(b.year)) {
                message = ErrorText(QStringLiteral("PPBIV1"), QStringLiteral("Missing control for ") + name);
                break;
            }
            const QString month = ControlText(b.month), day = ControlText(b.day), year = ControlText(b.year);
            message = CRecordEntry::DateMessage(CRecordEntry::CheckDate(month, day, year), month, day, year, name);
            break;
        }
        case CT_DECIMAL:
            message = CRecordEntry::CheckDecimal(ControlText(b.value), name);
            icon = CMessageBox::Icon::Information;
            break;
        case CT_CATEGORY:
            message = TakeTypedCategory(b.list, name);
            icon = CMessageBox::Icon::Information;
            break;
        case CT_TEXT:
            // Text leaves through its own path: the check is handed this page as parent, and
            // message stays empty, so the common box below is not used for it.
            if (!CheckTypedLength({ControlText(b.value), name, kTextFieldSize}, this)) {
                if (QWidget *control = Control(b.value))
                    control->setFocus();
                return FALSE;
            }
            break;
        default: break;
        }
        if (!message.isEmpty()) {
            CMessageBox::Show(message, CMessageBox::Buttons::Ok, icon, this);
            // Picks the field to focus: the list for a category, else the value edit, else the
            // month edit, as a date binding has value id 0.
            const int shown = desc.GetType() == CT_CATEGORY ? b.list : b.value ? b.value : b.month;
            if (QWidget *control = Control(shown))
                control->setFocus();
            return FALSE;
        }
    }
    return TRUE;
}

// Turns typed text into a selected entry. HasChanged and StoreBindings look at the list's index
// and not at its text, so without this step a typed category would be lost.
QString CPropPageBlank::TakeTypedCategory(int listID, const QString &name)
{
    QComboBox *list = List(listID);
    if (!list || !list->isEditable() || !list->isEnabled())
        return {};
    const QString typed = list->currentText();
    // Typing into an editable combo box does not move its current index, so this is still the
    // entry that was selected before the user typed.
    const int selected = list->currentIndex();
    if (selected >= 0 && typed == list->itemText(selected))
        return {};
    // An emptied box keeps the category it showed.
    if (typed.trimmed().isEmpty()) {
        list->setCurrentIndex(selected);
        // Puts the old entry's text back. If nothing was selected, the index is -1, the item text
        // is empty and the box simply stays empty.
        list->setEditText(list->itemText(selected));
        return {};
    }
    // MatchFixedString compares whole entries without regard to case, so " grade 5 " selects an
    // entry "Grade 5" but not "Grade 50".
    const int found = list->findText(typed.trimmed(), Qt::MatchFixedString);
    if (found >= 0) {
        list->setCurrentIndex(found);
        list->setEditText(list->itemText(found));
        return {};
    }
    return QLatin1Char('"') + typed + QStringLiteral("\" is not a category of ") + name +
           QStringLiteral(". Choose one of its categories from the list.");
}

// ---------------------------------------------------------------- change detection

BOOL CPropPageBlank::HasChanged()
{
    if (!m_pSheet || !m_pDBDesc)
        return FALSE;
    const Rows rows = SheetRows();
    CDaoRecordset *sb = rows.studentBackground, *ab = rows.annualBackground, *ao = rows.annualOutcome,
                  *aob = rows.annualOptionalBackground;
    BOOL anyChanged = FALSE;
    m_aChanged.assign(static_cast<size_t>(m_nControlCount), false);
    m_aPendingUses.clear();
    for (int i = 0; i < m_nControlCount; ++i) {
        const Binding &b = m_aBindings[static_cast<size_t>(i)];
        const CColumnDesc desc = m_pDBDesc->GetColumnDesc(b.column);
        bool changed = false;
        bool activates = false;
        int entered = 0;
        // A value that cannot be read counts as changed, so the entry is written (or its
        // failure shown) rather than dropped.
        switch (desc.GetType()) {
        case CT_NUMBER: {
            int stored = VALUE_MISSING;
            const QString text = ControlText(b.value);
            if (!CDatabaseDesc::GetFieldValue(b.column, &stored, sb, ab, ao, aob))
                changed = true;
            else if (stored == VALUE_MISSING)
                changed = !text.isEmpty();
            else
                changed = QString::number(stored) != text;
            // Emptying a field is a change, but it must not activate a variable, since it supplies
            // no value for the bounds.
            activates = changed && !text.isEmpty();
            entered = CRecordEntry::NumberValue(text);
            break;
        }
        case CT_DECIMAL: {
            int stored = VALUE_MISSING;
            const QString text = ControlText(b.value);
            if (!CDatabaseDesc::GetFieldValue(b.column, &stored, sb, ab, ao, aob)) {
                changed = true;
            } else if (stored == VALUE_MISSING) {
                changed = !text.isEmpty();
                // A decimal activates only when a value is entered where none was stored.
                // Replacing a stored decimal marks the change and leaves activates false.
                activates = changed;
                entered = CRecordEntry::DecimalValue(text);
            } else {
                QString shown;
                desc.FormatValue(shown, stored);
                changed = shown != text;
            }
            break;
        }
        case CT_CATEGORY: {
            QComboBox *list = List(b.list);
            if (!list || desc.GetCategoryCount() < 1)
                break;
            int stored = -1;
            CChoiceList choices;
            // Only the position is filled in, not the texts; together with the column's categories
            // it is enough to get the value to compare. If the read fails, the comparison is
            // skipped and the field counts as changed.
            choices.m_nSelected = list->currentIndex();
            changed = !CDatabaseDesc::GetFieldValue(b.column, &stored, sb, ab, ao, aob) ||
                      desc.GetSelectedCategory(choices, TRUE) != stored;
            break;
        }
        case CT_TEXT: {
            QString stored;
            changed =
                !CDatabaseDesc::GetFieldString(b.column, &stored, sb, ab, ao, aob) || stored != ControlText(b.value);
            break;
        }
        case CT_DATE: {
            CTime stored(0);
            const bool read = CDatabaseDesc::GetFieldDate(b.column, &stored, sb, ab, ao, aob);
            const QString month = ControlText(b.month), day = ControlText(b.day), year = ControlText(b.year);
            QDate entry;
            const CRecordEntry::DateCheck check = CRecordEntry::CheckDate(month, day, year, &entry);
            if (!read)
                changed = true;
            else if (check == CRecordEntry::kDateEmpty)
                changed = stored.GetTime() != 0;
            else
                changed = stored.GetTime() == 0 || entry.month() != stored.GetMonth() ||
                          entry.day() != stored.GetDay() || entry.year() != stored.GetYear();
            break;
        }
        default: break;
        }
        if (changed) {
            m_aChanged[static_cast<size_t>(i)] = true;
            anyChanged = TRUE;
            m_aPendingUses.push_back({b.column, activates, entered});
        }
    }
    return anyChanged;
}

// Updates the dictionary after a save. Descriptions are fetched into a local object, changed and
// set back; without the set call the change would stay in the local object.
void CPropPageBlank::MarkUsed(int column, bool activates, int enteredValue)
{
    // Column numbers below the perennial count are perennial columns, which are just marked as
    // used. Higher numbers are annual ones, which also record years and bounds.
    if (column < m_pDBDesc->GetPerennialCount()) {
        CPerennialColumnDesc desc;
        if (m_pDBDesc->GetPerennialColumnDesc(column, desc)) {
            desc.SetUsed();
            m_pDBDesc->SetPerennialColumnDesc(column, desc);
        }
        return;
    }
    CAnnualColumnDesc desc;
    if (!m_pDBDesc->GetAnnualColumnDesc(column, desc))
        return;
    // Has to be read before AddYear changes the description, as it asks whether the variable held
    // data before this entry.
    const bool firstData = !desc.IsUsed();
    // The year of the record edited, so that the variable's years with data stay true.
    desc.AddYear(m_pSheet ? m_pSheet->CurrentYear() : 0);
    const bool numeric = desc.GetType() == CT_NUMBER || desc.GetType() == CT_DECIMAL;
    // The first value becomes both bounds: 42 entered into an unused Number variable gives a range
    // of 42 to 42, hence the box asking the user to set real ones. The description is set back
    // before the box opens.
    if (firstData && activates && numeric && enteredValue != VALUE_MISSING) {
        desc.SetUpperBound(enteredValue);
        desc.SetLowerBound(enteredValue);
        m_pDBDesc->SetAnnualColumnDesc(column, desc);
        CMessageBox::Show(
            QStringLiteral("You have just activated a new variable. Please set the minimum and maximum by "
                           "editing the variable or by setting the subtype."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
        return;
    }
    m_pDBDesc->SetAnnualColumnDesc(column, desc);
}

// ---------------------------------------------------------------- saving

BOOL CPropPageBlank::SaveInfo()
{
    if (!m_pSheet || !m_pDBDesc)
        return FALSE;
    const Rows rows = SheetRows();
    CRecStudentBackground *sb = rows.studentBackground;
    CRecAnnualBackground *ab = rows.annualBackground;
    CRecAnnualOutcome *ao = rows.annualOutcome;
    CRecAnnualOptionalBackground *aob = rows.annualOptionalBackground;
    if (!sb || !ab || !ao || !aob || !sb->IsOpen() || !ab->IsOpen() || !ao->IsOpen() || !aob->IsOpen())
        return Fail(QStringLiteral("Can't save property page because database not open") + kReport);
    // One fixed order for editing, updating and cancelling. It differs from the order of the field
    // calls, which take the outcome row before the optional background row.
    CDaoRecordset *const order[] = {sb, ab, aob, ao};
    // Ends the edits that are still open and passes over rows that have none. Each row has its own
    // try, so a failure on one does not leave the others in edit mode.
    auto cancelAll = [&order] {
        for (CDaoRecordset *rs : order) {
            try {
                if (rs->GetEditMode() != 0)
                    rs->CancelUpdate();
            } catch (const CException &) {
            }
        }
    };
    try {
        // The four rows are written together or not at all.
        CWorkspaceTransaction transaction(*sb->m_pDatabase);
        // Fields can be set only on a row in edit mode, so all four are opened before
        // StoreBindings, which may write to any of them.
        for (CDaoRecordset *rs : order)
            rs->Edit();
        for (CDaoRecordset *rs : order) {
            if (!rs->CanUpdate()) {
                cancelAll();
                return Fail(QStringLiteral("Can't save property page because database cannot update") + kReport);
            }
        }
        // Up to here the values sit only in the rows' edit buffers, so cancelling the edits is
        // enough to drop them.
        if (!StoreBindings()) {
            cancelAll();
            return FALSE;
        }
        for (CDaoRecordset *rs : order)
            rs->Update();
        // Comes after the last Update, so an exception from any row skips it. The transaction
        // object is then already destroyed when the catch block cancels the open edits.
        transaction.Commit();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        cancelAll();
        return FALSE;
    }
    return TRUE;
}

// Sets the changed values on rows that SaveInfo has already put into edit mode; it does not call
// Update itself. At the first refusal it logs the column and returns FALSE, and SaveInfo then
// cancels all four rows.
BOOL CPropPageBlank::StoreBindings()
{
    const Rows rows = SheetRows();
    CRecStudentBackground *sb = rows.studentBackground;
    CRecAnnualBackground *ab = rows.annualBackground;
    CRecAnnualOutcome *ao = rows.annualOutcome;
    CRecAnnualOptionalBackground *aob = rows.annualOptionalBackground;
    for (int i = 0; i < m_nControlCount; ++i) {
        // Only what the user changed is written: untouched fields keep their stored form.
        if (static_cast<size_t>(i) >= m_aChanged.size() || !m_aChanged[static_cast<size_t>(i)])
            continue;
        const Binding &b = m_aBindings[static_cast<size_t>(i)];
        const CColumnDesc desc = m_pDBDesc->GetColumnDesc(b.column);
        BOOL stored = TRUE;
        switch (desc.GetType()) {
        case CT_TEXT: {
            const QString text = ControlText(b.value);
            // An emptied text is stored as a single space and not as an empty string.
            stored =
                CDatabaseDesc::SetFieldString(b.column, text.isEmpty() ? QStringLiteral(" ") : text, sb, ab, ao, aob);
            break;
        }
        case CT_NUMBER:
            stored = CDatabaseDesc::SetFieldValue(b.column, CRecordEntry::NumberValue(ControlText(b.value)), sb, ab, ao,
                                                  aob);
            break;
        case CT_CATEGORY: {
            QComboBox *list = List(b.list);
            if (!list || desc.GetCategoryCount() < 1)
                break;
            CChoiceList choices;
            choices.m_nSelected = list->currentIndex();
            stored = CDatabaseDesc::SetFieldValue(b.column, desc.GetSelectedCategory(choices, TRUE), sb, ab, ao, aob);
            break;
        }
        case CT_DATE: {
            QDate date;
            const CRecordEntry::DateCheck check =
                CRecordEntry::CheckDate(ControlText(b.month), ControlText(b.day), ControlText(b.year), &date);
            // A valid date is stored as midnight of that day. Any other result, an emptied date
            // included, is written as time 0, which FillControls shows as no date.
            const CTime time = check == CRecordEntry::kDateValid
                                   ? CTime(date.year(), date.month(), date.day(), 0, 0, 0, -1)
                                   : CTime(0);
            stored = CDatabaseDesc::SetFieldDate(b.column, time, sb, ab, ao, aob);
            break;
        }
        case CT_DECIMAL:
            stored = CDatabaseDesc::SetFieldValue(b.column, CRecordEntry::DecimalValue(ControlText(b.value)), sb, ab,
                                                  ao, aob);
            break;
        default: break;
        }
        if (!stored) {
            CJOVApp::LogError(QStringLiteral("Unable to store ") + desc.GetColName(), kSource, __LINE__);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CPropPageBlank::OnKillActive()
{
    // Checking comes first because the later steps take the entries as they are: a typed category
    // has been turned into a selected entry here, and bad numbers and dates have been refused.
    if (!IsValid()) {
        CJOVApp::LogError(QStringLiteral("Page was determined to be invalid. Returning FALSE from OnKillActive"),
                          kSource, __LINE__);
        return FALSE;
    }
    // With nothing changed, the database is not touched and the sheet is not marked as changed.
    if (HasChanged()) {
        if (!SaveInfo()) {
            CJOVApp::LogError(ErrorText(QStringLiteral("PPBOKA1"), QStringLiteral("Unable to save info on this tab")),
                              kSource, __LINE__);
            // The rows written before the refusal were rolled back: read what the file holds, so
            // that the next try compares the entries with it.
            if (m_pSheet)
                m_pSheet->RequeryStudent();
            // Closing or moving on now would drop the entries: they stay until the file takes them.
            ShowNotSaved();
            return FALSE;
        }
        if (m_pSheet)
            m_pSheet->MarkChanged();
        // Only a value the file holds makes its variable in use (and a new one's bounds).
        for (const PendingUse &use : m_aPendingUses)
            MarkUsed(use.column, use.activates, use.enteredValue);
        m_aPendingUses.clear();
    }
    return TRUE;
}

// Names the fields by the flags of the last HasChanged, which a failed save leaves in place. The
// second loop condition guards against a flag list shorter than the binding table.
void CPropPageBlank::ShowNotSaved()
{
    QStringList names;
    for (int i = 0; i < m_nControlCount && static_cast<size_t>(i) < m_aChanged.size(); ++i) {
        if (m_aChanged[static_cast<size_t>(i)])
            names.append(m_pDBDesc->GetColName(m_aBindings[static_cast<size_t>(i)].column));
    }
    CMessageBox::Show(QStringLiteral("The project's database did not take the entries for %1, so they are not saved "
                                     "yet. They stay on the sheet: press Close again once no other program is using "
                                     "the project, or empty them to close without them.")
                          .arg(names.join(QStringLiteral(", "))),
                      CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
}
