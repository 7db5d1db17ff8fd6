#pragma once

#include "app/program/ProjectCreationAnswers.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/program/JOVProgram.h"

#include <QString>

// The start of a whole-program test: the program put together as main() does, on a new
// project of the given name holding student 17 of 2003, its cursor open.
inline bool AssembleOneStudentProject(CJOVProgram &program, CJOVApplication &app, const QString &name)
{
    program.Assemble(app);
    CJOVDoc *doc = app.GetDocument();
    program.ProjectCommands().Prompts().SetDialogRunner(
        [name](QDialog &dialog) { return AnswerProjectCreation(dialog, name); });
    const bool created = doc->CreateNewProject(FALSE);
    program.ProjectCommands().Prompts().SetDialogRunner({});
    if (!created)
        return false;
    doc->AddStudentRecords(QStringLiteral("17"), 2003, TRUE);
    doc->m_joinImage.Open(doc->GetDatabase());
    return true;
}
