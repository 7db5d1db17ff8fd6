// The user guide as the help window shows it from the build's help folder: every page of the
// guide is one link away from the contents, every link leads to a page, and every picture a
// page shows has been drawn.

#include "app/document/ui/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kContents = QStringLiteral("JOVguide_1.htm");

QString HelpFolder()
{
    return QFileInfo(QStringLiteral(JOV_HELP_PICTURES)).absolutePath();
}

QString Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The values of an attribute (href, src) in a page, in page order.
QStringList Attributes(const QString &html, const QString &name)
{
    QStringList values;
    const QRegularExpression pattern(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name));
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

// The guide's pages as written, by file name.
QStringList SourcePages()
{
    return QDir(QStringLiteral(JOV_SOURCE_DIR "/help")).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

} // namespace

TEST(GuideLinks, EveryPageIsInTheContentsAndEveryLinkAndPictureResolves)
{
    const QStringList pages = SourcePages();
    ASSERT_GT(pages.size(), 1);
    ASSERT_TRUE(pages.contains(kContents));
    const QDir help(HelpFolder());

    QSet<QString> fromContents;
    for (const QString &href : Attributes(Read(help.filePath(kContents)), QStringLiteral("href")))
        fromContents.insert(QUrl(href).path());
    for (const QString &page : pages) {
        if (page != kContents) {
            EXPECT_TRUE(fromContents.contains(page)) << page.toStdString() << " is not linked from the contents";
        }
    }

    CHelpWindow window;
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString path = help.filePath(page);
        ASSERT_EQ(Read(path), Read(QStringLiteral(JOV_SOURCE_DIR "/help/") + page)) << "not installed as written";
        const QString html = Read(path);
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"JOVguide_1.htm\""))) << "no way back to the contents";
        for (const QString &href : Attributes(html, QStringLiteral("href"))) {
            const QUrl url(href);
            EXPECT_TRUE(url.scheme().isEmpty()) << href.toStdString() << " leaves the guide";
            EXPECT_TRUE(pages.contains(url.path())) << href.toStdString() << " leads nowhere";
            if (url.hasFragment() && pages.contains(url.path())) {
                EXPECT_TRUE(Read(help.filePath(url.path())).contains(QStringLiteral("id=\"%1\"").arg(url.fragment())))
                    << href.toStdString() << " has no such place";
            }
        }
        // The pictures as the help window loads them: drawn, not the empty stand-in of a
        // missing one.
        ASSERT_TRUE(window.ShowPage(QUrl::fromLocalFile(path)));
        EXPECT_FALSE(window.windowTitle().isEmpty());
        for (const QString &src : Attributes(html, QStringLiteral("src"))) {
            EXPECT_TRUE(src.startsWith(QStringLiteral("pictures/"))) << src.toStdString();
            const QVariant loaded = window.Browser()->loadResource(QTextDocument::ImageResource, QUrl(src));
            const QImage picture = loaded.canConvert<QImage>() && !loaded.value<QImage>().isNull()
                                       ? loaded.value<QImage>()
                                       : QImage::fromData(loaded.toByteArray());
            EXPECT_GT(picture.width(), 100) << src.toStdString() << " was not drawn";
            EXPECT_GT(picture.height(), 50) << src.toStdString() << " was not drawn";
        }
    }
}
