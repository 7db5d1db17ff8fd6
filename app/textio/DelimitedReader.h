#pragma once

#include <QFile>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CUtf8Decoder;

// Reads the items of a delimited text file one at a time, streaming: the file is never held
// in memory. An item ends at exactly one separator, so empty items keep their place. An item
// that begins with a double quote runs to the matching quote and may hold both separators and
// line breaks; a doubled quote inside stands for one quote. A new-line student separator
// accepts CRLF, LF and a lone CR alike.
//
// The text is UTF-8 (a byte-order mark is dropped). A file that is not UTF-8 as a whole, one
// without a single multi-byte UTF-8 sequence, is read as Windows-1252; a file that is UTF-8
// but for some bytes is read as UTF-8 and tells which item held the first bad byte, so that
// it can be refused rather than misread. UTF-16 is recognised (by its byte-order mark, or by
// the zero bytes of its Latin letters) and left to the caller to refuse.
class CDelimitedReader
{
public:
    enum Encoding {
        kUtf8,
        kWindows1252,
        kBrokenUtf8, // UTF-8 with bytes that are not
        kUtf16,
    };

    // How an item ended.
    enum Ending {
        kNothing, // the file had ended: no item
        kItemEnd, // at an item separator
        kStudentEnd, // at a student separator
        kFileEnd, // at the end of the file (the last item of a last row without separator)
    };

    CDelimitedReader(QChar itemSeparator, QChar studentSeparator);
    ~CDelimitedReader();
    CDelimitedReader(const CDelimitedReader &) = delete;
    CDelimitedReader &operator=(const CDelimitedReader &) = delete;

    // Opens the file and decides its encoding. FALSE when it cannot be read.
    bool Open(const QString &path);
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    Encoding GetEncoding() const { return m_encoding; }
    // Back to the first item.
    void Rewind();

    // The next item, its quotes removed (no trimming). An item whose opening quote is never
    // closed sets the quote error and reads to the end of the file.
    Ending ReadItem(QString &item) { return Read(&item); }
    // The same without keeping the text (for counting).
    Ending SkipItem() { return Read(nullptr); }
    // Skips to after the next student separator; FALSE at the end of the file.
    bool SkipRow();
    bool HasQuoteError() const { return m_bQuoteError; }
    // Whether an item read since the rewind held a byte that is not UTF-8, and the first one.
    bool HasEncodingError() const { return m_bEncodingError; }
    unsigned char GetBadByte() const { return m_nBadByte; }
    // 0 to 1: how far through the file the reading is (by bytes).
    double Progress() const;

private:
    Ending Read(QString *item);
    // The next character without consuming it, or a null QChar at the end of the file.
    QChar Peek();
    bool Fill();
    // Notes the bad bytes of the buffer that reading has passed.
    void NoteBadBytes();

    QFile m_file;
    QChar m_itemSeparator;
    QChar m_studentSeparator;
    Encoding m_encoding = kUtf8;
    bool m_bQuoteError = false;
    bool m_bAfterItemSeparator = false;
    bool m_bEncodingError = false;
    unsigned char m_nBadByte = 0;
    std::unique_ptr<CUtf8Decoder> m_decoder;
    QString m_buffer;
    // Where the buffer holds bytes that were not UTF-8, with the bytes, in order.
    std::vector<std::pair<qsizetype, unsigned char>> m_aBadBytes;
    size_t m_nNextBad = 0;
    qsizetype m_nPos = 0;
    bool m_bFileDone = false;
};
