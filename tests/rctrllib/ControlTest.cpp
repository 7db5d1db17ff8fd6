/*
 * Checks what controls share, then the kinds that hold or replace other controls. A probe control
 * records the load hooks and the drawing space, which shows how Load chains its steps and how Draw
 * maps hundredths of an inch to pixels. The container tests cover names, rectangles, one-based
 * positions and the passing of ownership. The layout and report tests compare computed rectangles,
 * and the placeholder for unknown types is checked by its pixels.
 */
#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrlLayout.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlUnknown.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/RDataLib.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A control whose hooks answer what the test asks and remember the order they ran in.
class ProbeCtrl : public CRCtrl
{
public:
    // Set these before calling Load: each hook returns its own code, and calls lists the hooks
    // that really ran.
    long before = 0, load = 0, after = 0;
    QStringList calls;
    CRect drawnLogical;

    using CRCtrl::m_rcLogical;

protected:
    long OnBeforeLoad(CDaoDatabase *, QString, QString, QString) override
    {
        calls << "before";
        return before;
    }
    long OnLoad(CDaoDatabase *, QString, QString) override
    {
        calls << "load";
        return load;
    }
    long OnAfterLoad(CDaoDatabase *, QString, QString, QString) override
    {
        calls << "after";
        return after;
    }
    // Draws nothing. It copies the logical rectangle as it stands during drawing, which is when
    // Draw has already prepared it.
    void OnDraw(CDC *) override { drawnLogical = m_rcLogical; }
};

TEST(Control, LoadKeepsTheMostSeriousSuccessAndStopsAtAFailure)
{
    ProbeCtrl warned;
    // A warning from the middle hook does not stop the load: the last hook still runs, and its 0
    // must not replace the warning.
    warned.load = RC_ROW_MISSING;
    // A null database will do here, as the probe's hooks never touch it.
    EXPECT_EQ(warned.Load(nullptr, QString(), QString(), QString()), RC_ROW_MISSING);
    EXPECT_EQ(warned.calls, QStringList({"before", "load", "after"}));

    ProbeCtrl failed;
    // A failure in the first hook ends Load at once, so the other two must be absent from calls.
    failed.before = RC_OPEN_FAILED;
    EXPECT_EQ(failed.Load(nullptr, QString(), QString(), QString()), RC_OPEN_FAILED);
    EXPECT_EQ(failed.calls, QStringList({"before"}));
}

TEST(Control, IdentifiersAreFreshGuidTexts)
{
    // Braces around 8-4-4-4-12 upper-case hexadecimal digits; the anchors refuse anything before
    // or after.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    ProbeCtrl a, b;
    EXPECT_TRUE(guid.match(a.m_strID).hasMatch()) << a.m_strID.toStdString();
    EXPECT_NE(a.m_strID, b.m_strID);
}

TEST(Control, SharedBrushesLiveWithTheControls)
{
    // The rest of the test needs to start without live controls. One that outlived an earlier test
    // would keep the shared brushes alive and spoil the checks below.
    ASSERT_EQ(CRCtrl::LiveCount(), 0u);
    {
        ProbeCtrl one;
        EXPECT_TRUE(CRCtrl::m_brRed.HasHandle());
        EXPECT_TRUE(CRCtrl::m_penBlack1.HasHandle());
        // The result is the address of the shared brush itself, so the caller does not own it.
        EXPECT_EQ(CRCtrl::StatusBrush(CLR_GREY), &CRCtrl::m_brGrey);
        EXPECT_EQ(CRCtrl::StatusBrush(4), nullptr);
    }
    // The only control ended with the scope, and the shared handles went with it.
    EXPECT_FALSE(CRCtrl::m_brRed.HasHandle());
    // A new first control has to create the handles again after they were released.
    ProbeCtrl again;
    EXPECT_TRUE(CRCtrl::m_brGreen.HasHandle());
}

