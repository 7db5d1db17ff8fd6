#pragma once

class CNewReportCommands;

// Fills the table of New Chart and New Report commands with the report kinds the program
// ships. The school performance report is served only once its dialogs have been lent.
void RegisterNewReportKinds(CNewReportCommands &commands);
