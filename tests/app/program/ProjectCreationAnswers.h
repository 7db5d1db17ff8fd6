/*
 * Fills in a dialog according to its runtime type and accepts it, so one function serves both as a
 * dialog runner and as a modal answer.
 */
#pragma once

#include "app/document/ui/DlgPasswordNew.h"
#include "app/document/ui/DlgProjectName.h"
#include "app/document/ui/DlgUserInfo.h"

#include <QDialog>
#include <QLineEdit>
#include <QString>

// Answers the dialogs of a new project: every user field, the project name and a password.
inline int AnswerProjectCreation(QDialog &dialog, const QString &projectName)
{
    if (auto *user = qobject_cast<CDlgUserInfo *>(&dialog)) {
        for (int i = 0; i < CDlgUserInfo::kFieldCount; ++i)
            user->FieldEdit(i)->setText(QStringLiteral("x"));
    } else if (auto *name = qobject_cast<CDlgProjectName *>(&dialog)) {
        // Only this branch reads projectName, so callers answering the other dialogs may pass an
        // empty string.
        name->NameEdit()->setText(projectName);
    } else if (auto *password = qobject_cast<CDlgPasswordNew *>(&dialog)) {
        password->PasswordEdit()->setText(QStringLiteral("goodpass1"));
        password->ConfirmationEdit()->setText(QStringLiteral("goodpass1"));
    }
    // A dialog of another type gets here unfilled and is simply accepted.
    dialog.accept();
    return dialog.result();
}
