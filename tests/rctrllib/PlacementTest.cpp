/*
 * Renders controls at three resolutions and fails if ink falls outside the rectangle given to
 * them. The first test takes the shared list of sheet controls; the second builds its own list,
 * with texts far wider than their boxes. Both hand a newly made control to InkOutside, which
 * returns the bounds of the stray ink, and an empty result passes.
 */
#include "Ink.h"
#include "SheetControls.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, EveryControlDrawsInsideItsPlacement)
{
    for (const SheetControl &control : SheetControls()) {
        // The placement starts at (50, 50) and not at the origin, so that ink spilling over the
        // left or top edge would land on the page and be seen.
        const CRect rect(50, 50, 50 + control.rect.Width(), 50 + control.rect.Height());
        for (int dpi : {96, 100, 300}) {
            // Each resolution gets a new control, so nothing fitted during one drawing can carry
            // over to the next.
            std::unique_ptr<CRCtrl> ctrl = control.make();
            const QRect ink = InkOutside(*ctrl, rect, dpi);
            EXPECT_TRUE(ink.isEmpty()) << control.className << " at " << dpi << " dpi: " << InkText(ink);
        }
    }
}

const QString kLong = QStringLiteral("Students of every school of the district, compared year by year");

// Texts far longer than their controls' boxes: each is fitted to its room, and cut where even
// the smallest legible size is too wide, so the ink still stays inside the placement.
TEST(Placement, LongTextsAreFittedInsideThePlacement)
{
    // Each entry makes its control afresh on every call and returns it as a base pointer, the form
    // the loop below works with.
    const SheetControl controls[] = {
        {"CRCtrlCompareList",
         [] {
             auto list = std::make_unique<CRCtrlCompareList>();
             list->m_strPriValLabel = kLong;
             list->m_strCmpValLabel = QStringLiteral("Every school of the district");
             list->AddItem(kLong, 123456, -98765);
             // Two six-figure numbers, one of them negative, compete with the long label for the
             // same row.
             return std::unique_ptr<CRCtrl>(std::move(list));
         },
         CRect(0, 0, 300, 100)},
        {"CRCtrl5050Bar",
         [] {
             auto split = std::make_unique<CRCtrl5050Bar>();
             split->m_strLabel1 = kLong;
             split->m_strLabel2 = kLong;
             split->m_strTitle = kLong;
             return std::unique_ptr<CRCtrl>(std::move(split));
         },
         CRect(0, 0, 300, 100)},
        {"CRCtrlLegend",
         [] {
             auto legend = std::make_unique<CRCtrlLegend>();
             legend->m_strTitle = kLong;
             return std::unique_ptr<CRCtrl>(std::move(legend));
         },
         CRect(0, 0, 300, 20)},
        {"CRCtrlTextField",
         [] {
             auto field = std::make_unique<CRCtrlTextField>();
             field->m_strTitle = QStringLiteral("Grade");
             field->m_strText = kLong;
             return std::unique_ptr<CRCtrl>(std::move(field));
         },
         CRect(0, 0, 270, 25)},
    };
    for (const SheetControl &control : controls) {
        const CRect rect(50, 50, 50 + control.rect.Width(), 50 + control.rect.Height());
        for (int dpi : {96, 100, 300}) {
            std::unique_ptr<CRCtrl> ctrl = control.make();
            const QRect ink = InkOutside(*ctrl, rect, dpi);
            EXPECT_TRUE(ink.isEmpty()) << control.className << " at " << dpi << " dpi: " << InkText(ink);
        }
    }
}

} // namespace
