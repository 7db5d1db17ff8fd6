/*
 * Turns values, texts, dates and object graphs into a compact byte stream and back. Numbers pass
 * through WriteValue and ReadValue down to Write and Read, which check the direction and that the
 * archive is still open. Objects and classes share one numbering, kept in m_storeMap when storing
 * and as positions in m_loadArray when loading; both sides must hand out numbers in the same order
 * or later references point to the wrong entry. A file being stored takes its final place only in
 * Close.
 */
#include "platform/base/Archive.h"

#include "platform/base/Exception.h"
#include "platform/base/Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <exception>

namespace {

// The 16-bit word that opens each object: 0 is null, 0xFFFF announces a class description, 0x7FFF
// says a 32-bit index follows, and any other value is an index, with the top bit set when it names
// a class.
constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
// The last index NextMapIndex gives out. It stays below kBigClassTag, so an index never runs into
// the class bit.
constexpr uint32_t kMaxMapCount = 0x3FFFFFFEu;

// Marks in a text's length prefix: byte 0xFF means a word follows; in that word 0xFFFE announces
// UTF-16 and 0xFFFF a 32-bit length.
constexpr uint8_t kByteLengthMark = 0xFF;
constexpr uint16_t kUnicodeMark = 0xFFFE;
constexpr uint16_t kWordLengthMark = 0xFFFF;
constexpr uint16_t kWordCountMark = 0xFFFF;

// Long texts are read in slices so that a damaged length does not allocate gigabytes
// before the end of the file is noticed.
constexpr qint64 kReadSlice = 1 << 16;

int fileErrorCause(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::ResourceError: return CFileException::diskFull;
    case QFileDevice::PermissionsError: return CFileException::accessDenied;
    default: return CFileException::genericException;
    }
}

} // namespace

// m_ownedFile stays empty here, which is how Close knows to leave the caller's device open.
CArchive::CArchive(QIODevice *device, Mode mode, QString fileName)
    : m_mode(mode), m_pDevice(device), m_strFileName(std::move(fileName)),
      m_nUncaughtAtStart(std::uncaught_exceptions())
{
    if (!m_pDevice)
        throw CArchiveException(CArchiveException::genericException, m_strFileName);
    if (m_mode == load)
        m_loadArray.push_back({}); // index 0: the null object
}

CArchive::CArchive(const QString &path, Mode mode)
    : m_mode(mode), m_strFileName(path), m_nUncaughtAtStart(std::uncaught_exceptions())
{
    if (mode == store) {
        // QSaveFile writes to a temporary file and puts it in place of the old one on commit;
        // destroyed without a commit, it discards what was written.
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly))
            throw CFileException(file->error() == QFileDevice::PermissionsError ? CFileException::accessDenied
                                                                                : CFileException::badPath,
                                 path);
        m_ownedFile = std::move(file);
    } else {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            throw CFileException(file->exists() ? CFileException::accessDenied : CFileException::fileNotFound, path);
        m_ownedFile = std::move(file);
        // Entry 0 stands for null, so the first class read gets index 1, matching the initial
        // m_nMapCount.
        m_loadArray.push_back({});
    }
    m_pDevice = m_ownedFile.get();
}

CArchive::~CArchive()
{
    // Compares counts instead of testing for zero, so an archive created while another exception
    // was already unwinding (1 at the start, 1 now) is still closed, and only an exception that
    // arose during its life (0, then 1) drops the save.
    if (!m_pDevice || std::uncaught_exceptions() > m_nUncaughtAtStart)
        return; // an unfinished save is dropped and the old file stays
    try {
        Close();
    } catch (const CException &) {
        // A destructor cannot report it; callers that need to know call Close.
    }
}

void CArchive::Flush()
{
    if (!m_pDevice || IsLoading())
        return;
    // A device that is not a file, such as a QBuffer, fails the cast and has nothing to flush.
    if (auto *file = qobject_cast<QFileDevice *>(m_pDevice); file && !file->flush())
        ThrowWriteError();
}

void CArchive::Close()
{
    if (!m_pDevice)
        return;
    // Must run while m_pDevice is set, since Flush does nothing without it. If it throws, the
    // archive remains open.
    Flush();
    // Cleared before the commit, so a failed commit is reported once and the destructor does not
    // try again. A second Close returns at the top.
    m_pDevice = nullptr;
    if (auto *save = qobject_cast<QSaveFile *>(m_ownedFile.get())) {
        if (!save->commit())
            throw CFileException(fileErrorCause(save->error()), m_strFileName);
    } else if (m_ownedFile) {
        m_ownedFile->close();
    }
}

