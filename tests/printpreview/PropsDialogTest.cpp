/*
 * Opens the property dialog that CreatePropsDialog picks for a control, fills in fields found by
 * object name, presses OK or Cancel, and checks the control and the messages. OnOK validates
 * before it writes: a refusal returns false, shows a message and leaves the control as it was, and
 * the same dialog can then be corrected and tried again. The children tests work on the dialog
 * that lists a layout's children, once to add a child and once to read the Type column. Where all
 * kinds of control are covered, the expected texts follow the order of the new-object table.
 */
#include "PreviewFixture.h"

#include "printpreview/ui/DlgChildren.h"
#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/DlgNewObject.h"
#include "printpreview/ui/DlgChildPosition.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/JOVPrintPreviewView.h"
#include "printpreview/ui/MainFrame.h"

#include "rctrllib/RCtrl5050Bar.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLayout.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlOdometer.h"
#include "rctrllib/RCtrlUnknown.h"

#include "printpreview/NewObjectTypes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTreeWidget>

namespace {

template <typename T> T *Find(QWidget &parent, const QString &name)
{
    // A missing child is recorded under its name and null is still returned, because ASSERT cannot
    // be used in a function that returns a value. Callers use the result at once, so the names
    // must match the dialog's object names exactly.
    T *child = parent.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

using PropsDialogTest = MessagesTest;

// Every control type of the new-object table has its own property dialog.
TEST_F(PropsDialogTest, EveryNewObjectTypeHasItsDialog)
{
    // The order is that of the new-object table, and the texts are compared exactly, including the
    // small or capital P of "properties".
    const QStringList captions{"YN Properties",
                               "Odometer Properties",
                               "Label Properties",
                               "Speedometer % Properties",
                               "Layout Properties",
                               "Pie Chart Properties",
                               "Legend Properties",
                               "Therm Properties",
                               "ThermGroup Properties",
                               "5050Bar Properties",
                               "PctBarGroup Properties",
                               "CompareList properties",
                               "Line properties",
                               "TextField properties",
                               "MultiBar properties",
                               "FloatBar properties",
                               "Horiz. ThermGroup Properties"};
    // Keeps captions[i] in range below, and makes a type added to the table fail here until its
    // caption is listed.
    ASSERT_EQ(captions.size(), kNewObjectTypeCount);
    for (int i = 0; i < kNewObjectTypeCount; ++i) {
        // This pointer keeps ownership; control is just a view of it. It is declared before the
        // dialog so that the dialog, which works on the control, is destroyed first.
        std::unique_ptr<CObject> object = GetNewObjectClass(i)->CreateObject();
        auto *control = dynamic_cast<CRCtrl *>(object.get());
        ASSERT_NE(control, nullptr) << i;
        std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(control);
        ASSERT_NE(dialog, nullptr) << i;
        EXPECT_EQ(dialog->windowTitle(), captions[i]);
        // OK with the values read writes them back unchanged.
        EXPECT_TRUE(dialog->OnOK()) << captions[i].toStdString();
    }
    // The table runs from 0 to 16. The index on either side of it gives null instead of a read
    // outside the table.
    EXPECT_EQ(GetNewObjectClass(-1), nullptr);
    EXPECT_EQ(GetNewObjectClass(17), nullptr);
    // A control of no known kind still gets a dialog, so callers need no special case for it.
    CRCtrlUnknown unknown;
    EXPECT_EQ(CreatePropsDialog(&unknown)->windowTitle(), QStringLiteral("Unknown Object"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

// The reports database cannot keep half a character: a text holding one is refused by its
// field's name, and the control keeps what it had.
TEST_F(PropsDialogTest, ATextWithHalfACharacterIsRefusedByItsFieldsName)
{
    const struct
    {
        const char *field;
        const char *message;
    } cases[] = {
        {"name", "The Name holds a character that cannot be stored as typed."},
        {"title", "The Title holds a character that cannot be stored as typed."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        m_messages.clear();
        // A new label for each case, so a value let through by one case cannot hide in the next.
        CRCtrlLabel label;
        label.m_strName = QStringLiteral("Heading");
        label.m_strTitle = QStringLiteral("Scores");
        std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&label);
        // 0xD800 is the first half of a surrogate pair. With no second half after it the text has
        // no valid UTF-8 form.
        Find<QLineEdit>(*dialog, QLatin1String(c.field))->setText(QStringLiteral("Half ") + QChar(0xD800));
        EXPECT_FALSE(dialog->OnOK());
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].endsWith(QLatin1String(c.message))) << m_messages[0].toStdString();
        EXPECT_EQ(label.m_strName, QStringLiteral("Heading"));
        EXPECT_EQ(label.m_strTitle, QStringLiteral("Scores"));
    }
}

TEST_F(PropsDialogTest, MultiBarColoursRatioAndCancel)
{
    CRCtrlMultiBar bar;
    bar.SetColorScheme(MULTICOLOR, 0, 0);
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&bar);
    // The dialog is never shown, so isVisible would be false for all its children. isHidden tells
    // whether the field itself was hidden, which is what the scheme decides.
    EXPECT_TRUE(Find<QWidget>(*dialog, "primary")->isHidden());
    EXPECT_TRUE(Find<QWidget>(*dialog, "comparison")->isHidden());
    Find<QRadioButton>(*dialog, "scheme1")->click();
    EXPECT_FALSE(Find<QWidget>(*dialog, "primary")->isHidden());
    EXPECT_FALSE(Find<QWidget>(*dialog, "comparison")->isHidden());

    // The field takes a percentage while the control keeps a fraction: 150 means 1.5, outside the
    // range of 0 to 1 that the message names, and 100 further down becomes 1.0.
    Find<QLineEdit>(*dialog, "ratio")->setText("150");
    EXPECT_FALSE(dialog->OnOK());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("BarToSpaceRatio must be between 0 and 1.")) << m_messages[0].toStdString();
    EXPECT_EQ(dialog->result(), 0);
    // The ratio the bar started with: the refused OK has not written it.
    EXPECT_FLOAT_EQ(bar.GetBarToSpaceRatio(), 0.667f);

    Find<QLineEdit>(*dialog, "ratio")->setText("100");
    // The ratio is valid by now, so the text in "min" is the one thing left to refuse.
    Find<QLineEdit>(*dialog, "min")->setText("abc");
    EXPECT_FALSE(dialog->OnOK());
    // The earlier refusal is still first in the list, hence back(). This message box has an empty
    // caption, so the recorded text starts with the colon.
    EXPECT_EQ(m_messages.back(), QStringLiteral(": Please enter an integer."));
    Find<QLineEdit>(*dialog, "min")->setText("-20");
    // The same dialog is accepted once both fields are right; neither refusal closed it or spoiled
    // its other fields.
    EXPECT_TRUE(dialog->OnOK());
    EXPECT_FLOAT_EQ(bar.GetBarToSpaceRatio(), 1.0f);
    EXPECT_EQ(bar.GetMin(), -20);
    COLORREF primary = 0, comparison = 0;
    EXPECT_EQ(bar.GetColorScheme(&primary, &comparison), BICOLOR);

    // Cancel leaves the control's own fields.
    std::unique_ptr<CDlgCtrlProps> again = CreatePropsDialog(&bar);
    // The edits live in the dialog's fields until OK, so reject has nothing to undo in the
    // control.
    Find<QLineEdit>(*again, "name")->setText("Changed");
    Find<QLineEdit>(*again, "min")->setText("5");
    again->reject();
    EXPECT_EQ(bar.GetMin(), -20);
    EXPECT_NE(bar.m_strName, QStringLiteral("Changed"));
}

TEST_F(PropsDialogTest, LayoutVerticalOnlyAtCorners)
{
    CRCtrlLayout layout;
    layout.SetTitlePos(TP_TOP, 0);
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&layout);
    QCheckBox *vertical = Find<QCheckBox>(*dialog, "vertical");
    EXPECT_FALSE(vertical->isEnabled());
    for (int pos = 0; pos < 9; ++pos) {
        Find<QRadioButton>(*dialog, QStringLiteral("titlePos%1").arg(pos))->click();
        // The odd positions are the corners; position 5, for instance, is read back as
        // TP_BOTTOMLEFT below. Going through 0 to 8 in turn makes the box switch on and off again
        // at each step.
        EXPECT_EQ(vertical->isEnabled(), pos == 1 || pos == 3 || pos == 5 || pos == 7) << pos;
    }
    // The corner has to be chosen before the box is ticked: the loop ended at position 8, where
    // the box is disabled.
    Find<QRadioButton>(*dialog, "titlePos5")->click();
    vertical->setChecked(true);
    ASSERT_TRUE(dialog->OnOK());
    unsigned orientation = 0;
    EXPECT_EQ(layout.GetTitlePos(&orientation), TP_BOTTOMLEFT);
    EXPECT_EQ(orientation, TITLE_VERTICAL);
}

