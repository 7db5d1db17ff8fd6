#pragma once

#include "app/dataentry/ui/PropPageBlank.h"

#include <QString>

#include <vector>

class CRecTeachers;
class QComboBox;
class QLineEdit;

// "Teacher Info": the student's seven teacher slots of the year and, for the teacher chosen
// there, the teacher's record, shown, checked and saved like the other record pages.
class CPropPageTeachers : public CPropPageBlank
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 7;
    // The teacher fields the page shows, by the dictionary's teacher field codes.
    static constexpr int kFieldCodes[] = {92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105};

    explicit CPropPageTeachers(QWidget *parent = nullptr);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnSelectionChanged(int slot);

    QComboBox *TeacherList() const { return m_pList; }
    QLineEdit *FieldEdit(int code) const;
    int m_nTeacherSlot = -1;

private:
    struct Teacher
    {
        int id = 0;
        QString name;
    };
    void LoadCache();
    int SlotTeacher(int slot) const;
    BOOL OpenTeacher(int teacherID);
    BOOL TeacherChanged() const;
    BOOL SaveTeacher();

    CRecTeachers *m_pTeachers = nullptr;
    std::vector<Teacher> m_aCache;
    bool m_bCacheLoaded = false;
    QComboBox *m_pList;
    std::vector<QLineEdit *> m_aFieldEdits;
};