void CArchive::CheckStoring() const
{
    // A closed archive is reported as a generic error, apart from the wrong direction below.
    if (!m_pDevice)
        throw CArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsLoading())
        throw CArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::CheckLoading() const
{
    if (!m_pDevice)
        throw CArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsStoring())
        throw CArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::ThrowWriteError() const
{
    if (auto *file = qobject_cast<QFileDevice *>(m_pDevice))
        throw CFileException(fileErrorCause(file->error()), m_strFileName);
    throw CArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::Write(const void *data, qint64 size)
{
    CheckStoring();
    if (size <= 0)
        return;
    // A partial write counts as a failure, as the stream would be out of step from there on.
    if (m_pDevice->write(static_cast<const char *>(data), size) != size)
        ThrowWriteError();
}

void CArchive::Read(void *data, qint64 size)
{
    CheckLoading();
    if (size <= 0)
        return;
    // Any shortfall is reported as endOfFile, and the buffer may then be partly filled.
    if (m_pDevice->read(static_cast<char *>(data), size) != size)
        throw CArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Stores exactly sizeof(T) bytes, lowest first on every platform: the 16-bit value 0x1234 becomes
// 34 12. T must therefore be a type of fixed width.
template <typename T> CArchive &CArchive::WriteValue(T value)
{
    const T stored = qToLittleEndian(value);
    Write(&stored, sizeof stored);
    return *this;
}

template <typename T> T CArchive::ReadValue()
{
    T stored;
    Read(&stored, sizeof stored);
    return qFromLittleEndian(stored);
}

// The header's inline operators use these; instantiate them here so the shared library exports them.
template CArchive &CArchive::WriteValue<uint8_t>(uint8_t);
template CArchive &CArchive::WriteValue<uint16_t>(uint16_t);
template CArchive &CArchive::WriteValue<uint32_t>(uint32_t);
template CArchive &CArchive::WriteValue<uint64_t>(uint64_t);
template uint8_t CArchive::ReadValue<uint8_t>();
template uint16_t CArchive::ReadValue<uint16_t>();
template uint32_t CArchive::ReadValue<uint32_t>();
template uint64_t CArchive::ReadValue<uint64_t>();

CArchive &CArchive::operator<<(float value)
{
    // The bit pattern travels as an integer, so the value comes back exactly: 1.0f is 0x3F800000,
    // stored as 00 00 80 3F.
    return WriteValue(std::bit_cast<uint32_t>(value));
}
CArchive &CArchive::operator<<(double value)
{
    return WriteValue(std::bit_cast<uint64_t>(value));
}

CArchive &CArchive::operator>>(float &value)
{
    value = std::bit_cast<float>(ReadValue<uint32_t>());
    return *this;
}

CArchive &CArchive::operator>>(double &value)
{
    value = std::bit_cast<double>(ReadValue<uint64_t>());
    return *this;
}

CArchive &CArchive::operator<<(const QString &text)
{
    // The length prefix: one byte, or a mark and a word, or a mark and a double word.
    const auto writeLength = [this](uint64_t length) {
        // Length 254 is the byte FE; 300 becomes FF 2C 01; 65533 becomes FF FD FF. 65534 already
        // needs the 32-bit form, FF FF FF FE FF 00 00, because as a plain word it would read as
        // the UTF-16 mark.
        if (length < kByteLengthMark) {
            WriteValue(static_cast<uint8_t>(length));
        } else if (length < kUnicodeMark) {
            WriteValue(kByteLengthMark);
            WriteValue(static_cast<uint16_t>(length));
        } else {
            if (length > 0xFFFFFFFFu)
                throw CArchiveException(CArchiveException::genericException, m_strFileName);
            WriteValue(kByteLengthMark);
            WriteValue(kWordLengthMark);
            WriteValue(static_cast<uint32_t>(length));
        }
    };
    // UTF-8 cannot hold a lone surrogate (it would be stored as "?"): such a text is stored
    // in the wide form the reader knows, which keeps every character as typed.
    if (!text.isValidUtf16()) {
        WriteValue(kByteLengthMark);
        WriteValue(kUnicodeMark);
        // This length counts 16-bit units, not bytes. A text of the single unit 0xD800 is stored
        // as FF FE FF 01 00 D8.
        writeLength(static_cast<uint64_t>(text.size()));
        for (const QChar c : text)
            WriteValue(static_cast<uint16_t>(c.unicode()));
        return *this;
    }
    // Here the length is in bytes of UTF-8, so it can exceed the number of characters: "é" is
    // stored with length 2.
    const QByteArray bytes = text.toUtf8();
    writeLength(static_cast<uint64_t>(bytes.size()));
    Write(bytes.constData(), bytes.size());
    return *this;
}

CArchive &CArchive::operator>>(QString &text)
{
    bool wide = false;
    uint32_t length = ReadValue<uint8_t>();
    if (length == kByteLengthMark) {
        const uint16_t word = ReadValue<uint16_t>();
        if (word == kUnicodeMark) {
            // A text of a wide-character build: UTF-16 with a length prefix of its own.
            wide = true;
            // The second prefix has the same byte, word and double-word steps as the first, but no
            // further UTF-16 mark.
            length = ReadValue<uint8_t>();
            if (length == kByteLengthMark) {
                const uint16_t wideWord = ReadValue<uint16_t>();
                length = wideWord == kWordLengthMark ? ReadValue<uint32_t>() : wideWord;
            }
        } else {
            length = word == kWordLengthMark ? ReadValue<uint32_t>() : word;
        }
    }
    // Widened to 64 bits before doubling, since a 32-bit length times two can overflow.
    const qint64 size = wide ? qint64(length) * 2 : qint64(length);
    QByteArray bytes;
    // The buffer grows by at most 65536 bytes per round: a text of 150000 bytes is read as 65536,
    // 65536 and 18928. With a damaged length, Read throws in the first round the file cannot fill.
    for (qint64 done = 0; done < size;) {
        const qint64 slice = std::min(kReadSlice, size - done);
        bytes.resize(done + slice);
        Read(bytes.data() + done, slice);
        done += slice;
    }
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call; ConvertInitialBom keeps a leading U+FEFF as part of the text.
    const QStringConverter::Flags flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    if (wide) {
        text = QStringDecoder(QStringConverter::Utf16LE, flags).decode(bytes);
        return *this;
    }
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    text = decoder.decode(bytes);
    // decode converts only when its result is assigned, so the error can be asked for only after
    // that. One bad sequence sends the whole text to Windows-1252: a lone byte E9 becomes "é".
    // Older text that happens to be valid UTF-8 is read as UTF-8.
    if (decoder.hasError())
        text = FromWindows1252(bytes);
    return *this;
}

CArchive &CArchive::operator<<(const COleDateTime &date)
{
    *this << static_cast<int>(date.GetStatus());
    // The reader takes status and day number in this order.
    return *this << date.m_dt;
}

CArchive &CArchive::operator>>(COleDateTime &date)
{
    int status = 0;
    *this >> status >> date.m_dt;
    // Anything but the three known states, or a day number no date stands for, cannot be
    // trusted as a date.
    const bool known = status == COleDateTime::valid || status == COleDateTime::null;
    // A null date is accepted whatever its day number; a valid one must also pass IsDayNumber.
    // Anything else, such as status 7, becomes invalid, while m_dt keeps the number read.
    date.SetStatus(known && (status == COleDateTime::null || COleDateTime::IsDayNumber(date.m_dt))
                       ? static_cast<COleDateTime::DateTimeStatus>(status)
                       : COleDateTime::invalid);
    return *this;
}

void CArchive::WriteCount(qsizetype count)
{
    if (count < 0 || static_cast<uint64_t>(count) > 0xFFFFFFFFu)
        throw CArchiveException(CArchiveException::genericException, m_strFileName);
    // 65534 is stored as FE FF; 65535 would equal the mark, so it becomes FF FF FF FF 00 00.
    if (count < kWordCountMark) {
        WriteValue(static_cast<uint16_t>(count));
    } else {
        WriteValue(kWordCountMark);
        WriteValue(static_cast<uint32_t>(count));
    }
}

qsizetype CArchive::ReadCount()
{
    const uint16_t word = ReadValue<uint16_t>();
    const qsizetype count = word != kWordCountMark ? word : static_cast<qsizetype>(ReadValue<uint32_t>());
    // Every element takes at least one byte: a count the rest of the file cannot hold is
    // damage, refused before anyone sizes a collection by it.
    if (m_pDevice && !m_pDevice->isSequential() && count > m_pDevice->bytesAvailable())
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);
    return count;
}

qsizetype CArchive::ReadCount(qsizetype limit)
{
    const qsizetype count = ReadCount();
    if (count > limit)
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);
    return count;
}

