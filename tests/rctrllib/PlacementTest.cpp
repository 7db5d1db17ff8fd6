#include "Ink.h"
#include "SheetControls.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, EveryControlDrawsInsideItsPlacement)
{
    for (const SheetControl &control : SheetControls()) {
        const CRect rect(50, 50, 50 + control.rect.Width(), 50 + control.rect.Height());
        for (int dpi : {96, 100, 300}) {
            std::unique_ptr<CRCtrl> ctrl = control.make();
            const QRect ink = InkOutside(*ctrl, rect, dpi);
            EXPECT_TRUE(ink.isEmpty()) << control.className << " at " << dpi << " dpi: " << InkText(ink);
        }
    }
}

} // namespace
