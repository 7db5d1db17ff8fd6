/*
 * These tests drive the group dialogs through their own widgets and handlers, then check the
 * filters left in m_doc and the WHERE text made from them. Where a handler opens another dialog,
 * the test first registers an Expect callback for that dialog type; the callback plays the user
 * and returns the dialog's result code. Such callbacks can nest, as when a combo group form opens
 * a picker for one of its rows. Order matters: m_pDoc and the mode settings go in before a dialog
 * is initialised or shown, and Expect comes before the call that opens the dialog. The tests about
 * focus, clicks and text widths show real windows, while others call OnInitDialog and the handlers
 * directly.
 */
#include "GroupsUiFixture.h"

#include "app/groups/ui/DlgComboGroup.h"
#include "app/groups/ui/DlgDeleteGroups.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/DlgNewGroup.h"
#include "app/groups/ui/DlgSimpleGroup.h"
#include "app/groups/ui/GroupTreeCtrl.h"
#include "app/groups/ui/SimpleGroupForm.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QTest>

namespace {

// Matches the whole text, so looking for "Mix" does not find "Copy of Mix". With duplicates the
// first one wins, and the result is null when the text is absent.
QListWidgetItem *FindItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Looks at top-level items only, not at the groups below a variable. The comparison is exact, so
// the leading blank of " All students" has to be part of the text passed in.
QTreeWidgetItem *FindRoot(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

class GroupsDialogTest : public GroupsUiTest
{
protected:
    // Initialises the dialog without showing it, with the document in place first. Tests that call
    // show() set m_pDoc themselves and do not call OnInitDialog. Target list and selection mode,
    // where a test uses them, are set before this call.
    void Open(CDlgFilters &dialog)
    {
        dialog.m_pDoc = &m_doc;
        dialog.OnInitDialog();
    }

    // Answers the chooser that OnNew brings up first. Call it before OnNew, and register the
    // callback for the form that follows as well.
    void ChooseNew(int choice)
    {
        // The choice is captured by value because the callback runs after this function has
        // returned; a reference to the parameter would dangle by then.
        Expect<CDlgNewGroup>([choice](CDlgNewGroup &chooser) {
            chooser.SetChoice(choice);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(GroupsDialogTest, NewCustomGroupsBecomeSimpleGroups)
{
    // A row fills the form in one of two ways: a category of 0 or more picks from the category
    // combo, while -1 means the two value texts are typed. The texts are not read for a category
    // row, so they may be null there.
    struct Case
    {
        const char *label;
        int column;
        int op;
        const char *value;
        const char *value2;
        int category;
        const char *name;
        const char *where;
    };
    // The operators are positions in the comparison combo: 0 is equals, 2 greater than, 6 between.
    // The category is a position too and not the stored code: entry 3, Female, ends up as 2 in the
    // WHERE text. "Greater than 50" also gets an upper bound of 1999999999. The apostrophe in
    // O'Brien stays single in the group's name and is doubled only in the SQL.
    const Case cases[] = {
        {"number", kNrtMath, 2, "50", "", -1, "NRT Math greater than 50",
         "[NRT Math]  >  50 AND [NRT Math] <= 1999999999"},
        {"between", kNrtMath, 6, "10", "20", -1, "NRT Math between 10 and 20", "[NRT Math]  between  10 AND 20"},
        {"category", kGender, 0, nullptr, nullptr, 3, "Gender is Female", "[Gender]  =  2"},
        {"text with a quote", kLastName, 0, "O'Brien", "", -1, "Last Name is O'Brien", "[Last Name]  =  'O''Brien'"},
    };
    for (const Case &c : cases) {
        CDlgFilters dialog(nullptr, CDlgFilters::kPickTemplate);
        Open(dialog);
        ChooseNew(CDlgNewGroup::kCustomGroup);
        // Capturing the row by reference is fine here, since OnNew runs the callback within the
        // same pass of the loop.
        Expect<CDlgSimpleGroup>([&c](CDlgSimpleGroup &form) {
            form.OnInitDialog();
            EXPECT_FALSE(form.OkButton()->isEnabled());
            EXPECT_TRUE(form.ChooseColumn(c.column));
            // After a widget is set from code its handler is called by hand, so the outcome does
            // not depend on which signal the form listens to.
            form.OperatorCombo()->setCurrentIndex(c.op);
            form.OnOperatorChanged();
            if (c.category >= 0) {
                EXPECT_TRUE(form.IsCategoryShown());
                form.CategoryCombo()->setCurrentIndex(c.category);
                form.OnCategoryChanged();
            } else {
                form.ValueEdit()->setText(QString::fromUtf8(c.value));
                form.Value2Edit()->setText(QString::fromUtf8(c.value2));
                form.OnValueChanged();
            }
            // Nothing was typed into the name field, so this text is the name the form proposes
            // from variable, comparison and value.
            EXPECT_EQ(form.NameEdit()->text().toStdString(), c.name);
            EXPECT_TRUE(form.OkButton()->isEnabled());
            form.accept();
            // The form's own result is returned and not a fixed Accepted, so an accept() that
            // refuses the input reaches OnNew as a refusal.
            return form.result();
        });
        dialog.OnNew();
        const int index = m_doc.m_filters.FindByName(QString::fromUtf8(c.name));
        // The cast gives null both for a missing filter and for one of another kind, so the
        // assertion below covers the two and guards the calls that follow.
        const auto *group = dynamic_cast<const CSimpleFilter *>(m_doc.m_filters.GetFilter(index));
        ASSERT_NE(group, nullptr) << c.label;
        EXPECT_EQ(group->GetColumn(), c.column) << c.label;
        EXPECT_EQ(group->GetOperator(), c.op) << c.label;
        // The WHERE text may carry blanks at its ends, which are trimmed here; the blanks inside
        // it are compared as they are.
        EXPECT_EQ(Where(group).trimmed().toStdString(), c.where) << c.label;
        EXPECT_NE(FindItem(dialog.CustomList(), QString::fromUtf8(c.name)), nullptr) << c.label;
    }
}

// A custom group on a Yes/No or a Date variable compares with the value typed, and the
// students it selects are those it names.
TEST_F(GroupsDialogTest, CustomGroupsOnYesNoAndDateVariablesTakeTheTypedValue)
{
    constexpr int kAttendance = 30;
    constexpr int kBirth = 6;
    // Descriptions are read into a local object, changed and written back; changing the local one
    // alone would leave the dictionary as it was.
    CAnnualColumnDesc attendance;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance));
    attendance.SetType(CT_YESNO);
    // The year has to match the 2002 used in the rows inserted below.
    attendance.AddYear(2002);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kAttendance, attendance));
    CPerennialColumnDesc birth;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kBirth, birth));
    // Only variables that hold data are offered, so without this flag ChooseColumn could not pick
    // the date.
    birth.SetColUsed(TRUE);
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kBirth, birth));
    // Dates are stored as day numbers, so 36965 is 3/15/2001 and 36966 the day after. S3 has no
    // date and must therefore stay out of both date cases.
    const struct
    {
        const char *id;
        int yes;
        const char *born;
    } rows[] = {{"S1", 1, "36965"}, {"S2", 0, "36966"}, {"S3", 1, "NULL"}}; // 3/15/2001, 3/16/2001
    // Attendance is kept per year and gets a new row, while the birth date goes into a student's
    // existing row: UPDATE adds nothing, so S1 to S3 must already be in StudentBackground.
    for (const auto &r : rows) {
        const QString key = QuoteSqlText(QString::fromLatin1(r.id));
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [Attendance]) VALUES (%1, 2002, %2)")
                 .arg(key)
                 .arg(r.yes));
        // The date is inserted without quotes, which makes "NULL" a real SQL null and the others
        // plain numbers.
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Date of Birth] = %1 WHERE [Student ID] = %2")
                 .arg(QString::fromLatin1(r.born), key));
    }

    struct Case
    {
        int column;
        int op;
        const char *value;
        const char *value2;
        const char *refused; // a value OK does not take
        int stored;
        const char *shown; // the value the edit dialog shows again
        const char *students;
    };
    // Typed text is turned into the stored number and back. "no" is stored as 0 and shown as "No";
    // "3/15/2001" is stored as 36965 and shown with a leading zero. Greater than 36965 leaves only
    // S2, with 36966. Between 36964 and 36965 includes its upper bound, so it selects S1. For
    // between, the stored and shown columns refer to the lower bound.
    const Case cases[] = {
        {kAttendance, 0, "Yes", "", "maybe", 1, "Yes", "S1 S3"},
        {kAttendance, 0, "no", "", "2", 0, "No", "S2"},
        {kBirth, 2, "3/15/2001", "", "13/45/2001", 36965, "03/15/2001", "S2"},
        {kBirth, 6, "03/14/2001", "3/15/2001", "3/14/2001 and on", 36964, "03/14/2001", "S1"},
    };
    for (const Case &c : cases) {
        const std::string label = std::to_string(c.column) + " " + c.value;
        CDlgFilters dialog(nullptr, CDlgFilters::kPickTemplate);
        Open(dialog);
        ChooseNew(CDlgNewGroup::kCustomGroup);
        QString name;
        Expect<CDlgSimpleGroup>([&](CDlgSimpleGroup &form) {
            form.OnInitDialog();
            EXPECT_TRUE(form.ChooseColumn(c.column)) << label;
            form.OperatorCombo()->setCurrentIndex(c.op);
            form.OnOperatorChanged();
            // The second value is filled in correctly first, so that in the between case the
            // refused first value is the only reason for OK to be disabled.
            form.Value2Edit()->setText(QString::fromLatin1(c.value2));
            form.ValueEdit()->setText(QString::fromLatin1(c.refused));
            form.OnValueChanged();
            // A name is proposed even for a refused value, which rules out an empty name as the
            // cause of the disabled OK button checked next.
            EXPECT_FALSE(form.NameEdit()->text().isEmpty());
            EXPECT_FALSE(form.OkButton()->isEnabled()) << label << ": " << c.refused;
            // The same form then gets the good value, which shows that OK comes back after a
            // refusal.
            form.ValueEdit()->setText(QString::fromLatin1(c.value));
            form.OnValueChanged();
            EXPECT_TRUE(form.OkButton()->isEnabled()) << label;
            // The proposed name is not in the table, so it is carried out of the callback to find
            // the new group by.
            name = form.NameEdit()->text();
            form.accept();
            return form.result();
        });
        dialog.OnNew();
        auto *group = dynamic_cast<CSimpleFilter *>(m_doc.m_filters.GetFilter(m_doc.m_filters.FindByName(name)));
        ASSERT_NE(group, nullptr) << label;
        EXPECT_EQ(group->GetValue(), c.stored) << label;

        // Runs the WHERE text against the database, because a clause can look right and still fail
        // there or select the wrong students.
        QStringList bySql;
        try {
            CDaoRecordset rs(m_doc.GetDatabase());
            // Sorting by the first column gives the IDs a fixed order, so the joined text can be
            // compared with a string such as "S1 S3".
            rs.Open(
                dbOpenSnapshot,
                QStringLiteral("SELECT [Student ID] FROM [StudentJoinQuery] WHERE %1 ORDER BY 1").arg(Where(group)));
            for (; !rs.IsEOF(); rs.MoveNext())
                bySql << rs.GetFieldValue(0).ToString();
        } catch (const CException &e) {
            // A database error is recorded as a failure and does not end the test; the comparison
            // below then also prints the clause that caused it.
            ADD_FAILURE() << label << ": " << e.GetErrorMessage().toStdString();
        }
        EXPECT_EQ(bySql.join(QLatin1Char(' ')).toStdString(), c.students)
            << label << ": " << Where(group).toStdString();

        // Load is what turns a stored group back into the form's texts: 36964 has to come back as
        // 03/14/2001.
        const CSimpleGroupValues presets = CSimpleGroupForm::Load(*group, m_doc.m_dictionary.GetColumnDesc(c.column));
        EXPECT_EQ(presets.value.toStdString(), c.shown) << label;
    }
}

