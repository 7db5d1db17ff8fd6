/*
 * Pins down the byte format of archived objects and the rules for reading them back. Small
 * serializable classes are written to memory through Store and read through Load, and the expected
 * bytes are spelled out as hex fields, numbers with the low byte first. Classes and objects draw
 * their numbers from one count that starts at 1, so what was written earlier decides the tags that
 * follow. Cause turns a thrown CArchiveException into a value that the refusal tests can compare.
 */
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The basic sample: its body is one int of four bytes, which makes the objects easy to find in the
// expected bytes.
class CAlpha : public CObject
{
    JOV_DECLARE_SERIAL(CAlpha)
public:
    // Declared because the constructor below would otherwise suppress it, and a class created by
    // the reader needs one without arguments.
    CAlpha() = default;
    explicit CAlpha(int n) : m_n(n) {}
    void Serialize(CArchive &ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    int m_n = 0;
};
JOV_IMPLEMENT_SERIAL(CAlpha, CObject, 1)

class CAlphaChild : public CAlpha
{
    // Has no Serialize of its own, so its objects are stored with the body of CAlpha.
    JOV_DECLARE_SERIAL(CAlphaChild)
};
JOV_IMPLEMENT_SERIAL(CAlphaChild, CAlpha, 1)

class CBeta : public CObject
{
    JOV_DECLARE_SERIAL(CBeta)
public:
    void Serialize(CArchive &ar) override
    {
        if (ar.IsStoring())
            ar << m_strName;
        else
            ar >> m_strName;
    }
    QString m_strName;
};
JOV_IMPLEMENT_SERIAL(CBeta, CObject, 2)

// Remembers the schema its loader was given.
class CVersioned : public CObject
{
    JOV_DECLARE_SERIAL(CVersioned)
public:
    void Serialize(CArchive &ar) override
    {
        // Nothing is written when storing, so an object of this class has no body. The schema is
        // asked for twice because the first answer uses it up.
        if (ar.IsLoading()) {
            m_nSchema = ar.GetObjectSchema();
            m_nSecondAsk = ar.GetObjectSchema();
        }
    }
    // Zero matches neither expected answer, so a Serialize that did not run would show.
    unsigned int m_nSchema = 0;
    unsigned int m_nSecondAsk = 0;
};
JOV_IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 3)

// Holds another object: its own Serialize writes and reads it.
class CHolder : public CObject
{
    JOV_DECLARE_SERIAL(CHolder)
public:
    void Serialize(CArchive &ar) override
    {
        if (ar.IsStoring())
            ar.WriteObject(m_inner.get());
        else
            m_inner = ar.ReadObject();
    }
    // Owns what ReadObject returns. A null pointer is written and read as a null object.
    std::unique_ptr<CObject> m_inner;
};
JOV_IMPLEMENT_SERIAL(CHolder, CObject, 0)

class CNotArchived : public CObject
{
    // Can be created by name but declares no schema, which makes it the sample for a class the
    // archive refuses.
    JOV_DECLARE_DYNCREATE(CNotArchived)
};
JOV_IMPLEMENT_DYNCREATE(CNotArchived, CObject)

