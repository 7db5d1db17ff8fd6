#pragma once

#include "platform/base/Types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CJOVDoc;

// What the set-up dialog of the school performance report shows and gives back.
struct SchoolEvalSetup
{
    QString strTitle;
    QString strCaption;
    int nQuestion = -1; // 1 to 8; -1 when none is chosen
    int nYear = 0; // the year to preselect, and the year chosen on OK
    BOOL bEditCharts = FALSE;
};

// What the variables dialog shows (one row per variable of the question) and gives back.
struct SchoolVariablesChoice
{
    QString strQuestion; // the question's text, edited on OK
    QStringList astrNames; // role name of each row
    QList<int> anColumns; // the column each row opens with
    QList<int> anTypeMasks; // type mask of each row
    QList<int> anChosen; // filled on OK: the column chosen in each row
};

// The two dialogs of the school performance report. The report lives in a library without
// widgets, so the program installs them; a missing dialog answers Cancel.
struct CSchoolPerformanceDialogs
{
    std::function<BOOL(CJOVDoc &doc, SchoolEvalSetup &setup)> runSetup;
    std::function<BOOL(CJOVDoc &doc, SchoolVariablesChoice &choice)> runVariables;
};

// Installs the dialogs and gives back the previous ones.
CSchoolPerformanceDialogs SetSchoolPerformanceDialogs(CSchoolPerformanceDialogs dialogs);
const CSchoolPerformanceDialogs &SchoolPerformanceDialogs();