TEST_F(GroupsDialogTest, EditingKeepsTheNameAndCancelKeepsTheGroup)
{
    CSimpleFilter *group = AddSimple(QStringLiteral("High math"), kNrtMath, 2, 50);
    // Cancel has to come first. It leaves the value at 50, which the second pass expects to find
    // in the form before it changes it to 60.
    for (const bool accept : {false, true}) {
        CDlgFilters dialog;
        Open(dialog);
        dialog.OnCustomClicked(FindItem(dialog.CustomList(), QStringLiteral("High math")));
        ASSERT_TRUE(dialog.EditButton()->isEnabled());
        Expect<CDlgSimpleGroup>([accept](CDlgSimpleGroup &form) {
            form.OnInitDialog();
            EXPECT_FALSE(form.IsRangeShown());
            EXPECT_EQ(form.ValueEdit()->text(), QStringLiteral("50"));
            form.ValueEdit()->setText(QStringLiteral("60"));
            form.OnValueChanged();
            // When an existing group is edited, a new value does not replace the name with a
            // proposed one such as "NRT Math greater than 60".
            EXPECT_EQ(form.NameEdit()->text(), QStringLiteral("High math"));
            if (!accept)
                return int(QDialog::Rejected);
            form.accept();
            return form.result();
        });
        dialog.OnEdit();
        // The pointer taken before the loop is still used here, so the edit has to change the
        // group in place and not put a new one in the list.
        EXPECT_EQ(group->GetValue(), accept ? 60 : 50);
        EXPECT_EQ(group->GetName(), QStringLiteral("High math"));
    }
}