TEST(Control, DrawMapsHundredthsOfAnInchOntoTheDevice)
{
    Canvas canvas(400, 300, 96);
    ProbeCtrl ctrl;
    ctrl.Draw(&canvas.dc(), CRect(100, 50, 350, 200));
    // Each coordinate is multiplied by 96/100: 100 becomes 96, 50 becomes 48, 350 becomes 336 and
    // 200 becomes 192.
    EXPECT_EQ(ctrl.GetDeviceRect(), CRect(96, 48, 336, 192));
    EXPECT_EQ(canvas.dc().GetMapMode(), MM_ANISOTROPIC);

    // A control that leaves its logical space empty draws in one unit; a zero-size
    // placement still gets a one-pixel device rectangle.
    ctrl.Draw(&canvas.dc(), CRect(10, 10, 10, 10));
    EXPECT_EQ(ctrl.drawnLogical, CRect(0, 0, 1, 1));
    EXPECT_EQ(ctrl.GetDeviceRect().Width(), 1);
    EXPECT_EQ(ctrl.GetDeviceRect().Height(), 1);
}

TEST(Container, AddingRefusesRepeatedNamesAndBadRectangles)
{
    CRCtrlLayout layout;
    // Returns the base pointer type because AddChild takes the unique_ptr by reference, and a
    // pointer to the derived class would not bind to it.
    auto make = [](const char *name) {
        auto c = std::make_unique<CRCtrlUnknown>();
        c->m_strName = QString::fromLatin1(name);
        return std::unique_ptr<CRCtrl>(std::move(c));
    };
    auto a = make("Therm1");
    EXPECT_TRUE(layout.AddChild(a, CRect(0, 0, 10, 10)));
    // Success moves the control into the layout and leaves the caller's pointer empty.
    EXPECT_EQ(a, nullptr);
    auto same = make("Therm1");
    EXPECT_FALSE(layout.AddChild(same, CRect(0, 0, 10, 10)));
    ASSERT_NE(same, nullptr); // refused: still the caller's
    // Names differ by case, so this one is accepted beside "Therm1".
    auto cased = make("therm1");
    EXPECT_TRUE(layout.AddChild(cased, CRect(0, 0, 10, 10)));
    auto negative = make("Neg");
    EXPECT_FALSE(layout.AddChild(negative, CRect(-1, 0, 10, 10)));
    auto empty = make("Empty");
    // This overload takes left, top, width and height; a size of zero is allowed and gives the
    // rectangle (10, 20, 10, 20).
    EXPECT_TRUE(layout.AddChild(empty, 10, 20, 0, 0));
    auto two = make("Therm2");
    EXPECT_TRUE(layout.AddChild(two, CRect(5, 5, 6, 6)));

    EXPECT_EQ(layout.GetChildCount(), 4);
    // The first free number is used: 1 and 2 are taken, and "therm1" does not count.
    EXPECT_EQ(layout.SuggestName(QStringLiteral("Therm")), QStringLiteral("Therm3"));
    // A percent sign in the base has to come through literally and not act as a placeholder.
    EXPECT_EQ(layout.SuggestName(QStringLiteral("50%")), QStringLiteral("50%1"));

    // Positions follow the order of adding.
    CRCtrl *child = reinterpret_cast<CRCtrl *>(0x1);
    // Positions count from 1, so with four children both 0 and 5 are outside.
    EXPECT_FALSE(layout.GetChild(0, child));
    EXPECT_FALSE(layout.GetChild(5, child));
    EXPECT_EQ(child, reinterpret_cast<CRCtrl *>(0x1));
    ASSERT_TRUE(layout.GetChild(3, child));
    EXPECT_EQ(child->m_strName, QStringLiteral("Empty"));
    EXPECT_EQ(child->GetParent(), &layout);
    EXPECT_EQ(layout.GetChildIndex(QStringLiteral("Therm2")), 4);
    CRect r;
    EXPECT_TRUE(layout.GetChildRect(QStringLiteral("Empty"), r));
    EXPECT_EQ(r, CRect(10, 20, 10, 20));
    EXPECT_FALSE(layout.SetChildRect(3, CRect(0, -1, 0, 0)));
    EXPECT_TRUE(layout.SetChildRect(3, CRect(1, 2, 3, 4)));
    // A placement beyond a thousand inches is no page's: refused, as a stored one is on load.
    EXPECT_FALSE(layout.SetChildRect(3, CRect(0, 0, 2147483647, 10)));
    EXPECT_FALSE(layout.SetChildRect(3, CRect(0, 0, 10, 100001)));
    // The limit itself is still accepted: 100000 hundredths are exactly a thousand inches.
    EXPECT_TRUE(layout.SetChildRect(3, CRect(0, 0, 100000, 100000)));

    // A control that was never added is refused, and the children stay as they are.
    ProbeCtrl stranger;
    EXPECT_FALSE(layout.RemoveChild(&stranger));
    EXPECT_TRUE(layout.RemoveChild(QStringLiteral("therm1")));
    EXPECT_EQ(layout.GetChildCount(), 3);
}

