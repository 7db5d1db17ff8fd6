#pragma once

#include <QComboBox>

class CFilterList;
class CJOVDoc;

// The drop-down of one group: the chosen group's name (or the text for none), then "Set
// Group", which opens the group picker on the owner's group list.
class CGroupChoice : public QComboBox
{
    Q_OBJECT
public:
    CGroupChoice(CJOVDoc *pDoc, CFilterList &groups, const QString &noneText, QWidget *parent = nullptr);

    // Fills the list from the group list's current group.
    void Refill();
    // "Set Group" was chosen: the picker, then the list again.
    void OnChosen(int index);

    // Lets tests stand in for the picker; FALSE for Cancel.
    using Picker = std::function<bool(CFilterList &)>;
    void SetPicker(Picker picker) { m_picker = std::move(picker); }

private:
    CJOVDoc *m_pDoc;
    CFilterList &m_groups;
    QString m_strNone;
    Picker m_picker;
};
