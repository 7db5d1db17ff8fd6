/*
 * Checks the column layout through its edits and its archive record, and the school profile
 * through its text scrambling and default labels. Store and Load run the same Serialize over a
 * memory buffer, one in each direction, so a layout written by one can be read into a fresh layout
 * by the other. The record is also checked byte by byte at its start, which pins the stored format
 * and not just the round trip.
 */
#include "app/document/Preferences.h"
#include "app/document/SchoolProfile.h"
#include "platform/base/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const std::vector<int> kDefaultColumns = {0, 2, 4, 5, 26, 7, 27, 88, 89};

QByteArray Store(CColumnLayout &layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    layout.Serialize(ar);
    // Closed before the bytes are taken, so that they hold the whole record.
    ar.Close();
    return buffer.data();
}

void Load(CColumnLayout &layout, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    layout.Serialize(ar);
}

class FixedWidths : public CColumnWidthSource
{
public:
    int GetColumnWidth(int position) const override { return 50 + position; }
};

} // namespace

TEST(ColumnLayoutTest, DefaultsAndEditing)
{
    CColumnLayout layout;
    EXPECT_EQ(layout.m_anColumns, kDefaultColumns);
    EXPECT_EQ(layout.m_anWidths, std::vector<int>(9, 96));
    EXPECT_EQ(layout.GetColumn(9), -1);

    layout.InsertColumn(30, 8); // after the last: appended
    layout.ReplaceColumn(31, 0);
    layout.SetColumnWidth(1, 10);
    // Positions count from 0 and later columns move down: this takes out column 4, leaving 31, 2,
    // 5 at the front.
    layout.RemoveColumn(2);
    EXPECT_EQ(layout.m_anColumns, (std::vector<int>{31, 2, 5, 26, 7, 27, 88, 89, 30}));
    EXPECT_EQ(layout.m_anWidths.size(), layout.m_anColumns.size());
    EXPECT_EQ(layout.GetColumnWidth(1), 10);
    EXPECT_EQ(layout.Reset(), 9);
    EXPECT_EQ(layout.m_anColumns, kDefaultColumns);
}

TEST(ColumnLayoutTest, RecordIsCountThenColumnsThenWidthsAndReadsBack)
{
    CColumnLayout layout;
    layout.RemoveColumn(8);
    FixedWidths widths;
    layout.m_pListCtrl = &widths; // the shown widths are stored
    const QByteArray bytes = Store(layout);
    // A 4-byte count, then two lists, each with a 2-byte length and eight 4-byte values: 72 bytes.
    ASSERT_EQ(bytes.size(), 4 + 2 + 8 * 4 + 2 + 8 * 4);
    EXPECT_EQ(bytes.left(6), QByteArray("\x08\x00\x00\x00\x08\x00", 6));

    CColumnLayout read;
    Load(read, bytes);
    EXPECT_EQ(read.m_anColumns, layout.m_anColumns);
    EXPECT_EQ(read.m_anWidths, (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57}));

    CColumnLayout untouched;
    untouched.InsertColumn(40, 0);
    // The explicit length keeps the zero bytes, which would otherwise end the string at once.
    Load(untouched, QByteArray("\x00\x00\x00\x00", 4)); // no columns: kept as it was
    EXPECT_EQ(untouched.GetCount(), 10);
}

TEST(SchoolProfileTest, ScrambledTextsComeBackAndLabelsStartAsDefaults)
{
    for (const QString &text : {QString(), QStringLiteral("Elm High, 1 Main St."), QStringLiteral("~\x7f\x01 ")}) {
        const QString stored = CSchoolProfile::Scramble(text);
        EXPECT_EQ(stored.size(), text.size());
        EXPECT_EQ(CSchoolProfile::Unscramble(stored), text);
        for (const QChar c : stored)
            EXPECT_TRUE(c.unicode() >= 1 && c.unicode() <= 128);
    }
    CSchoolProfile profile;
    EXPECT_EQ(profile.GetField(CSchoolProfile::kOptionalLabels), "Opt Sch Var 1");
    EXPECT_EQ(profile.GetField(32), "Opt Sch Var 6");
    EXPECT_EQ(profile.GetField(0), "");
}
