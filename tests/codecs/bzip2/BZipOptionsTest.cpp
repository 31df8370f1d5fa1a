/*
 * Checks that the bzip2 filter and its caller exchange the block size through the options of the
 * entry being packed. A test entry keeps options in a map; the encoder writes its choice there
 * when none is set, and follows the value that it finds otherwise.
 */
#include "codecs/bzip2/BZipFilter.h"
#include "framework/filters/EntryOptions.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// Any file may have options for its filters: they need not be an archive's entry.
class COptionsEntry : public CTestEntry, public CEntryOptions
{
public:
    using CTestEntry::CTestEntry;

    bool HasOption(const CString& name, bool = false) const override { return m_values.contains(name); }
    // Looks the name up without inserting it, so asking for a missing option gives 0 and HasOption
    // still says no.
    int GetIntOption(const CString& name) const override
    {
        const auto found = m_values.find(name);
        return found == m_values.end() ? 0 : found->second;
    }
    std::uint32_t GetDwordOption(const CString& name) const override { return GetIntOption(name); }
    void SetIntOption(const CString& name, int value) override { m_values[name] = value; }

private:
    std::map<CString, int> m_values;
};

TEST(BZipOptions, TheBlockSizeGoesThroughTheEntrysOptions)
{
    const std::string plain = TextLikeBytes(300000);
    COptionsEntry unset(plain.size());
    const std::string packed = Encode(RUNTIME_CLASS(CBZipFilter), plain, {.entry = &unset});
    // The encoder records the size that it chose.
    ASSERT_TRUE(unset.HasOption(kBZipBlockSizeOption));
    EXPECT_EQ(unset.GetIntOption(kBZipBlockSizeOption), 1);

    // A fresh entry, because the first one now holds the size 1 that the encoder recorded.
    COptionsEntry large(plain.size());
    large.SetIntOption(kBZipBlockSizeOption, 9);
    const std::string packedLarge = Encode(RUNTIME_CLASS(CBZipFilter), plain, {.entry = &large});
    // Equal output would mean that the 9 never reached the encoder: bzip2 counts block sizes in
    // units of 100,000 bytes, so this input fills several small blocks but only part of a large
    // one.
    EXPECT_NE(packedLarge, packed);
    EXPECT_TRUE(Decode(RUNTIME_CLASS(CBZipFilter), packedLarge, {.entry = &large}) == plain);
    EXPECT_TRUE(Decode(RUNTIME_CLASS(CBZipFilter), packed, {.entry = &unset}) == plain);
}

} // namespace
