#pragma once

#include "app/groups/FilterList.h"
#include "platform/base/Archive.h"
#include "platform/base/OleDate.h"
#include "support/ArchiveBytes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// ".rpt" files written field by field in the layouts that older programs stored, so that
// the readers meet bytes they did not write themselves.

// The common record every report begins with, as record versions 2 to 5 laid it out:
// the kind's data version from version 4 on, the reserved text and "Print Descriptions"
// from version 3 on, the child-report mark from version 5 on.
struct OldReportRecord
{
    int recordVersion = 5;
    int classDataVersion = 1;
    QString name;
    QString caption;
    int year = 0;
    int computed = 0;
    CFilterList *pGlobalGroups = nullptr; // null: only All students
    CFilterList *pGroupsOfInterest = nullptr;
    std::vector<int> groupIndexes;

    void Write(CArchive &ar) const
    {
        ar << recordVersion;
        if (recordVersion >= 4)
            ar << classDataVersion;
        ar << name << caption << COleDateTime(37622.5) << COleDateTime(37622.25);
        // year, single year, computed, data available, longitudinal, show percent
        ar << year << 0 << computed << 1 << 0 << 0;
        // reserved (present in every ".rpt"), compute failed, narrative, text, reserved, folder
        ar << 0 << 0 << QString() << QStringLiteral("Not Yet Computed") << 0 << QString();
        if (recordVersion >= 3)
            ar << QString() << 1;
        CFilterList none;
        (pGlobalGroups ? *pGlobalGroups : none).Serialize(ar);
        CFilterList noneOfInterest;
        (pGroupsOfInterest ? *pGroupsOfInterest : noneOfInterest).Serialize(ar);
        ar.WriteCount(static_cast<qsizetype>(groupIndexes.size()));
        for (const int index : groupIndexes)
            ar << index;
        if (recordVersion >= 5)
            ar << 0;
    }
};

// One stored object: its run-time class, its schema and what it writes.
struct OldReportObject
{
    const char *className;
    unsigned short schema;
    std::function<void(CArchive &)> write;
};

// The whole file: the marker, the reports (each of a class of its own) and one folder
// "Kept", which reads back only when every report took exactly its own bytes.
inline QByteArray OldReportFile(const std::vector<OldReportObject> &objects)
{
    return StoreBytes([&](CArchive &ar) {
        ar << -2 << static_cast<int>(objects.size());
        for (const OldReportObject &object : objects) {
            const QByteArray name(object.className);
            ar << static_cast<unsigned short>(0xFFFF) << object.schema << static_cast<unsigned short>(name.size());
            ar.Write(name.constData(), name.size());
            object.write(ar);
        }
        ar << 1 << QStringLiteral("Kept");
    });
}
