/*
 * Paints a type picture afresh at each call: GlyphOf picks letters, colour and underline, Image
 * draws them on a transparent ground, and Icon wraps the result.
 */
#include "app/document/ui/TypeImages.h"

#include <QFont>
#include <QPainter>

#include <array>

namespace {

struct Glyph
{
    const char *letters;
    QColor colour;
    bool underlined;
};

// Expects 1 to 16, as Image deals with the other indexes first. Three runs of five share the
// letters: 9 takes kLetters[3], in green without a line.
Glyph GlyphOf(int index)
{
    static constexpr std::array<const char *, 5> kLetters = {"C", "T", "N", "N.", "D"};
    if (index >= 1 && index <= 5)
        return {kLetters[index - 1], QColor(0, 128, 0), true};
    if (index >= 6 && index <= 10)
        return {kLetters[index - 6], QColor(0, 128, 0), false};
    if (index >= 11 && index <= 15)
        return {kLetters[index - 11], QColor(0, 0, 255), false};
    return {"G", QColor(255, 0, 0), false};
}

} // namespace

QImage CTypeImages::Image(int index)
{
    if (index < 0 || index >= kCount)
        return {};
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (index == 0)
        return image;
    const Glyph glyph = GlyphOf(index);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(glyph.underlined ? 7 : 8);
    font.setBold(true);
    // Two characters are condensed to suit the 8 pixel width.
    font.setStretch(QString::fromLatin1(glyph.letters).size() > 1 ? QFont::Condensed : QFont::Unstretched);
    painter.setFont(font);
    painter.setPen(glyph.colour);
    // An underlined letter is centred in rows 0 to 7, leaving row 8 to the line.
    painter.drawText(QRect(0, 0, kWidth, glyph.underlined ? kHeight - 1 : kHeight), Qt::AlignCenter,
                     QString::fromLatin1(glyph.letters));
    if (glyph.underlined)
        painter.drawLine(0, kHeight - 1, kWidth - 1, kHeight - 1);
    return image;
}

QIcon CTypeImages::Icon(int index)
{
    const QImage image = Image(index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