TEST(Container, NinetyNineTakenNamesGiveTheBase)
{
    CRCtrlLayout layout;
    // Takes Therm1 to Therm99, the whole range of numbers that SuggestName tries before it gives
    // up and returns the bare base.
    for (int i = 1; i <= 99; ++i) {
        std::unique_ptr<CRCtrl> c = std::make_unique<CRCtrlUnknown>();
        c->m_strName = QStringLiteral("Therm%1").arg(i);
        ASSERT_TRUE(layout.AddChild(c, CRect()));
    }
    EXPECT_EQ(layout.SuggestName(QStringLiteral("Therm")), QStringLiteral("Therm"));
}

TEST(Layout, SettersRefuseCodesOutsideTheirSets)
{
    CRCtrlLayout layout;
    unsigned orientation = 7;
    // A title centred on a side runs along it, so the requested horizontal text is turned
    // vertical. A corner position, as below, keeps the orientation it is given.
    layout.SetTitlePos(TP_LEFT, TITLE_HORIZONTAL);
    EXPECT_EQ(layout.GetTitlePos(&orientation), TP_LEFT);
    EXPECT_EQ(orientation, TITLE_VERTICAL);
    layout.SetTitlePos(TP_TOPLEFT, TITLE_VERTICAL);
    layout.GetTitlePos(&orientation);
    EXPECT_EQ(orientation, TITLE_VERTICAL);
    // Caught by hand because the message is compared too; FAIL covers the case where nothing is
    // thrown.
    try {
        layout.SetTitlePos(9, 0);
        FAIL() << "position 9 accepted";
    } catch (const CCustomException &e) {
        EXPECT_EQ(e.GetErrorMessage(),
                  QStringLiteral("CRCtrlLayout::SetTitlePos()\nTitlePos must be TP_TOP, TP_TOPRIGHT, "
                                 "TP_RIGHT, TP_BOTTOMRIGHT, TP_BOTTOM, TP_BOTTOMLEFT, TP_LEFT, or TP_TOPLEFT."));
    }
    // The refused call left the earlier position in place.
    EXPECT_EQ(layout.GetTitlePos(), TP_TOPLEFT);
    EXPECT_THROW(layout.SetBorderWidth(4), CCustomException);
    EXPECT_THROW(layout.SetCornerStyle(2), CCustomException);
    EXPECT_THROW(layout.SetTitleSize(3), CCustomException);
    // Nothing valid was set for these three, so the refused calls must have left the defaults.
    EXPECT_EQ(layout.GetBorderWidth(), BW_MEDIUM);
    EXPECT_EQ(layout.GetCornerStyle(), CS_SQUARE);
    EXPECT_EQ(layout.GetTitleSize(), TS_MEDIUM);
}

TEST(Layout, TitleRectangles)
{
    const CRect b(3, 3, 497, 297);
    const CSize text(180, 24);
    // Text 24 high gives a band 26 high at the top, from 3 to 29, and 29 high at the bottom, from
    // 268 to 297. In a corner the band is 195 wide for text of 180, so its left edge is 497 - 195
    // = 302.
    EXPECT_EQ(CRCtrlLayout::TitleRect(TP_TOP, TITLE_HORIZONTAL, b, text), CRect(3, 3, 497, 29));
    EXPECT_EQ(CRCtrlLayout::TitleRect(TP_BOTTOM, TITLE_HORIZONTAL, b, text), CRect(3, 268, 497, 297));
    EXPECT_EQ(CRCtrlLayout::TitleRect(TP_TOPRIGHT, TITLE_HORIZONTAL, b, text), CRect(302, 3, 497, 29));
    // Vertical text exchanges the text's width and height.
    EXPECT_EQ(CRCtrlLayout::TitleRect(TP_LEFT, TITLE_VERTICAL, b, text), CRect(3, 3, 29, 297));
    // The text's 180 now runs downwards and takes 192, from 3 to 195.
    EXPECT_EQ(CRCtrlLayout::TitleRect(TP_TOPLEFT, TITLE_VERTICAL, b, text), CRect(3, 3, 29, 195));
    EXPECT_TRUE(CRCtrlLayout::TitleRect(TP_NONE, TITLE_HORIZONTAL, b, text).IsRectEmpty());
}

