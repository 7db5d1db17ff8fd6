/*
 * Shows local help pages in a text browser with navigation buttons. A caller passes a page address
 * to ShowPage, which checks the file before the browser loads it; from then on links and buttons
 * move through the browser's own history, and its signals update the buttons and the window title.
 */
#include "app/document/ui/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The guide's pictures are made from the program when it is built; a page whose picture is
// missing still shows its text, with nothing in the picture's place.
class CHelpBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // The normal loading runs first, and only an image that came back null is replaced, by one
    // transparent pixel. Without it the browser would draw its own missing-picture symbol.
    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::ImageResource && resource.isNull()) {
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return resource;
    }
};

} // namespace

// Qt::Window makes this a separate top-level window even when it has a parent, which still owns
// and deletes it.
CHelpWindow::CHelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_pBrowser(new CHelpBrowser(this))
{
    setWindowTitle(QStringLiteral("JOV Help"));
    m_pBrowser->setOpenExternalLinks(false);
    m_pBrowser->setOpenLinks(true);

    auto *back = new QPushButton(QStringLiteral("Back"), this);
    auto *forward = new QPushButton(QStringLiteral("Forward"), this);
    auto *contents = new QPushButton(QStringLiteral("Contents"), this);
    // There is no history yet; the browser's availability signals below enable these buttons
    // later.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, m_pBrowser, &QTextBrowser::home);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(m_pBrowser->documentTitle().isEmpty() ? QStringLiteral("JOV Help")
                                                             : m_pBrowser->documentTitle());
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pBrowser, 1);
    resize(760, 640);
}

bool CHelpWindow::ShowPage(const QUrl &url)
{
    // Checked before the browser is touched, so a missing or unreadable file leaves the current
    // page and the history as they were.
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isReadable())
        return false;
    m_pBrowser->setSource(url);
    return !m_pBrowser->toPlainText().isEmpty() || m_pBrowser->source() == url;
}
