#include "PreviewFixture.h"

#include "rctrllib/ReportTree.h"

#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/JOVPrintPreviewView.h"
#include "printpreview/ui/MainFrame.h"

#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLayout.h"
#include "rctrllib/RCtrlMultiBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QMenu>

namespace {

// Pictures to look at go beside the test binary's build, never into the source tree.
QString PicturePath(const QString &name)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("printpreview-pictures"));
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

class ViewTest : public PreviewTest
{
protected:
    void Start(CJOVPrintPreviewApp &app)
    {
        ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
        app.Frame()->resize(800, 600);
    }
};

TEST_F(ViewTest, ScrollRangesFollowTheOrientation)
{
    CJOVPrintPreviewApp app;
    Start(app);
    CJOVPrintPreviewView *view = app.Frame()->View();
    view->grab();
    EXPECT_EQ(view->PageSize(), QSize(1000, 750));
    const QSize client = view->ClientSize();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), std::max(0, 1000 - client.width()));
    EXPECT_EQ(view->verticalScrollBar()->maximum(), std::max(0, 750 - client.height()));
    EXPECT_EQ(view->verticalScrollBar()->singleStep(), 10);

    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    app.Doc()->Report()->m_bLandscape = FALSE;
    app.Doc()->UpdateAllViews();
    EXPECT_EQ(view->PageSize(), QSize(750, 1000));
    EXPECT_EQ(view->verticalScrollBar()->maximum(), std::max(0, 1000 - client.height()));
    // An update starts from the top again.
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