// Classes and objects draw from the same sequence, starting at 1.
uint32_t CArchive::NextMapIndex()
{
    if (m_nMapCount > kMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);
    return m_nMapCount++;
}

void CArchive::WriteIndexTag(uint32_t index, uint32_t classFlag)
{
    // Class 5 is written as 0x8005 and object 5 as 0x0005; class 40000 as 0x7FFF followed by
    // 0x80009C40. Index 0x7FFF must take the long form: as a short object it would equal
    // kBigObjectTag, and with the class bit it would equal kNewClassTag.
    if (index < kBigObjectTag) {
        WriteValue(static_cast<uint16_t>(index | (classFlag ? kClassTag : 0)));
    } else {
        WriteValue(kBigObjectTag);
        WriteValue(index | classFlag);
    }
}

// For two objects of one class, the first writes the class description and takes numbers 1 (class)
// and 2 (object); the second writes 0x8001 and takes 3. Writing the first again gives just 0x0002.
void CArchive::WriteObject(const CObject *object)
{
    CheckStoring();
    if (!object) {
        WriteValue(kNullTag);
        return;
    }
    // Objects are recognized by address, so they must stay alive until the archive is done;
    // another object at a reused address would be written as a reference to the old one.
    if (const auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        WriteIndexTag(it->second, 0);
        return;
    }
    const CRuntimeClass *runtimeClass = object->GetRuntimeClass();
    if (!runtimeClass->IsSerializable())
        throw CArchiveException(CArchiveException::badClass, m_strFileName);
    if (const auto it = m_storeMap.find(runtimeClass); it != m_storeMap.end()) {
        WriteIndexTag(it->second, kBigClassTag);
    } else {
        const QByteArray name(runtimeClass->m_lpszClassName);
        WriteValue(kNewClassTag);
        WriteValue(static_cast<uint16_t>(runtimeClass->GetSchemaNumber()));
        WriteValue(static_cast<uint16_t>(name.size()));
        Write(name.constData(), name.size());
        m_storeMap.emplace(runtimeClass, NextMapIndex());
    }
    // Numbered before Serialize, so an object that points back to itself, directly or through
    // others, is written as a reference instead of recursing without end.
    m_storeMap.emplace(object, NextMapIndex());
    // Serialize is not const, but storing leaves the object as it is.
    const_cast<CObject *>(object)->Serialize(*this);
}