// While a longitudinal report's dialog is open, a new group may test perennial variables only;
// an existing group keeps its own variable on offer.
TEST_F(GroupsDialogTest, ALongitudinalReportOffersPerennialVariablesForNewGroups)
{
    // The flag belongs to the document and is read by the dialogs, so it is set before the first
    // of them is initialised.
    m_doc.m_bLongitudinal = TRUE;
    CDlgSimpleGroup created;
    created.m_pDoc = &m_doc;
    created.OnInitDialog();
    // findData returns -1 for a missing entry: 0 or more means the variable is offered, below 0
    // that it is not.
    EXPECT_GE(created.VariableCombo()->findData(kGender), 0);
    EXPECT_LT(created.VariableCombo()->findData(kNrtMath), 0);
    EXPECT_FALSE(created.ChooseColumn(kNrtMath));

    CDlgSimpleGroup edited;
    edited.m_pDoc = &m_doc;
    // Set before OnInitDialog, as the list of variables depends on it. This flag is the only
    // difference from the dialog above.
    edited.m_bEditing = TRUE;
    edited.OnInitDialog();
    EXPECT_GE(edited.VariableCombo()->findData(kNrtMath), 0);

    m_doc.m_bLongitudinal = FALSE;
    CDlgSimpleGroup ordinary;
    ordinary.m_pDoc = &m_doc;
    ordinary.OnInitDialog();
    EXPECT_GE(ordinary.VariableCombo()->findData(kNrtMath), 0);
}

