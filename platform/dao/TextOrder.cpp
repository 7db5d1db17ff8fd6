#include "platform/dao/TextOrder.h"

#include "platform/base/TextCollation.h"
#include "platform/dao/RowOrder.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace {

constexpr char kCollationName[] = "LOCALE";

// A text as SQLite hands it over, decoded into a buffer on the stack for the lengths names have:
// a sort compares millions of times, and SQLite's own conversion would allocate at each.
class DecodedText
{
public:
    DecodedText(const void *text, int bytes)
    {
        const auto *utf8 = static_cast<const unsigned char *>(text);
        const qsizetype length = bytes;
        m_text.resize(length); // never more UTF-16 units than UTF-8 bytes
        qsizetype ascii = 0;
        while (ascii < length && utf8[ascii] < 0x80) {
            m_text[ascii] = utf8[ascii];
            ++ascii;
        }
        qsizetype size = ascii;
        if (ascii < length) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QChar *out = reinterpret_cast<QChar *>(m_text.data() + ascii);
            const QChar *end = decoder.appendToBuffer(
                out, QByteArrayView(reinterpret_cast<const char *>(utf8) + ascii, length - ascii));
            size += end - out;
        }
        m_text.resize(size);
    }
    QStringView View() const { return QStringView(m_text.constData(), m_text.size()); }

private:
    QVarLengthArray<char16_t, 256> m_text;
};

int CompareTexts(void *collation, int lengthA, const void *a, int lengthB, const void *b)
{
    // UTF-8, the files' own encoding, as registered: the lengths are in bytes. The same bytes
    // are the same text, the commonest tie of a column sorted on.
    if (lengthA == lengthB && (lengthA == 0 || std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0))
        return 0;
    const DecodedText textA(a, lengthA);
    const DecodedText textB(b, lengthB);
    return static_cast<const CTextCollation *>(collation)->Compare(textA.View(), textB.View());
}

void DeleteCollation(void *collation)
{
    delete static_cast<CTextCollation *>(collation);
}

} // namespace

void RegisterTextOrder(sqlite3 *db)
{
    auto collation = std::make_unique<CTextCollation>();
    // On success the connection owns the collation and deletes it when it closes.
    if (sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, collation.get(), CompareTexts, DeleteCollation) ==
        SQLITE_OK)
        collation.release();
    CRowOrder::Register(db);
}

QString TextOrderTerm(const QString &expression)
{
    return expression + QStringLiteral(" COLLATE ") + QLatin1String(kCollationName);
}

bool IsTextOrderTerm(const QString &order, QString *name, bool *descending)
{
    QString term = order.trimmed();
    *descending = false;
    if (term.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
        *descending = true;
        term.chop(5);
    } else if (term.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
        term.chop(4);
    }
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(kCollationName);
    if (!term.endsWith(collate, Qt::CaseInsensitive))
        return false;
    term = term.chopped(collate.size()).trimmed();
    // One name only: "[a] COLLATE LOCALE, [b]" is no name.
    if (term.size() < 3 || !term.startsWith(QLatin1Char('[')) || term.indexOf(QLatin1Char(']')) != term.size() - 1)
        return false;
    *name = term;
    return true;
}
