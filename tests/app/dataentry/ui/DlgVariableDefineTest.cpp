/*
 * Checks the dialog that defines an imported variable: which types it offers, which fields each
 * type enables, the limits on decimal places and the editing of current and new categories. Open
 * fills the dialog's members and then runs OnInitDialog, since the widgets are set up from those
 * members. Answer stands in for the user in the category value dialog, so a test sets it before
 * calling an edit method and then looks at the lists, the category arrays and the message boxes.
 */
#include "VariableDialogsFixture.h"

#include "app/dataentry/ui/DlgVariableDefine.h"
#include "app/document/ui/DlgCategoryValue.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class DlgVariableDefineTest : public VariableDialogsTest
{
protected:
    void Open(CDlgVariableDefine &dialog, int type)
    {
        dialog.SetDialogRunner(m_runner);
        dialog.m_strName = QStringLiteral("Imported");
        dialog.m_nType = type;
        // AddMissingValues puts the two reserved categories first, so Alpha is at index 2 of the
        // current list, while Beta and Gamma are at 0 and 1 of the new one.
        dialog.m_currentCategories.AddMissingValues();
        dialog.m_currentCategories.Add(1, QStringLiteral("a"), QStringLiteral("Alpha"));
        dialog.m_newCategories.Add(2, QStringLiteral("b"), QStringLiteral("Beta"));
        dialog.m_newCategories.Add(3, QStringLiteral("c"), QStringLiteral("Gamma"));
        ASSERT_TRUE(dialog.OnInitDialog());
    }

    // The value dialog's answer: a name and a stored value.
    void Answer(const QString &name, int value)
    {
        // The name and value are captured by copy because the lambda runs later, when Answer has
        // returned.
        m_answerDialog = [name, value](QDialog &d) {
            auto &dialog = static_cast<CDlgCategoryValue &>(d);
            dialog.m_strName = name;
            dialog.m_nValue = value;
            return int(QDialog::Accepted);
        };
    }
};

} // namespace

TEST_F(DlgVariableDefineTest, TheTypeListHoldsOnlyWhatEachTypeMayBecome)
{
    // The three convertible types share one list in a fixed order, which is why the next test can
    // choose Category by index 1 and Decimal by index 2.
    const struct
    {
        int type;
        QStringList items;
        bool min, lists, decimals;
    } cases[] = {
        {CT_TEXT, {"String"}, false, false, false},
        {CT_YESNO, {"Bool"}, false, false, false},
        {CT_DATE, {"Date"}, false, false, false},
        {CT_NUMBER, {"Number", "Category", "Decimal"}, true, false, false},
        {CT_CATEGORY, {"Number", "Category", "Decimal"}, false, true, false},
        {CT_DECIMAL, {"Number", "Category", "Decimal"}, true, false, true},
    };
    for (const auto &c : cases) {
        CDlgVariableDefine dialog;
        Open(dialog, c.type);
        EXPECT_EQ(Items(dialog.TypeList()), c.items) << c.type;
        EXPECT_EQ(dialog.MinEdit()->isEnabled(), c.min) << c.type;
        EXPECT_EQ(dialog.CurrentList()->isEnabled(), c.lists) << c.type;
        EXPECT_EQ(dialog.EditButton()->isEnabled(), c.lists) << c.type;
        EXPECT_EQ(dialog.DecimalsEdit()->isEnabled(), c.decimals) << c.type;
    }
}

TEST_F(DlgVariableDefineTest, SwitchingNumberToCategoryEnablesTheListsAlone)
{
    CDlgVariableDefine dialog;
    Open(dialog, CT_NUMBER);
    EXPECT_EQ(dialog.CurrentList()->count(), 0);
    dialog.OnTypeChosen(1);
    EXPECT_EQ(dialog.m_nType, CT_CATEGORY);
    EXPECT_TRUE(dialog.CurrentList()->isEnabled());
    EXPECT_FALSE(dialog.MinEdit()->isEnabled());
    // The list is enabled but stays empty, although Open put three entries into
    // m_currentCategories: the variable was opened as a Number.
    EXPECT_EQ(dialog.CurrentList()->count(), 0);
    dialog.OnTypeChosen(2);
    EXPECT_EQ(dialog.m_nType, CT_DECIMAL);
    EXPECT_TRUE(dialog.DecimalsEdit()->isEnabled());
}