// Print and Print Preview put the sheet on the paper in the report's own orientation, so that
// a landscape page is not cut at both sides: the printed file's page is as wide as the report's.
TEST_F(ViewTest, PrintAndPreviewTakeTheReportsOrientation)
{
    const struct
    {
        bool landscape;
        bool preview;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    CJOVPrintPreviewApp app;
    Start(app);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "landscape " << c.landscape << " preview " << c.preview);
        app.Doc()->Report()->m_bLandscape = c.landscape ? TRUE : FALSE;
        const QString pdf = PicturePath(QStringLiteral("printed-%1-%2.pdf").arg(c.landscape).arg(c.preview));
        QFile::remove(pdf);
        QPageLayout::Orientation seen = c.landscape ? QPageLayout::Portrait : QPageLayout::Landscape;
        app.Frame()->m_runner = [&](QDialog &dialog) {
            auto *previewDialog = qobject_cast<QPrintPreviewDialog *>(&dialog);
            auto *printDialog = qobject_cast<QPrintDialog *>(&dialog);
            QPrinter *printer = previewDialog ? previewDialog->printer()
                                : printDialog ? printDialog->printer()
                                              : nullptr;
            if (!printer || (previewDialog != nullptr) != c.preview) {
                ADD_FAILURE() << "shown " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            seen = printer->pageLayout().orientation();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        if (c.preview)
            app.Frame()->OnFilePrintPreview();
        else
            app.Frame()->OnFilePrint();
        EXPECT_EQ(seen, c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (c.preview)
            continue;
        // The page as the file holds it, in points.
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                .match(QString::fromLatin1(file.readAll()));
        ASSERT_TRUE(box.hasMatch());
        const double width = box.captured(1).toDouble() / 72;
        const double height = box.captured(2).toDouble() / 72;
        EXPECT_GE(width, c.landscape ? 10.0 : 7.5);
        EXPECT_GE(height, c.landscape ? 7.5 : 10.0);
    }
}

TEST_F(ViewTest, ControlThatFailsToLoadWarnsOnce)
{
    CRCtrlReport report;
    report.m_strName = QStringLiteral("Broken");
    std::unique_ptr<CRCtrl> label = std::make_unique<CRCtrlLabel>();
    label->m_strName = QStringLiteral("Label1");
    report.m_pBaseLayout->AddChild(label, CRect(10, 10, 200, 60));
    ASSERT_GE(report.Save(&m_db), 0);
    // Without its table the label cannot load.
    ASSERT_EQ(sqlite3_exec(m_db.Handle(), "DROP TABLE [_CTRL_Label]", nullptr, nullptr, nullptr), SQLITE_OK);

    CJOVPrintPreviewApp app;
    Start(app);
    app.Doc()->LoadReport(&app.m_database, report.m_strReportID, QString());
    EXPECT_EQ(m_messages,
              QStringList{"Error loading control(s): There was an error loading one or more of the controls "
                          "contained in this report.  Default properties were substituted."});
    // Still shown, with what it loaded.
    EXPECT_EQ(app.Doc()->Report()->m_strName, QStringLiteral("Broken"));
    EXPECT_EQ(app.Doc()->Report()->m_pBaseLayout->GetChildCount(), 1);
}

// The designer's window and two property dialogs as pictures, and the printed page as a PDF.
TEST_F(ViewTest, RendersTheDesignerAndItsDialogs)
{
    CJOVPrintPreviewApp app;
    Start(app);
    CRCtrlReport &report = *app.Doc()->Report();
    BuildSamplePage(report);
    auto bar = std::make_unique<CRCtrlMultiBar>();
    bar->m_strName = QStringLiteral("Bars");
    bar->m_strTitle = QStringLiteral("Reading");
    bar->AddBar(QStringLiteral("Student"), 70, 0xFFFFFF);
    bar->AddBar(QStringLiteral("School"), 55, 0);
    CRCtrlMultiBar *rawBar = bar.get();
    std::unique_ptr<CRCtrl> child = std::move(bar);
    ASSERT_TRUE(report.m_pBaseLayout->AddChild(child, CRect(20, 380, 480, 640)));
    app.Doc()->UpdateAllViews();

    const QImage window = app.Frame()->grab().toImage();
    ASSERT_TRUE(window.save(PicturePath(QStringLiteral("designer.png"))));
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Sample page - JOV Report Viewer"));

    for (auto [control, name] : {std::pair<CRCtrl *, const char *>{rawBar, "multibar.png"},
                                 std::pair<CRCtrl *, const char *>{report.m_pBaseLayout, "layout.png"}}) {
        std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(control);
        dialog->adjustSize();
        ASSERT_TRUE(dialog->grab().toImage().save(PicturePath(QString::fromLatin1(name))));
    }

    // Printing takes the report's own page, whatever the scroll offsets.
    app.Frame()->View()->horizontalScrollBar()->setValue(200);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(PicturePath(QStringLiteral("page.pdf")));
    app.Frame()->View()->Print(printer);
    EXPECT_GT(QFileInfo(PicturePath(QStringLiteral("page.pdf"))).size(), 1000);
}

// A click on the page chooses the control under it, the innermost one where controls nest;
// Object > Properties then opens that control's dialog, and with nothing chosen the page's own
// layout's. Points are taken from where each control was placed, in hundredths of an inch.
TEST_F(ViewTest, AClickOnThePageChoosesTheControlUnderItForProperties)
{
    CJOVPrintPreviewApp app;
    app.m_runner = Script();
    Start(app);
    app.OnFileNew();
    CRCtrlReport &report = *app.Doc()->Report();
    CRCtrlBaseLayout &base = *report.m_pBaseLayout;
    base.SetBorderWidth(BW_NONE);
    base.SetTitlePos(TP_NONE, 0);
    auto add = [](CRCtrlContainer &parent, std::unique_ptr<CRCtrl> control, const QString &name, const CRect &rect) {
        control->m_strName = name;
        CRCtrl *raw = control.get();
        EXPECT_TRUE(parent.AddChild(control, rect));
        return raw;
    };
    CRCtrl *label = add(base, std::make_unique<CRCtrlLabel>(), QStringLiteral("Heading"), CRect(100, 50, 500, 100));
    auto *box = static_cast<CRCtrlLayout *>(
        add(base, std::make_unique<CRCtrlLayout>(), QStringLiteral("Box"), CRect(100, 200, 700, 600)));
    box->SetTitlePos(TP_NONE, 0);
    CRCtrl *inner = add(*box, std::make_unique<CRCtrlLabel>(), QStringLiteral("Inner"), CRect(100, 100, 300, 200));
    app.Doc()->UpdateAllViews();
    CJOVPrintPreviewView *view = app.Frame()->View();
    app.Frame()->resize(1366, 768);
    view->grab();
    const int dpi = view->viewport()->logicalDpiX();
    // A point of the page, in hundredths of an inch, on the viewport.
    auto at = [&](int x, int y) {
        return QPoint((x - view->horizontalScrollBar()->value()) * dpi / 100,
                      (y - view->verticalScrollBar()->value()) * dpi / 100);
    };
    struct Case
    {
        const char *what;
        QPoint point;
        Qt::MouseButton button;
        CRCtrl *chosen;
        const char *caption;
    };
    const Case cases[] = {
        {"the label", at(300, 75), Qt::LeftButton, label, "Label Properties"},
        {"the box around the inner label", at(150, 250), Qt::LeftButton, box, "Layout Properties"},
        {"the label inside the box", at(300, 350), Qt::LeftButton, inner, "Label Properties"},
        {"the right button too", at(120, 60), Qt::RightButton, label, "Label Properties"},
        {"the page between them", at(800, 100), Qt::LeftButton, &base, "Layout Properties"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(view->viewport(), c.button, {}, c.point);
        if (view->m_pContextMenu)
            view->m_pContextMenu->close();
        EXPECT_EQ(view->Selected(), c.chosen);
        CRCtrl *opened = nullptr;
        m_steps.push_back([&](QDialog &dialog) {
            auto &props = dynamic_cast<CDlgCtrlProps &>(dialog);
            EXPECT_EQ(props.windowTitle(), QString::fromLatin1(c.caption));
            // The page's own layout keeps no name of its own choosing: its field takes none.
            EXPECT_EQ(props.findChild<QLineEdit *>(QStringLiteral("name"))->isReadOnly(), c.chosen == &base);
            opened = props.m_pCtrl;
            return int(QDialog::Rejected);
        });
        app.OnProperties();
        EXPECT_EQ(opened, c.chosen);
    }
    // The choice is framed on the screen; the picture is there to be looked at.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(300, 350));
    ASSERT_TRUE(app.Frame()->grab().toImage().save(PicturePath(QStringLiteral("chosen.png"))));
    EXPECT_EQ(app.Frame()->statusBar()->currentMessage(),
              QStringLiteral("Chosen: Inner (Label). Object > Properties opens its properties."));

    // Scrolled, the same place of the page is found at its new place on the screen.
    view->horizontalScrollBar()->setValue(50);
    view->grab();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(300, 75));
    EXPECT_EQ(view->Selected(), label);

    // A chosen control taken out of the page is chosen no more, and Properties opens the page's.
    ASSERT_TRUE(base.RemoveChild(label));
    EXPECT_EQ(view->Selected(), nullptr);
    m_steps.push_back([&](QDialog &dialog) {
        EXPECT_EQ(dynamic_cast<CDlgCtrlProps &>(dialog).m_pCtrl, &base);
        return int(QDialog::Rejected);
    });
    app.OnProperties();
    // A new report chooses nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(300, 350));
    ASSERT_EQ(view->Selected(), inner);
    app.OnFileNew();
    EXPECT_EQ(view->Selected(), nullptr);
    EXPECT_TRUE(m_steps.empty());
}

// A child placed over the whole client area of a layout is drawn whole inside the border,
// however thick the border and whatever the corners: its fill runs the child's full width.
TEST(LayoutBorder, AChildFillingTheClientAreaIsWholeInsideEveryBorder)
{
    for (const unsigned corner : {CS_SQUARE, CS_ROUNDED}) {
        for (const unsigned border : {BW_THIN, BW_MEDIUM, BW_THICK}) {
            for (const int dpi : {96, 300}) {
                SCOPED_TRACE(
                    QStringLiteral("corner %1, border %2, %3 dpi").arg(corner).arg(border).arg(dpi).toStdString());
                CRCtrlReport report;
                CRCtrlBaseLayout &base = *report.m_pBaseLayout;
                base.SetBorderWidth(BW_NONE);
                base.SetTitlePos(TP_NONE, 0);
                auto frame = std::make_unique<CRCtrlLayout>();
                frame->m_strName = QStringLiteral("Frame");
                frame->SetBorderWidth(border);
                frame->SetCornerStyle(corner);
                frame->SetTitlePos(TP_NONE, 0);
                CRCtrlLayout *outer = frame.get();
                std::unique_ptr<CRCtrl> child = std::move(frame);
                ASSERT_TRUE(base.AddChild(child, CRect(100, 100, 600, 400)));
                DrawPage(report, dpi);
                const CRect client = outer->GetClientRect();
                auto fill = std::make_unique<CRCtrlLayout>();
                fill->m_strName = QStringLiteral("Fill");
                fill->SetBorderWidth(BW_THIN);
                fill->SetTitlePos(TP_NONE, 0);
                fill->m_crBkColor = RGB(255, 0, 0);
                child = std::move(fill);
                ASSERT_TRUE(outer->AddChild(child, CRect(0, 0, client.Width(), client.Height())));
                const QImage page = DrawPage(report, dpi);
                if (dpi == 96 && corner == CS_ROUNDED)
                    page.save(PicturePath(QStringLiteral("border-%1.png").arg(border)));
                const int row = (client.top + client.Height() / 2) * dpi / 100;
                int first = -1, last = -1;
                for (int x = 0; x < page.width(); ++x) {
                    const QColor c = page.pixelColor(x, row);
                    if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
                }
                ASSERT_GE(first, 0);
                // The child's own thin line takes 2 hundredths on each side.
                const int expected = (client.Width() - 4) * dpi / 100;
                EXPECT_NEAR(last - first + 1, expected, 3 * dpi / 100 + 2);
                // And its right edge lies inside the frame's, never under the frame's border.
                EXPECT_LT(last, (600 + 2) * dpi / 100 - CRCtrlLayout::BorderPixels(border) * dpi / 100 / 2);
            }
        }
    }
}

} // namespace