// Resolves the tag first: a reference or null returns early, while a class, new or known, leads to
// creating an object and letting it read its own data.
CArchive::LoadedObject CArchive::ReadObjectOrReference(const CRuntimeClass *requiredClass)
{
    CheckLoading();
    const uint16_t tag = ReadValue<uint16_t>();
    uint32_t index = 0;
    bool isClass = false;
    const CRuntimeClass *runtimeClass = nullptr;
    unsigned int schema = 0;

    if (tag == kNewClassTag) {
        const uint16_t storedSchema = ReadValue<uint16_t>();
        const uint16_t nameLength = ReadValue<uint16_t>();
        QByteArray name(nameLength, Qt::Uninitialized);
        Read(name.data(), nameLength);
        runtimeClass = CRuntimeClass::FromName(std::string_view(name.constData(), nameLength));
        if (!runtimeClass || !runtimeClass->IsSerializable() || !runtimeClass->IsCreatable())
            throw CArchiveException(CArchiveException::badClass, m_strFileName);
        // A versionable class may differ from the stored schema; its Serialize learns the file's
        // number through GetObjectSchema.
        if (storedSchema != runtimeClass->GetSchemaNumber() && !runtimeClass->IsVersionable())
            throw CArchiveException(CArchiveException::badSchema, m_strFileName);
        schema = storedSchema;
        // The returned number is not needed, as it equals the position of the entry pushed next;
        // the call keeps the count in step and applies the limit.
        NextMapIndex();
        m_loadArray.push_back({runtimeClass, schema, nullptr});
    } else {
        if (tag == kBigObjectTag) {
            const uint32_t big = ReadValue<uint32_t>();
            isClass = (big & kBigClassTag) != 0;
            index = big & ~kBigClassTag;
        } else {
            isClass = (tag & kClassTag) != 0;
            index = tag & ~kClassTag;
        }
        if (index >= m_loadArray.size())
            throw CArchiveException(CArchiveException::badIndex, m_strFileName);
        const LoadEntry &entry = m_loadArray[index];
        if (isClass) {
            // Index 0 and object entries have no class, so a tag that names one of them as a class
            // is refused.
            if (!entry.runtimeClass)
                throw CArchiveException(CArchiveException::badIndex, m_strFileName);
            runtimeClass = entry.runtimeClass;
            schema = entry.schema;
        } else {
            // A reference to an object read earlier (index 0: null).
            if (index != 0 && !entry.object)
                throw CArchiveException(CArchiveException::badIndex, m_strFileName);
            if (entry.object && requiredClass && !entry.object->IsKindOf(requiredClass))
                throw CArchiveException(CArchiveException::badClass, m_strFileName);
            // Tag 0 arrives here as index 0 with an empty object, so null needs no branch of its
            // own. created stays empty because the object already has an owner.
            return {nullptr, entry.object};
        }
    }

    // Checked before the object is created, so an object of an unwanted class never gets to read.
    if (requiredClass && !runtimeClass->IsDerivedFrom(requiredClass))
        throw CArchiveException(CArchiveException::badClass, m_strFileName);
    LoadedObject loaded;
    loaded.created = runtimeClass->CreateObject();
    loaded.object = loaded.created.get();
    // Numbered before its data is read, as the writer numbered it before writing them.
    NextMapIndex();
    // The map keeps a plain pointer. Whoever takes the object must keep it alive while this
    // archive may still read references to it.
    m_loadArray.push_back({nullptr, 0, loaded.object});
    // An index, not a reference to the entry: objects read inside Serialize grow the vector and
    // can move its elements.
    const size_t slot = m_loadArray.size() - 1;
    // Objects nest, so the outer object's schema is put back after the inner one, also when the
    // inner one fails.
    const unsigned int savedSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    try {
        loaded.object->Serialize(*this);
    } catch (...) {
        // The object dies with the exception; a later reference to it must not reach it.
        m_loadArray[slot].object = nullptr;
        m_nObjectSchema = savedSchema;
        throw;
    }
    m_nObjectSchema = savedSchema;
    return loaded;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass *requiredClass)
{
    LoadedObject loaded = ReadObjectOrReference(requiredClass);
    // Null has both members empty and passes as an empty pointer; only a reference is refused.
    if (loaded.object && !loaded.created)
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);
    return std::move(loaded.created);
}

