#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class CDatabaseDesc;
class QDialog;
class QPushButton;

// "Options" of the school profile: open or create a project (the sheet closes as with OK and
// the command acts afterwards), rename the six optional school values, change the password.
class CPropPageOptionsProfile : public QWidget
{
    Q_OBJECT
public:
    explicit CPropPageOptionsProfile(QWidget *parent = nullptr);

    void OnOpenProject();
    void OnCreateProject();
    void OnEditLabels();
    void OnChangePassword();

    QPushButton *Button(int id) const;

    std::array<QString, 6> m_strLabels;
    QDialog *m_pSheet = nullptr; // closed by Open and Create
    int *m_pProjectAction = nullptr; // the profile's requested action
    CDatabaseDesc *m_pDBDesc = nullptr;
    // Shows a dialog modally; tests answer it.
    std::function<int(QDialog &)> m_runDialog;

private:
    QPushButton *m_pButtons[4];
};
