/*
 * Checks the dialog that edits one variable's properties: type, subtype, bounds, decimal places,
 * description and categories. A type change or a clear acts on the database at once, while
 * category edits and merges wait until accept. The tests therefore take a working copy, open the
 * dialog on it, act as the user would, and compare the stored rows, the description and the
 * dictionary at the right moment. Message boxes are collected in m_boxes and answered from
 * m_answers; other dialogs are answered by m_answerDialog.
 */
#include "VariableDialogsFixture.h"

#include "app/dataentry/VariableDescriptionFile.h"
#include "app/dataentry/VariableTypeChange.h"
#include "app/dataentry/ui/DlgVariableSubtypeList.h"
#include "app/document/ui/DlgCategoryMerge.h"
#include "app/document/ui/ListCategories.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

const QString kScores = QStringLiteral("SELECT COUNT(*) FROM AnnualOutcome WHERE [Optional Outcome 1] = %1");

} // namespace

TEST_F(VariableDialogsTest, TypeListOffersTheCurrentTypeAndTheAllowedChanges)
{
    // The current type comes first and the others follow in the order of
    // CVariableTypeChange::OfferedTypes, so index 0 means no change. Text and Date have nothing to
    // become and show one item.
    struct Case
    {
        int column;
        QStringList items;
    } cases[] = {
        {kScore, {"Number (Integer)", "Category", "Number (Decimal)"}},
        {kProfile, {"Category", "Number (Integer)", "Number (Decimal)"}},
        {kDecimal, {"Number (Decimal)", "Category", "Number (Integer)"}},
        {kText, {"Text"}},
        {kDate, {"Date"}},
    };
    for (const Case &c : cases) {
        auto desc = WorkingCopy(c.column);
        CFieldPropertiesDlg dialog;
        Open(dialog, *desc, c.column);
        EXPECT_EQ(Items(dialog.TypeList()), c.items) << c.column;
        EXPECT_EQ(dialog.TypeList()->currentIndex(), 0);
    }
}

TEST_F(VariableDialogsTest, AVariableWithDataCannotChangeTypeUntilCleared)
{
    CAnnualColumnDesc used;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, used));
    // The added year marks the variable as holding data, which is what locks the type list.
    used.AddYear(2001);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, used));
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    EXPECT_FALSE(dialog.TypeList()->isEnabled());
    m_answers = {CMessageBox::Result::Ok};
    // Eliminating the groups is a separate choice: declining it does not stop the clear.
    m_answerDialog = [](QDialog &dialog) {
        // No to "Eliminate the Groups stored in this Variable?".
        return QString::fromLatin1(dialog.metaObject()->className()) == QLatin1String("CDlgEliminateGroups")
                   ? int(QDialog::Rejected)
                   : int(QDialog::Accepted);
    };
    dialog.OnClearVariable();
    EXPECT_TRUE(dialog.TypeList()->isEnabled());
    // The clear has been carried out by now, so Cancel is no longer offered; a refused clear
    // leaves it enabled.
    EXPECT_FALSE(dialog.CancelButton()->isEnabled());
    EXPECT_TRUE(dialog.m_bModified);
    EXPECT_EQ(m_dialogs, (QStringList{"CDlgDeleteVariableWarning", "CDlgVariableErase", "CDlgEliminateGroups"}));
}

