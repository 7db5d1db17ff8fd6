#pragma once

// The pages a Print Preview lays out and the pages a print writes, as pictures at the
// printer's resolution, to compare one with the other.

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace printed {

// The preview's pages as it lays them out: each page item of its scene drawn one scene unit
// (one printer pixel) to a pixel, the paper's size as the preview took it.
inline std::vector<QImage> PreviewPages(QPrintPreviewDialog &dialog)
{
    std::vector<QImage> pages;
    auto *widget = dialog.findChild<QPrintPreviewWidget *>();
    auto *view = widget ? widget->findChild<QGraphicsView *>() : nullptr;
    if (!view || !view->scene()) {
        ADD_FAILURE() << "the preview has no pages";
        return pages;
    }
    QList<QGraphicsItem *> items = view->scene()->items();
    items.removeIf([](QGraphicsItem *item) { return item->parentItem() != nullptr; });
    std::sort(items.begin(), items.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
        return std::pair(a->scenePos().y(), a->scenePos().x()) < std::pair(b->scenePos().y(), b->scenePos().x());
    });
    for (QGraphicsItem *item : items) {
        // A page item reaches as far beyond its paper on every side (its shadow and border).
        const QRectF bounds = item->boundingRect();
        const QSizeF paper(bounds.width() + 2 * bounds.left(), bounds.height() + 2 * bounds.top());
        QImage page(paper.toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        view->scene()->render(&painter, QRectF(QPointF(0, 0), paper),
                              item->mapRectToScene(QRectF(QPointF(0, 0), paper)));
        painter.end();
        pages.push_back(page);
    }
    return pages;
}

// The first page of a PDF file drawn at dpi by poppler; null when it cannot be.
inline QImage PdfPage(const QString &pdf, int dpi)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        ADD_FAILURE() << "pdftoppm (poppler-utils) is needed to read the printed page";
        return {};
    }
    const QString base = pdf + QStringLiteral(".page");
    if (QProcess::execute(pdftoppm,
                          {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base}) != 0)
        return {};
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels whose grey differs by more than a third of the scale: two drawings of the same page
// differ only in a few anti-aliased edges.
inline int DifferingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 85;
    return n;
}

// The smallest rectangle holding every pixel darker than light grey.
inline QRect InkBounds(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The two pages side by side, the preview's on the left, to look at.
inline void SavePair(const QImage &preview, const QImage &print, const QString &name)
{
    QImage pair(preview.width() + print.width() + 20, std::max(preview.height(), print.height()), QImage::Format_RGB32);
    pair.fill(QColor(128, 128, 128));
    QPainter painter(&pair);
    painter.drawImage(0, 0, preview);
    painter.drawImage(preview.width() + 20, 0, print);
    painter.end();
    const QDir folder(QDir::current().filePath(QStringLiteral("preview-and-print")));
    folder.mkpath(QStringLiteral("."));
    pair.save(folder.filePath(name + QStringLiteral(".png")));
}

} // namespace printed
