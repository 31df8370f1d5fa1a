#pragma once

#include <memory>

// One stream of the bzip2 library, whose header must stay out of the other sources: on Windows it brings in
// the whole of the system's.
class CBZipLibraryStream
{
public:
    enum class Result
    {
        Ok,
        StreamEnd,
        DataError,
        UnexpectedEnd,
        OutOfMemory,
        Failed,
    };

    static std::unique_ptr<CBZipLibraryStream> NewCompressor(int blockSize);
    static std::unique_ptr<CBZipLibraryStream> NewDecompressor();
    ~CBZipLibraryStream();

    void SetInput(const char* data, unsigned size);
    unsigned GetInputLeft() const;
    const char* GetInputPointer() const;
    void SetOutput(char* data, unsigned size);
    unsigned GetOutputLeft() const;

    Result Compress(bool finish);
    Result Decompress();

private:
    struct State;

    explicit CBZipLibraryStream(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};
