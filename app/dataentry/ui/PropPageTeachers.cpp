/*
 * Lists the student's seven teacher slots and edits the teacher record behind the selected one.
 * SlotTeacher reads the ID from the annual background, OpenTeacher positions the teacher recordset
 * on that ID, and OnSetActive copies the row into the edits. Changing the selection or leaving the
 * page runs CheckEntries, then TeacherChanged, then SaveTeacher if something differs. The name
 * cache and the record editing share one recordset, so LoadCache has to run before OpenTeacher: it
 * closes the recordset when it reads the names.
 */
#include "app/dataentry/ui/PropPageTeachers.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/database/RecAnnualBackground.h"
#include "app/database/RecTeachers.h"
#include "app/dataentry/RecordEntry.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "platform/base/Exception.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QString kSource = QStringLiteral("PropPageTeachers");

const QString kDateLabel = QStringLiteral("Opt Teach Date");

QString ErrorText(const char *code, const QString &text)
{
    return QStringLiteral("ERROR %1:  ").arg(QLatin1String(code)) + text +
           QStringLiteral("\nPlease report to developer\n8-?");
}

// Null tells FieldLabel to build a numbered label instead.
const char *LabelOf(int code)
{
    switch (code) {
    case 91: return "Teacher ID";
    case 92: return "Teacher Name";
    case 93: return "Class ID";
    case 104: return "Opt Teach Text 1";
    case 105: return "Opt Teach Text 2";
    default: return nullptr;
    }
}

// The Teacher ID and the texts go through the teacher record's text accessors.
bool IsText(int code)
{
    // Class ID (93) is not in this list, so it is loaded, checked and saved as a number like 94 to
    // 103.
    return code == 91 || code == 92 || code == 104 || code == 105;
}

QString FieldLabel(int code)
{
    const char *label = LabelOf(code);
    // Numbering starts after code 93: code 94 becomes "Opt Teach 1" and code 103 "Opt Teach 10".
    return label ? QString::fromLatin1(label) : QStringLiteral("Opt Teach %1").arg(code - 93);
}

} // namespace

CPropPageTeachers::CPropPageTeachers(QWidget *parent) : CPropPageBlank(parent), m_pList(new QComboBox(this))
{
    setObjectName(QStringLiteral("Teacher Info"));
    auto *form = new QFormLayout(this);
    m_pList->setObjectName(QStringLiteral("c1022"));
    form->addRow(QStringLiteral("Teacher"), m_pList);
    // Edits are appended in the order of kFieldCodes, and FieldEdit depends on that to turn a code
    // into an index.
    for (const int code : kFieldCodes) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(FieldLabel(code));
        form->addRow(FieldLabel(code), edit);
        m_aFieldEdits.push_back(edit);
    }
    // The Teacher ID is the key the student's slot names: shown, never changed here, so that
    // the slot keeps finding its teacher.
    FieldEdit(CDatabaseDesc::kTeacherID)->setReadOnly(true);
    auto *parts = new QWidget(this);
    auto *line = new QHBoxLayout(parts);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    const char *const partNames[] = {"month", "day", "year"};
    for (int part = kMonth; part <= kYear; ++part) {
        if (part > kMonth)
            line->addWidget(new QLabel(QStringLiteral("/"), parts));
        auto *edit = new QLineEdit(parts);
        edit->setObjectName(kDateLabel + QLatin1Char(' ') + QLatin1String(partNames[part]));
        // The pattern also accepts an empty text, so a date can be removed by clearing its parts.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setMaxLength(part == kYear ? 4 : 2);
        edit->setFixedWidth(part == kYear ? 48 : 30);
        line->addWidget(edit);
        m_aDateEdits[part] = edit;
    }
    line->addStretch(1);
    form->addRow(kDateLabel, parts);
    // Qt emits activated only for a choice by the user, so the setCurrentIndex calls in this class
    // do not start another selection change.
    connect(m_pList, &QComboBox::activated, this, &CPropPageTeachers::OnSelectionChanged);
}

QLineEdit *CPropPageTeachers::FieldEdit(int code) const
{
    for (size_t i = 0; i < std::size(kFieldCodes); ++i) {
        if (kFieldCodes[i] == code)
            return m_aFieldEdits[i];
    }
    return nullptr;
}

