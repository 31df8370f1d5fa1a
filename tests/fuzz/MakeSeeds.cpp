// Fills a folder with the first inputs of a fuzzer: make_seeds TARGET FOLDER

#include "codecs/deflate/Zip8Filter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <fstream>

int main(int, char** argv)
{
    int count = 0;
    for (const std::string& plain : {TextLikeBytes(20), TextLikeBytes(3000), RandomBytes(100)})
        std::ofstream(argv[2] + ("/" + std::to_string(++count))) << Encode(RUNTIME_CLASS(CZip8Filter), plain);
}
