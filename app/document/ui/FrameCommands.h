#pragma once

#include <vector>

// The commands of the main frame, their menus per view and what each view shows of the
// frame. Data only, so that the layout can be checked without a window.
namespace FrameCommands {

enum Id : int {
    AddStudent = 32771,
    DeleteStudent = 32772,
    ShowGroup = 32773,
    Import = 32775,
    AddGoal = 32791,
    DeleteGoal = 32792,
    ViewDatabase = 32789,
    ViewGoals = 32790,
    EditVariable = 32793,
    ViewReports = 32794,
    NewPie = 32797,
    NewScatter = 32798,
    NewBar = 32799,
    NewTable = 32800,
    NewCrosstab = 32801,
    ShowChart = 32809,
    RecomputeChart = 32810,
    RecomputeOnLoading = 32811,
    NewAdvancedTable = 32812,
    MinimumSampleSize = 32813,
    ShowYear = 32814,
    DeleteChart = 32816,
    SchoolProfile = 32817,
    NewFrequencyTable = 32818,
    Export = 32819,
    NewGauge = 32820,
    NewLineGraph = 32821,
    NewQuestionsTable = 32822,
    NewHistogram = 32823,
    NewPercentileBar = 32828,
    SortRecords = 32847,
    PrintSetupDatabase = 32852,
    NewFloatingBar = 32853,
    MakeSeries = 32856,
    NewSliceBar = 32860,
    ImportExport = 32864,
    ChangePassword = 32865,
    NewIndividualStudent = 32868,
    NewSchoolPerformance = 32871,
    NewFolder = 32882,
    SaveAs = 32884,
    DeleteFolder = 32888,
    EditChart = 32889,
    MoveToFolder = 32891,
    RenameFolder = 32892,
    OpenFolder = 32893,
    ClearIsrPrintJobs = 32895,
    SummaryExtract = 32896,
    DeleteAllStudents = 32897,
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    PrintSetup = 57606,
    Print = 57607,
    PrintPreview = 57609,
    Exit = 57665,
    Undo = 57643,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    About = 57664,
    HelpTopics = 57667,
    ViewToolBar = 59392,
    ViewStatusBar = 59393,
};

// The view modes of the frame.
enum Mode : int { DatabaseMode = 1, GoalMode = 2, ReportMode = 3 };

// 0 stands for a separator.
struct MenuItem
{
    int id;
    const char *text;
};

struct Menu
{
    const char *title;
    std::vector<MenuItem> items;
    // A submenu placed at the head of the menu, when it has items.
    const char *submenuTitle = nullptr;
    std::vector<MenuItem> submenu = {};
    const char *secondSubmenuTitle = nullptr;
    std::vector<MenuItem> secondSubmenu = {};
};

// What the frame shows for a view: its menus, its status-bar panes and the report toolbars.
struct ViewLayout
{
    std::vector<Menu> menus;
    int paneCount;
    bool reportToolBars;
};

const ViewLayout &LayoutOf(int mode);

// The toolbars' buttons (0 = separator).
const std::vector<int> &MainToolBar();
const std::vector<int> &NewChartToolBar();
const std::vector<int> &NewReportToolBar();

// The shown text of a command; the menu text where one exists.
const char *TextOf(int id);

// The status-bar prompt of a command: null when none is set for it (the frame then shows its
// menu text), empty when the command has no prompt.
const char *PromptOf(int id);
// The tool tip of a toolbar command; null when none is set for it.
const char *ToolTipOf(int id);
// The resource path of a command's picture (":/icons/....svg"); null for a command without one.
const char *IconOf(int id);

// Commands that could change or delete project data: disabled while a computation runs.
bool ChangesData(int id);

// Commands that work on an open project: disabled while none is open.
bool NeedsProject(int id);

} // namespace FrameCommands