QByteArray Store(const std::function<void(CArchive &)> &write)
{
    // The archive is closed before the bytes are returned, so that anything it still buffers
    // reaches the array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// Takes the bytes by value because QBuffer needs an array it may modify.
void Load(QByteArray bytes, const std::function<void(CArchive &)> &read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

// Gives none when nothing was thrown. Exceptions of other types pass through and fail the test.
int Cause(const std::function<void()> &action)
{
    try {
        action();
    } catch (const CArchiveException &e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

TEST(ArchiveObjects, TagsOfNewClassesKnownClassesReferencesAndNull)
{
    CAlpha a1(7), a2(8);
    CBeta b1;
    b1.m_strName = QStringLiteral("Bo");
    const QByteArray bytes = Store([&](CArchive &ar) {
        ar.WriteObject(&a1); // class 1, object 2
        ar.WriteObject(&b1); // class 3, object 4
        ar.WriteObject(&a2); // object 5
        ar.WriteObject(&a1);
        ar.WriteObject(nullptr);
        ar.WriteObject(&b1);
    });
    // The first object reads: ffff for a new class, schema 1, name length 6, the name, then the
    // int 7. For a2 the class is known, so 0180 (0x8001) is class number 1 with the top bit set,
    // followed by the int 8. The last three tags are plain numbers: object 2, null as 0, and
    // object 4.
    EXPECT_EQ(bytes.toHex(), Hex("ffff"
                                 "0100"
                                 "0600"
                                 "43416c706861"
                                 "07000000"
                                 "ffff"
                                 "0200"
                                 "0500"
                                 "4342657461"
                                 "02426f"
                                 "0180"
                                 "08000000"
                                 "0200"
                                 "0000"
                                 "0400")
                                 .toHex());

    Load(bytes, [](CArchive &ar) {
        // The first three are new objects, which the caller owns. The last three may be references
        // or null, so they are read with ReadObjectOrReference.
        std::unique_ptr<CObject> first = ar.ReadObject(JOV_RUNTIME_CLASS(CAlpha));
        auto beta = ar.ReadObject<CBeta>();
        auto second = ar.ReadObject<CAlpha>();
        const CArchive::LoadedObject again = ar.ReadObjectOrReference();
        const CArchive::LoadedObject none = ar.ReadObjectOrReference();
        const CArchive::LoadedObject betaAgain = ar.ReadObjectOrReference(JOV_RUNTIME_CLASS(CBeta));

        ASSERT_TRUE(first && beta && second);
        EXPECT_EQ(first->GetRuntimeClass(), JOV_RUNTIME_CLASS(CAlpha));
        EXPECT_EQ(static_cast<CAlpha *>(first.get())->m_n, 7);
        EXPECT_EQ(beta->m_strName, QStringLiteral("Bo"));
        EXPECT_EQ(second->m_n, 8);
        // The same address as the object read first, which is why that one has to stay alive until
        // here.
        EXPECT_EQ(again.object, first.get());
        EXPECT_FALSE(again.created);
        EXPECT_EQ(none.object, nullptr);
        EXPECT_EQ(betaAgain.object, beta.get());
    });
}

TEST(ArchiveObjects, NestedObjectsShareTheNumbering)
{
    CHolder holder;
    holder.m_inner = std::make_unique<CAlpha>(5);
    CAlpha after(6);
    const QByteArray bytes = Store([&](CArchive &ar) {
        ar.WriteObject(&holder); // class 1, object 2, inner class 3, inner object 4
        ar.WriteObject(&after);
    });
    // The holder takes numbers 1 and 2 before its Serialize runs, so the inner class is 3 and the
    // inner object 4. The second CAlpha therefore starts with 0380 (0x8003), followed by the int
    // 6.
    EXPECT_EQ(bytes.right(6).toHex(), Hex("0380"
                                          "06000000")
                                          .toHex());
    Load(bytes, [](CArchive &ar) {
        auto read = ar.ReadObject<CHolder>();
        auto next = ar.ReadObject<CAlpha>();
        ASSERT_TRUE(read && read->m_inner && next);
        EXPECT_EQ(static_cast<CAlpha *>(read->m_inner.get())->m_n, 5);
        EXPECT_EQ(next->m_n, 6);
    });
}

TEST(ArchiveObjects, IndexesFrom0x7FFFTakeTheLongForm)
{
    // Class CAlpha is 1 and its objects 2 ... 0x8000, so the first CBeta class is 0x8001.
    std::vector<CAlpha> alphas(0x7FFF);
    CBeta b1, b2;
    const QByteArray bytes = Store([&](CArchive &ar) {
        for (const CAlpha &a : alphas)
            ar.WriteObject(&a);
        ar.WriteObject(&b1); // class 0x8001, object 0x8002
        ar.WriteObject(&b2); // a known class past the short form, object 0x8003
        ar.WriteObject(&b1);
        ar.WriteObject(&alphas[0x7FFD]); // object 0x7FFF
        ar.WriteObject(&alphas[0x7FFC]); // object 0x7FFE, still short
    });
    // Starts at the name length of b1's class. The value 0x7FFF announces a number of four bytes:
    // 01800080 is class 0x8001 with the top bit of 32 set, 02800000 is object 0x8002. Number
    // 0x7FFF needs the long form as well, being the announcement itself, while 0x7FFE still fits
    // in two bytes.
    const QByteArray tail = Hex("0500"
                                "4342657461"
                                "00"
                                "ff7f"
                                "01800080"
                                "00"
                                "ff7f"
                                "02800000"
                                "ff7f"
                                "ff7f0000"
                                "fe7f");
    EXPECT_EQ(bytes.right(tail.size()).toHex(), tail.toHex());

    Load(bytes, [&](CArchive &ar) {
        // Keeps the objects alive so that the references read later can be compared with their
        // addresses.
        std::vector<std::unique_ptr<CAlpha>> read;
        for (size_t i = 0; i < alphas.size(); ++i)
            read.push_back(ar.ReadObject<CAlpha>());
        auto first = ar.ReadObject<CBeta>();
        auto second = ar.ReadObject<CBeta>();
        EXPECT_EQ(ar.ReadObjectOrReference().object, first.get());
        EXPECT_EQ(ar.ReadObjectOrReference().object, read[0x7FFD].get());
        EXPECT_EQ(ar.ReadObjectOrReference().object, read[0x7FFC].get());
        EXPECT_TRUE(second);
    });
}

TEST(ArchiveObjects, ReaderRefusesWhatItCannotTrust)
{
    const struct
    {
        const char *name;
        const char *bytes;
        // Null accepts an object of any class.
        const CRuntimeClass *required;
        int cause;
    } cases[] = {
        {"unknown class",
         "ffff"
         "0100"
         "0400"
         "43587977",
         nullptr, CArchiveException::badClass},
        {"unknown schema",
         "ffff"
         "0900"
         "0600"
         "43416c706861"
         "00000000",
         nullptr, CArchiveException::badSchema},
        {"class not archived",
         "ffff"
         "ffff"
         "0c00"
         "434e6f744172636869766564",
         nullptr, CArchiveException::badClass},
        {"not of the required class",
         "ffff"
         "0200"
         "0500"
         "4342657461"
         "00",
         JOV_RUNTIME_CLASS(CAlpha), CArchiveException::badClass},
        {"reference to nothing", "0500", nullptr, CArchiveException::badIndex},
        {"class index that is an object",
         "ffff"
         "0100"
         "0600"
         "43416c706861"
         "00000000"
         "0280",
         nullptr, CArchiveException::badIndex},
        {"object index that is a class",
         "ffff"
         "0100"
         "0600"
         "43416c706861"
         "00000000"
         "0100",
         nullptr, CArchiveException::badIndex},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cause([&] {
                      Load(Hex(c.bytes), [&](CArchive &ar) {
                          // The loop has no end of its own and relies on the reader to throw. Some
                          // cases begin with a sound object and fail at the second: after class 1
                          // and object 2, the tag 0280 names number 2 as a class and 0100 names
                          // number 1 as an object.
                          while (true)
                              ar.ReadObjectOrReference(c.required);
                      });
                  }),
                  c.cause);
    }
}

// The required class is a lower limit, not an exact match: asking for CAlpha gives an object that
// is still a CAlphaChild.
TEST(ArchiveObjects, DerivedClassSatisfiesTheRequiredBase)
{
    CAlphaChild child;
    const QByteArray bytes = Store([&](CArchive &ar) { ar.WriteObject(&child); });
    Load(bytes, [](CArchive &ar) {
        auto read = ar.ReadObject<CAlpha>();
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsKindOf(JOV_RUNTIME_CLASS(CAlphaChild)));
    });
}

TEST(ArchiveObjects, RepeatedObjectCannotBeOwnedTwice)
{
    CAlpha a;
    const QByteArray bytes = Store([&](CArchive &ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&a);
    });
    Load(bytes, [](CArchive &ar) {
        auto first = ar.ReadObject();
        // The second tag is a reference to the first object. ReadObject hands out ownership, so
        // accepting it would make two owners delete the same object; ReadObjectOrReference is the
        // call for such data.
        EXPECT_EQ(Cause([&] { ar.ReadObject(); }), CArchiveException::badIndex);
    });
}

// The class declares schema 3 but accepts the stored 7 because it is versionable. The second
// object carries no schema, just the class reference 0180, and still reports 7, so the number is
// kept with the class for the whole load.
TEST(ArchiveObjects, VersionableClassReadsAnySchemaAndTellsIt)
{
    // Two objects of schema 7, the second through the class reference.
    Load(Hex("ffff"
             "0700"
             "0a00"
             "4356657273696f6e6564"
             "0180"),
         [](CArchive &ar) {
             auto first = ar.ReadObject<CVersioned>();
             auto second = ar.ReadObject<CVersioned>();
             ASSERT_TRUE(first && second);
             EXPECT_EQ(first->m_nSchema, 7u);
             EXPECT_EQ(second->m_nSchema, 7u);
             // Once asked for, the schema is gone: a second question within Serialize gets
             // 0xFFFFFFFF, and so does one outside it.
             EXPECT_EQ(first->m_nSecondAsk, 0xFFFFFFFFu);
             EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
         });
}

TEST(ArchiveObjects, VersionableSchemaIsWrittenWithoutItsFlag)
{
    CVersioned v;
    // The first four bytes are the new-class tag and the schema, here a plain 3.
    EXPECT_EQ(Store([&](CArchive &ar) { ar.WriteObject(&v); }).left(4).toHex(), Hex("ffff0300").toHex());
}

TEST(ArchiveObjects, ClassWithoutSchemaIsNotWritten)
{
    CNotArchived object;
    // The refusal comes while writing, with the same cause that the reader gives for this class.
    EXPECT_EQ(Cause([&] { Store([&](CArchive &ar) { ar.WriteObject(&object); }); }), CArchiveException::badClass);
}

} // namespace
