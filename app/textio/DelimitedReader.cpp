#include "app/textio/DelimitedReader.h"

#include "platform/base/Text.h"

#include <algorithm>

namespace {

constexpr qint64 kChunk = 256 * 1024;

// Bytes the text of UTF-16 holds at every other place for a Latin letter: a file with this many
// zero bytes at even or at odd places, of the first chunk, is taken for UTF-16.
constexpr int kUtf16ZeroShare = 6;

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the sequence that the lead byte begins and the range of its second byte; 0 when
// the byte begins none.
int SequenceLength(unsigned char lead, unsigned char &low, unsigned char &high)
{
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
        return 4;
    }
    return 0;
}

bool LooksLikeUtf16(const QByteArray &start)
{
    if (start.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(start[0]);
        const auto b1 = static_cast<unsigned char>(start[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
            return true;
    }
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < start.size(); ++i) {
        if (start[i] == 0)
            ++zeros[i % 2];
    }
    const qsizetype needed = std::max<qsizetype>(1, start.size() / kUtf16ZeroShare);
    return zeros[0] >= needed || zeros[1] >= needed;
}

} // namespace

// Decodes UTF-8 chunk by chunk: a sequence cut by the end of a chunk is finished with the next.
// A byte that begins no valid sequence becomes U+FFFD, and its place in the text is kept.
class CUtf8Decoder
{
public:
    using BadBytes = std::vector<std::pair<qsizetype, unsigned char>>;

    // The text of the bytes (out and bad are replaced); last: no chunk follows. Without out,
    // only the counts are kept.
    void Decode(QByteArrayView bytes, bool last, QString *out, BadBytes *bad)
    {
        QByteArray joined;
        if (!m_carry.isEmpty()) {
            joined = m_carry + bytes.toByteArray();
            m_carry.clear();
            bytes = joined;
        }
        if (out) {
            out->resize(bytes.size());
            bad->clear();
        }
        char16_t *text = out ? reinterpret_cast<char16_t *>(out->data()) : nullptr;
        qsizetype written = 0;
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
        const qsizetype size = bytes.size();
        qsizetype i = 0;
        while (i < size) {
            const unsigned char lead = data[i];
            if (lead < 0x80) {
                if (text)
                    text[written] = lead;
                ++written;
                ++i;
                continue;
            }
            unsigned char low = 0;
            unsigned char high = 0;
            const int length = SequenceLength(lead, low, high);
            int valid = length > 0 ? 1 : 0;
            while (valid > 0 && valid < length && i + valid < size) {
                const unsigned char next = data[i + valid];
                if (valid == 1 ? (next < low || next > high) : !IsContinuation(next))
                    break;
                ++valid;
            }
            if (length > 0 && valid == length) {
                char32_t code = lead & (0xFF >> (length + 1));
                for (int k = 1; k < length; ++k)
                    code = (code << 6) | (data[i + k] & 0x3F);
                if (text) {
                    if (code >= 0x10000) {
                        text[written++] = QChar::highSurrogate(code);
                        text[written] = QChar::lowSurrogate(code);
                    } else {
                        text[written] = static_cast<char16_t>(code);
                    }
                } else if (code >= 0x10000) {
                    ++written;
                }
                ++written;
                ++m_nMultiByte;
                i += length;
                continue;
            }
            if (length > 0 && i + valid == size && !last) {
                m_carry = QByteArray(reinterpret_cast<const char *>(data + i), size - i);
                break;
            }
            if (text) {
                bad->emplace_back(written, lead);
                text[written] = 0xFFFD;
            }
            ++written;
            ++m_nBad;
            ++i;
        }
        if (out)
            out->resize(written);
    }

    qint64 MultiByteCount() const { return m_nMultiByte; }
    qint64 BadCount() const { return m_nBad; }

private:
    QByteArray m_carry;
    qint64 m_nMultiByte = 0;
    qint64 m_nBad = 0;
};

CDelimitedReader::CDelimitedReader(QChar itemSeparator, QChar studentSeparator)
    : m_itemSeparator(itemSeparator), m_studentSeparator(studentSeparator)
{}

CDelimitedReader::~CDelimitedReader() = default;

bool CDelimitedReader::Open(const QString &path)
{
    Close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    // One pass to learn what the file is.
    CUtf8Decoder check;
    bool first = true;
    m_encoding = kUtf8;
    while (true) {
        const QByteArray chunk = m_file.read(kChunk);
        if (first && LooksLikeUtf16(chunk)) {
            m_encoding = kUtf16;
            break;
        }
        first = false;
        check.Decode(chunk, chunk.isEmpty(), nullptr, nullptr);
        if (chunk.isEmpty())
            break;
    }
    if (m_encoding != kUtf16 && check.BadCount() > 0)
        m_encoding = check.MultiByteCount() > 0 ? kBrokenUtf8 : kWindows1252;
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
    m_decoder = m_encoding == kWindows1252 ? nullptr : std::make_unique<CUtf8Decoder>();
    m_buffer.clear();
    m_aBadBytes.clear();
    m_nNextBad = 0;
    m_nPos = 0;
    m_bFileDone = false;
    m_bQuoteError = false;
    m_bEncodingError = false;
    m_nBadByte = 0;
    m_bAfterItemSeparator = false;
    if (m_decoder && Fill() && m_buffer.startsWith(QChar(0xFEFF)))
        m_nPos = 1;
}

void CDelimitedReader::NoteBadBytes()
{
    while (m_nNextBad < m_aBadBytes.size() && m_aBadBytes[m_nNextBad].first < m_nPos) {
        if (!m_bEncodingError) {
            m_bEncodingError = true;
            m_nBadByte = m_aBadBytes[m_nNextBad].second;
        }
        ++m_nNextBad;
    }
}

bool CDelimitedReader::Fill()
{
    while (m_nPos >= m_buffer.size()) {
        NoteBadBytes();
        if (m_bFileDone)
            return false;
        const QByteArray chunk = m_file.read(kChunk);
        m_nPos = 0;
        m_nNextBad = 0;
        if (m_decoder) {
            // The last call ends a sequence cut by the end of the file.
            m_decoder->Decode(chunk, chunk.isEmpty(), &m_buffer, &m_aBadBytes);
        } else {
            m_buffer = FromWindows1252(chunk);
        }
        if (chunk.isEmpty()) {
            m_bFileDone = true;
            if (m_buffer.isEmpty())
                return false;
        }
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
        NoteBadBytes();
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
