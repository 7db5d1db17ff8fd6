#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {

// The message of a failed project copy, with a long project name in both paths.
QString LongCopyMessage()
{
    const QString name(200, QLatin1Char('N'));
    return QStringLiteral("Unable to copy /home/teacher/JOV/%1/%1.MDB to /home/teacher/JOV/%1 copy/%1 copy.MDB.")
        .arg(name);
}

int ScreenWidth()
{
    return QGuiApplication::primaryScreen()->availableGeometry().width();
}

TEST(MessageBoxWrapTest, ALongPathWrapsInsideTheScreen)
{
    CMessageBox::Request request;
    request.text = LongCopyMessage();
    request.icon = CMessageBox::Icon::Stop;
    const std::unique_ptr<QMessageBox> box = CMessageBox::MakeBox(request);
    box->show();
    QApplication::processEvents();
    box->grab().save(QStringLiteral(JOV_BIN_DIR "/../message_box_long_path.png"));

    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(box->frameGeometry().width(), ScreenWidth());
    // The whole text is inside the box: the label is as tall as its wrapped text needs.
    EXPECT_TRUE(box->rect().contains(label->geometry())) << label->geometry().width();
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    // The text reads the same: only invisible break opportunities were added.
    QString shown = label->text();
    shown.remove(QChar(0x200B));
    EXPECT_EQ(shown, request.text);

    // Without them the same text does not fit its box: the checks above bite.
    QMessageBox plain(QMessageBox::Critical, CMessageBox::Caption(), request.text, QMessageBox::Ok);
    plain.show();
    QApplication::processEvents();
    const auto *plainLabel = plain.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(plainLabel, nullptr);
    EXPECT_GT(plainLabel->minimumSizeHint().width(), plainLabel->width());
}

TEST(MessageBoxWrapTest, BreakOpportunitiesGoAfterSeparatorsAndWithinLongWords)
{
    const QChar zw(0x200B);
    struct Case
    {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("Please enter a Student ID."), QStringLiteral("Please enter a Student ID.") + zw},
        {QStringLiteral("/a/b"), QStringLiteral("/a/") + zw + QStringLiteral("b")},
        {QString(30, QLatin1Char('x')), QString(24, QLatin1Char('x')) + zw + QString(6, QLatin1Char('x'))},
        {QStringLiteral("short words only"), QStringLiteral("short words only")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CMessageBox::WrappableText(c.text), c.expected) << c.text.toStdString();
}

} // namespace