TEST_F(PropsDialogTest, SplitBarSharesAndOdometerDigits)
{
    CRCtrl5050Bar split;
    split.SetSplitValue(30);
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&split);
    EXPECT_EQ(Find<QLabel>(*dialog, "leftShare")->text(), QStringLiteral("30%"));
    EXPECT_EQ(Find<QLabel>(*dialog, "rightShare")->text(), QStringLiteral("70%"));
    // The labels follow the slider before OK: 100 - 45 gives 55 on the right. The control itself
    // gets the 45 with OnOK.
    Find<QSlider>(*dialog, "split")->setValue(45);
    EXPECT_EQ(Find<QLabel>(*dialog, "rightShare")->text(), QStringLiteral("55%"));
    ASSERT_TRUE(dialog->OnOK());
    EXPECT_EQ(split.GetSplitValue(), 45);

    CRCtrlOdometer odometer;
    odometer.SetDigitCount(3);
    std::unique_ptr<CDlgCtrlProps> odo = CreatePropsDialog(&odometer);
    // The buttons count from 0 and the digits from 1, so three digits are "digits2" and "digits0"
    // stands for one digit.
    EXPECT_TRUE(Find<QRadioButton>(*odo, "digits2")->isChecked());
    Find<QRadioButton>(*odo, "digits0")->click();
    ASSERT_TRUE(odo->OnOK());
    EXPECT_EQ(odometer.GetDigitCount(), 1u);
}

