#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

// The program's own help window: the guide's HTML pages with their links and pictures, read
// from the help folder, with Back, Forward and Contents.
class CHelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget *parent = nullptr);

    // Shows a page of the guide; false when it cannot be read.
    bool ShowPage(const QUrl &url);
    QTextBrowser *Browser() const { return m_pBrowser; }

private:
    QTextBrowser *m_pBrowser;
};
