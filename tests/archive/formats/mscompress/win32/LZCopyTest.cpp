/*
 * Files saved by the archiver are expanded by lz32.dll, which is loaded at run time, and the
 * result is compared with the original bytes. The library is freed after the loop because the
 * three function pointers lead into it.
 */
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{

using OpenFunction = INT(WINAPI*)(LPSTR, LPOFSTRUCT, WORD);
using CopyFunction = LONG(WINAPI*)(INT, INT);
using CloseFunction = void(WINAPI*)(INT);

// The step through void* avoids compiler warnings about casting between unlike function types. A
// missing export gives null, which the caller has to check.
template <typename Function> Function Find(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The expander that Windows programs call, which reads the data to its end and not to the stored size.
TEST(MSCompressLZCopy, ExpandsWhatWeWriteToTheSameBytes)
{
    const HMODULE module = LoadLibraryA("lz32.dll");
    ASSERT_TRUE(module);
    const auto open = Find<OpenFunction>(module, "LZOpenFileA");
    const auto copy = Find<CopyFunction>(module, "LZCopy");
    const auto close = Find<CloseFunction>(module, "LZClose");
    ASSERT_TRUE(open && copy && close);

    CTestDirectory dir;
    for (const std::string& plain : {std::string("abc"), std::string(100, ' ') + TextLikeBytes(50000)})
    {
        const CRefPtr<CArchiver> archive = new CMSCompressArchiver;
        AddEntry(archive, "data.txt", plain);
        SaveTestArchive(archive, dir, "data.tx_");

        // LZOpenFileA takes a non-const char pointer, hence the local strings.
        std::string source = dir.Path("data.tx_").GetString();
        std::string target = dir.Path("data.txt").GetString();
        OFSTRUCT sourceInfo = {};
        OFSTRUCT targetInfo = {};
        const INT from = open(source.data(), &sourceInfo, OF_READ);
        const INT to = open(target.data(), &targetInfo, OF_CREATE);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        // LZCopy returns the number of bytes written, or a negative error code, so this one
        // comparison covers both.
        EXPECT_EQ(copy(from, to), static_cast<LONG>(plain.size()));
        // Both handles are closed before the target is read back.
        close(from);
        close(to);
        EXPECT_TRUE(dir.Read("data.txt") == plain);
    }
    FreeLibrary(module);
}

} // namespace
