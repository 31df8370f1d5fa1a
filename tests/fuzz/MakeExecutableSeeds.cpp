// Fills a folder with the first inputs of the executables' fuzzer: make_executable_seeds FOLDER

#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/support/TestIcons.h"

#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string small = MakeIconDib(MakeTestImage(16));
    const std::string large = MakeIconDib(MakeTestImage(32));
    // In Windows resources 14 is an icon group and 3 a single icon image. One group goes by number
    // and one by name, and both list the large image.
    const std::vector<SampleResource> resources = {{14, 1, {}, MakeGroupDirectory({small, large}, 1)},
                                                   {14, 0, "NAMED", MakeGroupDirectory({large}, 2)},
                                                   {3, 1, {}, small},
                                                   {3, 2, {}, large}};
    // The same two images travel in three containers; the DOS program is given none.
    const std::pair<const char*, std::string> seeds[] = {
        {"ne", MakeNEModule(resources)},
        {"pe", MakePEModule(resources)},
        {"dos", MakeDosProgram(200, {{0, 4}, {2, 8}})},
        {"ico", MakeIconFile({small, large})},
    };
    // Binary mode keeps line ends in the bytes unconverted. The folder must exist, as an ofstream
    // creates no directories.
    for (const auto& [name, bytes] : seeds)
        std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary) << bytes;
    return 0;
}
