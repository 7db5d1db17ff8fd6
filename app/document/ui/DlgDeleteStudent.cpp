/*
 * Presets the question's opening words on the label inherited from CDlgQuestion.
 */
#include "app/document/ui/DlgDeleteStudent.h"

#include <QLabel>

CDlgDeleteStudent::CDlgDeleteStudent(QWidget *parent) : CDlgQuestion(parent)
{
    QuestionLabel()->setText(QStringLiteral("Delete entire record for"));
}
