#pragma once

#include <QDialog>

#include <vector>

class CFilter;
class QLabel;
class QListWidget;

// Asks before a group and the groups that depend on it are deleted. OK goes on with the
// deletion, Cancel deletes nothing.
class CDlgDeleteGroups : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDeleteGroups(QWidget *parent = nullptr);

    void OnInitDialog();
    // The names listed, in the list's (alphabetical) order.
    QStringList ListedNames() const;

    const std::vector<CFilter *> *m_paDependants = nullptr;
    const CFilter *m_pGroup = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_pLabel;
    QListWidget *m_pList;
    bool m_bInitialised = false;
};
