#pragma once

#include "app/studentreports/PrintManagerStart.h"
#include "app/studentreports/StudentSheet.h"

#include <QString>

#include <functional>
#include <memory>

// The answer of the print confirmation.
enum class ISRPrintChoice { Print, Save, Cancel };

// What the individual student report borrows from the program around it: the print
// confirmation (a dialog), the external report writer, and the start of another program.
// The program installs them; a missing confirmation answers Cancel, a missing writer makes
// the run fail, a missing starter starts with QProcess.
struct CStudentReportServices
{
    std::function<ISRPrintChoice(const QString &countText)> confirm;
    std::function<std::unique_ptr<CStudentSheetWriter>()> makeWriter;
    CPrintManagerStart::Starter startProgram;
};

// Installs the services and gives back the previous ones.
CStudentReportServices SetStudentReportServices(CStudentReportServices services);
const CStudentReportServices &StudentReportServices();
