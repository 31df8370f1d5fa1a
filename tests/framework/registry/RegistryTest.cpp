/*
 * Checks that CRegistry, used through g_registry, and the directories from CRegistryNew work on
 * the same stored values, and pins down where they differ on missing or mistyped ones. The
 * fixture's helpers address sections below the root of g_registry, and SetRaw stores types and
 * bytes through the os layer. The later tests cover conditional deletion and the sharing of root
 * directories.
 */
#include "framework/registry/Registry.h"

#include "framework/registry/RegistryNew.h"
#include "tests/support/Printers.h"
#include "tests/support/TestRegistry.h"

namespace
{

class Registry : public testing::Test
{
protected:
    // The root ends in a backslash, so a section can be appended directly.
    static CString Key(const char* section) { return g_registry.GetRoot() + section; }

    static CRefPtr<CRegistryDirectory> Open(const char* section, bool create = false)
    {
        return CRegistryNew::OpenDirectory(RegistryRoot::UserProgram, section, create);
    }

    // Returns 0 both when the value was deleted and when other text kept it, so tests need
    // HasValue to tell these apart. A missing key gives 2, the system's code for "not found".
    static long Delete(const char* section, const char* name, const char* expected)
    {
        return CRegistry::DeleteEntryIfUnchanged(os::kCurrentUser, Key(section), name, expected);
    }

    static void SetRaw(const char* name, const os::RegistryValue& value)
    {
        os::KeyHandle key;
        ASSERT_EQ(os::OpenKey(os::kCurrentUser, Key("Raw"), true, key), os::kSuccess);
        os::SetValue(key.get(), name, value);
    }

