#pragma once

#include "app/studentreports/StudentReportServices.h"
#include "app/studentreports/ui/PPRptISRPages.h"
#include "platform/base/Types.h"

class CReportDialogs;
class CRptIndividualStudent;
class QWidget;

// The wizard of the individual student report as its settings dialog.
void RegisterStudentReportDialogs(CReportDialogs &dialogs);

// Fills the wizard from the report, runs it and, on Finish only, writes the settings back.
BOOL EditIndividualStudent(CRptIndividualStudent &report, const ISRCutPointRunner &runCutPoints = {});

// The print confirmation with that count text.
ISRPrintChoice AskPrintConfirm(const QString &countText, QWidget *parent = nullptr);