void CPropPageTeachers::LoadCache()
{
    if (m_bCacheLoaded || !m_pTeachers)
        return;
    m_aCache.clear();
    try {
        // OpenTeacher leaves a filter for a single ID behind. Without clearing it, the cache would
        // hold only that teacher.
        m_pTeachers->m_strFilter.clear();
        if (m_pTeachers->IsOpen())
            m_pTeachers->Close();
        m_pTeachers->Open();
        while (!m_pTeachers->IsEOF()) {
            m_aCache.push_back({static_cast<int>(m_pTeachers->m_lTeacherID), m_pTeachers->m_strTeacherName});
            m_pTeachers->MoveNext();
        }
        m_pTeachers->Close();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        m_aCache.clear();
    }
    // An empty table or a failed read leaves the flag false, so the next call reads again.
    m_bCacheLoaded = !m_aCache.empty();
}

// Returns 0 for "no teacher", which covers a slot of -1, annual background without a current row
// and a failed read. Slots count from 0 but the columns from 1, so slot 0 reads "Teacher ID 1".
int CPropPageTeachers::SlotTeacher(int slot) const
{
    CRecAnnualBackground *ab = m_pSheet ? m_pSheet->AnnualBackground() : nullptr;
    if (!ab || !ab->IsOpen() || ab->IsEOF() || slot < 0 || slot >= kSlotCount)
        return 0;
    try {
        return static_cast<int>(ab->GetFieldValue(QStringLiteral("Teacher ID %1").arg(slot + 1)).ToLong());
    } catch (const CException &) {
        return 0;
    }
}

