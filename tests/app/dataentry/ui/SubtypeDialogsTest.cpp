/*
 * Runs the subtype and category dialogs without a user and checks what they show, refuse and write
 * to the dictionary. A test opens a dialog on a column of the document, then calls its handlers
 * directly. Nested dialogs go through m_runner to m_answerDialog, which plays the user by filling
 * in fields and returning Accepted or Rejected, while message box texts collect in m_boxes. Both
 * are set up by the base fixture, so a dialog or list that opens others must be given m_runner
 * first.
 */
#include "VariableDialogsFixture.h"

#include "app/dataentry/ui/DlgDeleteVariableWarning.h"
#include "app/dataentry/ui/DlgNumericSubtype.h"
#include "app/dataentry/ui/DlgVariableErase.h"
#include "app/dataentry/ui/DlgVariableSubtypeCategoryEdit.h"
#include "app/dataentry/ui/DlgVariableSubtypeList.h"
#include "app/document/ui/DlgCategoryMerge.h"
#include "app/document/ui/DlgCategoryValue.h"
#include "app/document/ui/ListCategories.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Looks through the top-level rows for an exact match in column 0 and returns the first, or null
// when there is none, so callers assert on the result before using it.
QTreeWidgetItem *RowNamed(QTreeWidget *list, const QString &name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    }
    return nullptr;
}

} // namespace

// The Open below hides the base fixture's Open for the properties dialog; a test in this class
// that wants that one has to name the base class.
class SubtypeDialogsTest : public VariableDialogsTest
{
protected:
    // The fields must be set before OnInitDialog, which builds the list from them. m_runner looks
    // up m_answerDialog only when a nested dialog is run, so a test may set its answer after
    // calling Open. A failed assertion in here ends only this helper, not the test that called it.
    void Open(CDlgVariableSubtypeList &dialog, int column)
    {
        dialog.SetDialogRunner(m_runner);
        dialog.m_pDoc = &m_doc;
        dialog.m_nColumn = column;
        dialog.m_nType = m_doc.m_dictionary.GetColumnType(column);
        dialog.m_bShowAll = TRUE;
        ASSERT_TRUE(dialog.OnInitDialog());
    }
};

TEST_F(SubtypeDialogsTest, EverySubtypeIsListedButOKOnlyTakesOneOfTheVariablesType)
{
    const int decimal = m_doc.m_dictionary.AddNewNumericSubType(QStringLiteral("GPA"), 0, 4, CT_DECIMAL);
    CCategoryArray grades;
    grades.AddMissingValues();
    grades.Add(1, QStringLiteral("A"), QStringLiteral("A"));
    const int category = m_doc.m_dictionary.AddNewCategorySubType(QStringLiteral("Grades"), grades);
    CDlgVariableSubtypeList dialog;
    Open(dialog, kScore);
    QTreeWidgetItem *categoryRow = RowNamed(dialog.List(), QStringLiteral("Grades"));
    ASSERT_NE(categoryRow, nullptr);
    // Three categories: the two that AddMissingValues puts in, and A.
    EXPECT_EQ(categoryRow->text(1), QStringLiteral("(3)"));
    EXPECT_EQ(categoryRow->text(2), QString());
    EXPECT_EQ(categoryRow->text(3), QStringLiteral("Category"));
    // 100 is the Default numeric subtype, which fits the type of kScore. It comes last on purpose:
    // the loop leaves it selected, and accept() below takes the selected subtype.
    const struct
    {
        int id;
        bool ok;
    } cases[] = {{decimal, false}, {category, false}, {100, true}};
    for (const auto &c : cases) {
        ASSERT_TRUE(dialog.SelectSubtype(c.id)) << c.id;
        EXPECT_EQ(dialog.OkButton()->isEnabled(), c.ok) << c.id;
        // Editing is not tied to the variable's type, so it stays possible for the rows that OK
        // refuses.
        EXPECT_TRUE(dialog.EditButton()->isEnabled());
    }
    dialog.accept();
    EXPECT_EQ(dialog.m_nSubtypeID, 100);
    EXPECT_EQ(dialog.m_numericSubtype.GetName(), QStringLiteral("Default"));
}