// A digit count the control would never take itself.
class CStrayOdometer : public CRCtrlOdometer
{
public:
    // Sets the member directly, past SetDigitCount. A count of 7 would be the button "digits6",
    // while the dialog is searched for "digits0" to "digits3" below.
    CStrayOdometer() { m_nDigitCount = 7; }
};

TEST_F(PropsDialogTest, OdometerWithADigitCountOutOfRangeOpensWithNoDigitChosen)
{
    CStrayOdometer odometer;
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(&odometer);
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Find<QRadioButton>(*dialog, QStringLiteral("digits%1").arg(i))->isChecked()) << i;
}

using ChildrenTest = MessagesTest;

TEST_F(ChildrenTest, RefusedRectangleLeavesNoControl)
{
    CRCtrlReport report;
    CRCtrlBaseLayout &base = *report.m_pBaseLayout;
    // With "Label" and Label1 to Label99 taken the new label keeps its name, which the
    // container refuses.
    for (int i = 0; i <= 99; ++i) {
        std::unique_ptr<CRCtrl> label = std::make_unique<CRCtrlLabel>();
        // One hundred names in all, "Label" for 0 and then Label1 to Label99, so neither the plain
        // name nor a number up to 99 is free.
        label->m_strName = i == 0 ? QStringLiteral("Label") : QStringLiteral("Label%1").arg(i);
        ASSERT_TRUE(base.AddChild(label, CRect(0, 0, 10, 10)));
    }
    std::deque<std::function<int(QDialog &)>> steps;
    // This fixture has no DialogScript, so the test keeps a queue of its own. It must hold a step
    // for each dialog that opens, because front() on an empty deque is undefined. Two are
    // expected: the choice of the type, then the position.
    CDlgChildren children(&base, nullptr, [&steps](QDialog &dialog) {
        auto step = std::move(steps.front());
        steps.pop_front();
        return step(dialog);
    });
    steps.push_back([](QDialog &d) {
        // The number is the index in the new-object table, where 2 is the label.
        Find<QRadioButton>(d, "type2")->click();
        static_cast<CDlgNewObject &>(d).OnOK();
        return d.result();
    });
    steps.push_back([](QDialog &d) {
        Find<QLineEdit>(d, "left")->setText("50");
        Find<QLineEdit>(d, "top")->setText("50");
        Find<QLineEdit>(d, "width")->setText("100");
        Find<QLineEdit>(d, "height")->setText("100");
        static_cast<CDlgChildPosition &>(d).OnOK();
        return d.result();
    });
    children.OnAdd();
    EXPECT_EQ(m_messages, QStringList{"Cannot add child: The child could not be added."});
    // The refused label is left neither in the layout nor in the dialog's own entries; both still
    // count the 100 from the setup.
    EXPECT_EQ(base.GetChildCount(), 100);
    EXPECT_EQ(children.Entries().size(), 100u);
}

