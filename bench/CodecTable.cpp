#include "bench/CodecTable.h"

#include "bench/Codecs.h"
#include "bench/Measure.h"

#include <cstdio>

namespace
{

constexpr const char* kInputs[] = {"text", "binary", "packed", "noise", "repetitive", "large"};

// Sizes this close count as the same ratio.
constexpr double kSameSize = 1.005;

struct Result
{
    std::string bytes;
    std::size_t peakMemory;
};

// One line of the table.
class CComparison
{
public:
    CComparison(const Options& options, const std::string& name, const std::string& inputName)
        : m_runs(options.runs), m_name(name), m_inputName(inputName),
          m_plain(ReadWholeFile(options.inputs + "/" + inputName))
    {
    }

    void CompareEncoders(const Codec& codec) const
    {
        const Result ours = Run(codec.ourEncoder, m_plain);
        const auto [reference, referenceSize] = FindClosest(codec.referenceEncoders, ours.bytes.size());
        Check(codec.referenceDecoder ? Run(codec.referenceDecoder, ours.bytes).bytes == m_plain
                                     : Run(reference, m_plain).bytes == ours.bytes);
        Print(codec.ourEncoder, reference, m_plain, {ours.bytes.size(), referenceSize}, ours.peakMemory);
    }

    void CompareDecoders(const Codec& codec) const
    {
        const Coder& encoder =
            codec.referenceEncoders.empty() ? codec.ourEncoder : codec.referenceEncoders.back();
        const std::string packed = Run(encoder, m_plain).bytes;
        const Result ours = Run(codec.ourDecoder, packed);
        Check(ours.bytes == m_plain && Run(codec.referenceDecoder, packed).bytes == m_plain);
        Print(codec.ourDecoder, codec.referenceDecoder, packed, {packed.size(), packed.size()},
              ours.peakMemory);
    }

private:
    Result Run(const Coder& coder, std::string_view input) const
    {
        CSink sink(true);
        coder.run(input, m_plain, sink);
        return {sink.TakeBytes(), sink.GetPeakMemory()};
    }

    void Check(bool correct) const
    {
        if (!correct)
            throw std::runtime_error("Wrong result of " + m_name + " on " + m_inputName);
    }

    std::pair<Coder, std::size_t> FindClosest(const std::vector<Coder>& encoders, std::size_t ourSize) const
    {
        const auto gap = [&](std::size_t size) { return std::max(size, ourSize) - std::min(size, ourSize); };
        std::pair<Coder, std::size_t> closest;
        for (const Coder& encoder : encoders)
        {
            const std::size_t size = Run(encoder, m_plain).bytes.size();
            if (!closest.first || gap(size) * kSameSize < gap(closest.second))
                closest = {encoder, size};
            if (size <= ourSize * kSameSize)
                break;
        }
        return closest;
    }

    void Print(const Coder& ours, const Coder& reference, std::string_view input,
               std::pair<std::size_t, std::size_t> packedSizes, std::size_t peakMemory) const
    {
        const auto timed = [&](const Coder& coder) {
            return [&] {
                CSink sink(false);
                return coder.run(input, m_plain, sink);
            };
        };
        const std::vector<double> seconds = MeasureInTurns(m_runs, {timed(ours), timed(reference)});
        const double megabytes = m_plain.size() / 1e6;
        std::printf("%-13s %-10s %9zu %9.1f %9.1f %6.2f %10zu %10zu %7zu  %s\n", m_name.c_str(),
                    m_inputName.c_str(), m_plain.size(), megabytes / seconds[0], megabytes / seconds[1],
                    seconds[1] / seconds[0], packedSizes.first, packedSizes.second, peakMemory / 1024,
                    reference.name.c_str());
    }

    int m_runs;
    std::string m_name;
    std::string m_inputName;
    std::string m_plain;
};

void PrintLines(const Options& options, const std::string& name, const Codec& codec,
                void (CComparison::*compare)(const Codec&) const)
{
    for (const char* input : kInputs)
    {
        if (!name.empty() && options.Selects(name, input))
            (CComparison(options, name, input).*compare)(codec);
    }
}

} // namespace

void PrintCodecTable(const Options& options)
{
    std::printf("%-13s %-10s %9s %9s %9s %6s %10s %10s %7s  %s\n", "codec", "input", "size", "our MB/s",
                "ref MB/s", "ratio", "our packed", "ref packed", "peak KB", "reference");
    for (const Codec& codec : GetCodecs())
    {
        PrintLines(options, codec.encoding, codec, &CComparison::CompareEncoders);
        PrintLines(options, codec.decoding, codec, &CComparison::CompareDecoders);
    }
}
