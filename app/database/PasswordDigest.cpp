/*
 * Turns a project password into a text record and later checks a typed password against it. A new
 * record carries its scheme, iteration count, salt and digest, so checking needs nothing else: the
 * text is split, the digest derived again with the stored salt and count, and the two compared. A
 * record that is a plain integer takes another path, through a 32-bit code rebuilt from the
 * password. Nothing is kept between calls.
 */
#include "app/database/PasswordDigest.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("PBKDF2-SHA256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kMaxIterations = 10000000;

QByteArray Derive(const QString &password, const QByteArray &salt, int iterations)
{
    // Making and checking a record both come through here, so another hash, text encoding or
    // digest length would stop stored records from matching.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kDigestBytes);
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The key sentences of the older code.
constexpr const char kKey1[] = "Copper pots hum softly when the winter lamps grow dim.";
constexpr const char kKey2[] = "Seven grey herons waited by the mill pond until the bells rang";
constexpr const char kKey3[] = "Every spring the orchard keeper paints his ladders a different bluish.";
constexpr const char kKey4[] = "Quiet foxes nap under the old bridge at noon.";

// Remainder of a 32-bit two's-complement value read as unsigned.
uint32_t Mod(int32_t value, uint32_t modulus)
{
    // The cast comes first: -1 becomes 4294967295 and gives 122 for modulus 251, where a signed
    // remainder would give -1.
    return static_cast<uint32_t>(value) % modulus;
}

} // namespace

QString MakePasswordRecord(const QString &password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Fills the salt as four 32-bit words, so kSaltBytes must stay a multiple of 4 or its last
    // bytes stay uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(Derive(password, salt, iterations).toBase64()));
}

bool IsLegacyPasswordRecord(const QString &record)
{
    bool ok = false;
    // The whole trimmed text must be an integer. A new record starts with letters and an empty one
    // has no digits, so both give false.
    record.trimmed().toLongLong(&ok);
    return ok;
}

bool VerifyPasswordRecord(const QString &record, const QString &password)
{
    if (IsLegacyPasswordRecord(record)) {
        // Written from a 32-bit integer, so negative when the length byte is 128 or more.
        const uint32_t stored = static_cast<uint32_t>(record.trimmed().toLongLong());
        // The narrowing to 32 bits undoes the sign: -2130706432 becomes 0x81000000, a length byte
        // of 129.
        return stored == LegacyPasswordDigest(password);
    }
    const QStringList parts = record.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    // The count is read from the record, so records made with a different count still verify; the
    // upper limit bounds the time one check can take.
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray digest = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || digest.size() != kDigestBytes)
        return false;
    return SameBytes(Derive(password, salt, iterations), digest);
}

uint32_t LegacyPasswordDigest(const QString &password)
{
    const QByteArray bytes = password.toLatin1();
    // Reduced to fit one byte, and the loops below run over this count: 300 bytes give 44.
    const int length = static_cast<int>(static_cast<uint8_t>(bytes.size() % 256));
    // Bytes from 128 up count as negative whatever the platform's plain char is: 0xE9 enters as
    // -23.
    const auto c = [&](int i) { return static_cast<int32_t>(static_cast<signed char>(bytes[i])); };
    const auto key = [](const char *k, int j) { return static_cast<int32_t>(static_cast<signed char>(k[j])); };
    constexpr int len1 = sizeof kKey1 - 1, len2 = sizeof kKey2 - 1, len3 = sizeof kKey3 - 1, len4 = sizeof kKey4 - 1;

    uint8_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(bytes[i]));

    uint8_t x = 0;
    for (int i = 0, j = 0, k = 0; i < length; ++i) {
        const uint32_t a =
            Mod(static_cast<int32_t>(static_cast<uint32_t>(c(i)) + static_cast<uint32_t>(key(kKey1, j))), 251);
        const uint32_t b = Mod(static_cast<int32_t>(x + static_cast<uint32_t>(key(kKey2, k))), 251);
        // x feeds the next round, so the order of the characters counts. Both factors are below
        // 251, so the product is at most 62500 and x fits a byte.
        x = static_cast<uint8_t>((a * b) % 251);
        j = (j + 1) % len1;
        k = (k + 1) % len2;
    }

    uint8_t y = 0;
    for (int i = 0, j = 0, k = 0; i < length; ++i) {
        const uint32_t a =
            Mod(static_cast<int32_t>(static_cast<uint32_t>(c(i)) * static_cast<uint32_t>(key(kKey3, j))), 241);
        const uint32_t b =
            Mod(static_cast<int32_t>(static_cast<uint32_t>(y) * static_cast<uint32_t>(key(kKey4, k))), 241);
        y = static_cast<uint8_t>((a + b) % 241);
        j = (j + 1) % len3;
        k = (k + 1) % len4;
    }
    // The single letter A gives a code that begins 0x0141, length 1 and sum 65; an empty password
    // gives 0.
    return (static_cast<uint32_t>(length) << 24) | (static_cast<uint32_t>(sum) << 16) |
           (static_cast<uint32_t>(x) << 8) | y;
}
