#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// "This will" and the list of what a destructive action on variables does. A caller may
// replace the text before showing it; OK means go on, anything else stop.
class CDlgDeleteVariableWarning : public QDialog
{
    Q_OBJECT
public:
    static QString DefaultText()
    {
        return QStringLiteral("1. Delete all data stored in this Variable\n2. Delete all Categories, Groups, and \n"
                              "    Goals which use this Variable\n3. Alter all Reports which use this Variable");
    }

    explicit CDlgDeleteVariableWarning(QWidget *parent = nullptr);

    QString m_strHeading = QStringLiteral("This will");
    QString m_strText = DefaultText();

    // Shows the two texts; called when the dialog opens.
    void UpdateControls();
    void showEvent(QShowEvent *event) override;

    QLabel *HeadingLabel() const { return m_pHeading; }
    QLabel *TextLabel() const { return m_pText; }

private:
    QLabel *m_pHeading;
    QLabel *m_pText;
};
