/*
 * Builds the About box entirely in its constructor: three lines of version text, a word-wrapped
 * note and an OK button, stacked from top to bottom.
 */
#include "app/document/ui/AboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About JOV"));
    // Giving the dialog to the layout's constructor installs the layout, so no setLayout call
    // follows and no pointer is kept.
    auto *layout = new QVBoxLayout(this);
    for (const char *text : {"Version beta 2.0", "Date: October 3, 2001", "Time: 8:56 AM"})
        layout->addWidget(new QLabel(QString::fromLatin1(text), this));
    auto *note = new QLabel(QStringLiteral("This executable is currently under development and is untested.  It is "
                                           "currently in the beta stage and is subject to change before final "
                                           "release.  It is not intended for any use other than testing and "
                                           "demonstration.  "),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box does not close the window by itself; without this connection a click on OK
    // would do nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    layout->addWidget(buttons);
}