// The Type column names each child as its property dialog does, never by the class behind it
// ("CRCtrlLayout"): one child of every kind the designer creates, and one of a kind this build
// does not know.
TEST_F(ChildrenTest, TheTypeColumnNamesEachChildAsItsPropertyDialogDoes)
{
    CRCtrlReport report;
    CRCtrlBaseLayout &base = *report.m_pBaseLayout;
    const QStringList kinds{"YN",     "Odometer",  "Label",      "Speedometer %", "Layout",           "Pie Chart",
                            "Legend", "Therm",     "ThermGroup", "5050Bar",       "PctBarGroup",      "CompareList",
                            "Line",   "TextField", "MultiBar",   "FloatBar",      "Horiz. ThermGroup"};
    ASSERT_EQ(kinds.size(), kNewObjectTypeCount);
    for (int i = 0; i < kNewObjectTypeCount; ++i) {
        std::unique_ptr<CObject> object = GetNewObjectClass(i)->CreateObject();
        // AddChild works on a CRCtrl pointer, so ownership passes from the CObject pointer through
        // the cast. The check that follows stops the test if the object is no control.
        std::unique_ptr<CRCtrl> child(dynamic_cast<CRCtrl *>(object.release()));
        ASSERT_NE(child, nullptr) << i;
        child->m_strName = QStringLiteral("Child%1").arg(i);
        // Each child gets a strip 10 high below the one before: child 3 lies from 30 to 40. With
        // the separate names this keeps the children from getting in each other's way.
        ASSERT_TRUE(base.AddChild(child, CRect(0, 10 * i, 100, 10 * i + 10))) << i;
    }
    std::unique_ptr<CRCtrl> unknown = std::make_unique<CRCtrlUnknown>();
    unknown->m_strName = QStringLiteral("Kept");
    // Added last, so its row is the one at index kNewObjectTypeCount, which the loop below treats
    // apart.
    ASSERT_TRUE(base.AddChild(unknown, CRect(200, 0, 300, 50)));

    CDlgChildren children(&base);
    QTreeWidget *list = children.List();
    ASSERT_EQ(list->topLevelItemCount(), kNewObjectTypeCount + 1);
    for (int i = 0; i <= kNewObjectTypeCount; ++i) {
        const QString shown = list->topLevelItem(i)->text(1);
        EXPECT_EQ(shown, i < kNewObjectTypeCount ? kinds[i] : QStringLiteral("Unknown Object")) << i;
        // The same words open the caption of the child's own dialog.
        std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(children.Entries()[std::size_t(i)].m_pCtrl);
        ASSERT_NE(dialog, nullptr) << i;
        // The caption goes on after the kind, as in "Label Properties", so the start is compared.
        // For the unknown control the words are the whole caption.
        EXPECT_TRUE(dialog->windowTitle().startsWith(shown)) << dialog->windowTitle().toStdString();
    }
    // The page's own layout is a layout too.
    EXPECT_EQ(ControlKindName(&base), QStringLiteral("Layout"));
}

} // namespace