TEST_F(VariableDialogsTest, NumberToCategoryThroughTheDialogConvertsTheMissingCodes)
{
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    dialog.TypeList()->setCurrentIndex(1);
    // Setting the index alone does not start the conversion, so the test calls the handler itself,
    // as a user's choice would.
    dialog.OnTypeChosen(1);
    // The variable has no groups: there is nothing to ask about.
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(RawCount(kScores.arg(2000000000)), 0);
    EXPECT_EQ(RawCount(kScores.arg(-1)), 3);
    EXPECT_EQ(desc->GetType(), CT_CATEGORY);
    // The list is rebuilt with the new type first, so index 1 now stands for Number and the second
    // call below converts back.
    EXPECT_EQ(Items(dialog.TypeList()), (QStringList{"Category", "Number (Integer)", "Number (Decimal)"}));
    EXPECT_FALSE(dialog.CategoryList()->isHidden());
    EXPECT_TRUE(dialog.MinEdit()->isHidden());

    // And back: Category to Number converts -1 into 2000000000 again.
    dialog.OnTypeChosen(1);
    EXPECT_EQ(RawCount(kScores.arg(-1)), 0);
    // Three, not the two there were at the start: the row that held -1 as a number became the
    // missing category and is now 2000000000 as well.
    EXPECT_EQ(RawCount(kScores.arg(2000000000)), 3);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(kScore), CT_NUMBER);
}

TEST_F(VariableDialogsTest, CancellingTheFilterQuestionRestoresTheShownType)
{
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    // kProfile has groups, so the question about deleting them comes up and is answered with
    // Cancel.
    m_answers = {CMessageBox::Result::Cancel};
    dialog.TypeList()->setCurrentIndex(1);
    dialog.OnTypeChosen(1);
    ASSERT_EQ(m_boxes.size(), 1);
    const CVariableTypeChange::Groups groups = CVariableTypeChange::FindGroups(m_doc.m_filters, kProfile);
    EXPECT_EQ(m_boxes[0], CVariableTypeChange::DeleteQuestion(groups));
    EXPECT_FALSE(groups.variableGroups.empty());
    // The combo box already showed Number when the question came, so the dialog has to set it
    // back.
    EXPECT_EQ(dialog.TypeList()->currentText(), QStringLiteral("Category"));
    EXPECT_EQ(desc->GetType(), CT_CATEGORY);
    EXPECT_EQ(
        RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = -1")),
        1);
}

TEST_F(VariableDialogsTest, AFailedConversionIsToldAndChangesNothing)
{
    MakeReadOnly();
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    dialog.TypeList()->setCurrentIndex(1);
    dialog.OnTypeChosen(1);
    // kScore has no groups, so no question comes first and the one box is the failure message.
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("The type of the variable could not be changed:")));
    EXPECT_TRUE(m_boxes[0].endsWith(QStringLiteral("The stored values and the variable are as they were.")));
    EXPECT_EQ(RawCount(kScores.arg(2000000000)), 2);
    EXPECT_EQ(desc->GetType(), CT_NUMBER);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(kScore), CT_NUMBER);
    EXPECT_EQ(dialog.TypeList()->currentText(), QStringLiteral("Number (Integer)"));
}

TEST_F(VariableDialogsTest, ImportModeLocksNameHidesMergeAndEndsATypeChangeWithItsNotice)
{
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    dialog.m_bImportMode = TRUE;
    dialog.m_bAllowMerge = FALSE;
    dialog.m_bSubtypeEnabled = FALSE;
    Open(dialog, *desc, kProfile);
    dialog.m_bNameEditable = FALSE;
    // The name flag is set after Open, so OnInitDialog runs here to apply it to the name field.
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.NameEdit()->isEnabled());
    EXPECT_TRUE(dialog.MergeButton()->isHidden());
    EXPECT_FALSE(dialog.SubtypeList()->isEnabled());
    dialog.OnTypeChosen(1);
    // The first box is the question about the filters of kProfile; the import notice comes second.
    ASSERT_EQ(m_boxes.size(), 2);
    EXPECT_EQ(m_boxes[1],
              QStringLiteral("You can not change the subtype of the Variable during import. After you are done "
                             "importing, you may edit the variable and adjust the subtype accordingly."));
    EXPECT_FALSE(dialog.SubtypeList()->isEnabled());
}