// Needs no document and no window: CanAccept decides from the Input values alone, so this is a
// plain TEST without the fixture.
TEST(SimpleGroupForm, OkNeedsAnOrderedRangeForBetween)
{
    struct Case
    {
        const char *value;
        const char *value2;
        bool ok;
    };
    // Bounds must differ and be in rising order, compared as numbers. As text "9.5" would sort
    // after "10" and pass, and cut to whole numbers 1.5 and 1.75 would be equal and fail. An empty
    // second value is refused too.
    const Case cases[] = {
        {"10", "20", true}, {"10", "10", false}, {"10", "9.5", false}, {"10", "", false}, {"1.5", "1.75", true}};
    for (const Case &c : cases) {
        CSimpleGroupForm::Input input;
        input.variableChosen = true;
        input.op = CSimpleGroupForm::kBetween;
        input.value = QString::fromLatin1(c.value);
        input.value2 = QString::fromLatin1(c.value2);
        input.name = QStringLiteral("n");
        EXPECT_EQ(CSimpleGroupForm::CanAccept(input), c.ok) << c.value << " / " << c.value2;
    }
    EXPECT_EQ(CSimpleGroupForm::Comparisons(CT_TEXT).size(), 2);
    // With seven comparisons the positions run from 0 to 6, so the 6 used for between in the tests
    // above is the last one.
    EXPECT_EQ(CSimpleGroupForm::Comparisons(CT_NUMBER).size(), 7);
}

TEST_F(GroupsDialogTest, NewComboGroupCombinesTheRowsGroups)
{
    AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
    AddSimple(QStringLiteral("High math"), kNrtMath, 2, 50);
    CDlgFilters dialog;
    Open(dialog);
    ChooseNew(CDlgNewGroup::kComboGroup);
    // The pickers open while this form is still running, so their callbacks are registered from
    // inside this one, just before the row that opens each.
    Expect<CDlgComboGroup>([this](CDlgComboGroup &form) {
        form.OnInitDialog();
        form.NameEdit()->setText(QStringLiteral("Boys high in math"));
        EXPECT_FALSE(form.OkButton()->isEnabled()) << "a name alone is not enough";
        // Rows 0 and 3 are filled and those between stay empty; the WHERE text checked at the end
        // shows that empty rows add nothing to it.
        for (const auto &[row, name] : {std::pair{0, "Boys"}, std::pair{3, "High math"}}) {
            // The name is copied into the callback as a QString. A structured binding cannot be
            // captured directly before C++20, so it needs this initialiser.
            Expect<CDlgFilters>([name = QString::fromLatin1(name)](CDlgFilters &picker) {
                picker.OnInitDialog();
                // Opened for a row, the picker takes an existing group only: New is off, and so is
                // the list of combo groups, which keeps one combo group from being put into
                // another here.
                EXPECT_FALSE(picker.NewButton()->isEnabled());
                EXPECT_FALSE(picker.SingleComboList()->isEnabled());
                picker.OnCustomClicked(FindItem(picker.CustomList(), name));
                picker.accept();
                return picker.result();
            });
            form.OnRowChosen(row, CDlgComboGroup::kSetItem);
            EXPECT_EQ(form.Row(row)->currentText().toStdString(), name);
        }
        EXPECT_TRUE(form.OkButton()->isEnabled());
        EXPECT_FALSE(form.ContentsText().isEmpty());
        form.accept();
        return form.result();
    });
    // Remembered before OnNew, because clicking a group in the picker would otherwise make it the
    // document's current group.
    const CFilter *current = m_doc.m_filters.GetCurrentFilter();
    dialog.OnNew();
    EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), current) << "picking rows leaves the current group";
    const std::vector<CFilter *> combos = Visible(FT_MULTI);
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0]->GetName(), QStringLiteral("Boys high in math"));
    // Not trimmed, unlike the check for simple groups: blanks and nested brackets are compared
    // exactly as built.
    EXPECT_EQ(Where(combos[0]).toStdString(),
              std::string(" (  (  ( [Gender]  =  1 )  AND  ( [NRT Math]  >  50 AND [NRT Math] <= "
                          "1999999999 ) )  ) "));
    EXPECT_NE(FindItem(dialog.CustomList(), QStringLiteral("Boys")), nullptr);
    EXPECT_NE(FindItem(dialog.ComboList(), QStringLiteral("Boys high in math")), nullptr);
}

TEST_F(GroupsDialogTest, ComboGroupNameThatCannotBeStoredAsTypedIsRefused)
{
    AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
    // The first name holds a null character. The second holds a high surrogate followed by an
    // ordinary letter, which is not valid UTF-16 and so has no faithful stored form. Both are put
    // together from QChar values.
    const struct
    {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("Bo") + QChar(0) + QStringLiteral("ys"),
         QStringLiteral("The group name may not contain control characters.")},
        {QStringLiteral("Bo") + QChar(0xDBFF) + QStringLiteral("ys"),
         QStringLiteral("The group name holds a character that cannot be stored as typed.")},
    };
    for (const auto &c : cases) {
        // Message boxes collect in m_boxes across passes, and the check below expects exactly one.
        m_boxes.clear();
        CDlgFilters dialog;
        Open(dialog);
        ChooseNew(CDlgNewGroup::kComboGroup);
        Expect<CDlgComboGroup>([this, &c](CDlgComboGroup &form) {
            form.OnInitDialog();
            form.NameEdit()->setText(c.name);
            Expect<CDlgFilters>([](CDlgFilters &picker) {
                picker.OnInitDialog();
                picker.OnCustomClicked(FindItem(picker.CustomList(), QStringLiteral("Boys")));
                picker.accept();
                return picker.result();
            });
            // A row is filled first, so that the name is the only thing left to object to.
            form.OnRowChosen(0, CDlgComboGroup::kSetItem);
            form.accept();
            // A QDialog's result is Rejected until it is closed with another one, so this shows
            // that accept() gave its message and left the form open.
            EXPECT_EQ(form.result(), QDialog::Rejected);
            EXPECT_EQ(m_boxes, QStringList{c.message});
            return int(QDialog::Rejected);
        });
        dialog.OnNew();
        EXPECT_TRUE(Visible(FT_MULTI).empty());
    }
}

