#include "app/document/ui/JOVApplication.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/AboutDlg.h"
#include "app/document/ui/AppSettings.h"
#include "app/document/ui/DlgSplash.h"
#include "app/document/ui/DocView.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

namespace {

bool g_bQuitRequested = false;

// Notes the quit request that ends the event loop, so that long loops can stop.
class CQuitWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            g_bQuitRequested = true;
        return QObject::eventFilter(watched, event);
    }
};

int ScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

} // namespace

CJOVApplication::CJOVApplication()
    // The logic's messages tell of something that went wrong or could not be done: an OK box
    // with the exclamation icon, as a plain message box of the platform shows them.
    : m_previousSink(SetUserMessageSink([](const QString &text) {
          CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation);
      })),
      m_pQuitWatcher(std::make_unique<CQuitWatcher>()),
      m_pWindowPlacer(std::make_unique<CWindowPlacer>([this]() -> QWidget * { return m_pMainFrame.get(); }))
{
    g_bQuitRequested = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(m_pQuitWatcher.get());
}

CJOVApplication::~CJOVApplication()
{
    m_pMainFrame.reset();
    m_pDocument.reset();
    SetUserMessageSink(std::move(m_previousSink));
}

CJOVApplication *CJOVApplication::CurrentUI()
{
    return dynamic_cast<CJOVApplication *>(CJOVApp::Current());
}

BOOL CJOVApplication::InitInstance(const StartOptions &options)
{
    QElapsedTimer splashTime;
    splashTime.start();
    auto splash = std::make_unique<CDlgSplash>(CDlgSplash::UseLarge(ScreenWidth()));
    splash->show();
    QCoreApplication::processEvents();

    CAppSettings::Load(*this, options.programFolder);

    m_pDocument = std::make_unique<CJOVDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>(m_pDocument.get(), options.viewFactory);
    m_pMainFrame->RestorePlacement();
    m_pMainFrame->SetHelpFolders(options.helpFolders);
    m_pMainFrame->SetCommandHandler(FrameCommands::About, [this] { OnAppAbout(); });

    // The picture stays up for its minimum time and is gone before the first project
    // dialog, which would otherwise cover it.
    const qint64 remaining = options.minimumSplashMs - splashTime.elapsed();
    if (remaining > 0)
        QThread::msleep(static_cast<unsigned long>(remaining));
    splash.reset();

    if (options.openFirstProject && !options.openFirstProject(*this))
        return FALSE;
    // The project now open enables the commands that need one.
    m_pMainFrame->UpdateCommandStates();

    m_pMainFrame->setWindowTitle(MainWindowTitle());
    if (options.showMainWindow)
        m_pMainFrame->show();
    if (m_pMainFrame->GetViewMode() == FrameCommands::DatabaseMode && m_pMainFrame->GetActiveView()) {
        m_pMainFrame->SetPaneText(1, m_pMainFrame->m_strYearText);
        m_pMainFrame->SetPaneText(2, m_pMainFrame->m_strGroupText);
    }
    return TRUE;
}

BOOL CJOVApplication::PumpWaitingMessages()
{
    if (!g_bQuitRequested)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return g_bQuitRequested ? FALSE : TRUE;
}

CJOVDoc *CJOVApplication::GetCurrentDocument() const
{
    if (!m_pMainFrame)
        return nullptr;
    const CDocView *view = m_pMainFrame->GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

QString CJOVApplication::MainWindowTitle() const
{
    const QString name = m_strShortProject.trimmed();
    return name.isEmpty() ? QStringLiteral("JOV") : name + QStringLiteral(" - JOV");
}

void CJOVApplication::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}