TEST_F(VariableDialogsTest, MinimumAboveMaximumIsRefused)
{
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    dialog.MinEdit()->setValue(50);
    dialog.MaxEdit()->setValue(10);
    dialog.accept();
    EXPECT_EQ(m_boxes,
              QStringList{QStringLiteral("The minimum range for the variable can not be higher than the maximum "
                                         "of the variable. Please adjust.")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The refused attempt has already set m_bModified, even though nothing was accepted.
    EXPECT_TRUE(dialog.m_bModified);

    m_boxes.clear();
    // Equal bounds are allowed: 50 to 50 admits a single value.
    dialog.MaxEdit()->setValue(50);
    dialog.accept();
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nMin, 50);
    EXPECT_EQ(dialog.m_nMax, 50);
}

TEST_F(VariableDialogsTest, DecimalPlacesOutsideZeroToFiveAreRefusedWithAMessage)
{
    // A refused entry leaves m_nDecimalPlaces at the 2 it started with. Here 0 is accepted, unlike
    // in CDlgVariableDefine, whose range starts at 1.
    const struct
    {
        const char *typed;
        bool accepted;
        int places;
    } cases[] = {{"7", false, 2}, {"-1", false, 2}, {"12", false, 2}, {"0", true, 0}, {"5", true, 5}};
    const QString refusal = QStringLiteral("Please enter an integer between 0 and 5.");
    for (const auto &c : cases) {
        m_boxes.clear();
        auto desc = WorkingCopy(kDecimal);
        CFieldPropertiesDlg dialog;
        Open(dialog, *desc, kDecimal);
        QSpinBox *places = dialog.DecimalsEdit();
        ASSERT_TRUE(places->isEnabled());
        places->selectAll();
        // Typing is used because QSpinBox::setValue clamps to the box's range, so a value outside
        // it might not reach accept as entered.
        QTest::keyClicks(places, QString::fromLatin1(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(m_boxes, c.accepted ? QStringList() : QStringList{refusal}) << c.typed;
        EXPECT_EQ(dialog.m_nDecimalPlaces, c.places) << c.typed;
    }
}

TEST_F(VariableDialogsTest, ANameWithAControlCharacterIsRefused)
{
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    // A QString may hold a null character in the middle, so this name really is six characters
    // long: Math, the null and s.
    dialog.NameEdit()->setText(QStringLiteral("Math") + QChar(0) + QStringLiteral("s"));
    dialog.accept();
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("The variable name may not contain control characters.")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    m_boxes.clear();
    dialog.NameEdit()->setText(QStringLiteral("Maths"));
    dialog.accept();
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strName, QStringLiteral("Maths"));
}

TEST_F(VariableDialogsTest, DescriptionRoundTripsAndAnUntouchedOneIsWrittenAsNoDescription)
{
    {
        // Each block closes its dialog before the next one opens, so the description read later
        // comes from the ini file and not from a widget.
        auto desc = WorkingCopy(kScore);
        CFieldPropertiesDlg dialog;
        Open(dialog, *desc, kScore);
        EXPECT_EQ(dialog.DescriptionEdit()->toPlainText(), QStringLiteral("No Description Added"));
        dialog.accept();
    }
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains(QStringLiteral("Column92=No Description Added")));
    ini.close();
    {
        auto desc = WorkingCopy(kScore);
        CFieldPropertiesDlg dialog;
        Open(dialog, *desc, kScore);
        // The line break puts the Column92 entry to the test: it has to come back as part of the
        // text.
        dialog.DescriptionEdit()->setPlainText(QStringLiteral("Reading score, spring\nscale 1-9"));
        dialog.accept();
    }
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    EXPECT_EQ(dialog.DescriptionEdit()->toPlainText(), QStringLiteral("Reading score, spring\nscale 1-9"));
    EXPECT_EQ(CVariableDescriptionFile(IniPath()).Read(kProfile), QStringLiteral("No Description Added"));
}

TEST_F(VariableDialogsTest, ASubtypeOtherThanDefaultFixesTheBounds)
{
    // The new subtype's id is also the item data of the subtype list, which is how findData
    // locates its row.
    const int stanine = m_doc.m_dictionary.AddNewNumericSubType(QStringLiteral("Stanine"), 1, 9, CT_NUMBER);
    auto desc = WorkingCopy(kScore);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kScore);
    const int index = dialog.SubtypeList()->findData(stanine);
    ASSERT_GE(index, 0);
    dialog.SubtypeList()->setCurrentIndex(index);
    dialog.OnSubtypeChosen(index);
    EXPECT_EQ(dialog.MinEdit()->value(), 1);
    EXPECT_EQ(dialog.MaxEdit()->value(), 9);
    // The bounds belong to the subtype, so the user cannot edit them until Default is chosen
    // again.
    EXPECT_FALSE(dialog.MinEdit()->isEnabled());
    EXPECT_TRUE(dialog.m_bSubtypeChanged);

    // "Default" takes the bounds from the stored data: -1 and 7 (2000000000 is no value).
    const int fallback = dialog.SubtypeList()->findData(100);
    // Id 100 is the Default subtype; choosing it also makes the bounds editable again.
    dialog.OnSubtypeChosen(fallback);
    EXPECT_EQ(dialog.MinEdit()->value(), -1);
    EXPECT_EQ(dialog.MaxEdit()->value(), 7);
    EXPECT_TRUE(dialog.MinEdit()->isEnabled());
}