TEST_F(GroupsDialogTest, ComboRowRefusesAllStudents)
{
    // The form is set up by hand, without OnNew: it needs the document, the combo group it edits
    // and the list its members come from before OnInitDialog.
    CMultiFilter *combo = m_doc.m_filters.NewMultiFilter();
    CDlgComboGroup form;
    form.m_pDoc = &m_doc;
    form.m_pCombo = combo;
    form.m_pFilterList = &m_doc.m_filters;
    form.OnInitDialog();
    Expect<CDlgFilters>([](CDlgFilters &picker) {
        picker.OnInitDialog();
        picker.accept(); // nothing clicked: the current group, All students
        return picker.result();
    });
    form.OnRowChosen(0, CDlgComboGroup::kSetItem);
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("All Students may not be selected as a group.")});
    // The refusal must leave both sides empty: no member stored in the slot, and no entry selected
    // in the row's combo box.
    EXPECT_EQ(form.m_apMembers[0], nullptr);
    EXPECT_EQ(form.Row(0)->currentIndex(), -1);
}

TEST_F(GroupsDialogTest, SystemTreeListsVariableGroups)
{
    CDlgFilters dialog;
    Open(dialog);
    CGroupTreeCtrl *tree = dialog.Tree();
    // An assertion that ends the test, since the next line reads item 0 without a null check.
    ASSERT_GT(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral(" All students"));
    QTreeWidgetItem *goals = FindRoot(tree, QStringLiteral("Goals"));
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->childCount(), 0);
    EXPECT_EQ(CGroupTreeCtrl::ImageOf(goals), 16);
    EXPECT_EQ(FindRoot(tree, QStringLiteral("Last Name")), nullptr) << "Text variables are not listed";

    QTreeWidgetItem *gender = FindRoot(tree, QStringLiteral("Gender"));
    ASSERT_NE(gender, nullptr);
    // A variable's own item carries no group; only the items below it do.
    EXPECT_EQ(CGroupTreeCtrl::GroupOf(gender), nullptr);
    // The expected children come from the document with the same variable and only visible groups.
    // The tree has to show them in the same order and point to the very same filter objects.
    std::vector<CFilter *> expected;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    m_doc.m_filters.GetVariableFilters(expected, visible, kGender, TRUE);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(gender->childCount(), int(expected.size()));
    for (int i = 0; i < gender->childCount(); ++i)
        EXPECT_EQ(CGroupTreeCtrl::GroupOf(gender->child(i)), expected[size_t(i)]);
    EXPECT_EQ(CGroupTreeCtrl::ImageOf(gender), CDatabaseDesc::GetTypeImageIndex(CT_CATEGORY, FALSE));
    // Only variables that hold data are offered, as in the variable pickers: no unused slots.
    EXPECT_EQ(FindRoot(tree, m_doc.m_dictionary.GetColName(kNrtMath + 1)), nullptr);
    // The complete list of roots is compared, so an extra variable fails the test as well as a
    // missing one.
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, (QStringList{QStringLiteral(" All students"), QStringLiteral("Gender"), QStringLiteral("Goals"),
                                  m_doc.m_dictionary.GetColName(kNrtMath)}));

    // A click on a variable group makes it the current group; the tree's groups cannot be edited.
    dialog.OnTreeSelChanged(gender->child(0), nullptr);
    // The click takes effect in the document at once, before OK, which is why reject() has
    // something to restore below.
    EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), expected[0]);
    EXPECT_TRUE(CGroupTreeCtrl::IsMarked(gender->child(0)));
    EXPECT_FALSE(dialog.EditButton()->isEnabled());
    dialog.reject();
    EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), m_doc.m_filters.GetFilter(1)) << "Cancel restores the current group";
}

