#include "app/textio/DelimitedReader.h"

namespace {

constexpr qint64 kChunk = 256 * 1024;

// Code points of the bytes 0x80-0x9F in Windows-1252; the undefined ones keep their value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

CDelimitedReader::CDelimitedReader(QChar itemSeparator, QChar studentSeparator)
    : m_itemSeparator(itemSeparator), m_studentSeparator(studentSeparator)
{
}

CDelimitedReader::~CDelimitedReader() = default;

bool CDelimitedReader::Open(const QString &path)
{
    Close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    // One pass to learn whether the whole file is UTF-8.
    QStringDecoder check(QStringConverter::Utf8);
    while (!m_file.atEnd()) {
        const QByteArray chunk = m_file.read(kChunk);
        if (chunk.isEmpty())
            break;
        // The decoded text is made only to learn whether the bytes are valid.
        const QString decoded = check.decode(chunk);
        if (check.hasError())
            break;
    }
    const QString rest = check.decode(QByteArray());
    m_bUtf8 = !check.hasError();
    Rewind();
    return true;
}

void CDelimitedReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffer.clear();
    m_nPos = 0;
}

void CDelimitedReader::Rewind()
{
    m_file.seek(0);
    m_decoder = m_bUtf8 ? std::make_unique<QStringDecoder>(QStringConverter::Utf8) : nullptr;
    m_buffer.clear();
    m_nPos = 0;
    m_bFileDone = false;
    m_bQuoteError = false;
    m_bAfterItemSeparator = false;
    if (m_bUtf8 && Fill() && m_buffer.startsWith(QChar(0xFEFF)))
        m_nPos = 1;
}

QString CDelimitedReader::DecodeCp1252(const QByteArray &bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

bool CDelimitedReader::Fill()
{
    while (m_nPos >= m_buffer.size()) {
        if (m_bFileDone)
            return false;
        const QByteArray chunk = m_file.read(kChunk);
        if (chunk.isEmpty()) {
            m_bFileDone = true;
            return false;
        }
        m_buffer = m_decoder ? m_decoder->decode(chunk) : DecodeCp1252(chunk);
        m_nPos = 0;
    }
    return true;
}

QChar CDelimitedReader::Peek()
{
    return Fill() ? m_buffer.at(m_nPos) : QChar();
}

CDelimitedReader::Ending CDelimitedReader::Read(QString *item)
{
    // Truncating keeps the text's storage, so a caller that reuses its texts allocates nothing.
    if (item)
        item->truncate(0);
    if (!Fill()) {
        // A file that ends after an item separator ends with an empty item.
        const bool emptyLast = m_bAfterItemSeparator;
        m_bAfterItemSeparator = false;
        return emptyLast ? kFileEnd : kNothing;
    }
    bool inQuotes = false;
    if (m_buffer.at(m_nPos) == QLatin1Char('"')) {
        ++m_nPos;
        inQuotes = true;
    }
    const bool newLine = m_studentSeparator == QLatin1Char('\n');
    while (true) {
        if (!Fill()) {
            if (inQuotes)
                m_bQuoteError = true;
            m_bAfterItemSeparator = false;
            return kFileEnd;
        }
        const QChar *data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype i = m_nPos;
        if (inQuotes) {
            while (i < size && data[i] != QLatin1Char('"'))
                ++i;
            if (item)
                item->append(data + m_nPos, i - m_nPos);
            m_nPos = i;
            if (i == size)
                continue;
            ++m_nPos;
            // A doubled quote stands for one; a single one closes the quotes.
            if (Peek() == QLatin1Char('"')) {
                if (item)
                    item->append(QLatin1Char('"'));
                ++m_nPos;
            } else {
                inQuotes = false;
            }
            continue;
        }
        while (i < size) {
            const QChar c = data[i];
            if (c == m_itemSeparator || c == m_studentSeparator || (newLine && c == QLatin1Char('\r')))
                break;
            ++i;
        }
        if (item)
            item->append(data + m_nPos, i - m_nPos);
        m_nPos = i;
        if (i == size)
            continue;
        const QChar c = data[m_nPos++];
        if (c == m_itemSeparator) {
            m_bAfterItemSeparator = true;
            return kItemEnd;
        }
        // A new-line separator takes CRLF as one.
        if (newLine && c == QLatin1Char('\r') && Peek() == QLatin1Char('\n'))
            ++m_nPos;
        m_bAfterItemSeparator = false;
        return kStudentEnd;
    }
}

bool CDelimitedReader::SkipRow()
{
    while (true) {
        const Ending ending = SkipItem();
        if (ending == kStudentEnd)
            return true;
        if (ending == kNothing || ending == kFileEnd)
            return false;
    }
}

double CDelimitedReader::Progress() const
{
    const qint64 size = m_file.size();
    return size > 0 ? static_cast<double>(m_file.pos()) / static_cast<double>(size) : 1.0;
}
