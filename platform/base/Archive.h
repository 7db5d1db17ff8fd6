#pragma once

#include "platform/base/OleDate.h"
#include "platform/base/RuntimeClass.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QIODevice;
class QFileDevice;

// A binary archive in the class library's persistent format: little-endian fixed-size
// values, length-prefixed texts, counts, dates and objects with class tags. One archive
// either stores or loads. Reading past the end throws CArchiveException::endOfFile; a
// failed write throws CFileException (file devices) or CArchiveException.
class CArchive
{
public:
    enum Mode { store = 0, load = 1 };

    // Over a device the caller opened and keeps; Close does not close it. fileName is used
    // in error texts.
    CArchive(QIODevice *device, Mode mode, QString fileName = {});
    // Over a file of its own. Storing writes a new file that replaces the old one only when
    // the archive is closed, so a failed save leaves the old file as it was. Throws
    // CFileException when the file cannot be opened.
    CArchive(const QString &path, Mode mode);
    // Closes an archive of its own file unless an exception is unwinding the stack; call
    // Close to learn whether storing succeeded.
    ~CArchive();

    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    QIODevice *GetFile() const { return m_pDevice; }
    const QString &GetFileName() const { return m_strFileName; }

    // Pushes written data to the device (and the disk cache); throws when that fails.
    void Flush();
    // Flushes and ends the archive; an archive of its own file is completed and closed.
    void Close();

    // Raw bytes.
    void Write(const void *data, qint64 size);
    void Read(void *data, qint64 size); // exactly size bytes, or endOfFile

    CArchive &operator<<(char value) { return WriteValue(static_cast<uint8_t>(value)); }
    CArchive &operator<<(signed char value) { return WriteValue(static_cast<uint8_t>(value)); }
    CArchive &operator<<(unsigned char value) { return WriteValue(value); }
    CArchive &operator<<(short value) { return WriteValue(static_cast<uint16_t>(value)); }
    CArchive &operator<<(unsigned short value) { return WriteValue(value); }
    CArchive &operator<<(int value) { return WriteValue(static_cast<uint32_t>(value)); }
    CArchive &operator<<(unsigned int value) { return WriteValue(value); }
    CArchive &operator<<(long long value) { return WriteValue(static_cast<uint64_t>(value)); }
    CArchive &operator<<(unsigned long long value) { return WriteValue(static_cast<uint64_t>(value)); }
    CArchive &operator<<(float value);
    CArchive &operator<<(double value);
    // A flag is stored as the 32-bit BOOL.
    CArchive &operator<<(bool value) { return *this << (value ? 1 : 0); }
    CArchive &operator<<(const QString &text);
    CArchive &operator<<(const char *text) { return *this << QString::fromUtf8(text); }
    CArchive &operator<<(const COleDateTime &date);
    // The width of long differs between platforms while the stored LONG is 32 bits: write
    // int or long long. Other pointers would silently become a flag.
    CArchive &operator<<(long) = delete;
    CArchive &operator<<(unsigned long) = delete;
    template <typename T> CArchive &operator<<(T *) = delete;

