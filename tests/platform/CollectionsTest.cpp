/*
 * Puts the array, list and map templates through short sequences of edits and compares the whole
 * contents with values worked out by hand. The map tests also fix the walking order, which depends
 * on the hash and on 17 buckets, so a change to either shows here.
 */
#include "platform/collections/Array.h"
#include "platform/collections/List.h"
#include "platform/collections/Map.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace
{

template <class Key, class Value>
std::vector<Key> GetKeys(const CMap<Key, Value>& map)
{
    std::vector<Key> keys;
    // GetNextAssoc moves the position on as it fills the key and value, and a null position ends
    // the walk.
    for (POSITION position = map.GetStartPosition(); position;)
    {
        Value value;
        map.GetNextAssoc(position, keys.emplace_back(), value);
    }
    return keys;
}

TEST(Array, GrowsWithZerosAndTakesItsOwnElements)
{
    CArray<int> array;
    array.SetAtGrow(1, 7);
    // The index lies one past the end, so a zero fills slot 2 first: {0, 7} becomes {0, 7, 0, 7,
    // 7}.
    array.InsertAt(3, array[1], 2);
    EXPECT_EQ(array.Append(array), 5);
    array.RemoveAt(5, 3);
    EXPECT_EQ(array.Add(9), 7);
    EXPECT_EQ(std::vector(array.begin(), array.end()), (std::vector{0, 7, 0, 7, 7, 7, 7, 9}));
}

TEST(List, KeepsBothDirectionsThroughInsertionAndRemoval)
{
    CList<CString> list;
    const POSITION middle = list.AddTail("x");
    list.AddHead("a");
    list.InsertBefore(middle, "b");
    list.InsertAfter(middle, "c");
    list.AddTail("y");
    list.RemoveAt(list.Find("x"));
    EXPECT_EQ(list.RemoveTail(), "y");

    CString walked;
    for (POSITION position = list.GetHeadPosition(); position;)
        walked += list.GetNext(position);
    for (POSITION position = list.GetTailPosition(); position;)
        walked += list.GetPrev(position);
    EXPECT_EQ(walked, "abccba");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Find("x"), nullptr);
}

TEST(Map, WalksByBucketAndNewestKeyFirst)
{
    EXPECT_EQ(HashKey(CString("a\xE9")), 97u * 33 - 23);

    // "f" lies in bucket 0, "a" and "r" in 12, and "b" in 13.
    CMap<CString, int> map;
    for (const char* key : {"b", "a", "f", "r", "a"})
        ++map[key];
    EXPECT_EQ(GetKeys(map), (std::vector<CString>{"f", "r", "a", "b"}));

    int count = 0;
    EXPECT_TRUE(map.Lookup("a", count));
    // A failed lookup must leave count at the 2 found before.
    EXPECT_FALSE(map.Lookup("A", count));
    EXPECT_EQ(count, 2);

    CMap<UINT, int> numbers;
    for (const UINT key : {0x10, 0x110, 0x20, 0x11})
        numbers.SetAt(key, 0);
    // Shifted right by four bits, the keys give 1, 17, 2 and 1, hence buckets 1, 0, 2 and 1.
    EXPECT_EQ(GetKeys(numbers), (std::vector<UINT>{0x110, 0x11, 0x10, 0x20}));
}

TEST(Map, TheKeyJustWalkedCanBeRemoved)
{
    char targets[100];
    CMapPtrToPtr map;
    for (char& target : targets)
        map.SetAt(&target, nullptr);
    for (POSITION position = map.GetStartPosition(); position;)
    {
        void* key;
        void* value;
        // The position has already moved past this key, so removing it doesn't break the walk.
        map.GetNextAssoc(position, key, value);
        EXPECT_TRUE(map.RemoveKey(key));
        EXPECT_FALSE(map.RemoveKey(key));
    }
    EXPECT_TRUE(map.IsEmpty());
}

} // namespace