// Opened, looked at and closed with OK, every use leaves the groups as they were: the item the
// tree makes current when it takes the focus is nobody's choice. The title says what it is for.
TEST_F(GroupsDialogTest, OkWithoutAChoiceChangesNoGroup)
{
    CSimpleFilter *boys = AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
    struct Case
    {
        const char *use;
        int templateId;
        bool target;
        BOOL several;
        const char *title;
    };
    const Case cases[] = {
        {"manage", CDlgFilters::kManageTemplate, false, FALSE, "Groups of Students - choose the current group"},
        {"pick one", CDlgFilters::kPickTemplate, true, FALSE, "Choose a Group"},
        {"pick several", CDlgFilters::kPickTemplate, true, TRUE, "Choose Groups - Ctrl+click to choose several"},
    };
    // Gives the names of the visible groups in list order, so that comparing two results notices
    // added, removed, renamed and reordered groups.
    const auto visibleNames = [](const CFilterList &list) {
        CFilterCriteria visible;
        visible.SetVisible(TRUE);
        std::vector<CFilter *> groups;
        list.FindFilters(groups, visible);
        QStringList names;
        for (const CFilter *group : groups)
            names << group->GetName();
        return names;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.use);
        m_doc.m_filters.SetCurrentFilter(boys);
        CFilterList target;
        // Gives the target the state it starts from. For several groups, All students is hidden so
        // that it does not count as chosen. For one group, a copy of Boys is made current; OK
        // without a click has to keep that copy. The copy is looked up by the number CopyTo
        // returns.
        if (c.several)
            target.GetFilter(1)->Hide();
        else
            target.SetCurrentFilter(target.GetFilter(boys->CopyTo(&target, FALSE)));
        const QStringList before = visibleNames(target);
        CDlgFilters dialog(nullptr, c.templateId);
        dialog.m_pDoc = &m_doc;
        if (c.target)
            dialog.m_pTargetList = &target;
        dialog.SetSelectionMode(c.several);
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus is only given inside an active window, so the test waits for activation
        // before it relies on the tree having focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (!dialog.Tree()->hasFocus())
            dialog.Tree()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(dialog.Tree()->hasFocus());
        // Guards the point of the test: if the tree had no current item of its own, the checks
        // after OK would pass without proving anything.
        ASSERT_NE(dialog.Tree()->currentItem(), nullptr) << "the tree made an item current by itself";
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.title));

        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), boys);
        EXPECT_EQ(visibleNames(target), before);
        if (c.target && !c.several) {
            EXPECT_EQ(target.GetCurrentFilter()->GetName(), QStringLiteral("Boys"));
        }
    }

    // A click on the item the tree made current is a choice all the same.
    CDlgFilters dialog;
    dialog.m_pDoc = &m_doc;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Tree()->setFocus(Qt::TabFocusReason);
    QTreeWidgetItem *all = FindRoot(dialog.Tree(), QStringLiteral(" All students"));
    ASSERT_NE(all, nullptr);
    // Item views take mouse events on their viewport, and visualItemRect is given in viewport
    // coordinates. Boys is still current at this point, so ending on All students can only come
    // from this click.
    QTest::mouseClick(dialog.Tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog.Tree()->visualItemRect(all).center());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), m_doc.m_filters.GetFilter(1));

    // A combo group's row uses it without a target list: OK with nothing clicked takes the group
    // that was current, not the item the tree made current (All students, refused), and leaves
    // that group current.
    SCOPED_TRACE("combo group row");
    // The click above made All students current, so Boys has to be put back for this part.
    m_doc.m_filters.SetCurrentFilter(boys);
    m_boxes.clear();
    CDlgComboGroup form;
    form.m_pDoc = &m_doc;
    form.m_pCombo = m_doc.m_filters.NewMultiFilter();
    form.m_pFilterList = &m_doc.m_filters;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Expect<CDlgFilters>([](CDlgFilters &picker) {
        picker.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&picker));
        // Over the combo group dialog it becomes active only when asked once shown.
        picker.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&picker] { return picker.isActiveWindow(); }));
        picker.Tree()->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(picker.Tree()->hasFocus());
        EXPECT_NE(picker.Tree()->currentItem(), nullptr) << "the tree made an item current by itself";
        QTest::mouseClick(picker.OkButton(), Qt::LeftButton);
        return picker.result();
    });
    // A key press makes the combo box emit activated as a user's choice does, which
    // setCurrentIndex would not. From no selection, Down goes to the first entry.
    QTest::keyClick(form.Row(0), Qt::Key_Down); // "Set Group"
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_doc.m_filters.GetCurrentFilter(), boys);
    // The row keeps the document's own group object, not a copy of it.
    EXPECT_EQ(form.m_apMembers[0], boys);
    EXPECT_EQ(form.Row(0)->currentText().toStdString(), "Boys");
}

TEST_F(GroupsDialogTest, PickSeveralCollectsListAndTreeChoices)
{
    AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
    CFilterList target;
    CDlgFilters dialog(nullptr, CDlgFilters::kPickTemplate);
    dialog.m_pTargetList = &target;
    // Set before Open, as the dialog decides between its single and multiple choice lists while it
    // is initialised.
    dialog.SetSelectionMode(TRUE);
    Open(dialog);
    EXPECT_TRUE(dialog.SingleCustomList()->isHidden());
    FindItem(dialog.CustomList(), QStringLiteral("Boys"))->setSelected(true);
    QTreeWidgetItem *gender = FindRoot(dialog.Tree(), QStringLiteral("Gender"));
    ASSERT_NE(gender, nullptr);
    // Stands in for a held Ctrl key, so that the tree choice is added to Boys from the list and
    // does not replace it.
    dialog.Tree()->SetCtrlClick(TRUE);
    dialog.OnTreeSelChanged(gender, nullptr);
    // Choosing the variable marks the groups below it and not the variable itself, which has no
    // group to hand over.
    EXPECT_FALSE(CGroupTreeCtrl::IsMarked(gender));
    int marked = 0;
    for (int i = 0; i < gender->childCount(); ++i) {
        const auto *group = dynamic_cast<const CVariableFilter *>(CGroupTreeCtrl::GroupOf(gender->child(i)));
        ASSERT_NE(group, nullptr);
        const int state = group->GetState();
        // Groups for missing, not applicable and invalid values are left out when a whole variable
        // is chosen; the rest of its groups are marked.
        const bool kept =
            state == VS_CATEGORY_MISSING || state == VS_CATEGORY_NA || state == VS_MISSING || state == VS_INVALID;
        EXPECT_EQ(CGroupTreeCtrl::IsMarked(gender->child(i)), !kept) << group->GetName().toStdString();
        marked += CGroupTreeCtrl::IsMarked(gender->child(i)) ? 1 : 0;
    }
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> chosen;
    target.FindFilters(chosen, visible);
    // The target must hold Boys and one group for each marked item, with nothing else visible.
    ASSERT_EQ(int(chosen.size()), 1 + marked);
    EXPECT_EQ(chosen[0]->GetName(), QStringLiteral("Boys"));
    EXPECT_FALSE(dialog.EditButton()->isEnabled());
}

