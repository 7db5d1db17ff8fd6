/*
 * Holds the frame's menus, toolbars, texts and icons as constant tables and answers lookups by
 * command id. Each table is a function-local static, built on first use and then shared, so the
 * references and pointers handed out stay valid until the program ends. The menu layouts are the
 * base: the lookup of command texts is collected from them, so a menu entry gets its text without
 * a second list. Prompts, tool tips and icons have tables of their own and return null for an id
 * they lack. The two rules for disabling commands are switches that list the exceptions and treat
 * any other id as restricted.
 */
#include "app/document/ui/FrameCommands.h"

#include <algorithm>
#include <map>

namespace FrameCommands {

namespace {

// These items go into the View menu of all three layouts, so a change here shows in each mode. A
// separator has id 0 and a null text, so code walking the items must test the id before it uses
// the text.
const std::vector<MenuItem> &ViewItems()
{
    static const std::vector<MenuItem> items = {
        {ViewToolBar, "&Toolbar"},  {ViewStatusBar, "&Status Bar"}, {0, nullptr},
        {ViewDatabase, "Database"}, {ViewGoals, "Goals"},           {ViewReports, "Reports"}};
    return items;
}

const std::vector<MenuItem> &HelpItems()
{
    static const std::vector<MenuItem> items = {{HelpTopics, "&Help Topics"}, {0, nullptr}, {About, "&About JOV"}};
    return items;
}

const std::vector<MenuItem> &NewChartItems()
{
    static const std::vector<MenuItem> items = {{NewBar, "&Bar Chart"},
                                                {NewPercentileBar, "Pe&rcentile Bar Chart"},
                                                {NewFloatingBar, "Fl&oating Bar Chart"},
                                                {NewSliceBar, "Slice Bar Chart"},
                                                {NewHistogram, "&Histogram"},
                                                {NewLineGraph, "&Line Graph"},
                                                {NewScatter, "&Scatter Plot"},
                                                {NewPie, "&Pie Chart"},
                                                {NewGauge, "&Gauge"},
                                                {NewCrosstab, "&Crosstab"},
                                                {NewTable, "&Table"},
                                                {NewAdvancedTable, "&Advanced Table"},
                                                {NewQuestionsTable, "&Questions Table"},
                                                {NewFrequencyTable, "&Frequency Table"}};
    return items;
}

// Builds the layouts in mode order: database, goals, report. The lookup by mode relies on that
// order, so a layout put elsewhere in the returned list would appear in the wrong view. The shared
// menus are copied into each layout, and later changes to one copy would not reach the others.
std::vector<ViewLayout> BuildLayouts()
{
    const Menu view{"&View", ViewItems()};
    const Menu help{"&Help", HelpItems()};
    const Menu edit{"&Edit", {{Undo, "&Undo"}, {0, nullptr}, {Cut, "Cu&t"}, {Copy, "&Copy"}, {Paste, "&Paste"}}};

    // The two values after the menus are the pane count, 6 here, and the report toolbars switch,
    // off here. This layout uses its own print setup command, with an id different from the one in
    // the other two, so code handling print setup has to know both.
    ViewLayout database{{{"&File",
                          {{FileNew, "&New"},
                           {FileOpen, "&Open..."},
                           {0, nullptr},
                           {Import, "&Import..."},
                           {Export, "&Export..."},
                           {SummaryExtract, "Summary E&xtract..."},
                           {0, nullptr},
                           {FileSave, "&Save"},
                           {SaveAs, "Save &As..."},
                           {0, nullptr},
                           {Print, "&Print..."},
                           {PrintPreview, "Print Pre&view"},
                           {PrintSetupDatabase, "P&rint Setup..."},
                           {0, nullptr},
                           {Exit, "E&xit"}}},
                         {"&Edit",
                          {{Undo, "&Undo"},
                           {0, nullptr},
                           {Cut, "Cu&t"},
                           {Copy, "&Copy"},
                           {Paste, "&Paste"},
                           {0, nullptr},
                           {EditVariable, "Edit Variable "},
                           {SchoolProfile, "&School Profile"},
                           {ChangePassword, "Chan&ge Password"}}},
                         view,
                         {"Database",
                          {{AddStudent, "&Add Student..."},
                           {DeleteStudent, "&Delete Student "},
                           {DeleteAllStudents, "Delete All Students"},
                           {0, nullptr},
                           {SortRecords, "&Sort Records..."}}},
                         {"&Preferences", {{ShowGroup, "Show &Group..."}, {ShowYear, "Show &Year..."}}},
                         help},
                        6,
                        false};

    // One status-bar pane and no report toolbars. The Help menu is written out because its About
    // text ends in dots; since texts are collected from the database layout first, the text lookup
    // still gives the version without dots.
    ViewLayout goals{{{"&File",
                       {{FileNew, "&New"},
                        {FileOpen, "&Open..."},
                        {FileSave, "&Save"},
                        {0, nullptr},
                        {Print, "&Print..."},
                        {PrintPreview, "Print Pre&view"},
                        {PrintSetup, "P&rint Setup..."},
                        {0, nullptr},
                        {Exit, "E&xit"}}},
                      edit,
                      view,
                      {"Goals", {{AddGoal, "&Add Goal ..."}, {DeleteGoal, "&Delete Goal ..."}}},
                      {"&Help", {{HelpTopics, "&Help Topics"}, {0, nullptr}, {About, "&About JOV..."}}}},
                     1,
                     false};

    // The item list starts with a separator because the two submenus are placed at the head of the
    // menu: it divides them from Show Chart. Without the submenus it would be the menu's first
    // entry.
    Menu reports{"&Reports",
                 {{0, nullptr},
                  {ShowChart, "&Show Chart..."},
                  {RecomputeChart, "Recompute &Chart"},
                  {EditChart, "&Edit Chart"},
                  {MakeSeries, "&Make Series"},
                  {DeleteChart, "&Delete Chart..."},
                  {0, nullptr},
                  {OpenFolder, "&Open Folder"},
                  {NewFolder, "New &Folder..."},
                  {RenameFolder, "Re&name Folder..."},
                  {DeleteFolder, "D&elete Folder..."},
                  {MoveToFolder, "Mo&ve To Folder..."}},
                 "&New Chart",
                 NewChartItems(),
                 "New &Report",
                 {{NewIndividualStudent, "&Individual Student Report"}, {NewSchoolPerformance, "&School Performance"}}};
    // The only layout that turns on the report toolbars, with two status-bar panes. It offers
    // Import but not Export, and its Preferences menu shares no command with the one of the
    // database view.
    ViewLayout report{{{"&File",
                        {{FileNew, "&New"},
                         {FileOpen, "&Open..."},
                         {Import, "&Import..."},
                         {FileSave, "&Save"},
                         {0, nullptr},
                         {Print, "&Print..."},
                         {PrintPreview, "Print Pre&view"},
                         {PrintSetup, "P&rint Setup..."},
                         {0, nullptr},
                         {ClearIsrPrintJobs, "Clear ISR Print Jobs"},
                         {0, nullptr},
                         {Exit, "E&xit"}}},
                       {"&Edit",
                        {{Undo, "&Undo"},
                         {0, nullptr},
                         {Cut, "Cu&t"},
                         {Copy, "&Copy"},
                         {Paste, "&Paste"},
                         {0, nullptr},
                         {EditVariable, "Edit Variable"}}},
                       view,
                       reports,
                       {"&Preferences",
                        {{RecomputeOnLoading, "Recompute on Loading"}, {MinimumSampleSize, "&Minimum Sample Size..."}}},
                       help},
                      2,
                      true};
    return {database, goals, report};
}

} // namespace

// Any mode gives a layout: the value is clamped to 1..3 and lowered by one to index the list. Mode
// 0 becomes 1 and gives index 0, the database layout; mode 7 becomes 3 and gives index 2, the
// report layout. A fourth mode would need the upper bound raised as well as a new layout, or it
// would show the report menus.
const ViewLayout &LayoutOf(int mode)
{
    static const std::vector<ViewLayout> layouts = BuildLayouts();
    return layouts.at(std::clamp(mode, 1, 3) - 1);
}

const std::vector<int> &MainToolBar()
{
    // ImportExport is found in no menu, only here, so its text has to be supplied separately in
    // the text lookup.
    static const std::vector<int> ids = {
        SchoolProfile, ImportExport, ViewDatabase, ViewGoals, ViewReports, 0, EditVariable, ShowGroup, 0,
        FileOpen,      FileSave,     Print,        HelpTopics};
    return ids;
}

// The same fourteen commands, in the same order, as the New Chart submenu, with separators after
// the fourth and the ninth. The two lists are kept by hand, so a new chart type has to be added to
// both.
const std::vector<int> &NewChartToolBar()
{
    static const std::vector<int> ids = {NewBar,
                                         NewPercentileBar,
                                         NewFloatingBar,
                                         NewSliceBar,
                                         0,
                                         NewHistogram,
                                         NewLineGraph,
                                         NewScatter,
                                         NewPie,
                                         NewGauge,
                                         0,
                                         NewCrosstab,
                                         NewTable,
                                         NewAdvancedTable,
                                         NewQuestionsTable,
                                         NewFrequencyTable};
    return ids;
}

const std::vector<int> &NewReportToolBar()
{
    static const std::vector<int> ids = {NewIndividualStudent, NewSchoolPerformance};
    return ids;
}

// Covers each button of the three toolbars; a button added there needs an entry here to have a
// picture. The lookup uses find because the table is const and an unknown id must give null, not a
// new entry.
const char *IconOf(int id)
{
    static const std::map<int, const char *> icons = {
        {SchoolProfile, ":/icons/school-profile.svg"},
        {ImportExport, ":/icons/import-export.svg"},
        {ViewDatabase, ":/icons/view-database.svg"},
        {ViewGoals, ":/icons/view-goals.svg"},
        {ViewReports, ":/icons/view-reports.svg"},
        {EditVariable, ":/icons/edit-variable.svg"},
        {ShowGroup, ":/icons/show-group.svg"},
        {FileOpen, ":/icons/file-open.svg"},
        {FileSave, ":/icons/file-save.svg"},
        {Print, ":/icons/print.svg"},
        {HelpTopics, ":/icons/help-topics.svg"},
        {NewBar, ":/icons/new-bar.svg"},
        {NewPercentileBar, ":/icons/new-percentile-bar.svg"},
        {NewFloatingBar, ":/icons/new-floating-bar.svg"},
        {NewSliceBar, ":/icons/new-slice-bar.svg"},
        {NewHistogram, ":/icons/new-histogram.svg"},
        {NewLineGraph, ":/icons/new-line-graph.svg"},
        {NewScatter, ":/icons/new-scatter.svg"},
        {NewPie, ":/icons/new-pie.svg"},
        {NewGauge, ":/icons/new-gauge.svg"},
        {NewCrosstab, ":/icons/new-crosstab.svg"},
        {NewTable, ":/icons/new-table.svg"},
        {NewAdvancedTable, ":/icons/new-advanced-table.svg"},
        {NewQuestionsTable, ":/icons/new-questions-table.svg"},
        {NewFrequencyTable, ":/icons/new-frequency-table.svg"},
        {NewIndividualStudent, ":/icons/new-individual-student.svg"},
        {NewSchoolPerformance, ":/icons/new-school-performance.svg"},
    };
    const auto it = icons.find(id);
    return it == icons.end() ? nullptr : it->second;
}

// Returns an empty string, not null, for an unknown id, so the result can be used as text without
// a test. Menu texts come back as written, with their ampersand and dots: FileOpen gives
// "&Open...".
const char *TextOf(int id)
{
    // The lambda runs once, while this static is being initialised, and calls the layout lookup.
    // That lookup must therefore not come to depend on this function: re-entering the
    // initialisation of the same static is undefined behaviour.
    static const std::map<int, const char *> texts = [] {
        std::map<int, const char *> all = {{ImportExport, "Import or Export"}};
        auto add = [&all](const std::vector<MenuItem> &items) {
            for (const MenuItem &item : items) {
                if (item.id != 0)
                    all.emplace(item.id, item.text);
            }
        };
        for (int mode = DatabaseMode; mode <= ReportMode; ++mode) {
            for (const Menu &menu : LayoutOf(mode).menus) {
                // Menus without submenus hold empty lists, which add nothing, so no test is
                // needed. Submenu titles are not collected, as they have no command id.
                add(menu.items);
                add(menu.submenu);
                add(menu.secondSubmenu);
            }
        }
        return all;
    }();
    const auto it = texts.find(id);
    return it == texts.end() ? "" : it->second;
}

// Callers must keep null and empty apart. FileSave isn't in the table and gives null, which leads
// to its menu text; ShowYear is listed with an empty string and gives no prompt at all.
const char *PromptOf(int id)
{
    static const std::map<int, const char *> prompts = {
        {AddStudent, "Add a new student to the database"},
        {DeleteStudent, "Removes a student's record entirely from the database"},
        {DeleteAllStudents, ""},
        {SortRecords, "Sorts the records in the database"},
        {ShowGroup, "Select different groups of students to display"},
        {ShowYear, ""},
        {Import, "Import/Export data "},
        {Export, "Export data to a text file"},
        {ImportExport, ""},
        {ChangePassword, ""},
        {SchoolProfile, ""},
        {SummaryExtract, ""},
        {ViewReports, "Switch to Report View"},
        {ViewGoals, "Switch to Goal View"},
        {EditVariable, "Edit Variable "}};
    const auto it = prompts.find(id);
    return it == prompts.end() ? nullptr : it->second;
}

// Holds only tips set on purpose, usually shorter than the menu text: ShowGroup gives "Groups"
// where the menu says "Show &Group...". Print is not listed and gives null.
const char *ToolTipOf(int id)
{
    static const std::map<int, const char *> tips = {{ShowGroup, "Groups"}, {Import, "Import/Export"},
                                                     {Export, "Export"},    {ViewReports, "Reports"},
                                                     {ViewGoals, "Goals"},  {EditVariable, "Edit Variable"}};
    const auto it = tips.find(id);
    return it == tips.end() ? nullptr : it->second;
}

// Lists the commands that stay usable during a computation; any other id counts as changing data.
// A new command is thus disabled at such times until it is added here. Copy is exempt while Cut
// and Paste are not, and Print and Print Preview are held back although both print setups are
// allowed.
bool ChangesData(int id)
{
    switch (id) {
    case ViewDatabase:
    case ViewGoals:
    case ViewReports:
    case ViewToolBar:
    case ViewStatusBar:
    case HelpTopics:
    case About:
    case Copy:
    case PrintSetup:
    case PrintSetupDatabase: return false;
    default: return true;
    }
}

// Again the default is the strict answer, so a new command stays disabled without a project until
// it is listed. New and Open have to be exempt, or there would be no way to get from no project to
// an open one. The result is independent of the rule above: Copy needs a project but changes no
// data, while Exit is the reverse.
bool NeedsProject(int id)
{
    switch (id) {
    case FileNew:
    case FileOpen:
    case Exit:
    case About:
    case HelpTopics:
    case ViewToolBar:
    case ViewStatusBar:
    case ViewDatabase:
    case ViewGoals:
    case ViewReports:
    case PrintSetup:
    case PrintSetupDatabase: return false;
    default: return true;
    }
}

} // namespace FrameCommands