unsigned int CArchive::GetObjectSchema()
{
    const unsigned int schema = m_nObjectSchema;
    // Cleared on the first call, so Serialize must keep the value if it needs it twice. Reading
    // nested objects before asking does no harm, as their schema is replaced by the saved one.
    m_nObjectSchema = 0xFFFFFFFFu;
    return schema;
}

// The values 7 and -1 are stored as 02 00, 07 00 00 00, FF FF FF FF.
void WriteInts(CArchive &ar, const std::vector<int> &values)
{
    ar.WriteCount(static_cast<qsizetype>(values.size()));
    for (const int value : values)
        ar << value;
}

void ReadInts(CArchive &ar, std::vector<int> &values, qsizetype limit)
{
    // ReadCount has refused an impossible count before the vector is sized. It allows one byte per
    // element while an int takes four, so the loop can still meet endOfFile, with the vector
    // already resized.
    values.resize(static_cast<size_t>(ar.ReadCount(limit)));
    for (int &value : values)
        ar >> value;
}

void WriteStrings(CArchive &ar, const QStringList &texts)
{
    ar.WriteCount(texts.size());
    for (const QString &text : texts)
        ar << text;
}

void ReadStrings(CArchive &ar, QStringList &texts, qsizetype limit)
{
    // Read before the list is cleared, so a refused count leaves texts as it was; a failure later
    // on leaves the texts read up to then.
    const qsizetype count = ar.ReadCount(limit);
    texts.clear();
    texts.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        QString text;
        ar >> text;
        texts << text;
    }
}