TEST_F(VariableDialogsTest, WithoutADocumentClearVariableStopsBeforeChangingAnything)
{
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    // Without a document the method has to stop with its message before the stored rows are
    // touched, so Cancel also stays usable.
    dialog.m_pDoc = nullptr;
    dialog.OnClearVariable();
    EXPECT_EQ(m_boxes,
              QStringList{QStringLiteral(" There is no document attached to the Field Specification Dialog, so it "
                                         "cannot clear this Variable.")});
    EXPECT_EQ(
        RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = 1")),
        1);
    EXPECT_TRUE(dialog.CancelButton()->isEnabled());
}

TEST_F(VariableDialogsTest, ClearVariableStopsWhenAWarningIsCancelled)
{
    // Each warning is refused in turn. In the second pass the first dialog is accepted, so this
    // also shows that one acceptance is not enough. A stopped clear changes no rows, so both
    // passes start from the same data.
    for (const char *refused : {"CDlgDeleteVariableWarning", "CDlgVariableErase"}) {
        auto desc = WorkingCopy(kProfile);
        CFieldPropertiesDlg dialog;
        Open(dialog, *desc, kProfile);
        m_answerDialog = [refused](QDialog &d) {
            return QString::fromLatin1(d.metaObject()->className()) == QLatin1String(refused) ? int(QDialog::Rejected)
                                                                                              : int(QDialog::Accepted);
        };
        dialog.OnClearVariable();
        EXPECT_EQ(RawCount(QStringLiteral(
                      "SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = 1")),
                  1)
            << refused;
        EXPECT_FALSE(dialog.m_bModified) << refused;
    }
}

TEST_F(VariableDialogsTest, CategoryEditsAreWrittenOnOKAndTheReportNoticeIsShown)
{
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    m_answerDialog = [](QDialog &d) {
        // Any dialog with a line edit is taken for the one asking for a category, and its first
        // field gets the name; others are simply accepted.
        if (auto *value = qobject_cast<QDialog *>(&d); value && d.findChild<QLineEdit *>()) {
            d.findChildren<QLineEdit *>().first()->setText(QStringLiteral("Gamma"));
            d.accept();
        }
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(dialog.CategoryList()->AddCategory());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_bModified);
    // Alpha is 1 and Beta is 2, so the added category gets the next number, 3.
    EXPECT_EQ(desc->GetCategoryName(3), QStringLiteral("Gamma"));
    EXPECT_TRUE(m_boxes.contains(QStringLiteral("For report objects to update with the new category values, \nyou must "
                                                "remove the old category and add it again.")));
}

TEST_F(VariableDialogsTest, PropertiesDialogPicture)
{
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    SavePicture(dialog, QStringLiteral("FieldPropertiesDlg_category"));
    auto number = WorkingCopy(kDecimal);
    CFieldPropertiesDlg numeric;
    Open(numeric, *number, kDecimal);
    SavePicture(numeric, QStringLiteral("FieldPropertiesDlg_decimal"));
}

