#include "platform/base/RuntimeClass.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace jov_detail {

// Name -> classes registered under it, first registration first. A class can be registered
// more than once when a static library is linked into more than one loaded module; its
// name stays known until the last of them unloads.
class ClassRegistry
{
public:
    void Add(const CRuntimeClass *runtimeClass)
    {
        const std::lock_guard lock(m_mutex);
        m_classes[runtimeClass->m_lpszClassName].push_back(runtimeClass);
    }

    void Remove(const CRuntimeClass *runtimeClass)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_classes.find(runtimeClass->m_lpszClassName);
        if (it == m_classes.end())
            return;
        auto &list = it->second;
        if (const auto found = std::find(list.begin(), list.end(), runtimeClass); found != list.end())
            list.erase(found);
        if (list.empty())
            m_classes.erase(it);
    }

    const CRuntimeClass *Find(std::string_view name) const
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_classes.find(name);
        return it == m_classes.end() ? nullptr : it->second.front();
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<const CRuntimeClass *>, std::less<>> m_classes;
};

// External on purpose: when several loaded modules carry this code, the dynamic linker
// binds them all to one copy, so the process has one registry.
ClassRegistry &Registry();

ClassRegistry &Registry()
{
    // Never destroyed: registrations of modules that unload during exit still find it.
    static ClassRegistry *const registry = new ClassRegistry;
    return *registry;
}

} // namespace jov_detail

using jov_detail::Registry;

const CRuntimeClass CObject::classCObject = {"CObject", kNotSerializableSchema, nullptr, nullptr};
static const CClassRegistration registerCObject(&CObject::classCObject);

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass *base) const
{
    for (const CRuntimeClass *c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

const CRuntimeClass *CRuntimeClass::FromName(std::string_view name)
{
    return Registry().Find(name);
}

const CRuntimeClass *CRuntimeClass::FromName(const QString &name)
{
    const QByteArray latin = name.toLatin1();
    return FromName(std::string_view(latin.constData(), static_cast<size_t>(latin.size())));
}

CClassRegistration::CClassRegistration(const CRuntimeClass *runtimeClass) : m_pClass(runtimeClass)
{
    Registry().Add(m_pClass);
}

CClassRegistration::~CClassRegistration()
{
    Registry().Remove(m_pClass);
}

void CObject::Serialize(CArchive &) {}

bool CObject::IsKindOf(const CRuntimeClass *runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
