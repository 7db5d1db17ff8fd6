/*
 * Builds a small sample report in memory and turns reports into forms a test can compare: text, a
 * map of controls by name, or a drawn image. The tree walks start from the report's base layout
 * and go down wherever a control proves to be a container, visiting a parent before its children.
 * The text includes identifiers as well as names and rectangles, so two dumps agree only when the
 * identifiers do too.
 */
#pragma once

#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlUnknown.h"

#include "platform/gdi/Canvas.h"

#include <QStringList>

#include <map>

// A page built in code: a titled base layout holding a rounded layout with a nested layout,
// two layouts that share a side, and placeholders.
inline void BuildSamplePage(CRCtrlReport &report)
{
    report.m_strName = QStringLiteral("Sample page");
    report.m_strDescription = QStringLiteral("Built by the tests");
    CRCtrlBaseLayout &base = *report.m_pBaseLayout;
    base.m_strTitle = QStringLiteral("Student Report");
    base.SetCornerStyle(CS_ROUNDED);
    base.SetBorderWidth(BW_THICK);

    // The layout is set up before the parent gets it. The raw pointer has to be taken before the
    // move, which empties the unique_ptr, and it stays valid only as long as the parent keeps the
    // child.
    auto addLayout = [](CRCtrlContainer &parent, const QString &name, const CRect &rect, auto setUp) {
        auto layout = std::make_unique<CRCtrlLayout>();
        layout->m_strName = name;
        setUp(*layout);
        CRCtrlLayout *raw = layout.get();
        std::unique_ptr<CRCtrl> child = std::move(layout);
        parent.AddChild(child, rect);
        return raw;
    };
    CRCtrlLayout *scores = addLayout(base, QStringLiteral("Scores"), CRect(20, 20, 480, 340), [](CRCtrlLayout &l) {
        l.m_strTitle = QStringLiteral("Scores");
        l.SetCornerStyle(CS_ROUNDED);
        l.m_crBkColor = RGB(230, 240, 255);
    });
    // Placed at 20, 20 inside its parent, not on the page: a child's rectangle is measured from
    // the parent's client area.
    addLayout(*scores, QStringLiteral("Nested"), CRect(20, 20, 300, 200), [](CRCtrlLayout &l) {
        l.m_strTitle = QStringLiteral("Reading");
        l.SetTitlePos(TP_TOPRIGHT, TITLE_HORIZONTAL);
        l.SetBorderWidth(BW_THIN);
    });
    addLayout(base, QStringLiteral("Left"), CRect(500, 20, 720, 340), [](CRCtrlLayout &l) {
        l.m_strTitle = QStringLiteral("Goals");
        l.SetTitlePos(TP_LEFT, 0);
        l.SetCornerStyle(CS_ROUNDED);
    });
    addLayout(base, QStringLiteral("Right"), CRect(720, 20, 940, 340), [](CRCtrlLayout &l) {
        l.m_strTitle = QStringLiteral("Notes");
        l.SetTitlePos(TP_BOTTOMRIGHT, 0);
        l.SetCornerStyle(CS_ROUNDED);
    });
    addLayout(base, QStringLiteral("Untitled"), CRect(20, 360, 480, 640), [](CRCtrlLayout &l) {
        l.SetTitlePos(TP_NONE, 0);
        l.SetBorderWidth(BW_NONE);
        l.m_crBkColor = RGB(255, 240, 200);
    });
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CRCtrl> unknown = std::make_unique<CRCtrlUnknown>();
        unknown->m_strName = QStringLiteral("Unknown%1").arg(i + 1);
        // The first one spans 520 to 700 and the second 740 to 920, each 180 wide with 40 between
        // them.
        base.AddChild(unknown, CRect(520 + i * 220, 380, 700 + i * 220, 560));
    }
}

// The tree as text: class, name, identifier, rectangle, title and layout codes, in order.
inline void DumpTree(const CRCtrl &ctrl, const CRect &rect, int depth, QStringList &lines)
{
    QString line = QString(depth * 2, QLatin1Char(' ')) + ctrl.GetRuntimeClass()->GetClassName() + QLatin1Char(' ') +
                   ctrl.m_strName + QLatin1Char(' ') + ctrl.m_strID +
                   QStringLiteral(" (%1,%2,%3,%4) ").arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom) +
                   ctrl.m_strTitle;
    // Controls that are not layouts get no such codes. The colour is printed as six hex digits
    // with the red byte last, so RGB(230, 240, 255) gives fff0e6.
    if (const auto *layout = dynamic_cast<const CRCtrlLayout *>(&ctrl)) {
        unsigned orientation = 0;
        const unsigned pos = layout->GetTitlePos(&orientation);
        line += QStringLiteral(" bw%1 cs%2 tp%3/%4 ts%5 bk%6")
                    .arg(layout->GetBorderWidth())
                    .arg(layout->GetCornerStyle())
                    .arg(pos)
                    .arg(orientation)
                    .arg(layout->GetTitleSize())
                    .arg(layout->GetBkColor(), 6, 16, QLatin1Char('0'));
    }
    if (const auto *unknown = dynamic_cast<const CRCtrlUnknown *>(&ctrl))
        line += QLatin1Char(' ') + unknown->m_strTypeName;
    lines << line;
    if (const auto *container = dynamic_cast<const CRCtrlContainer *>(&ctrl)) {
        for (int i = 1; i <= container->GetChildCount(); ++i) {
            // A placement belongs to the parent, not to the child, so it is read here and handed
            // down with the child.
            CRCtrl *child = nullptr;
            CRect r;
            container->GetChild(i, child);
            container->GetChildRect(i, r);
            DumpTree(*child, r, depth + 1, lines);
        }
    }
}

inline QString DumpReport(const CRCtrlReport &report)
{
    QStringList lines{report.m_strReportID + QLatin1Char(' ') + report.m_strName + QLatin1Char(' ') +
                      report.m_strDescription +
                      (report.m_bLandscape ? QStringLiteral(" landscape") : QStringLiteral(" portrait"))};
    // The base layout has no parent to place it, so a default rectangle is passed.
    DumpTree(*report.m_pBaseLayout, CRect(), 0, lines);
    return lines.join(QLatin1Char('\n'));
}

// The controls of a loaded report by name, through every layout.
inline void CollectControls(CRCtrl *ctrl, std::map<QString, CRCtrl *> &out)
{
    // With two controls of the same name, the one visited later replaces the earlier. The pointers
    // are borrowed and go stale when the report is destroyed.
    out[ctrl->m_strName] = ctrl;
    if (auto *container = dynamic_cast<CRCtrlContainer *>(ctrl)) {
        for (int i = 1; i <= container->GetChildCount(); ++i) {
            CRCtrl *child = nullptr;
            if (container->GetChild(i, child))
                CollectControls(child, out);
        }
    }
}

// The page drawn at dpi into an image of its size.
inline QImage DrawPage(CRCtrlReport &report, int dpi)
{
    // A portrait page at 96 dpi gives 750 * 96 / 100 + 4 = 724 by 964 pixels. The product comes
    // first because 96 / 100 alone would be 0 in whole numbers.
    const int w = (report.m_bLandscape ? 1000 : 750) * dpi / 100 + 4;
    const int h = (report.m_bLandscape ? 750 : 1000) * dpi / 100 + 4;
    Canvas canvas(w, h, dpi);
    report.m_pBaseLayout->Draw(&canvas.dc(), report.m_bLandscape ? CRect(0, 0, 1000, 750) : CRect(0, 0, 750, 1000));
    return canvas.image();
}
