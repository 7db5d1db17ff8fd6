// The user guide says what the program says: every text it quotes is a text of the program's
// sources, the updater's page gives every reason the updater leaves a database as it was, and
// every command of every view's menus has its line on the menu commands page.

#include "app/program/GuideTexts.h"

#include "app/document/ui/FrameCommands.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace GuideTexts;

namespace {

// The folders of the programs' own sources; the tests are left out, they repeat the texts.
const QStringList kSourceFolders = {
    QStringLiteral("app"),      QStringLiteral("dbupdate"),     QStringLiteral("platform"),
    QStringLiteral("printman"), QStringLiteral("printpreview"), QStringLiteral("rctrllib"),
    QStringLiteral("rdatalib"), QStringLiteral("setupcheck"),   QStringLiteral("xrpt")};

// A file that cannot be opened reads as an empty string, the same as an empty file, so the tests
// below guard with counts and assertions against comparing nothing with nothing.
QString Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// JOV_SOURCE_DIR has to be a string literal, because it is joined with "/help/" at compile time
// inside QStringLiteral.
QString HelpPage(const QString &name)
{
    return Read(QStringLiteral(JOV_SOURCE_DIR "/help/") + name);
}

// Gives bare file names, which is what HelpPage takes. Sorting by name keeps the order of reported
// quotes the same from run to run.
QStringList HelpPages()
{
    return QDir(QStringLiteral(JOV_SOURCE_DIR "/help")).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

// A text with its gaps written out.
QString Shown(const QString &text)
{
    QString shown = text;
    // The gap mark is the control character U+0001, which would be invisible in a failure message.
    return shown.replace(kGap, QStringLiteral("<...>"));
}

// ---------------------------------------------------------------- the reading itself

struct LiteralCase
{
    // Kept as a plain C string so that SCOPED_TRACE can print the source text of the failing case.
    const char *code;
    QStringList literals;
};

// The cases cover what ends a literal and what does not: comments and blanks between "one, " and
// "two" keep them joined, while a + or a name separates "left " from "right". The character
// literal '"' must not open a string, nor may the separator in 1'000 open a character literal. An
// include path in quotes counts as a literal too.
TEST(GuideTexts, SourceLiteralsAreJoinedDecodedAndTakenOutsideCommentsOnly)
{
    const LiteralCase cases[] = {
        {R"(Show(QStringLiteral("Please enter a year\nbetween 1970 and 2099."));)",
         {QStringLiteral("Please enter a year\nbetween 1970 and 2099.")}},
        {"f(\"one, \"\n   // a remark \"not a text\"\n   \"two\" /* \"nor this\" */ \"three\");",
         {QStringLiteral("one, twothree")}},
        {R"(a = QStringLiteral("left ") + name + QLatin1Char('"') + QStringLiteral("right");)",
         {QStringLiteral("left "), QStringLiteral("right")}},
        {R"(s = u8"wid" L"er"; t = "a \"quoted\" word\t\\";)",
         {QStringLiteral("wider"), QStringLiteral("a \"quoted\" word\t\\")}},
        {"x = R\"(raw \"as is\" \\n)\"; y = 1'000; z = \"after\";",
         {QStringLiteral("raw \"as is\" \\n"), QStringLiteral("after")}},
        {"#include \"app/x.h\"\nint n = 0;", {QStringLiteral("app/x.h")}},
    };
    for (const LiteralCase &c : cases) {
        SCOPED_TRACE(c.code);
        // Both lists are joined with a bar and compared as std::string, so a failure prints
        // readable text and a wrong split shows as a moved or extra bar. This works as long as no
        // case contains a bar itself.
        EXPECT_EQ(SourceLiterals(QString::fromUtf8(c.code)).join(QLatin1Char('|')).toStdString(),
                  c.literals.join(QLatin1Char('|')).toStdString());
    }
}

struct PieceCase
{
    QString literal;
    QStringList pieces;
};

// Blanks around an argument are trimmed away and empty parts dropped: "%s (%d of %ld)" has nothing
// before %s, so just "(", "of" and ")" remain. In the last case a percent sign followed by a blank
// stays text, and "%%" becomes one percent sign without cutting the literal.
TEST(GuideTexts, ArgumentsCutALiteralIntoItsFixedParts)
{
    const PieceCase cases[] = {
        {QStringLiteral("Unable to save project %1. Your changes  have not been saved."),
         {QStringLiteral("Unable to save project"), QStringLiteral(". Your changes have not been saved.")}},
        {QStringLiteral("%1 student records were deleted."), {QStringLiteral("student records were deleted.")}},
        {QStringLiteral("Unique: %i"), {QStringLiteral("Unique:")}},
        {QStringLiteral("%s (%d of %ld)"), {QStringLiteral("("), QStringLiteral("of"), QStringLiteral(")")}},
        {QStringLiteral("50% in row, 100%% done, % of Total"), {QStringLiteral("50% in row, 100% done, % of Total")}},
    };
    for (const PieceCase &c : cases) {
        SCOPED_TRACE(c.literal.toStdString());
        EXPECT_EQ(LiteralPieces(c.literal).join(QLatin1Char('|')).toStdString(),
                  c.pieces.join(QLatin1Char('|')).toStdString());
    }
}

// The page holds double quotes in places that must not count: the title before the body, and the
// href, src and alt attributes. The &quot; entities in the table cell belong to the quote's text
// and must not end it.
TEST(GuideTexts, PageQuotesAreTheTextsInQuoteMarksWithTheirGaps)
{
    const QString page = QStringLiteral(
        "<head><title>\"Not this\"</title></head><body><p><a href=\"JOVguide_1.htm\">Contents</a></p>\n"
        "<p>It asks \"Are you sure you want to delete the goal '<i>name</i>'?\" and then\n"
        "\"The code book ... could not be written.\" <img src=\"pictures/x.png\" alt=\"A picture\"></p>\n"
        "<tr><td>\"Delete &quot;<i>folder</i>&quot; &amp; all &gt; 2\"</td></tr></body>");
    // Starts as true so that the next check proves the call resets it for a balanced page.
    bool unbalanced = true;
    const QStringList quotes = PageQuotes(page, &unbalanced);
    EXPECT_FALSE(unbalanced);
    // An assertion, since the lines below index into the list.
    ASSERT_EQ(quotes.size(), 3);
    EXPECT_EQ(quotes[0], QStringLiteral("Are you sure you want to delete the goal '") + kGap + QStringLiteral("'?"));
    EXPECT_EQ(QuoteFragments(quotes[1]),
              QStringList({QStringLiteral("The code book"), QStringLiteral("could not be written.")}));
    EXPECT_EQ(quotes[2], QStringLiteral("Delete \"") + kGap + QStringLiteral("\" & all > 2"));

    // Three quote marks cannot pair, so the page is reported as unbalanced.
    PageQuotes(QStringLiteral("<body><p>\"one\" and \"two</p></body>"), &unbalanced);
    EXPECT_TRUE(unbalanced);
}

struct QuoteCase
{
    QString quote;
    bool found;
};

// The fragments of a quote are looked up as substrings, so a quote may be just a part of a
// message, as "Your changes have not been saved." is. A filled-in name such as "Spring" fails,
// because the source has an argument there and the texts on its two sides are stored apart.
TEST(GuideTexts, AQuoteIsFoundWhenEachOfItsFragmentsStandsInALiteral)
{
    CProgramTexts texts;
    texts.AddSource(QStringLiteral(
        "Show(QStringLiteral(\"Unable to save project %1. Your changes have not been saved.\").arg(name));\n"
        "Ask(QStringLiteral(\"Sort the list by \") + name + QLatin1Char('?'));\n"
        "Show(QStringLiteral(\"There are currently no records in the database.  Please import data before \"\n"
        "                    \"accessing this function.\"));\n"
        "// \"A remark is no text of the program.\"\n"));
    // The two adjacent literals of the last call count as one, and neither the '?' character nor
    // the remark counts.
    EXPECT_EQ(texts.LiteralCount(), 3);
    const QuoteCase cases[] = {
        {QStringLiteral("Unable to save project ") + kGap + QStringLiteral(". Your changes have not been saved."),
         true},
        {QStringLiteral("Sort the list by ") + kGap + QStringLiteral("?"), true},
        {QStringLiteral("There are currently no records in the database. Please import data before accessing "
                        "this function."),
         true},
        {QStringLiteral("Your changes have not been saved."), true},
        // Words the program does not say, or says otherwise.
        {QStringLiteral("Unable to save project Spring. Your changes have not been saved."), false},
        {QStringLiteral("Your changes were not saved."), false},
        {QStringLiteral("A remark is no text of the program."), false},
        {QStringLiteral("no records in the database. Please import data first."), false},
    };
    for (const QuoteCase &c : cases) {
        SCOPED_TRACE(Shown(c.quote).toStdString());
        EXPECT_EQ(texts.HasQuote(c.quote), c.found);
    }
    // Blanks beside a gap make no difference to the shape: each part is trimmed before the parts
    // are joined again.
    EXPECT_EQ(LiteralShape(QStringLiteral("Delete \"%1\" and all %2 report(s)?")),
              QuoteShape(QStringLiteral("Delete \" ") + kGap + QStringLiteral(" \" and all ") + kGap +
                         QStringLiteral(" report(s)?")));
}

// ---------------------------------------------------------------- the guide

TEST(GuideQuotes, EveryQuotedTextIsATextOfTheProgram)
{
    CProgramTexts texts;
    texts.AddFolders(QStringLiteral(JOV_SOURCE_DIR), kSourceFolders);
    // Stops the test when the sources were not found or hardly read; otherwise nearly every quote
    // would be reported as unknown.
    ASSERT_GT(texts.LiteralCount(), 1000);
    const QStringList pages = HelpPages();
    ASSERT_GT(pages.size(), 1);
    // Failures are collected over all pages, so one run lists every quote to correct along with
    // the first fragment that was not found.
    QStringList unknown;
    int quotes = 0;
    for (const QString &page : pages) {
        bool unbalanced = false;
        for (const QString &quote : PageQuotes(HelpPage(page), &unbalanced)) {
            ++quotes;
            QString missing;
            if (!texts.HasQuote(quote, &missing))
                unknown << page + QStringLiteral(": \"") + Shown(quote) + QStringLiteral("\" (not found: \"") +
                               missing + QStringLiteral("\")");
        }
        // PageQuotes returns no quotes for an unbalanced page, so without this check the page's
        // texts would go unchecked unnoticed.
        EXPECT_FALSE(unbalanced) << page.toStdString() << ": its quote marks do not pair";
    }
    // A lower bound over all pages together, against a guide whose quotes are no longer
    // recognized.
    EXPECT_GT(quotes, 100);
    EXPECT_TRUE(unknown.isEmpty()) << "quoted in the guide, said nowhere by the program:\n"
                                   << unknown.join(QLatin1Char('\n')).toStdString();
}

// The updater's reasons are recognized by the words "left as it was" in its literals. A new
// message with these words therefore needs a quote on the page, while a reason worded differently
// is not noticed here.
TEST(GuideQuotes, TheUpdaterPageGivesEveryReasonADatabaseIsLeftAsItWas)
{
    QStringList reasons;
    QDirIterator it(QStringLiteral(JOV_SOURCE_DIR "/dbupdate"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        for (const QString &literal : SourceLiterals(Read(it.next()))) {
            // Normalized first, so that a line break or double blank inside the phrase does not
            // hide it.
            if (Normalized(literal).contains(QLatin1String("left as it was")))
                reasons << LiteralShape(literal);
        }
    }
    // If the phrase were reworded throughout the updater, the loop below would have nothing to
    // check and the test would pass.
    ASSERT_FALSE(reasons.isEmpty());
    QStringList quoted;
    // The unbalanced flag is not needed: such a page gives no quotes, and then each reason fails
    // below.
    for (const QString &quote : PageQuotes(HelpPage(QStringLiteral("JOVguide_updater.htm"))))
        quoted << QuoteShape(quote);
    // Whole shapes are compared here, which is stricter than HasQuote: the page has to quote the
    // complete message, with its gaps in the same places.
    for (const QString &reason : reasons)
        EXPECT_TRUE(quoted.contains(reason))
            << "the updater's page does not quote \"" << Shown(reason).toStdString() << "\"";
}

// ---------------------------------------------------------------- the menus

// A menu text as the menu shows it: no mnemonic, no trailing blank.
QString MenuText(const char *text)
{
    // For example "&Save " becomes "Save".
    return QString::fromUtf8(text).remove(QLatin1Char('&')).trimmed();
}

// These words are searched for in the views column of the menu page, so they must be spelled as
// the page spells them. Report mode takes the default branch.
QString ViewName(int mode)
{
    switch (mode) {
    case FrameCommands::DatabaseMode: return QStringLiteral("Database");
    case FrameCommands::GoalMode: return QStringLiteral("Goals");
    default: return QStringLiteral("Reports");
    }
}

// One row of the page. It can name several commands, and the views cell is kept as raw HTML
// because it is just searched for view names.
struct CommandLine
{
    QStringList names;
    QString views;
};

// The menu commands page: for each menu (a heading of its own), its rows of command names in
// bold, the views that have them and what they do.
std::map<QString, std::vector<CommandLine>> MenuPage()
{
    // A heading with a tag inside it does not match, and its rows would then be counted under the
    // menu before it.
    static const QRegularExpression heading(QStringLiteral("<h2>([^<]*)</h2>"));
    // The cells must open with plain <td> tags directly after <tr>, so rows of <th> cells are
    // passed over. Dots match line breaks too, because a cell may run over several lines.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"));
    const QString page = HelpPage(QStringLiteral("JOVguide_menus.htm"));
    std::map<QString, std::vector<CommandLine>> menus;
    std::vector<QRegularExpressionMatch> found;
    for (auto i = heading.globalMatch(page); i.hasNext();)
        found.push_back(i.next());
    for (size_t k = 0; k < found.size(); ++k) {
        // A menu's section runs from the end of its heading to the start of the next one, or to
        // the end of the page for the last.
        const qsizetype end = k + 1 < found.size() ? found[k + 1].capturedStart() : page.size();
        const QString section = page.mid(found[k].capturedEnd(), end - found[k].capturedEnd());
        // The entry is made even when the section has no rows, and a title that occurs twice
        // collects the rows of both sections.
        std::vector<CommandLine> &lines = menus[found[k].captured(1).trimmed()];
        for (auto r = row.globalMatch(section); r.hasNext();) {
            const QRegularExpressionMatch m = r.next();
            CommandLine line;
            for (auto b = bold.globalMatch(m.captured(1)); b.hasNext();)
                line.names << b.next().captured(1).trimmed();
            line.views = m.captured(2);
            lines.push_back(line);
        }
    }
    return menus;
}

TEST(GuideMenus, EveryCommandOfEveryViewsMenusHasALineThatNamesTheView)
{
    const std::map<QString, std::vector<CommandLine>> page = MenuPage();
    ASSERT_FALSE(page.empty()) << "JOVguide_menus.htm has no menus";
    // Both directions of the comparison add to these lists, which are checked once at the end.
    QStringList missing, wrongViews;
    // What each view's menus hold, by menu title.
    std::map<int, std::map<QString, QStringList>> shown;
    for (const int mode : {FrameCommands::DatabaseMode, FrameCommands::GoalMode, FrameCommands::ReportMode}) {
        for (const FrameCommands::Menu &menu : FrameCommands::LayoutOf(mode).menus) {
            const QString title = MenuText(menu.title);
            // Bound by reference, so the names gathered here stay in the map for the reverse check
            // further down.
            QStringList &names = shown[mode][title];
            // A menu without a submenu has a null title here. The titles are looked up like
            // commands, so a submenu needs a line of its own on the page.
            for (const char *submenu : {menu.submenuTitle, menu.secondSubmenuTitle}) {
                if (submenu)
                    names << MenuText(submenu);
            }
            for (const auto *items : {&menu.items, &menu.submenu, &menu.secondSubmenu}) {
                for (const FrameCommands::MenuItem &item : *items) {
                    // An entry with id 0 is no command and needs no line.
                    if (item.id != 0)
                        names << MenuText(item.text);
                }
            }
            // When the page has no heading for this menu, each of its names is reported as
            // missing.
            const auto lines = page.find(title);
            for (const QString &name : names) {
                const CommandLine *line = nullptr;
                if (lines != page.end()) {
                    // The search does not stop at the first hit, so the last line naming the
                    // command is the one checked, and that line has to name each view that has the
                    // command.
                    for (const CommandLine &candidate : lines->second) {
                        if (candidate.names.contains(name))
                            line = &candidate;
                    }
                }
                const QString where = ViewName(mode) + QStringLiteral(": ") + title + QStringLiteral(" > ") + name;
                if (!line)
                    missing << where;
                else if (!line->views.contains(ViewName(mode)))
                    wrongViews << where + QStringLiteral(" (the line does not name the view)");
            }
        }
    }
    // And no line gives a view a command its menu lacks.
    for (const auto &[title, lines] : page) {
        // The reverse direction: a line is wrong when it names a view whose menu holds none of the
        // line's commands.
        for (const CommandLine &line : lines) {
            for (const int mode : {FrameCommands::DatabaseMode, FrameCommands::GoalMode, FrameCommands::ReportMode}) {
                if (!line.views.contains(ViewName(mode)))
                    continue;
                // Indexing creates an empty list when the view has no such menu, so a line that
                // claims the view there is reported.
                const QStringList &names = shown[mode][title];
                // One matching name is enough, because a line can group commands that are not all
                // in the same view.
                const bool any = std::any_of(line.names.begin(), line.names.end(),
                                             [&names](const QString &name) { return names.contains(name); });
                if (!any)
                    wrongViews << ViewName(mode) + QStringLiteral(": ") + title + QStringLiteral(" > ") +
                                      line.names.join(QStringLiteral(" / ")) +
                                      QStringLiteral(" (not in that view's menu)");
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "menu commands without a line:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(wrongViews.isEmpty()) << wrongViews.join(QLatin1Char('\n')).toStdString();
}

} // namespace