TEST_F(VariableDialogsTest, AYesNoVariableKeepsItsTypeWhenItsOnlyItemIsChosen)
{
    auto desc = WorkingCopy(kText);
    // The text variable's working copy is turned into a yes/no one, which the dialog shows as
    // Category. Choosing that item must not turn CT_YESNO into CT_CATEGORY.
    desc->SetType(CT_YESNO);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kText);
    EXPECT_EQ(Items(dialog.TypeList()), QStringList{QStringLiteral("Category")});
    dialog.OnTypeChosen(0);
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(desc->GetType(), CT_YESNO);
}

TEST_F(VariableDialogsTest, SetSubtypeGivesACategoryVariableTheSubtypesCategories)
{
    CCategoryArray grades;
    grades.AddMissingValues();
    grades.Add(1, QStringLiteral("A"), QStringLiteral("Top"));
    const int id = m_doc.m_dictionary.AddNewCategorySubType(QStringLiteral("Grades"), grades);
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    // The handler casts without checking the class, so it fits just the subtype list that
    // OnSetSubtype opens; it is cleared before accept.
    m_answerDialog = [id](QDialog &d) {
        auto &list = static_cast<CDlgVariableSubtypeList &>(d);
        EXPECT_TRUE(list.SelectSubtype(id));
        EXPECT_TRUE(list.OkButton()->isEnabled());
        list.accept();
        return int(QDialog::Accepted);
    };
    dialog.OnSetSubtype();
    EXPECT_EQ(dialog.m_nSubtypeID, id);
    // The two reserved categories and the subtype's category A replace the four that kProfile had.
    EXPECT_EQ(dialog.CategoryList()->count(), 3);
    m_answerDialog = {};
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(desc->GetCategoryArray(), grades);
}

TEST_F(VariableDialogsTest, ARefusedClearIsToldAndTheDialogCanStillBeCancelled)
{
    MakeReadOnly();
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    // The clear fails in the database, so the dialog must not count itself as modified or disable
    // Cancel, as it does after a clear that worked.
    dialog.OnClearVariable();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("The variable could not be cleared:")));
    EXPECT_TRUE(dialog.CancelButton()->isEnabled());
    EXPECT_FALSE(dialog.m_bModified);
    EXPECT_EQ(
        RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = 2")),
        1);
}

TEST_F(VariableDialogsTest, ARefusedCategoryMergeIsToldAndKeepsTheDialogOpen)
{
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    m_answerDialog = [](QDialog &d) {
        auto &merge = static_cast<CDlgCategoryMerge &>(d);
        merge.m_nMergeValue = 2;
        merge.m_nIntoValue = 1;
        return int(QDialog::Accepted);
    };
    dialog.CategoryList()->MergeCategories();
    // The merge is pending at this point: the list has changed but the rows have not. Making the
    // database read-only now leaves the merge in the list as it is and makes the write in accept
    // fail.
    ASSERT_TRUE(dialog.CategoryList()->IsChanged());
    MakeReadOnly();
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_boxes.contains(QStringLiteral("The category changes could not be written. The stored values and the "
                                                "categories are as they were.")));
    // Four is the two reserved categories, Alpha and Beta, so the description has not lost the
    // merged one.
    EXPECT_EQ(desc->GetCategoryCount(), 4);
    EXPECT_EQ(
        RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = 2")),
        1);
}