TEST(Layout, ClientAreaInsideTheBorder)
{
    // 100 dpi: one hundredth of an inch is one pixel.
    Canvas canvas(520, 320, 100);
    CRCtrlLayout layout;
    layout.SetTitlePos(TP_NONE, 0);
    layout.Draw(&canvas.dc(), CRect(0, 0, 500, 300));
    EXPECT_EQ(layout.m_rcBorder, CRect(3, 3, 497, 297));
    // Logical (6, 6) lies at device (8, 8), two past the window origin; the left edge one further left.
    EXPECT_EQ(layout.GetClientRect(), CRect(7, 8, 496, 296));
}

TEST(Layout, SideBySideLayoutsBlendTheSharedSide)
{
    CRCtrlLayout parent;
    std::unique_ptr<CRCtrl> left = std::make_unique<CRCtrlLayout>();
    std::unique_ptr<CRCtrl> right = std::make_unique<CRCtrlLayout>();
    std::unique_ptr<CRCtrl> partial = std::make_unique<CRCtrlLayout>();
    // Two of the three get names of their own, since the parent refuses a repeated name.
    right->m_strName = QStringLiteral("Right");
    partial->m_strName = QStringLiteral("Partial");
    // Plain pointers are taken now because AddChild empties the unique_ptrs; the parent owns the
    // layouts afterwards.
    auto *l = static_cast<CRCtrlLayout *>(left.get());
    auto *r = static_cast<CRCtrlLayout *>(right.get());
    auto *p = static_cast<CRCtrlLayout *>(partial.get());
    // The first two meet at x 200 and both run from 0 to 100, so each blends towards the other.
    // The third starts at y 150 and touches neither.
    ASSERT_TRUE(parent.AddChild(left, CRect(0, 0, 200, 100)));
    ASSERT_TRUE(parent.AddChild(right, CRect(200, 0, 400, 100)));
    ASSERT_TRUE(parent.AddChild(partial, CRect(0, 150, 100, 250)));
    EXPECT_EQ(l->FindBlendEdge(), BT_RIGHT);
    EXPECT_EQ(r->FindBlendEdge(), BT_LEFT);
    EXPECT_EQ(p->FindBlendEdge(), BT_NONE);
    // Without a parent there are no neighbours to compare with.
    CRCtrlLayout alone;
    EXPECT_EQ(alone.FindBlendEdge(), BT_NONE);
}

TEST(Report, PageCentredOnThePrintableArea)
{
    CRCtrlReport report;
    // A landscape page is 1000 by 750. Centring gives (800 - 1000) / 2 = -100 and (1050 - 750) / 2
    // = 150: a page wider than the area hangs over on both sides and is not shrunk.
    EXPECT_EQ(report.PageRect(800, 1050), CRect(-100, 150, 900, 900));
    report.m_bLandscape = FALSE;
    EXPECT_EQ(report.PageRect(800, 1050), CRect(25, 25, 775, 1025));
    EXPECT_EQ(report.m_pBaseLayout->GetReport(), &report);
    EXPECT_EQ(report.m_pBaseLayout->m_strName, QStringLiteral("BaseLayout"));
    EXPECT_EQ(report.m_pBaseLayout->GetCornerSize(), 40);
}

TEST(Unknown, DrawsACrossedBox)
{
    Canvas canvas(320, 120, 100);
    CRCtrlUnknown unknown;
    EXPECT_EQ(unknown.m_strTypeName, QStringLiteral("Unknown Type"));
    EXPECT_EQ(unknown.m_strName, QStringLiteral("Unknown"));
    unknown.Draw(&canvas.dc(), CRect(10, 10, 310, 110));
    // The box fills the placement (the pen's line may take the last pixel).
    const CRect box = canvas.inked();
    EXPECT_EQ(box.TopLeft(), CPoint(10, 10));
    EXPECT_NEAR(box.right, 310, 1);
    EXPECT_NEAR(box.bottom, 110, 1);
    // Both diagonals cross the middle; the rest inside stays white.
    EXPECT_EQ(canvas.at(160, 60), kBlack);
    // At y 30 the diagonals pass x 70 and x 250, far from 160.
    EXPECT_EQ(canvas.at(160, 30), kWhite);
}

} // namespace
