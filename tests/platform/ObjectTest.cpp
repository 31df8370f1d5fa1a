/*
 * Checks creation by runtime class and the order of steps in reference counting. The three shape
 * classes share a static count of living objects, which shows whether a rejected or replaced
 * object was destroyed; each test has to bring it back to zero for the next.
 */
#include "platform/RefPtr.h"

#include <gtest/gtest.h>

namespace
{

class CShape : public CRefCountedObject
{
    DECLARE_DYNAMIC(CShape)

public:
    static inline int liveCount = 0;

    CShape() { ++liveCount; }
    ~CShape() override { --liveCount; }

    CRefPtr<CShape> m_inner;
};

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
};

class CSquare : public CShape
{
    DECLARE_DYNCREATE(CSquare)
};

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(RuntimeClass, CreatesObjectsThatKnowTheirAncestry)
{
    const CRefPtr<CShape> circle = CreateObjectAs<CShape>(RUNTIME_CLASS(CCircle));
    ASSERT_TRUE(circle);
    EXPECT_STREQ(circle->GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_TRUE(circle->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle->IsKindOf(RUNTIME_CLASS(CSquare)));

    // CShape is declared without dynamic creation, so there is nothing to create.
    EXPECT_EQ(CreateObjectAs<CShape>(RUNTIME_CLASS(CShape)), nullptr);
    // A square is no circle, so the result is null; the count of 1 below shows that no square
    // stays behind.
    EXPECT_EQ(CreateObjectAs<CCircle>(RUNTIME_CLASS(CSquare)), nullptr);
    EXPECT_EQ(CShape::liveCount, 1);
}

TEST(RefPtr, CanBeGivenWhatOnlyItsOldObjectHolds)
{
    CRefPtr<CShape> shape = MakeRef<CCircle>();
    shape->m_inner = MakeRef<CSquare>();
    // Releasing the old pointer before taking the new one would destroy the circle being assigned.
    shape = shape.Get();
    EXPECT_EQ(CShape::liveCount, 2);

    // Only the circle holds the square, so the square must gain its reference before the circle is
    // released.
    shape = shape->m_inner;
    EXPECT_EQ(CShape::liveCount, 1);
    EXPECT_TRUE(DynamicRefCast<CSquare>(shape));
    EXPECT_FALSE(DynamicRefCast<CCircle>(shape));

    // The square's m_inner is null, so the square goes and nothing replaces it.
    shape = std::move(shape->m_inner);
    EXPECT_EQ(CShape::liveCount, 0);
}

} // namespace
