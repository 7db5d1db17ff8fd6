#pragma once

#include "app/document/CommandPrompts.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CColumnDesc;
class CFilter;
class CJOVDoc;

// One cell of a comma-separated file: as it is, or in double quotes (inner quotes doubled)
// when it holds a comma, a quote or a line break.
QString CsvCell(const QString &text);

// The summary extract: for each chosen variable a table of the group's yearly results, then
// one row per student with the student's value of every variable in every year. Every text
// cell is quoted as comma-separated files quote; a value the student does not have is an
// empty cell, told apart from every real value (a real -3 is written "-3.00").
class CSummaryExtract
{
public:
    enum Result { kWritten, kNoStudents, kFileError };

    // The group is the main group (null: every student); the years are the choice's range,
    // or its single year when multipleYears is off.
    CSummaryExtract(CJOVDoc &doc, const CFilter *pGroup, const CSummaryExtractChoice &choice);

    void SetProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }

    // The whole file, lines ending in "\r\n" and no line end after the last student row.
    QString BuildText(bool *pStudentsFound = nullptr);
    // Writes the file anew (UTF-8).
    Result Write();

    int GetFirstYear() const { return m_nFirstYear; }
    int GetLastYear() const { return m_nLastYear; }

private:
    struct Student
    {
        QString id;
        QString name;
        std::vector<std::optional<double>> values; // year-major: (year offset) * n + variable
    };

    QString GroupName() const;
    QString GroupWhere() const;
    void WriteNumericBlock(QString &out, int column, const CColumnDesc &desc);
    void WriteCategoryBlock(QString &out, int column, const CColumnDesc &desc);
    // False when the student query found no row.
    bool ReadStudents(std::vector<Student> &students);
    void Progress(int percent) const;

    CJOVDoc &m_doc;
    const CFilter *m_pGroup;
    std::vector<int> m_columns;
    int m_nFirstYear;
    int m_nLastYear;
    bool m_bMultipleYears;
    bool m_bAverage;
    QString m_strPath;
    std::function<void(int)> m_progress;
};