// As a user picks: the variable opened, a click on one of its groups, a Ctrl+click on another.
TEST_F(GroupsDialogTest, PickSeveralByClicksInTheTree)
{
    CFilterList target;
    // With All students hidden, the visible groups in the target are exactly the ones picked.
    if (CFilter *all = target.GetFilter(1))
        all->Hide();
    CDlgFilters dialog(nullptr, CDlgFilters::kPickTemplate);
    dialog.m_pTargetList = &target;
    dialog.SetSelectionMode(TRUE);
    dialog.m_pDoc = &m_doc;
    dialog.show();
    CGroupTreeCtrl *tree = dialog.Tree();
    QTreeWidgetItem *gender = FindRoot(tree, QStringLiteral("Gender"));
    ASSERT_NE(gender, nullptr);
    // Items under a collapsed parent have no place on screen, so visualItemRect would give no
    // point to click.
    gender->setExpanded(true);
    const auto child = [gender](const QString &text) -> QTreeWidgetItem * {
        for (int i = 0; i < gender->childCount(); ++i)
            if (gender->child(i)->text(0) == text)
                return gender->child(i);
        return nullptr;
    };
    // Used only in the failure messages, to show which groups were there when Female or Male is
    // not found.
    QStringList names;
    for (int i = 0; i < gender->childCount(); ++i)
        names << gender->child(i)->text(0);
    QTreeWidgetItem *female = child(QStringLiteral("Female"));
    QTreeWidgetItem *male = child(QStringLiteral("Male"));
    ASSERT_NE(female, nullptr) << names.join(QStringLiteral(", ")).toStdString();
    ASSERT_NE(male, nullptr) << names.join(QStringLiteral(", ")).toStdString();
    // Reads the target afresh at each call and sorts the names, so the order of the clicks does
    // not matter.
    const auto picked = [&target] {
        CFilterCriteria visible;
        visible.SetVisible(TRUE);
        std::vector<CFilter *> chosen;
        target.FindFilters(chosen, visible);
        QStringList texts;
        for (const CFilter *group : chosen)
            texts << group->GetName();
        texts.sort();
        return texts;
    };

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(female).center());
    EXPECT_EQ(picked(), QStringList{QStringLiteral("Female")});
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, tree->visualItemRect(male).center());
    EXPECT_EQ(picked(), (QStringList{QStringLiteral("Female"), QStringLiteral("Male")}));
    EXPECT_TRUE(CGroupTreeCtrl::IsMarked(female));
    EXPECT_TRUE(CGroupTreeCtrl::IsMarked(male));
    // A plain click starts again from the clicked group.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(male).center());
    EXPECT_EQ(picked(), QStringList{QStringLiteral("Male")});
    // OK picks what the tree shows marked, however the marks were set.
    CGroupTreeCtrl::SetMark(female, true);
    dialog.accept();
    EXPECT_EQ(picked(), (QStringList{QStringLiteral("Female"), QStringLiteral("Male")}));
}

