/*
 * Checks that an option stored as one type can be read as the others, and that the map holds a
 * reference to an object only while an option names it.
 */
#include "framework/options/DocumentOptionMap.h"

#include "tests/support/Printers.h"

namespace
{

TEST(DocumentOptionMap, ReadsEveryValueAsAnyType)
{
    CDocumentOptionMap options;
    options.SetInt("n", -1);
    EXPECT_EQ(options.GetInt("n"), -1);
    EXPECT_EQ(options.GetDword("n"), 0xFFFFFFFF);
    // Text comes from the unsigned value: the bits of -1 are 0xFFFFFFFF, which is 4294967295.
    EXPECT_EQ(options.GetString("n"), "4294967295");
    EXPECT_FALSE(options.GetObjectRef("n"));

    options.SetString("n", "  -12x");
    EXPECT_EQ(options.GetInt("n"), -12);
    options.SetString("n", "");
    EXPECT_TRUE(options.GetBool("n"));
    options.SetBool("n", false);
    EXPECT_FALSE(options.GetBool("n"));

    // Names are case-sensitive, so "N" is missing here although "n" is set.
    EXPECT_FALSE(options.GetBool("N"));
    EXPECT_EQ(options.GetInt("N"), 0);
    EXPECT_EQ(options.GetString("N"), "");
    EXPECT_FALSE(options.HasOption("N"));
}

TEST(DocumentOptionMap, AnObjectLivesAsLongAsItsOption)
{
    const auto object = MakeRef<CRefCountedObject>();
    const auto countOtherHolders = [&] {
        object->AddRef();
        // Release returns the count that is left, which still includes the reference held by the
        // local variable, hence the minus one.
        return object->Release() - 1;
    };
    {
        CDocumentOptionMap options;
        for (const char* name : {"replaced", "removed", "swapped", "swapped"})
            options.SetObjectRef(name, object);
        // Four calls but three names: storing under "swapped" again must release the reference it
        // replaces.
        EXPECT_EQ(countOtherHolders(), 3);
        options.SetInt("replaced", 1);
        options.RemoveOption("removed");

        CDocumentOptionMap other;
        other.SetInt("own", 5);
        other.SwapWith(options);
        EXPECT_EQ(other.GetObjectRef("swapped").Get(), object.Get());
        EXPECT_EQ(options.GetInt("own"), 5);
        EXPECT_FALSE(options.HasOption("swapped"));
        EXPECT_EQ(countOtherHolders(), 1);
    }
    EXPECT_EQ(countOtherHolders(), 0);
}

} // namespace