BOOL CPropPageTeachers::OpenTeacher(int teacherID)
{
    try {
        m_pTeachers->m_strFilter = QStringLiteral("[Teacher ID] = %1").arg(teacherID);
        if (m_pTeachers->IsOpen())
            m_pTeachers->Close();
        m_pTeachers->Open();
        if (m_pTeachers->IsEOF()) {
            // A teacher the table does not know yet gets an empty row.
            m_pTeachers->Close();
            m_pTeachers->m_strFilter.clear();
            m_pTeachers->Open();
            m_pTeachers->AddNew();
            if (m_pDBDesc)
                m_pDBDesc->ClearTeacherRecord(m_pTeachers);
            // The ID is set after the record is cleared, so that clearing cannot wipe it.
            m_pTeachers->m_lTeacherID = teacherID;
            m_pTeachers->Update();
            m_pTeachers->Close();
            // Opening again under the filter makes the added row the current one, which the
            // loading and saving code works on.
            m_pTeachers->m_strFilter = QStringLiteral("[Teacher ID] = %1").arg(teacherID);
            m_pTeachers->Open();
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return !m_pTeachers->IsEOF();
}

BOOL CPropPageTeachers::OnSetActive()
{
    m_pTeachers = m_pSheet ? m_pSheet->Teachers() : nullptr;
    if (!m_pTeachers)
        return FALSE;
    LoadCache();
    // The list is rebuilt only while m_bFilled is FALSE. OnSelectionChanged resets it, so a
    // teacher's name saved a moment ago appears in the list.
    if (!m_bFilled) {
        m_pList->clear();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int id = SlotTeacher(slot);
            // This text stays when the cache has no such teacher: an unknown ID 12 is listed as
            // "ID # 12".
            QString text = id == 0 ? QStringLiteral("Empty") : QStringLiteral("ID # %1").arg(id);
            for (const Teacher &teacher : m_aCache) {
                if (id != 0 && teacher.id == id)
                    text = teacher.name;
            }
            m_pList->addItem(text);
        }
        m_pList->setCurrentIndex(m_nTeacherSlot);
        m_bFilled = TRUE;
    }
    const int id = SlotTeacher(m_nTeacherSlot);
    // A copy, so that the date edits can join the field edits for enabling and clearing without
    // entering m_aFieldEdits, whose indexes must match kFieldCodes.
    std::vector<QLineEdit *> edits = m_aFieldEdits;
    for (QLineEdit *edit : m_aDateEdits)
        if (edit)
            edits.push_back(edit);
    for (QLineEdit *edit : edits)
        edit->setEnabled(id != 0);
    // An empty slot is a valid state for the page: it succeeds with disabled, blank edits and
    // opens no teacher.
    if (id == 0) {
        m_nTeacherSlot = -1;
        for (QLineEdit *edit : edits)
            edit->clear();
        return TRUE;
    }
    if (!OpenTeacher(id))
        return FALSE;
    for (const int code : kFieldCodes) {
        if (IsText(code)) {
            QString text;
            if (!CDatabaseDesc::GetTeacherString(code, &text, m_pTeachers)) {
                CMessageBox::Show(ErrorText("PPTOSA3", QStringLiteral("Can't get string for ") + FieldLabel(code)));
                return FALSE;
            }
            FieldEdit(code)->setText(text);
        } else {
            // A missing number appears as an empty edit. TeacherChanged applies the same mapping,
            // so an untouched field compares as equal.
            int value = VALUE_MISSING;
            CDatabaseDesc::GetTeacherValue(code, &value, m_pTeachers);
            FieldEdit(code)->setText(value == VALUE_MISSING ? QString() : QString::number(value));
        }
    }
    return ShowDate();
}

BOOL CPropPageTeachers::ShowDate()
{
    // Both arrays are indexed by DatePart and must follow its order.
    const char *const missing[] = {"PPTOSA10", "PPTOSA11", "PPTOSA12"};
    const char *const partNames[] = {"month", "day", "year"};
    for (int part = kMonth; part <= kYear; ++part) {
        if (!m_aDateEdits[part]) {
            CMessageBox::Show(ErrorText(
                missing[part],
                QStringLiteral("No edit control for %1 of ").arg(QLatin1String(partNames[part])) + kDateLabel));
            return FALSE;
        }
    }
    CTime time(0);
    if (!CDatabaseDesc::GetTeacherDate(kDateCode, &time, m_pTeachers)) {
        CMessageBox::Show(ErrorText("PPTOSA9", QStringLiteral("Can't get time value for ") + kDateLabel));
        return FALSE;
    }
    // Time 0 stands for "no date" and is shown as three empty edits, not as a day in 1970.
    const bool none = time.GetTime() == 0;
    m_aDateEdits[kMonth]->setText(none ? QString() : QString::number(time.GetMonth()));
    m_aDateEdits[kDay]->setText(none ? QString() : QString::number(time.GetDay()));
    m_aDateEdits[kYear]->setText(none ? QString() : QString::number(time.GetYear()));
    return TRUE;
}

BOOL CPropPageTeachers::CheckEntries()
{
    for (const int code : kFieldCodes) {
        const QLineEdit *edit = FieldEdit(code);
        if (IsText(code) && edit && !CheckTypedLength({edit->text(), FieldLabel(code), kTextFieldSize}, this))
            return FALSE;
    }
    // The date is checked only when the slot names a teacher; the text lengths above are checked
    // in either case.
    if (SlotTeacher(m_nTeacherSlot) == 0)
        return TRUE;
    for (const QLineEdit *edit : m_aDateEdits) {
        if (!edit) {
            CMessageBox::Show(ErrorText("PPBIV1", QStringLiteral("Missing control for ") + kDateLabel));
            return FALSE;
        }
    }
    const QString month = m_aDateEdits[kMonth]->text(), day = m_aDateEdits[kDay]->text(),
                  year = m_aDateEdits[kYear]->text();
    // CheckDate classifies the three parts and DateMessage turns the outcome into text, with an
    // empty message meaning that the date is accepted. The focus goes to the month whichever part
    // was refused.
    const QString message =
        CRecordEntry::DateMessage(CRecordEntry::CheckDate(month, day, year), month, day, year, kDateLabel);
    if (!message.isEmpty()) {
        CMessageBox::Show(message, CMessageBox::Buttons::Ok, CMessageBox::Icon::None, this);
        m_aDateEdits[kMonth]->setFocus();
        return FALSE;
    }
    return TRUE;
}

// Compares what is shown with what is stored, without converting the entries to numbers. A stored
// 7 typed over as "007" therefore counts as changed. A recordset that is closed or has no current
// row counts as unchanged.
BOOL CPropPageTeachers::TeacherChanged() const
{
    if (!m_pTeachers || !m_pTeachers->IsOpen() || m_pTeachers->IsEOF())
        return FALSE;
    for (const int code : kFieldCodes) {
        if (IsText(code)) {
            QString stored;
            if (!CDatabaseDesc::GetTeacherString(code, &stored, m_pTeachers) || stored != FieldEdit(code)->text())
                return TRUE;
        } else {
            int stored = VALUE_MISSING;
            CDatabaseDesc::GetTeacherValue(code, &stored, m_pTeachers);
            const QString shown = stored == VALUE_MISSING ? QString() : QString::number(stored);
            if (shown != FieldEdit(code)->text())
                return TRUE;
        }
    }
    if (!m_aDateEdits[kMonth] || !m_aDateEdits[kDay] || !m_aDateEdits[kYear])
        return FALSE;
    CTime stored(0);
    if (!CDatabaseDesc::GetTeacherDate(kDateCode, &stored, m_pTeachers)) {
        CMessageBox::Show(ErrorText("PPBIC4", QStringLiteral("Can't get date for ") + kDateLabel));
        return TRUE;
    }
    QDate entry;
    const CRecordEntry::DateCheck check = CRecordEntry::CheckDate(
        m_aDateEdits[kMonth]->text(), m_aDateEdits[kDay]->text(), m_aDateEdits[kYear]->text(), &entry);
    // Three empty parts are a change only if the record holds a date that would be removed.
    if (check == CRecordEntry::kDateEmpty)
        return stored.GetTime() != 0;
    // Only month, day and year are compared, so a time of day in the stored value does not count
    // as a change.
    return stored.GetTime() == 0 || entry.month() != stored.GetMonth() || entry.day() != stored.GetDay() ||
           entry.year() != stored.GetYear();
}

BOOL CPropPageTeachers::SaveTeacher()
{
    // Numbers are checked before Edit, so a refused entry leaves the row untouched and out of edit
    // mode.
    for (const int code : kFieldCodes) {
        if (!IsText(code) && !CRecordEntry::CheckNumber(FieldEdit(code)->text()).isEmpty()) {
            CMessageBox::Show(CRecordEntry::CheckNumber(FieldEdit(code)->text()), CMessageBox::Buttons::Ok,
                              CMessageBox::Icon::Information, this);
            return FALSE;
        }
    }
    const bool hasDate = m_aDateEdits[kMonth] && m_aDateEdits[kDay] && m_aDateEdits[kYear];
    QDate date;
    const CRecordEntry::DateCheck check =
        hasDate ? CRecordEntry::CheckDate(m_aDateEdits[kMonth]->text(), m_aDateEdits[kDay]->text(),
                                          m_aDateEdits[kYear]->text(), &date)
                : CRecordEntry::kDateEmpty;
    // A valid date is stored as midnight, with -1 leaving daylight saving time to be worked out.
    // Anything else becomes time 0, which ShowDate displays as empty.
    const CTime time =
        check == CRecordEntry::kDateValid ? CTime(date.year(), date.month(), date.day(), 0, 0, 0, -1) : CTime(0);
    try {
        m_pTeachers->Edit();
        for (const int code : kFieldCodes) {
            if (code == CDatabaseDesc::kTeacherID)
                continue;
            if (IsText(code))
                CDatabaseDesc::SetTeacherString(code, FieldEdit(code)->text(), m_pTeachers);
            else
                CDatabaseDesc::SetTeacherValue(code, CRecordEntry::NumberValue(FieldEdit(code)->text()), m_pTeachers);
        }
        if (hasDate)
            CDatabaseDesc::SetTeacherDate(kDateCode, time, m_pTeachers);
        m_pTeachers->Update();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    if (m_pSheet)
        m_pSheet->MarkChanged();
    // The name may have changed, so the next LoadCache has to read the table again.
    m_bCacheLoaded = false;
    return TRUE;
}

void CPropPageTeachers::OnSelectionChanged(int slot)
{
    // Choosing the current slot again must not reload the record, which would discard entries not
    // yet saved.
    if (slot == m_nTeacherSlot)
        return;
    // The checks come first because SaveTeacher does not repeat the text length check or report a
    // bad date. On refusal the list returns to the slot whose record is still in the edits.
    if (!CheckEntries() || (TeacherChanged() && !SaveTeacher())) {
        m_pList->setCurrentIndex(m_nTeacherSlot);
        return;
    }
    LoadCache();
    // The slot moves only now, since CheckEntries above needed the old one to decide whether a
    // date check applies.
    m_nTeacherSlot = slot;
    m_bFilled = FALSE;
    OnSetActive();
}

BOOL CPropPageTeachers::OnKillActive()
{
    if (!CheckEntries())
        return FALSE;
    if (TeacherChanged() && !SaveTeacher())
        return FALSE;
    // Reset last and only on success: a refused departure keeps the slot, so the entries still
    // belong to their teacher.
    m_nTeacherSlot = -1;
    return TRUE;
}
