/*
 * Drives the dialogs that edit a control's items (compare bars, pie pieces, coloured bars and the
 * contents of a thermometer group) without a user. The answers wait in m_steps, and the runner
 * from Script takes the front one for each dialog that opens, so they must be queued in the order
 * the dialogs appear; an answer may queue the next one before it opens a further dialog. Message
 * texts collect in m_messages. What reaches the control is read from the control itself, after the
 * list dialog was accepted.
 */
#include "PreviewFixture.h"

#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/DlgItemList.h"
#include "printpreview/ui/DlgThermGroupContents.h"
#include "printpreview/ui/PropsFields.h"

#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlPieChart.h"
#include "rctrllib/RCtrlThermGroup.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <deque>

namespace {

class ItemListTest : public MessagesTest, public DialogScript
{
protected:
    // The property dialog's list button, with the list dialog answered by listStep.
    void OpenList(CRCtrl &control, const char *button, std::function<int(QDialog &)> listStep)
    {
        std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&control, nullptr, Script());
        // The step must be queued before the click, which runs the list dialog to its end before
        // it returns. The property dialog's own OK is not pressed, so what the control holds
        // afterwards was put there by the list dialog alone.
        m_steps.push_back(std::move(listStep));
        dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }
    // An item dialog answered with a label and values.
    void Item(const QString &label, int value, int value2 = 0)
    {
        // Nothing opens here: the step waits for the next item dialog, so Item has to come before
        // the OnAdd it answers. The values are captured by copy because the step runs after Item
        // has returned.
        m_steps.push_back([label, value, value2](QDialog &d) {
            d.findChild<QLineEdit *>("label")->setText(label);
            d.findChild<QLineEdit *>("value")->setText(QString::number(value));
            // An item dialog with a single value has no such field; the lookup then gives null and
            // value2 is dropped.
            if (auto *second = d.findChild<QLineEdit *>("value2"))
                second->setText(QString::number(value2));
            static_cast<CDlgListItem &>(d).OnOK();
            return d.result();
        });
    }
};