    CTestRegistry m_registry;
};

TEST_F(Registry, BothClassesSeeTheSameValues)
{
    const CString longText('x', 1000);
    EXPECT_FALSE(Open("A\\B"));
    EXPECT_TRUE(g_registry.WriteInt("A\\B", "number", -5));
    EXPECT_TRUE(g_registry.WriteString("A\\B", "a/b", longText));
    EXPECT_TRUE(g_registry.WriteBinary("A\\B", "bytes", CDataBuffer("\0\1\0", 3)));

    // The section was written as "A\B": key names ignore case, as does the value name "NUMBER"
    // below.
    const CRefPtr<CRegistryDirectory> key = Open("a")->OpenSubDirectory("b", false);
    CDataBuffer data;
    EXPECT_EQ(key->GetDword("NUMBER", 0), 0xFFFFFFFB);
    EXPECT_EQ(key->GetString("a/b"), longText);
    EXPECT_TRUE(key->GetBinary("bytes", data));
    EXPECT_EQ(data.GetLength(), 3);

    key->SetBool("number", true);
    key->SetString("a/b", "");
    key->SetBinary("bytes", CDataBuffer());
    EXPECT_EQ(g_registry.GetInt("A\\B", "number", 0), 1);
    // An empty string that is stored counts as a value, so the default must not replace it.
    EXPECT_EQ(g_registry.GetString("A\\B", "a/b", "default"), "");
    EXPECT_TRUE(g_registry.GetBinary("A\\B", "bytes", data));
    EXPECT_EQ(data.GetLength(), 0);
}

TEST_F(Registry, MissingAndMistypedValuesGiveDefaults)
{
    g_registry.WriteString("S", "text", "12345");
    g_registry.WriteInt("S", "number", 1);
    EXPECT_EQ(g_registry.GetInt("S", "text", 7), 7);
    EXPECT_EQ(g_registry.GetInt("Missing", "number", 7), 7);
    EXPECT_EQ(g_registry.GetString("S", "number", "default"), "default");
    EXPECT_EQ(Open("S")->GetString("number", "default"), "default");
    EXPECT_EQ(Open("S")->GetDword("text", 7), 7u);

    CString text = "before";
    // A value of the wrong type gives -20 and leaves the text alone, while a missing value gives 2
    // and empties it.
    EXPECT_EQ(CRegistry::ReadKeyString(os::kCurrentUser, Key("S"), "number", text), -20);
    EXPECT_EQ(text, "before");
    EXPECT_EQ(CRegistry::ReadKeyString(os::kCurrentUser, Key("S"), "missing", text), 2);
    EXPECT_EQ(text, "");

    CDataBuffer data("x", 1);
    // On a missing value the directory leaves the buffer as it was, but g_registry empties it.
    EXPECT_FALSE(Open("S")->GetBinary("missing", data));
    EXPECT_EQ(data.GetLength(), 1);
    EXPECT_FALSE(g_registry.GetBinary("S", "missing", data));
    EXPECT_EQ(data.GetLength(), 0);
}

TEST_F(Registry, ReadsWhatOtherProgramsStore)
{
    // This text is stored without a terminating zero, so a reader must go by the stored size. The
    // next one has a length of 6 to include its terminator.
    SetRaw("unterminated", {os::ValueType::String, "whole"});
    SetRaw("expandable", {os::ValueType::ExpandString, std::string("%TMP%", 6)});
    SetRaw("binary", {os::ValueType::Binary, std::string("\0\1\0\0", 4)});
    EXPECT_EQ(g_registry.GetString("Raw", "unterminated"), "whole");
    EXPECT_EQ(g_registry.GetString("Raw", "expandable"), "%TMP%");
    // The bytes 00 01 00 00 in little-endian order are 256. GetBool still answers false, so it
    // can't be replaced by a test of GetDword for nonzero.
    EXPECT_EQ(Open("Raw")->GetDword("binary", 7), 256u);
    EXPECT_FALSE(Open("Raw")->GetBool("binary", true));
}

TEST_F(Registry, DeletesOnlyWhatStillHoldsTheExpectedText)
{
    g_registry.WriteString(".zip", "", "ours");
    g_registry.WriteString(".zip", "value", "ours");
    g_registry.WriteInt(".zip\\shell\\open", "deep", 1);
    g_registry.WriteInt(".zip\\other", "deep", 1);

    EXPECT_EQ(Delete(".zip", "", "theirs"), 0);
    EXPECT_EQ(Delete(".zip", "value", "theirs"), 0);
    EXPECT_TRUE(Open(".zip")->HasValue("value"));
    EXPECT_EQ(Delete(".zip", "value", "ours"), 0);
    EXPECT_FALSE(Open(".zip")->HasValue("value"));

    const CRefPtr<CRegistryDirectory> root = CRegistryNew::GetRootDirectory(RegistryRoot::UserProgram);
    // An empty name would mean the program's root itself, so this call must leave the whole tree
    // in place.
    root->DeleteEntry("", "");
    EXPECT_TRUE(Open(".zip\\shell\\open"));
    // The default value is still "ours", so the key goes together with its nested subkeys.
    root->DeleteEntry(".zip", "ours");
    EXPECT_FALSE(Open(".zip"));
    EXPECT_EQ(Delete(".zip", "", ""), 2);
}

TEST_F(Registry, OpensEachRootOnce)
{
    for (const RegistryRoot root :
         {RegistryRoot::Classes, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine,
          RegistryRoot::UserProgram, RegistryRoot::Users})
    {
        const CRefPtr<CRegistryDirectory> directory = CRegistryNew::GetRootDirectory(root);
        EXPECT_TRUE(directory);
        // The same object must come back while the first reference is held, so root directories
        // are shared between callers.
        EXPECT_EQ(CRegistryNew::GetRootDirectory(root).Get(), directory.Get());
    }
    // No directory comes back even though creation is requested, so callers must be ready for
    // null.
    EXPECT_FALSE(CRegistryNew::OpenDirectory(RegistryRoot{6}, "Software", true));
}

TEST(JapaneseRegistry, HasItsOwnMaker)
{
    CRegistry registry;
    registry.SetRootFromResources(IDS_REGISTRY_MAKER, IDS_REGISTRY_PRODUCT);
    EXPECT_EQ(registry.GetRoot(), "Software\\Morvane\\Quorlen32\\");
}

} // namespace