TEST_F(SubtypeDialogsTest, NewNumericSubtypesStartAsNewOfTheVariablesTypeAndNeverShareAnID)
{
    CDlgVariableSubtypeList dialog;
    Open(dialog, kDecimal);
    QStringList names;
    // Stands in for the user in both runs. Two texts are added to names before the new name is
    // made, so the first subtype becomes "Scale 2" and the second "Scale 4".
    m_answerDialog = [&names](QDialog &d) {
        auto &numeric = static_cast<CDlgNumericSubtype &>(d);
        names << numeric.NameEdit()->text() << numeric.TypeList()->currentText();
        EXPECT_TRUE(numeric.TypeList()->isEnabled());
        numeric.NameEdit()->setText(QStringLiteral("Scale %1").arg(names.size()));
        numeric.MaxEdit()->setValue(10);
        numeric.accept();
        return int(QDialog::Accepted);
    };
    // Counted beforehand because the dictionary already holds subtypes; a shared identifier would
    // make the map grow by one instead of two.
    const size_t before = m_doc.m_dictionary.m_mapNumericSubTypes.size();
    ASSERT_TRUE(dialog.OnNewNumeric());
    ASSERT_TRUE(dialog.OnNewNumeric());
    EXPECT_EQ(names, (QStringList{"<NEW>", "Decimal", "<NEW>", "Decimal"}));
    // Made within the same second, both are kept under their own identifiers.
    EXPECT_EQ(m_doc.m_dictionary.m_mapNumericSubTypes.size(), before + 2);
    ASSERT_NE(RowNamed(dialog.List(), QStringLiteral("Scale 2")), nullptr);
    ASSERT_NE(RowNamed(dialog.List(), QStringLiteral("Scale 4")), nullptr);
    EXPECT_TRUE(m_doc.m_dictionary.IsModified());
}

TEST_F(SubtypeDialogsTest, ANewCategorySubtypeStartsWithExactlyTheTwoReservedCategories)
{
    CDlgVariableSubtypeCategoryEdit edit;
    edit.m_pDoc = &m_doc;
    edit.m_bNew = TRUE;
    edit.m_strName = QStringLiteral("<NEW>");
    // A category from earlier use, which must be gone after OnInitDialog because m_bNew makes the
    // dialog start afresh.
    edit.m_categories.Add(5, QStringLiteral("x"), QStringLiteral("Left over"));
    ASSERT_TRUE(edit.OnInitDialog());
    EXPECT_TRUE(edit.NameEdit()->isEnabled());
    const CCategoryArray &shown = edit.CategoryList()->WorkingCategories();
    ASSERT_EQ(shown.GetSize(), 2);
    EXPECT_EQ(shown.GetDBValue(0), -1);
    EXPECT_EQ(shown.GetName(0), QStringLiteral("Missing"));
    EXPECT_EQ(shown.GetDBValue(1), 0);
    EXPECT_EQ(shown.GetName(1), QStringLiteral("Not Applicable"));
    EXPECT_EQ(edit.CategoryList()->count(), 2);

    // m_bNew is left alone here, so the dialog treats the subtype as an existing one and locks its
    // name.
    CDlgVariableSubtypeCategoryEdit existing;
    existing.m_pDoc = &m_doc;
    existing.m_strName = QStringLiteral("Kept");
    existing.OnInitDialog();
    EXPECT_FALSE(existing.NameEdit()->isEnabled());
}

TEST_F(SubtypeDialogsTest, TheCategoryListDialogNeedsADocument)
{
    // m_pDoc is never set, so OnInitDialog has to stop with a message and return false.
    CDlgVariableSubtypeCategoryEdit edit;
    EXPECT_FALSE(edit.OnInitDialog());
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral(
                           "Unable to initialize Numeric Subtype dialog because the document is missing.")});
}