TEST_F(GroupsDialogTest, DeletingAUsedGroupAsksAndDeletesDependantsOnOk)
{
    CSimpleFilter *boys = AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
    CMultiFilter *combo = m_doc.m_filters.NewMultiFilter();
    combo->SetName(QStringLiteral("All boys"));
    // This makes Boys a used group: the combo group cannot stay once Boys is deleted.
    ASSERT_TRUE(combo->AddFilter(boys));

    // Cancel comes first, since the second pass needs both groups still in place.
    for (const bool ok : {false, true}) {
        CDlgFilters dialog;
        Open(dialog);
        dialog.OnCustomClicked(FindItem(dialog.CustomList(), QStringLiteral("Boys")));
        ASSERT_TRUE(dialog.DeleteButton()->isEnabled());
        Expect<CDlgDeleteGroups>([ok](CDlgDeleteGroups &confirm) {
            confirm.OnInitDialog();
            // The user deletes only Boys, but the confirmation also names the combo group that
            // depends on it.
            EXPECT_EQ(confirm.ListedNames(), (QStringList{QStringLiteral("All boys"), QStringLiteral("Boys")}));
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        dialog.OnDelete();
        EXPECT_EQ(Visible(FT_SIMPLE | FT_MULTI).size(), ok ? 0u : 2u);
        // After a delete has gone through, Cancel is no longer available in the dialog; after a
        // refused one it still is.
        EXPECT_EQ(dialog.CancelButton()->isEnabled(), !ok);
        EXPECT_EQ(dialog.CustomList()->count(), ok ? 0 : 1);
    }
    // FindByName gives 0 when no filter has the name. The hidden root has to be looked for this
    // way, because the count of visible groups above would not notice it.
    EXPECT_EQ(m_doc.m_filters.FindByName(QStringLiteral("Root filter")), 0) << "the combo's hidden root went too";
}

TEST_F(GroupsDialogTest, CopyingAComboGroupTwiceGivesTwoCopies)
{
    CMultiFilter *combo = m_doc.m_filters.NewMultiFilter();
    combo->SetName(QStringLiteral("Mix"));
    combo->AddFilter(AddSimple(QStringLiteral("Boys"), kGender, 0, 1));
    CDlgFilters dialog;
    Open(dialog);
    for (int i = 0; i < 2; ++i) {
        // The original is selected again before each copy, so both copies are made from it and not
        // one from the other.
        dialog.OnComboClicked(FindItem(dialog.ComboList(), QStringLiteral("Mix")));
        ASSERT_TRUE(dialog.CopyButton()->isEnabled());
        dialog.OnCopy();
    }
    // Group names need not be unique: the second copy gets the same name as the first.
    EXPECT_EQ(dialog.ComboList()->findItems(QStringLiteral("Copy of Mix"), Qt::MatchExactly).size(), 2);
    EXPECT_EQ(Where(Visible(FT_MULTI)[0]), Where(combo));
}

// The custom group dialog shows its variable, its comparison and the name it proposes whole,
// for the longest of them, in a dialog that fits a 1366x768 screen.
TEST_F(GroupsDialogTest, CustomGroupDialogShowsItsTextsWhole)
{
    constexpr int kDateOfBirth = 6;
    CPerennialColumnDesc dateOfBirth;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kDateOfBirth, dateOfBirth));
    dateOfBirth.SetColUsed(TRUE);
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kDateOfBirth, dateOfBirth));
    // Measures the text in the widget's own font against the space left for it, not against the
    // widget's full width.
    const auto fits = [](const QWidget *widget, const QString &text, const QRect &field) {
        return widget->fontMetrics().horizontalAdvance(text) <= field.width();
    };
    // The option is filled by hand because QComboBox keeps initStyleOption protected. The edit
    // field rectangle leaves out the frame and the arrow, where text cannot be shown.
    const auto comboFits = [&fits](const QComboBox *combo) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return fits(combo, combo->currentText(), field);
    };
    const auto editFits = [&fits](const QLineEdit *edit) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? 1 : 0;
        const QMargins margins = edit->textMargins();
        // The edit keeps two pixels either side of its text.
        const QRect field = edit->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                .marginsRemoved(margins)
                                .adjusted(2, 0, -2, 0);
        // The cursor must be at the start as well: a line edit scrolls to its cursor, so a long
        // name could otherwise appear with its beginning cut off.
        return fits(edit, edit->text(), field) && edit->cursorPosition() == 0;
    };
    CDlgSimpleGroup form;
    form.m_pDoc = &m_doc;
    // The form has to be shown for the layout to give the widgets their real widths.
    form.show();
    ASSERT_TRUE(form.ChooseColumn(kDateOfBirth));
    for (int op = 0; op < form.OperatorCombo()->count(); ++op) {
        form.OperatorCombo()->setCurrentIndex(op);
        form.OnOperatorChanged();
        // Full ten-character dates in both fields give the longest proposed names, above all for
        // between, which uses the two of them.
        form.ValueEdit()->setText(QStringLiteral("12/31/1999"));
        form.Value2Edit()->setText(QStringLiteral("12/31/2001"));
        form.OnValueChanged();
        // Lets pending layout and resize events run before the widths are measured.
        QApplication::processEvents();
        SCOPED_TRACE(form.NameEdit()->text().toStdString());
        EXPECT_TRUE(comboFits(form.VariableCombo())) << form.VariableCombo()->width();
        EXPECT_TRUE(comboFits(form.OperatorCombo())) << form.OperatorCombo()->width();
        EXPECT_TRUE(editFits(form.NameEdit())) << form.NameEdit()->width();
    }
    EXPECT_LE(form.frameGeometry().width(), 1366);
    // Returns to one fixed comparison for the picture, since the loop ended on the last one.
    form.OperatorCombo()->setCurrentIndex(2);
    form.OnOperatorChanged();
    form.OnValueChanged();
    QApplication::processEvents();
    // JOV_BIN_DIR has to be a string literal macro, as it is joined to the relative path at
    // compile time. The picture goes two folders above it, and the test fails if it cannot be
    // written there.
    const QString path =
        QDir(QStringLiteral(JOV_BIN_DIR "/../..")).absoluteFilePath(QStringLiteral("custom-group-dialog.png"));
    EXPECT_TRUE(form.grab().save(path));
}

TEST_F(GroupsDialogTest, Screenshot)
{
    AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
    AddSimple(QStringLiteral("High math"), kNrtMath, 2, 50);
    CDlgFilters dialog;
    Open(dialog);
    // A fixed size keeps the picture's layout from depending on the dialog's default size. The
    // dialog is not shown; grab() renders it all the same.
    dialog.resize(640, 480);
    const QString path =
        QDir(QStringLiteral(JOV_BIN_DIR "/../..")).absoluteFilePath(QStringLiteral("groups-dialog.png"));
    EXPECT_TRUE(dialog.grab().save(path));
}
