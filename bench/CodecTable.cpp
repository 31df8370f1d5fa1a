/*
 * Prints, for a codec's encoding and decoding on an input, a line of speeds and packed sizes with
 * ours first and the references beside it. PrintCodecTable walks the codecs, and PrintLines makes
 * a CComparison for each selected input, which holds the plain data that its steps share. A
 * comparison first runs coders once with their output kept, to check the results and choose the
 * columns. Only then does Print time ours and the chosen references in turns, so a wrong result
 * throws before its line appears.
 */
#include "bench/CodecTable.h"

#include "bench/Codecs.h"
#include "bench/Measure.h"

#include <cstdio>

namespace
{

constexpr const char* kInputs[] = {"text", "binary", "packed", "noise", "repetitive", "large"};

// Sizes this close count as the same ratio.
constexpr double kSameSize = 1.005;
// The most that a line has.
constexpr int kShownReferences = 3;

// A reference, and its packed size.
using Column = std::pair<Coder, std::size_t>;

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
        const Reference& checker = codec.references.front();
        std::vector<Column> columns;
        for (const Reference& reference : codec.references)
        {
            if (!reference.encoders.empty())
                columns.push_back(FindClosest(reference.encoders, ours.bytes.size()));
        }
        // A checker without a decoder surely has an encoder, because GetCodecs drops a reference
        // that has neither. That way suits CRC-32, where equal output is the only proof there is.
        Check(checker.decoder ? Run(checker.decoder, ours.bytes).bytes == m_plain
                              : Run(checker.encoders.front(), m_plain).bytes == ours.bytes);
        Print(codec.ourEncoder, columns, m_plain, ours.bytes.size(), ours.peakMemory);
    }

    void CompareDecoders(const Codec& codec) const
    {
        const std::vector<Coder>& encoders = codec.references.front().encoders;
        // All decoders of a line get the same packed data: that of the first reference's last and
        // so best encoder, or ours where it has none.
        const std::string packed = Run(encoders.empty() ? codec.ourEncoder : encoders.back(), m_plain).bytes;
        const Result ours = Run(codec.ourDecoder, packed);
        Check(ours.bytes == m_plain);
        std::vector<Column> columns;
        for (const Reference& reference : codec.references)
        {
            if (!reference.decoder)
                continue;
            Check(Run(reference.decoder, packed).bytes == m_plain);
            columns.push_back({reference.decoder, packed.size()});
        }
        Print(codec.ourDecoder, columns, packed, packed.size(), ours.peakMemory);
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

    // Takes the first encoder, then moves on only to one whose gap is smaller by more than the
    // tolerance, so near ties stay with the faster one. With ours at 1000 bytes and encoders
    // giving 1100, 1040 and 990, the gaps are 100, 40 and 10, and the third wins.
    Column FindClosest(const std::vector<Coder>& encoders, std::size_t ourSize) const
    {
        const auto gap = [&](std::size_t size) { return std::max(size, ourSize) - std::min(size, ourSize); };
        Column closest;
        for (const Coder& encoder : encoders)
        {
            const std::size_t size = Run(encoder, m_plain).bytes.size();
            if (!closest.first || gap(size) * kSameSize < gap(closest.second))
                closest = {encoder, size};
            // The later encoders are slower, so the search ends at the first that packs about as
            // well as ours.
            if (size <= ourSize * kSameSize)
                break;
        }
        return closest;
    }

    void Print(const Coder& ours, const std::vector<Column>& columns, std::string_view input,
               std::size_t ourPacked, std::size_t peakMemory) const
    {
        // The closures keep references to the coders, so the columns must stay unchanged until the
        // measuring is over.
        const auto timed = [&](const Coder& coder) -> std::function<double()> {
            return [&] {
                CSink sink(false);
                return coder.run(input, m_plain, sink);
            };
        };
        std::vector<std::function<double()>> contenders = {timed(ours)};
        for (const Column& column : columns)
            contenders.push_back(timed(column.first));
        const std::vector<double> seconds = MeasureInTurns(m_runs, contenders);
        // Both directions count plain bytes, so their speeds can be compared whatever the packed
        // size is.
        const double megabytes = m_plain.size() / 1e6;
        std::printf("%-13s %-10s %9zu %9.1f %10zu %7zu", m_name.c_str(), m_inputName.c_str(), m_plain.size(),
                    megabytes / seconds[0], ourPacked, peakMemory / 1024);
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            // Ours is at index 0 of the seconds, so column i has its time at i + 1. The ratio is
            // the reference's time over ours: 1.0 s against our 0.5 s shows 2.00, and above 1 we
            // are faster.
            std::printf(" | %-13s %9.1f %6.2f %10zu", columns[i].first.name.c_str(),
                        megabytes / seconds[i + 1], seconds[i + 1] / seconds[0], columns[i].second);
        }
        std::printf("\n");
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
        // The input is read only once a line is known to be wanted.
        if (!name.empty() && options.Selects(name, input))
            (CComparison(options, name, input).*compare)(codec);
    }
}

} // namespace

void PrintCodecTable(const Options& options)
{
    std::printf("%-13s %-10s %9s %9s %10s %7s", "codec", "input", "size", "our MB/s", "our packed",
                "peak KB");
    for (int i = 0; i < kShownReferences; ++i)
        std::printf(" | %-13s %9s %6s %10s", "reference", "MB/s", "ratio", "packed");
    std::printf("\n");
    for (const Codec& codec : GetCodecs())
    {
        PrintLines(options, codec.encoding, codec, &CComparison::CompareEncoders);
        PrintLines(options, codec.decoding, codec, &CComparison::CompareDecoders);
    }
}
