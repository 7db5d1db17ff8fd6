/*
 * Builds a small help page in a temporary folder, with one picture that exists and one that does
 * not, and checks what the help window makes of both. The page must be shown before the pictures
 * are asked for, because their addresses are relative to it.
 */
#include "app/document/ui/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

bool Write(const QString &path, const QByteArray &text)
{
    // A short write counts as a failure too, so the page is either complete or the test stops at
    // its ASSERT_TRUE.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// The pictures are drawn when the program is built; without them the page still shows its
// text, and nothing takes the missing picture's place.
TEST(HelpWindow, ShowsAPageWithItsPicturesAndWithoutThem)
{
    QTemporaryDir help;
    ASSERT_TRUE(help.isValid());
    ASSERT_TRUE(QDir(help.path()).mkpath(QStringLiteral("pictures")));
    QImage drawn(120, 80, QImage::Format_RGB32);
    drawn.fill(Qt::darkBlue);
    ASSERT_TRUE(drawn.save(QDir(help.path()).filePath(QStringLiteral("pictures/there.png"))));
    const QString page = QDir(help.path()).filePath(QStringLiteral("JOVguide_1.htm"));
    ASSERT_TRUE(Write(page, "<html><head><title>JOV User Guide</title></head><body><h1>JOV User Guide</h1>"
                            "<p><img src=\"pictures/there.png\"></p><p>Between the pictures.</p>"
                            "<p><img src=\"pictures/gone.png\"></p></body></html>"));

    CHelpWindow window;
    ASSERT_TRUE(window.ShowPage(QUrl::fromLocalFile(page)));
    window.show();
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("Between the pictures.")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("JOV User Guide"));

    // The picture that exists comes back as the undecoded bytes of the file, so the test decodes
    // them to compare the size.
    const QVariant there =
        window.Browser()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/there.png")));
    EXPECT_EQ(QImage::fromData(there.toByteArray()).size(), QSize(120, 80));
    // The missing picture comes back as a ready QImage of one fully transparent pixel, which
    // leaves nothing to see on the page.
    const QImage gone = window.Browser()
                            ->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/gone.png")))
                            .value<QImage>();
    EXPECT_EQ(gone.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(gone.pixel(0, 0)), 0);
    EXPECT_FALSE(window.grab().isNull());
}
