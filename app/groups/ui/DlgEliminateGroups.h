#pragma once

#include <QDialog>

// Asks whether the groups stored in a variable go with it: "Yes" accepts, "No" rejects.
class CDlgEliminateGroups : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgEliminateGroups(QWidget *parent = nullptr);
};