TEST_F(ItemListTest, DuplicateCompareLabelIsRefused)
{
    CRCtrlCompareList list;
    list.m_strPriValLabel = QStringLiteral("Score");
    OpenList(list, "items", [this](QDialog &d) {
        auto &items = static_cast<CDlgItemList &>(d);
        Item("Reading", 10, 20);
        items.OnAdd();
        // The same label with other values: the row still reading 10 and 20 shows that the first
        // bar was neither replaced nor changed.
        Item("Reading", 30, 40);
        items.OnAdd();
        EXPECT_EQ(items.List()->count(), 1);
        EXPECT_EQ(items.List()->item(0)->text(), QStringLiteral("Reading\t10\t20"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(m_messages, QStringList{"Cannot add: The bar could not be added."});
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(ItemListTest, PiecesNormalizeMoveAndRemove)
{
    CRCtrlPieChart pie;
    OpenList(pie, "pieces", [this](QDialog &d) {
        auto &items = static_cast<CDlgItemList &>(d);
        for (const char *label : {"A", "B", "C"}) {
            Item(label, 1);
            items.OnAdd();
        }
        // Three sizes of 1 become shares of 100. A third is 33 with 1 left over, so the shares
        // cannot all be equal.
        items.OnNormalize();
        // The first row up and the last row down do nothing.
        items.List()->setCurrentRow(0);
        items.OnUp();
        items.List()->setCurrentRow(2);
        items.OnDown();
        // Up moves the selection with the item.
        items.OnUp();
        // The order is now A, C, B with C selected at row 1, so the removal below takes C and
        // leaves A before B.
        EXPECT_EQ(items.List()->currentRow(), 1);
        items.OnRemove();
        EXPECT_TRUE(items.List()->selectedItems().isEmpty());
        EXPECT_FALSE(d.findChild<QPushButton *>("remove")->isEnabled());
        EXPECT_FALSE(d.findChild<QPushButton *>("properties")->isEnabled());
        return int(QDialog::Accepted);
    });
    int total = 0;
    // The loop and the label reads below use indexes 0 and 1, so a wrong count has to end the test
    // here.
    ASSERT_EQ(pie.GetPieceCount(), 2);
    for (int i = 0; i < 2; ++i) {
        int size = 0;
        pie.GetPieceSize(i, size);
        total += size;
    }
    QString first, second;
    pie.GetPieceLabel(0, first);
    pie.GetPieceLabel(1, second);
    EXPECT_EQ(first + second, QStringLiteral("AB"));
    // 33 + 33 of the three, the removed C held 34.
    EXPECT_EQ(total, 66);
}

TEST_F(ItemListTest, BiColourBarsShowTheChosenColours)
{
    CRCtrlMultiBar bar;
    bar.SetColorScheme(BICOLOR, RGB(1, 2, 3), RGB(4, 5, 6));
    // The bars' own colours differ from both colours of the scheme, so an icon drawn in a bar's
    // own colour would fail the checks below.
    bar.AddBar("Student", 50, 0xFFFFFF);
    bar.AddBar("School", 60, 0);
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&bar, nullptr, Script());
    // Colours changed in the dialog before its OK.
    auto *primary = dialog->findChild<CColorButton *>("primary");
    ASSERT_NE(primary, nullptr);
    // This changes the dialog alone; the bar still holds RGB(1, 2, 3). The first icon therefore
    // shows whether the list takes its colours from the open dialog.
    primary->SetColor(RGB(200, 0, 0));
    m_steps.push_back([](QDialog &d) {
        auto &items = static_cast<CDlgItemList &>(d);
        const QImage first = items.List()->item(0)->icon().pixmap(14, 14).toImage();
        const QImage second = items.List()->item(1)->icon().pixmap(14, 14).toImage();
        EXPECT_EQ(QColor(first.pixel(7, 7)), QColor(200, 0, 0));
        EXPECT_EQ(QColor(second.pixel(7, 7)), QColor(4, 5, 6));
        return int(QDialog::Accepted);
    });
    dialog->findChild<QPushButton *>("bars")->click();
}

TEST_F(ItemListTest, ThermGroupSubGroupsAndNewTherms)
{
    CRCtrlThermGroup group;
    group.AddSubGroup(QString(), -1);
    for (int i = 1; i <= 3; ++i) {
        auto therm = std::make_unique<CRCtrlTherm>();
        // Therm1 to Therm3 are taken, which makes 4 the free number the new thermometer gets
        // below.
        therm->m_strName = QStringLiteral("Therm%1").arg(i);
        ASSERT_TRUE(group.AddTherm(therm, QString(), -1));
    }
    CDlgThermGroupContents contents(&group, nullptr, Script());

    // A second sub-group of the name "SubGroup", then one more of the same name.
    m_steps.push_back([](QDialog &d) { return (d.accept(), d.result()); });
    contents.OnAddSubGroup();
    m_steps.push_back([](QDialog &d) { return (d.accept(), d.result()); });
    contents.OnAddSubGroup();
    EXPECT_EQ(m_messages, QStringList{"Cannot add SubGroup: A SubGroup with that name already exists."});
    EXPECT_EQ(group.GetSubGroupCount(), 2);

    // A new thermometer of the default sub-group is named after the free number.
    contents.List()->setCurrentRow(0);
    m_steps.push_back([](QDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("name")->text(), QStringLiteral("Therm4"));
        static_cast<CDlgCtrlProps &>(d).OnOK();
        return d.result();
    });
    contents.OnAddTherm();
    EXPECT_EQ(group.GetThermCount(QString()), 4);
    // A cancelled property dialog must drop the new thermometer, so the count stays at 4.
    m_steps.push_back([](QDialog &d) { return (d.reject(), d.result()); });
    contents.List()->setCurrentRow(0);
    contents.OnAddTherm();
    EXPECT_EQ(group.GetThermCount(QString()), 4);

    // The refusal from above is still in the list and would spoil the comparison with the one
    // question expected next.
    m_messages.clear();
    contents.List()->setCurrentRow(0);
    contents.OnRemoveSubGroup();
    EXPECT_EQ(m_messages,
              QStringList{"Are you sure?: Are you sure you wish to completely remove the SubGroup (default)?"});
    EXPECT_EQ(group.GetSubGroupCount(), 1);
    // With the default sub-group gone, the remaining one moves from index 1 to 0.
    EXPECT_EQ(group.GetSubGroupIndex(QStringLiteral("SubGroup")), 0);
}

} // namespace
