/*
 * Tests the runtime class records that the JOV_ macros attach to CObject subclasses: lookup by
 * name, creation, ancestry and schema numbers. CShape, CSquare and CStamp use the dynamic,
 * creatable and serial macros, and the tests find them with CRuntimeClass::FromName and compare
 * the pointer with the one JOV_RUNTIME_CLASS gives. FromName has no table argument, so
 * registrations are shared state: the test that adds records of its own takes them out again
 * before it ends.
 */
#include "platform/base/RuntimeClass.h"

#include <gtest/gtest.h>

namespace {

class CShape : public CObject
{
    JOV_DECLARE_DYNAMIC(CShape)
};
JOV_IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape
{
    JOV_DECLARE_DYNCREATE(CSquare)
protected:
    CSquare() = default; // created by name only
};
JOV_IMPLEMENT_DYNCREATE(CSquare, CShape)

class CStamp : public CObject
{
    JOV_DECLARE_SERIAL(CStamp)
};
// The argument packs a flag and a number; the schema test expects it back as IsVersionable() and a
// plain 768, with the flag masked off.
JOV_IMPLEMENT_SERIAL(CStamp, CObject, VERSIONABLE_SCHEMA | 768)

TEST(RuntimeClass, CreatesRegisteredClassesByName)
{
    const CRuntimeClass *square = CRuntimeClass::FromName("CSquare");
    // The name must lead to the very record the macro made, so pointers are compared. ASSERT stops
    // here because an unknown name gives nullptr, which the next step would dereference.
    ASSERT_EQ(square, JOV_RUNTIME_CLASS(CSquare));
    const std::unique_ptr<CObject> object = square->CreateObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetRuntimeClass(), JOV_RUNTIME_CLASS(CSquare));
    EXPECT_TRUE(object->IsKindOf(JOV_RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object->IsKindOf(JOV_RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object->IsKindOf(JOV_RUNTIME_CLASS(CStamp)));
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CStamp")), JOV_RUNTIME_CLASS(CStamp));
}

TEST(RuntimeClass, NamesAreExact)
{
    EXPECT_EQ(CRuntimeClass::FromName("csquare"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CSquar"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
}

TEST(RuntimeClass, DynamicClassHasNameAndBaseButNoFactory)
{
    const CRuntimeClass *shape = CRuntimeClass::FromName("CShape");
    ASSERT_EQ(shape, JOV_RUNTIME_CLASS(CShape));
    EXPECT_EQ(shape->GetClassName(), QStringLiteral("CShape"));
    EXPECT_EQ(shape->m_pBaseClass, JOV_RUNTIME_CLASS(CObject));
    EXPECT_FALSE(shape->IsCreatable());
    EXPECT_EQ(shape->CreateObject(), nullptr);
    EXPECT_FALSE(shape->IsSerializable());
    EXPECT_FALSE(JOV_RUNTIME_CLASS(CShape)->IsDerivedFrom(JOV_RUNTIME_CLASS(CSquare)));
}

TEST(RuntimeClass, SchemaCarriesTheVersionableFlag)
{
    const CRuntimeClass *stamp = JOV_RUNTIME_CLASS(CStamp);
    EXPECT_TRUE(stamp->IsSerializable());
    EXPECT_TRUE(stamp->IsVersionable());
    EXPECT_EQ(stamp->GetSchemaNumber(), 768u);
    EXPECT_FALSE(JOV_RUNTIME_CLASS(CSquare)->IsSerializable());
}

TEST(RuntimeClass, RegistrationLastsAsLongAsItsModule)
{
    // A second module may carry its own copy of a class; the name stays until both unload.
    static const CRuntimeClass first = {"CPluginClass", 0, nullptr, JOV_RUNTIME_CLASS(CObject)};
    // Equal contents but another address, so the comparisons below show which of the two
    // registrations answers.
    static const CRuntimeClass copy = {"CPluginClass", 0, nullptr, JOV_RUNTIME_CLASS(CObject)};
    auto registerFirst = std::make_unique<CClassRegistration>(&first);
    auto registerCopy = std::make_unique<CClassRegistration>(&copy);
    EXPECT_EQ(CRuntimeClass::FromName("CPluginClass"), &first);
    registerFirst.reset();
    EXPECT_EQ(CRuntimeClass::FromName("CPluginClass"), &copy);
    registerCopy.reset();
    EXPECT_EQ(CRuntimeClass::FromName("CPluginClass"), nullptr);

    // Modules bound to one copy of the class register the same class twice.
    auto once = std::make_unique<CClassRegistration>(&first);
    // Registrations are counted one by one even for the same pointer: after one of the two is gone
    // the name must still resolve, and only the second removal ends it.
    auto twice = std::make_unique<CClassRegistration>(&first);
    once.reset();
    EXPECT_EQ(CRuntimeClass::FromName("CPluginClass"), &first);
    twice.reset();
    EXPECT_EQ(CRuntimeClass::FromName("CPluginClass"), nullptr);
}

} // namespace
