/*
 * Reads the prebuilt stubs into the object file model and compares that model with what wrestool
 * and winedump report about the same files. The 16-bit stubs also go the other way: their model is
 * written out as a new library, whose resources are listed and extracted again. The 32-bit stubs
 * are only read, and their imports and sections checked. Each stub is first copied into a
 * temporary folder, because the tools are run on the files there.
 */
#include "tests/framework/executables/ObjectFileXHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// The resources of the 16-bit stubs go into a library of their own that wrestool lists the same, byte for byte.
TEST(StubModels, The16BitStubsResourcesMoveIntoALibrary)
{
    const CTestDirectory folder;
    for (const std::string stub : {"sfxw16full", "sfxw16fulldir", "sfxw16single", "sfxw16singledir", "sfxw16mini"})
    {
        const std::string file = stub + ".exe";
        folder.MustRun("cp " STUB_DIR "/" + file + " .");
        CObjectFileData data;
        ReadModel<CNEObjectFileX>(folder.Read(file), data);
        EXPECT_EQ(data.m_moduleName, "EX") << stub;
        EXPECT_EQ(data.m_description, "DRAMLET.exe") << stub;
        // This has to stop the test, since front() below is undefined on an empty list.
        ASSERT_FALSE(data.m_resources.empty()) << stub;
        EXPECT_EQ(ListResources(data), ListResourcesWithWrestool(folder, file)) << stub;

        folder.Write("library.dll", WriteModel<CNEObjectFileX>(data));
        EXPECT_EQ(ListResourcesWithWrestool(folder, "library.dll"), ListResourcesWithWrestool(folder, file)) << stub;
        const CResourceData& dialog = data.m_resources.front();
        const std::string extract = "wrestool -x --raw --type=" + std::to_string(dialog.GetType().number) +
                                    " --name=" + std::to_string(dialog.GetName().number) + " ";
        // Each is padded to whole units of its file's alignment.
        const std::string moved = folder.MustRun(extract + "library.dll");
        const std::string kept = folder.MustRun(extract + file);
        // The two files may pad the same resource to different lengths. With 512 bytes from one
        // and 528 from the other, the first 512 must agree and the other 16 must be zero.
        const std::size_t common = std::min(moved.size(), kept.size());
        EXPECT_EQ(moved.substr(0, common), kept.substr(0, common)) << stub;
        // Here std::max compares the strings by content, not by length. Once the common bytes are
        // equal the longer string is the greater one, so its rest is what gets compared with
        // zeros. Two strings of equal length leave an empty rest.
        EXPECT_EQ(std::max(moved, kept).substr(common), std::string(std::max(moved.size(), kept.size()) - common, '\0'))
            << stub;
    }
}

// The 32-bit stubs need nothing of the system beyond these libraries.
TEST(StubModels, The32BitStubsImportOnlyTheBasicLibraries)
{
    const CTestDirectory folder;
    const struct
    {
        const char* stub;
        std::vector<std::string> modules;
    } cases[] = {
        // Only the full build asks for parts with the system's file dialog.
        {"sfxw32full", {"comdlg32.dll", "gdi32.dll", "kernel32.dll", "user32.dll"}},
        {"sfxw32single", {"gdi32.dll", "kernel32.dll", "user32.dll"}},
    };
    for (const auto& [stub, expected] : cases)
    {
        const std::string file = std::string(stub) + ".exe";
        folder.MustRun("cp " STUB_DIR "/" + file + " .");
        CObjectFileData data;
        ReadModel<CPEObjectFileX>(folder.Read(file), data);
        EXPECT_EQ(ListImports(data), ListImportsWithWinedump(folder, file)) << stub;
        std::vector<std::string> modules;
        for (const CImportFile& import : data.m_imports)
        {
            // Module names are compared without regard to case or import order, so they are
            // lowered here and sorted below; the expected lists are therefore in lower case and
            // sorted too.
            CString name = import.m_moduleName;
            name.MakeLower();
            modules.emplace_back(name.GetString());
        }
        std::ranges::sort(modules);
        EXPECT_EQ(modules, expected) << stub;
        EXPECT_EQ(ListSections(data), ListSectionsWithWinedump(folder, file)) << stub;
    }
}

} // namespace