// Merging Alpha (1) into Beta (2): "Into" never offers Alpha itself, and from the merge on
// the list shows Beta under the number OK stores it as.
TEST_F(VariableDialogsTest, AMergeOffersOnlyOtherCategoriesAndShowsTheNumbersOKStores)
{
    const QString field = QStringLiteral("[Optional Perennial Background 1]");
    // Rows of both categories are counted beforehand because the merge has to bring them together
    // under a single number without losing any.
    const long long alphaOrBeta =
        RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE %1 IN (1, 2)").arg(field));
    auto desc = WorkingCopy(kProfile);
    CFieldPropertiesDlg dialog;
    Open(dialog, *desc, kProfile);
    QStringList intoAtFirst, intoForBeta;
    // The handler first records what Into offers for Alpha, switches to Beta to record that list,
    // then goes back to Alpha and carries out the merge. Into has to be refilled on each switch,
    // since the category being merged is left out of it.
    m_answerDialog = [&](QDialog &d) {
        auto &merge = static_cast<CDlgCategoryMerge &>(d);
        EXPECT_EQ(merge.MergeCombo()->currentData().toInt(), 1);
        intoAtFirst = Items(merge.IntoCombo());
        merge.MergeCombo()->setCurrentIndex(merge.MergeCombo()->findData(2));
        intoForBeta = Items(merge.IntoCombo());
        merge.MergeCombo()->setCurrentIndex(merge.MergeCombo()->findData(1));
        merge.IntoCombo()->setCurrentIndex(merge.IntoCombo()->findData(2));
        merge.accept();
        return merge.result();
    };
    CListCategories *list = dialog.CategoryList();
    list->setCurrentRow(2); // Alpha
    list->MergeCategories();
    EXPECT_EQ(intoAtFirst, (QStringList{"Missing", "Not Applicable", "Beta"}));
    EXPECT_EQ(intoForBeta, (QStringList{"Missing", "Not Applicable", "Alpha"}));
    const auto rows = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    const QStringList shown = rows();
    ASSERT_EQ(shown.size(), 3);
    // Four categories have become three. Beta was 2, and with Alpha gone it is numbered 1, which
    // is the number its rows get on OK.
    EXPECT_EQ(shown.last(), QStringLiteral("1\tb\tBeta"));

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE %1 = 1").arg(field)), alphaOrBeta);
    EXPECT_EQ(RawCount(QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE %1 = 2").arg(field)), 0);
    // Opened again on what was stored, the list reads as it did before OK.
    list->Init(&m_doc, &desc->GetCategoryArray());
    list->RefreshList();
    EXPECT_EQ(rows(), shown);
}

TEST_F(VariableDialogsTest, AChangedTypeShowsOneOfItsOwnSubtypes)
{
    // Each change ends in a numeric type, so the shown subtype has to be found in the numeric map
    // with that same type; one left over from the old type would fail.
    struct Case
    {
        int column;
        const char *to;
        int type;
    } cases[] = {
        {kDecimal, "Number (Integer)", CT_NUMBER},
        {kProfile, "Number (Integer)", CT_NUMBER},
        {kScore, "Number (Decimal)", CT_DECIMAL},
        {kProfile, "Number (Decimal)", CT_DECIMAL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " to " + c.to);
        auto desc = WorkingCopy(c.column);
        CFieldPropertiesDlg dialog;
        Open(dialog, *desc, c.column);
        // Answers the question about filters, which comes up for kProfile.
        m_answers = {CMessageBox::Result::Ok};
        const int position = dialog.TypeList()->findText(QString::fromLatin1(c.to));
        // Position 0 is the current type and -1 means not found, so a real change needs a position
        // above 0.
        ASSERT_GT(position, 0);
        dialog.TypeList()->setCurrentIndex(position);
        dialog.OnTypeChosen(position);
        ASSERT_EQ(desc->GetType(), c.type);
        QComboBox *subtypes = dialog.SubtypeList();
        ASSERT_GE(subtypes->currentIndex(), 0);
        EXPECT_FALSE(subtypes->currentText().isEmpty());
        const auto &numeric = m_doc.m_dictionary.m_mapNumericSubTypes;
        const auto shown = numeric.find(subtypes->currentData().toInt());
        ASSERT_NE(shown, numeric.end());
        EXPECT_EQ(shown->second.GetColType(), c.type);
        EXPECT_EQ(desc->GetSubTypeID(), shown->first);
    }
}
