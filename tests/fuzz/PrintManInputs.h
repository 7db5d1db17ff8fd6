#pragma once

// What the print-manager fuzz target does with one input, shared with the test that reads every
// kept input in the ordinary test run. The input is text, one instruction a line:
//
//   B f|f|...   a [Batch_Jobs] row: [Batch No], [Batch ID], [Issued], [Owner], [Status],
//               [Status_Text], [Printer], [Start_Printing], [End_Printing]
//   J f|f|...   a [Report_Jobs] row: [Job ID], [Batch ID], [Report ID], [Status],
//               [Status_Text], [Start_Printing], [End_Printing], [Job No]
//   D table     the table dropped;  C table|column  the column dropped
//   M a<TAB>b   the print manager's command line;  P a<TAB>b  the preview's
//   X n         how the world answers, bits: 1 the previewer does not start, 2 the user says
//               No to printing, 4 the printer's queue cannot be read, 8 the spooler fails
//               every job, 16 the printer choice is cancelled, 32 jobs stay queued a tick,
//               64 the working database is switched (closed and listed again) half-way
//   K b,r,c ... the user's clicks: select batch row b and report row r, then command c
//
// A field left empty keeps the column's default; "~" is Null; "#n" is a text of n letters;
// "S" is the student sheet's report id; a number is stored as a number (integer or real, "inf"
// and "nan" too), anything else as text.
//
// The report database is a copy of the shipped one with those rows; then the print manager's
// and the preview's command lines are parsed, the preview looks its job up and loads and draws
// its report, and the print manager starts, takes the clicks and ticks, as the programs would.
// Nothing is caught that the programs do not catch: an exception that leaves is a finding.

#include <QByteArray>
#include <QString>

// scratch: a folder of the caller's; templateDatabase: the shipped "Reports.MDB".
void RunPrintManInput(const QByteArray &input, const QString &scratch, const QString &templateDatabase);
