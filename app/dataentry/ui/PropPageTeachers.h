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
    // The teacher fields the page shows in edits, by the dictionary's teacher field codes;
    // the date (106) has three edits of its own.
    static constexpr int kFieldCodes[] = {91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105};
    static constexpr int kDateCode = 106;
    enum DatePart { kMonth, kDay, kYear };

    explicit CPropPageTeachers(QWidget *parent = nullptr);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnSelectionChanged(int slot);

    QComboBox *TeacherList() const { return m_pList; }
    QLineEdit *FieldEdit(int code) const;
    QLineEdit *DateEdit(DatePart part) const { return m_aDateEdits[part]; }
    int m_nTeacherSlot = -1;

protected:
    // Where the date's month, day or year edit may be missing (the page always has them).
    QLineEdit *m_aDateEdits[3] = {nullptr, nullptr, nullptr};

private:
    struct Teacher
    {
        int id = 0;
        QString name;
    };
    void LoadCache();
    int SlotTeacher(int slot) const;
    BOOL OpenTeacher(int teacherID);
    BOOL ShowDate();
    // The entries pass the checks of the record pages; a refused one is shown.
    BOOL CheckEntries();
    BOOL TeacherChanged() const;
    BOOL SaveTeacher();

    CRecTeachers *m_pTeachers = nullptr;
    std::vector<Teacher> m_aCache;
    bool m_bCacheLoaded = false;
    QComboBox *m_pList;
    std::vector<QLineEdit *> m_aFieldEdits;
};
