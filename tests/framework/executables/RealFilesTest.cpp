#include "framework/executables/IconFileFilter.h"
#include "framework/executables/NEObjectFile.h"
#include "framework/executables/OpenExecutableOrIconFile.h"
#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/framework/executables/IconModule.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace
{

constexpr int kIconGroup = 14;
constexpr const char* kWineFiles = "/usr/lib/i386-linux-gnu/wine/i386-windows/";

std::vector<std::string> ListGroups(CFileFilter& reader)
{
    std::vector<std::string> names;
    const std::unique_ptr<CResourceIterator> iterator = reader.CreateResourceIterator(kIconGroup);
    ResourceId ids[16];
    int count = 0;
    while (iterator && iterator->GetNext(16, ids, count))
    {
        for (int i = 0; i < count; ++i)
            names.push_back(ids[i] < 0x10000 ? std::to_string(ids[i])
                                             : reinterpret_cast<const char*>(ids[i]));
    }
    return names;
}

// The names of the icon groups, as icoutils' wrestool lists them: once for each name, whatever its languages.
std::vector<std::string> ListGroupsWithWrestool(const CTestDirectory& folder, const std::string& file)
{
    const std::string listing =
        folder.MustRun("wrestool -l --type=14 '" + file +
                       "' | sed -n \"s/^--type=14 --name=\\('\\?\\)\\([^' ]*\\)\\1 .*/\\2/p\"");
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
    {
        if (names.empty() || names.back() != line)
            names.push_back(line);
    }
    return names;
}

TEST(ExecutableReaders, ListTheIconGroupsOfWinesProgramsAsWrestoolDoes)
{
    const CTestDirectory folder;
    folder.Write("icon.dll", MakeIconModule(MakeTestImage()));
    std::vector<std::string> files = {"icon.dll"};
    for (const char* name : {"notepad.exe", "regedit.exe", "taskmgr.exe", "winecfg.exe", "cmd.exe",
                             "shell32.dll", "comdlg32.dll", "user32.dll", "comctl32.dll", "kernel32.dll"})
    {
        folder.MustRun(std::string("cp ") + kWineFiles + name + " .");
        files.push_back(name);
    }
    for (const std::string& file : files)
    {
        const std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconFile(folder.Path(file));
        ASSERT_TRUE(reader) << file;
        const std::vector<std::string> names = ListGroups(*reader);
        EXPECT_EQ(names, ListGroupsWithWrestool(folder, file)) << file;
        for (const std::string& name : names)
        {
            const ResourceId id = std::isdigit(static_cast<unsigned char>(name[0]))
                                      ? std::stoul(name)
                                      : reinterpret_cast<ResourceId>(name.c_str());
            EXPECT_TRUE(reader->LoadIcon(id)) << file << " " << name;
        }
    }
}

// A picture with a transparent corner, as PNG, and its pixels as the system shows an icon of it.
os::IconImage MakePicture(const CTestDirectory& folder)
{
    const std::string pixels = folder.MustRun("convert -size 32x32 xc:red -fill blue -draw 'rectangle 0,0 "
                                              "31,3' -fill lime -draw 'rectangle 30,0 31,31' "
                                              "-alpha on -channel A -fx 'i<4&&j<4?0:1' picture.png && "
                                              "convert picture.png -depth 8 rgba:- | od -An -v -tx1");
    std::istringstream values(pixels);
    os::IconImage image{32, 32, {}};
    for (unsigned red, green, blue, alpha; values >> std::hex >> red >> green >> blue >> alpha;)
    {
        if (alpha < 0x80)
            image.pixels.push_back({.transparent = true});
        else
            image.pixels.push_back({red << 16 | green << 8 | blue});
    }
    return image;
}

TEST(IconFileFilter, DrawsTheImagesThatIcotoolMakes)
{
    const CTestDirectory folder;
    const os::IconImage picture = MakePicture(folder);
    for (const int bits : {4, 8, 24, 32})
    {
        folder.MustRun("icotool -c -b " + std::to_string(bits) + " -o icon.ico picture.png");
        const std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconFile(folder.Path("icon.ico"));
        ASSERT_TRUE(reader);
        EXPECT_EQ(os::ReadIcon(reader->LoadIcon(0)), picture) << bits;
    }
}

// The images that icotool lists, as in "--width=256 --height=256 --bit-depth=32"; PNG images among them.
TEST(IconFileFilter, MeasuresEveryImageAsIcotoolDoes)
{
    const CTestDirectory folder;
    MakePicture(folder);
    folder.MustRun(
        "convert -size 16x16 xc:red small.png && convert -size 256x256 xc:blue -fill red "
        "-draw 'point 3,3' large.png && icotool -c -o mixed.ico small.png -b 8 picture.png -r large.png "
        "-r picture.png");
    CIconFileFilter reader;
    const std::string bytes = folder.Read("mixed.ico");
    ASSERT_TRUE(reader.Open("", {reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()}));
    std::string listing;
    for (const CIconFileFilter::iconData& image : reader.GetImages())
    {
        listing += "--width=" + std::to_string(image.width) + " --height=" + std::to_string(image.height) +
                   " --bit-depth=" + std::to_string(image.shape.bitsPerPixel) + "\n";
    }
    EXPECT_EQ(listing, folder.MustRun("icotool -l mixed.ico | sed 's/.*\\(--width.*\\) --palette.*/\\1/'"));
    // Images in PNG are listed, but not drawn.
    EXPECT_TRUE(reader.LoadIcon(1));
    EXPECT_FALSE(reader.LoadIcon(2));
}

} // namespace