TEST_F(SubtypeDialogsTest, EditingASubtypeWarnsThatEveryVariableUsingItChanges)
{
    const int id = m_doc.m_dictionary.AddNewNumericSubType(QStringLiteral("Stanine"), 1, 9, CT_NUMBER);
    CDlgVariableSubtypeList dialog;
    Open(dialog, kScore);
    ASSERT_TRUE(dialog.SelectSubtype(id));
    QString heading;
    QString text;
    // Starts as false, so the check further down also fails if the numeric dialog was never shown.
    bool typeLocked = false;
    // OnEdit runs two dialogs: the editor, accepted here with a new name, and the warning, which
    // is refused. The type of each dialog tells which one is asking.
    m_answerDialog = [&](QDialog &d) {
        if (auto *numeric = qobject_cast<CDlgNumericSubtype *>(&d)) {
            typeLocked = !numeric->TypeList()->isEnabled();
            numeric->NameEdit()->setText(QStringLiteral("Stanine 2"));
            numeric->accept();
            return int(QDialog::Accepted);
        }
        auto *warning = qobject_cast<CDlgDeleteVariableWarning *>(&d);
        EXPECT_NE(warning, nullptr);
        heading = warning->HeadingLabel()->text();
        text = warning->TextLabel()->text();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(dialog.OnEdit());
    EXPECT_TRUE(typeLocked);
    EXPECT_EQ(heading, QStringLiteral("This will"));
    EXPECT_EQ(text, QStringLiteral("affect ALL variables which use this Subtype."));
    CNumericSubType kept;
    // Looked up by identifier, so a rename would show: the name typed in the editor must not reach
    // the dictionary once the warning is refused.
    ASSERT_TRUE(m_doc.m_dictionary.LookupNumericSubType(id, kept));
    EXPECT_EQ(kept.GetName(), QStringLiteral("Stanine"));
}

TEST_F(SubtypeDialogsTest, EditWithoutASelectionAsksForOne)
{
    CDlgVariableSubtypeList dialog;
    Open(dialog, kScore);
    // Makes sure that no row is selected, whatever Open left behind.
    dialog.List()->clearSelection();
    EXPECT_FALSE(dialog.OnEdit());
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Please select a Subtype to Edit.")});
}

// Uses the list on its own, without a dialog around it. Each refusal is removed from m_boxes as it
// is checked, so the next check cannot pass on an older message.
TEST_F(SubtypeDialogsTest, CategoryRefusalsAreToldWithTheirMessages)
{
    CListCategories list;
    list.SetDialogRunner(m_runner);
    CCategoryArray categories = m_doc.m_dictionary.GetColumnDesc(kProfile).GetCategoryArray();
    list.Init(&m_doc, &categories);
    list.FillList(0);

    // Merging a category into itself.
    m_answerDialog = [](QDialog &d) {
        auto &merge = static_cast<CDlgCategoryMerge &>(d);
        merge.m_nMergeValue = 1;
        merge.m_nIntoValue = 1;
        return int(QDialog::Accepted);
    };
    list.MergeCategories();
    EXPECT_EQ(m_boxes.takeLast(), QStringLiteral("can't merge category Alpha into itself."));

    // Moving a reserved entry.
    list.setCurrentRow(0);
    EXPECT_FALSE(list.MoveCategory(FALSE));
    EXPECT_EQ(m_boxes.takeLast(),
              QStringLiteral("Default Category Values ('Missing' and 'N/A') cannot be moved in the Category List."));

    // Adding a category that clashes with one already there: same stored value, or same name.
    const struct
    {
        int value;
        const char *name;
        const char *text;
    } adds[] = {{2, "Delta", "category 2\td\tDelta\nclashes with\ncategory 2\tb\tBeta"},
                {3, "Alpha", "category 3\td\tAlpha\nclashes with\ncategory 1\ta\tAlpha"}};
    for (const auto &add : adds) {
        m_answerDialog = [&add](QDialog &d) {
            auto &value = static_cast<CDlgCategoryValue &>(d);
            value.m_nValue = add.value;
            value.m_strName = QString::fromLatin1(add.name);
            value.m_strFileValue = QStringLiteral("d");
            return int(QDialog::Accepted);
        };
        EXPECT_FALSE(list.AddCategory());
        // takeLast() must not be called on an empty list, so a missing message has to end the test
        // here.
        ASSERT_FALSE(m_boxes.isEmpty());
        EXPECT_EQ(m_boxes.takeLast(), QString::fromLatin1(add.text));
        // The two reserved categories with Alpha and Beta: the refused one was not added.
        EXPECT_EQ(list.WorkingCategories().GetSize(), 4);
    }
}

TEST_F(SubtypeDialogsTest, WarningsShowTheirTextsAndTheCloseBoxCountsAsCancel)
{
    CDlgDeleteVariableWarning warning;
    EXPECT_EQ(warning.HeadingLabel()->text(), QStringLiteral("This will"));
    EXPECT_EQ(warning.TextLabel()->text(), CDlgDeleteVariableWarning::DefaultText());
    EXPECT_TRUE(warning.TextLabel()->text().startsWith(QStringLiteral("1. Delete all data stored in this Variable\n")));
    // Shown first because QDialog turns closing into reject() only while the dialog is visible.
    warning.show();
    warning.close();
    EXPECT_EQ(warning.result(), QDialog::Rejected);
    CDlgVariableErase erase;
    erase.show();
    erase.close();
    EXPECT_EQ(erase.result(), QDialog::Rejected);
}

// Adds one subtype of each kind so that the picture has both a numeric and a category row, with
// the Default subtype selected.
TEST_F(SubtypeDialogsTest, SubtypeListPicture)
{
    m_doc.m_dictionary.AddNewNumericSubType(QStringLiteral("Stanine"), 1, 9, CT_NUMBER);
    CCategoryArray grades;
    grades.AddMissingValues();
    grades.Add(1, QStringLiteral("A"), QStringLiteral("A"));
    m_doc.m_dictionary.AddNewCategorySubType(QStringLiteral("Grades"), grades);
    CDlgVariableSubtypeList dialog;
    Open(dialog, kScore);
    dialog.SelectSubtype(100);
    SavePicture(dialog, QStringLiteral("DlgVariableSubtypeList"));
}
