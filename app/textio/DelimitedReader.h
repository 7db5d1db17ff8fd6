#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <memory>

// Reads the items of a delimited text file one at a time, streaming: the file is never held
// in memory. An item ends at exactly one separator, so empty items keep their place. An item
// that begins with a double quote runs to the matching quote and may hold both separators and
// line breaks; a doubled quote inside stands for one quote. A new-line student separator
// accepts CRLF, LF and a lone CR alike.
//
// The text is UTF-8 (a byte-order mark is dropped); a file that is not valid UTF-8 is read as
// Windows-1252.
class CDelimitedReader
{
public:
    // How an item ended.
    enum Ending {
        kNothing,      // the file had ended: no item
        kItemEnd,      // at an item separator
        kStudentEnd,   // at a student separator
        kFileEnd,      // at the end of the file (the last item of a last row without separator)
    };

    CDelimitedReader(QChar itemSeparator, QChar studentSeparator);
    ~CDelimitedReader();
    CDelimitedReader(const CDelimitedReader &) = delete;
    CDelimitedReader &operator=(const CDelimitedReader &) = delete;

    // Opens the file and decides its encoding. FALSE when it cannot be read.
    bool Open(const QString &path);
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    bool IsUtf8() const { return m_bUtf8; }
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
    // 0 to 1: how far through the file the reading is (by bytes).
    double Progress() const;

private:
    Ending Read(QString *item);
    // The next character without consuming it, or a null QChar at the end of the file.
    QChar Peek();
    bool Fill();
    QString DecodeCp1252(const QByteArray &bytes) const;

    QFile m_file;
    QChar m_itemSeparator;
    QChar m_studentSeparator;
    bool m_bUtf8 = true;
    bool m_bQuoteError = false;
    bool m_bAfterItemSeparator = false;
    std::unique_ptr<QStringDecoder> m_decoder;
    QString m_buffer;
    qsizetype m_nPos = 0;
    bool m_bFileDone = false;
};
