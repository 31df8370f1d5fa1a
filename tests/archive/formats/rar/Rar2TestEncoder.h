#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Writes random but valid streams of RAR 2.0's method: literals, every kind of match, new tables and audio
// blocks. It knows how many bytes its tokens stand for, not which; a decoder tells that.
class CRar2TestEncoder
{
public:
    explicit CRar2TestEncoder(unsigned seed, std::uint32_t maxDistance);

    // Tokens for about this many bytes, then the stream up to a byte boundary. The next call continues the
    // same stream, as the next member of a solid group does.
    std::string Generate(std::uint32_t bytes, bool audio);
    std::uint32_t GetProduced() const { return m_produced; }

private:
    void Put(std::uint32_t value, int bits);
    void PutSymbol(const std::vector<int>& lengths, int symbol);
    void WriteTables(bool audio, int channels);
    void WriteLZToken();
    void Match(std::uint32_t length, std::uint32_t distance);
    int Pick(int below) { return static_cast<int>(m_random() % static_cast<unsigned>(below)); }

    std::mt19937 m_random;
    std::uint32_t m_maxDistance;
    std::vector<bool> m_bits;
    std::vector<int> m_previous = std::vector<int>(1028, 0);
    std::vector<int> m_main;
    std::vector<int> m_distances;
    std::vector<int> m_repeats;
    std::vector<int> m_audio;
    bool m_inAudio = false;
    int m_channels = 1;
    std::uint32_t m_produced = 0;
    int m_matches = 0;
    std::uint32_t m_lastLength = 0;
    std::uint32_t m_lastDistance = 0;
    std::uint32_t m_recent[4] = {};
    int m_recentIndex = 0;
};
