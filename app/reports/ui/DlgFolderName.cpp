/*
 * Asks for a folder name below a painted banner. accept checks the typed name and passes it to
 * Apply, whose result decides whether the dialog closes.
 */
#include "app/reports/ui/DlgFolderName.h"

#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

QWidget *MakeFolderDialogBanner(QWidget *parent)
{
    QPixmap pixmap(300, 36);
    pixmap.fill(QColor(40, 70, 120));
    {
        // The inner block ends the painter before the label takes the pixmap; a pixmap should not
        // be copied while it is being painted on.
        QPainter painter(&pixmap);
        painter.setPen(Qt::white);
        QFont font = LabelFont();
        painter.setFont(font);
        // Moving only the left edge by 10 gives the text a margin: it is drawn in a 290 pixel wide
        // area starting at x = 10.
        painter.drawText(pixmap.rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("JOV Reports"));
    }
    auto *banner = new QLabel(parent);
    banner->setPixmap(pixmap);
    return banner;
}

CDlgFolderName::CDlgFolderName(const QString &caption, QWidget *parent)
    : QDialog(parent), m_pLabel(new QLabel(QStringLiteral("Name"), this)), m_pEdit(new QLineEdit(this))
{
    setWindowTitle(caption);
    ApplyLabelFont(m_pLabel);
    m_pEdit->setMaxLength(kMaxNameLength);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgFolderName::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgFolderName::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeFolderDialogBanner(this));
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
}

void CDlgFolderName::accept()
{
    m_strName = m_pEdit->text();
    // Only a truly empty name is caught here, with its own message; a name of spaces goes on to
    // the next check.
    if (m_strName.isEmpty()) {
        CMessageBox::Show(QStringLiteral("Cannot name folder to a zero-length string."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
        return;
    }
    if (!CheckTypedTexts({{m_strName, QStringLiteral("folder name"), kMaxNameLength}}, this))
        return;
    // When Apply returns FALSE the dialog stays open with the text still in the edit, so the user
    // can change it and try again. m_strName already holds the refused name then.
    if (Apply(m_strName))
        QDialog::accept();
}