TEST_F(DlgVariableDefineTest, DecimalPlacesOutsideOneToFiveAreRefusedWithAMessage)
{
    const struct
    {
        const char *typed;
        bool accepted;
    } cases[] = {{"0", false}, {"6", false}, {"1", true}, {"5", true}};
    for (const auto &c : cases) {
        m_boxes.clear();
        CDlgVariableDefine dialog;
        Open(dialog, CT_DECIMAL);
        // Selecting the old text first makes the typed digit replace it rather than be added to
        // it.
        dialog.DecimalsEdit()->selectAll();
        QTest::keyClicks(dialog.DecimalsEdit(), QString::fromLatin1(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(m_boxes,
                  c.accepted ? QStringList() : QStringList{QStringLiteral("Please enter an integer between 1 and 5.")})
            << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dialog.m_nDecimalPlaces, QString::fromLatin1(c.typed).toInt());
        }
    }
}

TEST_F(DlgVariableDefineTest, ClashingCategoryEditsAreRefusedWithBothCategoriesNamed)
{
    CDlgVariableDefine dialog;
    Open(dialog, CT_CATEGORY);
    ASSERT_EQ(dialog.NewList()->item(0)->text(), QStringLiteral("2\tb\tBeta"));
    // A box gives each category as stored value, file value and name. In the first case Beta tries
    // to take the value 1, which Alpha holds, so both lines show 1.
    const struct
    {
        const char *name;
        int value;
        const char *box;
    } refused[] = {
        // The stored value of a current category.
        {"Beta", 1, "category 1\tb\tBeta\nclashes with\ncategory 1\ta\tAlpha"},
        // The name of a current category.
        {"Alpha", 2, "category 2\tb\tAlpha\nclashes with\ncategory 1\ta\tAlpha"},
        // The name of the other new category.
        {"Gamma", 2, "category 2\tb\tGamma\nclashes with\ncategory 3\tc\tGamma"},
    };
    for (const auto &r : refused) {
        Answer(QString::fromLatin1(r.name), r.value);
        EXPECT_FALSE(dialog.EditNewCategory(0)) << r.name;
        ASSERT_FALSE(m_boxes.isEmpty());
        EXPECT_EQ(m_boxes.takeLast(), QString::fromLatin1(r.box));
        // A refused edit is not kept, so each case starts again from the name Beta.
        EXPECT_EQ(dialog.m_newCategories.GetName(0), QStringLiteral("Beta"));
    }
    // A current category may be renamed only, and not to a new category's name.
    Answer(QStringLiteral("Gamma"), 99);
    // Index 2 is Alpha. The 99 is ignored because a current category keeps its stored value, so
    // the box still says 1.
    EXPECT_FALSE(dialog.EditCurrentCategory(2));
    EXPECT_EQ(m_boxes.takeLast(), QStringLiteral("category 1\ta\tGamma\nclashes with\ncategory 3\tc\tGamma"));
    Answer(QStringLiteral("First"), 99);
    EXPECT_TRUE(dialog.EditCurrentCategory(2));
    EXPECT_EQ(dialog.m_currentCategories.GetDBValue(2), 1);
    EXPECT_EQ(dialog.CurrentList()->item(2)->text(), QStringLiteral("1\ta\tFirst"));

    // A new category takes a free value and a new name; its file value stays.
    Answer(QStringLiteral("Bravo"), 7);
    EXPECT_TRUE(dialog.EditNewCategory(0));
    EXPECT_EQ(dialog.NewList()->item(0)->text(), QStringLiteral("7\tb\tBravo"));
}

TEST_F(DlgVariableDefineTest, EditCategoryTakesTheSelectedListAndAChoiceInOneClearsTheOther)
{
    CDlgVariableDefine dialog;
    Open(dialog, CT_CATEGORY);
    dialog.CurrentList()->setCurrentRow(2);
    dialog.NewList()->setCurrentRow(1);
    EXPECT_TRUE(dialog.CurrentList()->selectedItems().isEmpty());
    // Gamma already has the value 3, so keeping it is no clash with itself and just the name
    // changes.
    Answer(QStringLiteral("Charlie"), 3);
    dialog.OnEditCategory();
    EXPECT_EQ(dialog.m_newCategories.GetName(1), QStringLiteral("Charlie"));
    EXPECT_EQ(dialog.m_currentCategories.GetName(2), QStringLiteral("Alpha"));
}
