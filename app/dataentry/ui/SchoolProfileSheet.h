#pragma once

#include "platform/base/Types.h"
#include "platform/ui/DialogRunner.h"

#include <QDialog>

#include <functional>

class CPropPageAdditionalInfoProfile;
class CPropPageOptionsProfile;
class CPropPageUserProfile;
class CSchoolProfile;
class QTabWidget;

// The school profile's sheet: "Options", "User Info" and "Additional Info". After OK (or Open
// a Project / Create a New Project) everything the pages hold goes back into the profile.
class CSchoolProfileSheet : public QDialog
{
    Q_OBJECT
public:
    using Runner = CDialogRunner;

    // With fill the pages show the profile; without, empty fields and the default labels.
    CSchoolProfileSheet(CSchoolProfile &profile, BOOL fill, QWidget *parent = nullptr);
    ~CSchoolProfileSheet() override;

    // Runs the sheet; TRUE after OK, with the pages stored into the profile.
    BOOL Run(const Runner &run = {});

    CPropPageOptionsProfile *Options() const { return m_pOptions; }
    CPropPageUserProfile *UserInfo() const { return m_pUser; }
    CPropPageAdditionalInfoProfile *AdditionalInfo() const { return m_pAdditional; }
    QTabWidget *Tabs() const { return m_pTabs; }

private:
    void Store();

    CSchoolProfile &m_profile;
    QTabWidget *m_pTabs;
    CPropPageOptionsProfile *m_pOptions;
    CPropPageUserProfile *m_pUser;
    CPropPageAdditionalInfoProfile *m_pAdditional;
};