    CArchive &operator>>(char &value)
    {
        value = static_cast<char>(ReadValue<uint8_t>());
        return *this;
    }
    CArchive &operator>>(signed char &value)
    {
        value = static_cast<signed char>(ReadValue<uint8_t>());
        return *this;
    }
    CArchive &operator>>(unsigned char &value)
    {
        value = ReadValue<uint8_t>();
        return *this;
    }
    CArchive &operator>>(short &value)
    {
        value = static_cast<short>(ReadValue<uint16_t>());
        return *this;
    }
    CArchive &operator>>(unsigned short &value)
    {
        value = ReadValue<uint16_t>();
        return *this;
    }
    CArchive &operator>>(int &value)
    {
        value = static_cast<int>(ReadValue<uint32_t>());
        return *this;
    }
    CArchive &operator>>(unsigned int &value)
    {
        value = ReadValue<uint32_t>();
        return *this;
    }
    CArchive &operator>>(long long &value)
    {
        value = static_cast<long long>(ReadValue<uint64_t>());
        return *this;
    }
    CArchive &operator>>(unsigned long long &value)
    {
        value = ReadValue<uint64_t>();
        return *this;
    }
    CArchive &operator>>(float &value);
    CArchive &operator>>(double &value);
    CArchive &operator>>(bool &value)
    {
        value = ReadValue<uint32_t>() != 0;
        return *this;
    }
    // Texts are written as UTF-8; a stored text that is not valid UTF-8 comes from an older
    // file and is read in the Windows ANSI code page.
    CArchive &operator>>(QString &text);
    CArchive &operator>>(COleDateTime &date);
    CArchive &operator>>(long &) = delete;
    CArchive &operator>>(unsigned long &) = delete;

    // Element count of a collection: 16 bits, or 0xFFFF and 32 bits from 0xFFFF on. Reading
    // throws CArchiveException::badIndex for a count above the bytes left in the file.
    void WriteCount(qsizetype count);
    qsizetype ReadCount();
    // The same, refusing also a count above what the collection's kind ever holds.
    qsizetype ReadCount(qsizetype limit);

    // An object with its class tag (null allowed); an object already written to this
    // archive is written as a reference to it. The object's Serialize writes its data.
    void WriteObject(const CObject *object);

    // What the archive held at an object's place: a new object (owned by `created`), a
    // reference to an object read earlier from this archive (belonging to whoever took
    // it then), or null (both empty).
    struct LoadedObject
    {
        std::unique_ptr<CObject> created;
        CObject *object = nullptr;
    };
    // requiredClass (may be null) is the class the object must be or derive from, else
    // CArchiveException::badClass.
    LoadedObject ReadObjectOrReference(const CRuntimeClass *requiredClass = nullptr);
    // A new object or null; a reference to an earlier object cannot be given a second
    // owner and throws CArchiveException::badIndex.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass *requiredClass = nullptr);
    template <class T> std::unique_ptr<T> ReadObject()
    {
        return std::unique_ptr<T>(static_cast<T *>(ReadObject(T::GetThisClass()).release()));
    }

    // The schema stored for the object whose Serialize is reading (for a versionable class,
    // the file's schema); 0xFFFFFFFF outside such a call or when asked a second time.
    unsigned int GetObjectSchema();

private:
    template <typename T> CArchive &WriteValue(T value);
    template <typename T> T ReadValue();
    void CheckStoring() const;
    void CheckLoading() const;
    [[noreturn]] void ThrowWriteError() const;
    uint32_t NextMapIndex();
    void WriteIndexTag(uint32_t index, uint32_t classFlag);

    // One numbered entry of the load map: a class or an object (index 0 is null).
    struct LoadEntry
    {
        const CRuntimeClass *runtimeClass = nullptr;
        unsigned int schema = 0;
        CObject *object = nullptr;
    };

    Mode m_mode;
    QIODevice *m_pDevice = nullptr;
    std::unique_ptr<QFileDevice> m_ownedFile;
    QString m_strFileName;
    int m_nUncaughtAtStart = 0;

    uint32_t m_nMapCount = 1;
    std::unordered_map<const void *, uint32_t> m_storeMap; // classes and objects written
    std::vector<LoadEntry> m_loadArray; // classes and objects read
    unsigned int m_nObjectSchema = 0xFFFFFFFFu;
};

// Collections in the archive form: a count, then each element. A read refuses a count above
// `limit` as damage.
void WriteInts(CArchive &ar, const std::vector<int> &values);
void ReadInts(CArchive &ar, std::vector<int> &values, qsizetype limit = INT32_MAX);
void WriteStrings(CArchive &ar, const QStringList &texts);
void ReadStrings(CArchive &ar, QStringList &texts, qsizetype limit = INT32_MAX);
