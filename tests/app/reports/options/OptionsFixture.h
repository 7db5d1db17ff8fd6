#pragma once

#include "app/groups/ui/GroupsUiFixture.h"

#include "app/database/ColumnSchema.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/reports/Report.h"
#include "platform/base/Archive.h"
#include "support/ArchiveBytes.h"

#include <QListWidget>

// The groups project of the group dialogs with two years of data (2002, 2003), a few more
// variables and groups, for the chart settings dialogs:
//   NRT Math (Number 0-100), Optional Decimal Score 1 (Decimal 0.00-4.00), a percentile-rank
//   score and a small score (Number 1-5), all annual; Gender (Category) perennial.
//   Groups "Boys", "Girls" (Gender) and "High math" (NRT Math >= 50).
class ChartOptionsTest : public GroupsUiTest
{
protected:
    static constexpr int kDecimal = 114;
    static constexpr int kPercentile = 90;
    static constexpr int kSmall = 91;

    void SetUp() override
    {
        GroupsUiTest::SetUp();
        for (const char *id : {"S1", "S2", "S3"})
            for (const int year : {2002, 2003})
                Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)")
                         .arg(QuoteSqlText(QString::fromLatin1(id)))
                         .arg(year));
        DescribeAnnual(kNrtMath, CT_NUMBER, 0, 100, 0);
        DescribeAnnual(kDecimal, CT_DECIMAL, 0, 400, 0);
        DescribeAnnual(kPercentile, CT_NUMBER, 1, 99, 105);
        DescribeAnnual(kSmall, CT_NUMBER, 1, 5, 0);
        AddSimple(QStringLiteral("Boys"), kGender, 0, 1);
        AddSimple(QStringLiteral("Girls"), kGender, 0, 2);
        AddSimple(QStringLiteral("High math"), kNrtMath, 4, 50);
    }

    void DescribeAnnual(int column, int type, int lower, int upper, int subtype)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        desc.SetType(type);
        desc.SetSubTypeID(subtype);
        desc.SetLowerBound(lower);
        desc.SetUpperBound(upper);
        desc.AddYear(2002);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    }

    // Queues the settings dialog: opened, filled by the test, then OK or Cancel. After a
    // refused OK the dialog counts as cancelled.
    template <class T> void Answer(std::function<void(T &)> fill, bool ok)
    {
        Expect<T>([fill = std::move(fill), ok](T &dialog) {
            dialog.OnInitDialog();
            fill(dialog);
            if (!ok)
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        });
    }

    // The groups dialog picking one custom group (Cancel when name is empty).
    void PickOne(const QString &name)
    {
        Expect<CDlgFilters>([name](CDlgFilters &picker) {
            picker.OnInitDialog();
            EXPECT_FALSE(picker.m_bSelectionMode);
            if (name.isEmpty())
                return int(QDialog::Rejected);
            picker.OnCustomClicked(Item(picker.CustomList(), name));
            picker.accept();
            return picker.result();
        });
    }

    // The groups dialog picking several custom groups.
    void PickSeveral(const QStringList &names)
    {
        Expect<CDlgFilters>([names](CDlgFilters &picker) {
            picker.OnInitDialog();
            EXPECT_TRUE(picker.m_bSelectionMode);
            for (const QString &name : names)
                if (QListWidgetItem *item = Item(picker.CustomList(), name))
                    item->setSelected(true);
            picker.accept();
            return picker.result();
        });
    }

    static QListWidgetItem *Item(QListWidget *list, const QString &name)
    {
        const auto found = list->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found.first();
    }

    // The report's stored record: equal records mean nothing stored changed.
    static QByteArray Stored(CReport &report)
    {
        return StoreBytes([&](CArchive &ar) { report.Serialize(ar); });
    }

    static QStringList VisibleNames(CFilterList &list)
    {
        CFilterCriteria visible;
        visible.SetVisible(TRUE);
        std::vector<CFilter *> groups;
        list.FindFilters(groups, visible);
        QStringList names;
        for (const CFilter *group : groups)
            names << group->GetName();
        return names;
    }
};
