#pragma once

#include <QDialog>

// The last question before a variable's data is erased; OK means go on.
class CDlgVariableErase : public QDialog
{
    Q_OBJECT
public:
    static QString Text()
    {
        return QStringLiteral("Are you sure you want to erase all the data currently stored in this variable? \n\n"
                              "You will NOT be able to undo this action.");
    }

    explicit CDlgVariableErase(QWidget *parent = nullptr);
};
