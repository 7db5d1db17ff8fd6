// A text typed into a dialog and kept by the project must fit where it is kept: one character
// over the limit is refused in the dialog with a message naming the field and its limit, the
// limit itself passes.

#include "app/document/ui/UiTestSupport.h"

#include "app/database/DBDesc.h"
#include "app/dataentry/ui/DlgNumericSubtype.h"
#include "app/dataentry/ui/DlgVariableSubtypeCategoryEdit.h"
#include "app/document/ui/DlgAddStudent.h"
#include "app/document/ui/DlgChangePassword.h"
#include "app/document/ui/PasswordRules.h"
#include "app/groups/ui/PropPageGoalNew1.h"
#include "app/groups/ui/PropPageGoalNewTarget.h"
#include "app/reports/options/OptionControls.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Puts the text into the field, with every other field valid, and presses OK (or leaves the
// page); true when the dialog took it.
using Submit = std::function<bool(const QString &text)>;

template <class D> bool Accepts(D &dialog)
{
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
}

struct FieldCase
{
    const char *field;
    int limit;
    const char *message;
    Submit submit;
};

const FieldCase kFields[] = {
    {"Add Student: Student ID", 255, "The Student ID may have at most 255 characters.",
     [](const QString &text) {
         CDlgAddStudent dialog;
         dialog.StudentIDEdit()->setText(text);
         dialog.YearEdit()->setText(QStringLiteral("2005"));
         return Accepts(dialog);
     }},
    {"numeric subtype name", 255, "The subtype name may have at most 255 characters.",
     [](const QString &text) {
         CDlgNumericSubtype dialog;
         dialog.NameEdit()->setText(text);
         return Accepts(dialog);
     }},
    {"category subtype name", 255, "The subtype name may have at most 255 characters.",
     [](const QString &text) {
         CDlgVariableSubtypeCategoryEdit dialog;
         dialog.NameEdit()->setText(text);
         return Accepts(dialog);
     }},
    {"Change Password: new password", CPasswordRules::kMaximumLength,
     "The new password may have at most 254 characters.",
     [](const QString &text) {
         CDatabaseDesc dictionary;
         CDlgChangePassword dialog;
         dialog.m_pDictionary = &dictionary;
         dialog.NewEdit()->setText(text);
         dialog.ConfirmEdit()->setText(text);
         return Accepts(dialog);
     }},
    {"goal name", 255, "The goal name may have at most 255 characters.",
     [](const QString &text) {
         CPropPageGoalNew1 page;
         page.NameEdit()->setText(text);
         return page.CheckTexts();
     }},
    {"goal monitor", 255, "The monitor may have at most 255 characters.",
     [](const QString &text) {
         CPropPageGoalNew1 page;
         page.MonitorEdit()->setText(text);
         return page.CheckTexts();
     }},
    {"target name", 255, "The target name may have at most 255 characters.",
     [](const QString &text) {
         CPropPageGoalNewTarget page;
         page.NameEdit()->setText(text);
         return page.CheckTexts();
     }},
    {"target value", 255, "The value may have at most 255 characters.",
     [](const QString &text) {
         CPropPageGoalNewTarget page;
         page.ValueEdit()->setText(text);
         return page.CheckTexts();
     }},
    // Every report kind's settings dialog runs this check on its name and caption.
    {"report name", 255, "The report name may have at most 255 characters.",
     [](const QString &text) { return ReportOptions::CheckTitleAndCaption(text, QString(), nullptr) != FALSE; }},
    {"report caption", 255, "The caption may have at most 255 characters.",
     [](const QString &text) {
         return ReportOptions::CheckTitleAndCaption(QStringLiteral("Scores"), text, nullptr) != FALSE;
     }},
};

TEST(TypedTextLimitsTest, EachFieldTakesItsLimitAndRefusesOneCharacterMoreWithItsMessage)
{
    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(c.field);
        const QString tooLong = QString::fromLatin1(c.message);
        {
            const CMessageBoxRecorder boxes;
            c.submit(QString(c.limit, QLatin1Char('a')));
            EXPECT_FALSE(boxes.Texts().contains(tooLong)) << "the limit itself passes";
        }
        const CMessageBoxRecorder boxes;
        EXPECT_FALSE(c.submit(QString(c.limit + 1, QLatin1Char('a'))));
        EXPECT_EQ(boxes.Texts(), QStringList{tooLong});
    }
}

// An accented letter is one character, as the column counts it.
TEST(TypedTextLimitsTest, TheLimitCountsCharactersNotBytes)
{
    const CMessageBoxRecorder boxes;
    CDlgAddStudent dialog;
    dialog.StudentIDEdit()->setText(QString(255, QChar(0x00E9)));
    dialog.YearEdit()->setText(QStringLiteral("2005"));
    EXPECT_TRUE(Accepts(dialog));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
}

} // namespace
