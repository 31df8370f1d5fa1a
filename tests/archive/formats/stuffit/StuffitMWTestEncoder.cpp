/*
 * Compresses a string into dictionary codes of growing width, as input for the decoders under
 * test. The encoding loop asks the trie for the longest known phrase at the current position,
 * sends its code through the bit writer, then adds the previous phrase joined to this one as a new
 * entry. The count of entries alone sets the code width, so a decoder that counts along needs no
 * other signal. Finish has to come last, since up to seven bits may still be waiting in the
 * writer.
 */
#include "tests/archive/formats/stuffit/StuffitMWTestEncoder.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

constexpr int kFirstEntry = 256;
constexpr int kDictionarySize = 16384;

class CBitWriter
{
public:
    void Put(int code, int width)
    {
        for (int bit = 0; bit < width; ++bit)
        {
            // The lowest bit goes out first, into the lowest free bit: code 256 at 9 bits gives a
            // byte of 0x00, then a 1 in bit 0 of the next.
            m_byte = static_cast<unsigned char>(m_byte | (code >> bit & 1) << m_bits);
            if (++m_bits == 8)
                Flush();
        }
    }

    std::string Finish()
    {
        if (m_bits > 0)
        {
            Flush();
        }
        return m_out;
    }

private:
    void Flush()
    {
        m_out += static_cast<char>(m_byte);
        m_byte = 0;
        m_bits = 0;
    }

    std::string m_out;
    unsigned char m_byte = 0;
    int m_bits = 0;
};

// The phrases in a trie: node 0 is the root, and a node's code is -1 unless a phrase ends there.
class CPhraseTrie
{
public:
    CPhraseTrie() : m_codes(1, -1) {}

    void Add(std::string_view phrase, int code)
    {
        int node = 0;
        for (const char byte : phrase)
        {
            const int child = Find(node, byte);
            node = child >= 0 ? child : Create(node, byte);
        }
        // Different pairs can join to the same phrase; the first code stays, and the caller uses
        // up a number all the same.
        if (m_codes[node] < 0)
            m_codes[node] = code;
    }

    // The code and length of the longest phrase that starts the text; a single byte is its own code.
    std::pair<int, std::size_t> FindLongest(std::string_view text) const
    {
        std::pair<int, std::size_t> best = {static_cast<unsigned char>(text[0]), 1};
        int node = 0;
        for (std::size_t length = 1; length <= text.size(); ++length)
        {
            node = Find(node, text[length - 1]);
            if (node < 0)
                break;
            // A node without a code does not end the search: "ab" + "cd" gives "abcd" a code,
            // though "abc" may have none.
            if (m_codes[node] >= 0 && length > 1)
                best = {m_codes[node], length};
        }
        return best;
    }

private:
    static std::uint64_t Key(int node, char byte)
    {
        // Without the unsigned cast, a byte from 0x80 up would spill its sign into the node's
        // bits.
        return static_cast<std::uint64_t>(node) << 8 | static_cast<unsigned char>(byte);
    }

    int Find(int node, char byte) const
    {
        const auto found = m_children.find(Key(node, byte));
        return found == m_children.end() ? -1 : found->second;
    }

    int Create(int node, char byte)
    {
        const int child = static_cast<int>(m_codes.size());
        m_codes.push_back(-1);
        m_children.emplace(Key(node, byte), child);
        return child;
    }

    std::unordered_map<std::uint64_t, int> m_children;
    std::vector<int> m_codes;
};

} // namespace

std::string EncodeStuffitMW(std::string_view plain, bool restartFirst, bool restartWhenFull)
{
    CBitWriter bits;
    int width = 9;
    int limit = 2 * kFirstEntry;
    int next = kFirstEntry;
    if (restartFirst)
        bits.Put(next, width);

    CPhraseTrie trie;
    std::string previous;
    bool first = true;
    for (std::size_t position = 0; position < plain.size();)
    {
        const auto [code, length] = trie.FindLongest(plain.substr(position));
        bits.Put(code, width);
        const std::string_view phrase = plain.substr(position, length);
        const bool wasFirst = std::exchange(first, false);
        if (!wasFirst && next < kDictionarySize)
        {
            // "aaaaaa" goes out as 97, 97, 256, 256, adding "aa" as 256, "aaa" as 257 and "aaaa"
            // as 258.
            trie.Add(previous + std::string(phrase), next);
            if (++next == limit)
            {
                limit *= 2;
                ++width;
            }
        }
        // A full dictionary starts again, the next code of all saying so.
        if (restartWhenFull && next == kDictionarySize)
        {
            // Code 16384 needs the 15 bits that the width has just reached, so it is written
            // before the reset.
            bits.Put(next, width);
            width = 9;
            limit = 2 * kFirstEntry;
            next = kFirstEntry;
            trie = CPhraseTrie();
            first = true;
        }
        previous = phrase;
        position += length;
    }
    return bits.Finish();
}
