#pragma once

#include <QString>

#include <memory>
#include <string_view>

class CArchive;
class CObject;

// Marks a class schema under which a reader accepts any stored schema; the object's
// Serialize then asks the archive for the stored one (CArchive::GetObjectSchema).
inline constexpr unsigned int VERSIONABLE_SCHEMA = 0x80000000u;

// The schema of a class that has run-time type information but cannot be archived.
inline constexpr unsigned int kNotSerializableSchema = 0xFFFF;

// Run-time type information of one CObject class: its name, schema, base class and,
// for a class that can be created by name, its factory. Instances are constant data
// defined by the JOV_IMPLEMENT_ macros below, so they exist before any constructor runs.
struct CRuntimeClass
{
    const char *m_lpszClassName;
    unsigned int m_wSchema; // schema number, possibly with VERSIONABLE_SCHEMA
    std::unique_ptr<CObject> (*m_pfnCreateObject)();
    const CRuntimeClass *m_pBaseClass;

    // A new default-constructed object; null when the class is not creatable.
    std::unique_ptr<CObject> CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass *base) const;
    bool IsCreatable() const { return m_pfnCreateObject != nullptr; }
    bool IsSerializable() const { return m_wSchema != kNotSerializableSchema; }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }
    unsigned int GetSchemaNumber() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }
    QString GetClassName() const { return QString::fromLatin1(m_lpszClassName); }

    // The registered class of that name (exact, case-sensitive), or null.
    static const CRuntimeClass *FromName(std::string_view name);
    static const CRuntimeClass *FromName(const char *name) { return FromName(std::string_view(name)); }
    static const CRuntimeClass *FromName(const QString &name);
};

// Enters a class into the process-wide registry for as long as the module that defines
// it is loaded: each JOV_IMPLEMENT_ macro defines one such object at namespace scope.
class CClassRegistration
{
public:
    explicit CClassRegistration(const CRuntimeClass *runtimeClass);
    ~CClassRegistration();
    CClassRegistration(const CClassRegistration &) = delete;
    CClassRegistration &operator=(const CClassRegistration &) = delete;

private:
    const CRuntimeClass *m_pClass;
};

// Root of the classes that carry run-time type information and can be archived.
class CObject
{
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass *GetThisClass() { return &classCObject; }

    CObject() = default;
    CObject(const CObject &) = default;
    CObject &operator=(const CObject &) = default;
    virtual ~CObject() = default;

    virtual const CRuntimeClass *GetRuntimeClass() const { return &classCObject; }
    virtual void Serialize(CArchive &ar);

    bool IsKindOf(const CRuntimeClass *runtimeClass) const;
};

#define JOV_RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In the class body. DYNAMIC: name and base chain; DYNCREATE: also created by name;
// SERIAL: also archived with WriteObject/ReadObject under its schema.
#define JOV_DECLARE_DYNAMIC(class_name)                                                                                \
public:                                                                                                                \
    static const CRuntimeClass class##class_name;                                                                      \
    static const CRuntimeClass *GetThisClass()                                                                         \
    {                                                                                                                  \
        return &class##class_name;                                                                                     \
    }                                                                                                                  \
    const CRuntimeClass *GetRuntimeClass() const override                                                              \
    {                                                                                                                  \
        return &class##class_name;                                                                                     \
    }

#define JOV_DECLARE_DYNCREATE(class_name)                                                                              \
    JOV_DECLARE_DYNAMIC(class_name)                                                                                    \
    static std::unique_ptr<CObject> CreateObject();

#define JOV_DECLARE_SERIAL(class_name) JOV_DECLARE_DYNCREATE(class_name)

// In one source file of the class.
#define JOV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, factory)                                            \
    const CRuntimeClass class_name::class##class_name = {#class_name, (schema), (factory),                             \
                                                         JOV_RUNTIME_CLASS(base_name)};                                \
    static const CClassRegistration jovClassRegistration_##class_name(JOV_RUNTIME_CLASS(class_name));

#define JOV_IMPLEMENT_DYNAMIC(class_name, base_name)                                                                   \
    JOV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, kNotSerializableSchema, nullptr)

// The factory uses the class's own default constructor, which may be protected.
#define JOV_IMPLEMENT_FACTORY_(class_name)                                                                             \
    std::unique_ptr<CObject> class_name::CreateObject()                                                                \
    {                                                                                                                  \
        return std::unique_ptr<CObject>(new class_name);                                                               \
    }

#define JOV_IMPLEMENT_DYNCREATE(class_name, base_name)                                                                 \
    JOV_IMPLEMENT_FACTORY_(class_name)                                                                                 \
    JOV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, kNotSerializableSchema, &class_name::CreateObject)

#define JOV_IMPLEMENT_SERIAL(class_name, base_name, schema)                                                            \
    JOV_IMPLEMENT_FACTORY_(class_name)                                                                                 \
    JOV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, (schema), &class_name::CreateObject)
