#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "core/containers/list.h"
#include "core/containers/owned_ptr.h"
#include "core/containers/owned_wnd_ptr.h"
#include "core/containers/quick_sort.h"
#include "core/containers/string_array.h"
#include "core/containers/string_map.h"
#include "core/object/reference_counted.h"
#include "core/text_support.h"

namespace {

using testing::ElementsAre;

// Signs a log as it dies.
struct Mortal {
    std::string& log;
    char name;

    ~Mortal() { log += name; }
    void Destroy() { log += '!'; }
};

template <class Range>
auto ToVector(const Range& range) {
    std::vector<std::remove_cvref_t<decltype(*range.begin())>> elements;
    for (const auto& element : range)
        elements.push_back(element);
    return elements;
}

template <class Map>
std::vector<int> KeysOf(const Map& map) {
    std::vector<int> keys;
    for (const auto& node : map)
        keys.push_back(node.key);
    return keys;
}

TEST(Array, GrowsInFixedSteps) {
    const auto capacities = [](int growBy, int count) {
        NQNumberArray<int> array;
        array.SetGrowBy(growBy);
        std::set<int> seen;
        while (array.Add(0) < count)
            seen.insert(array.GetAllocated());
        return seen;
    };
    EXPECT_THAT(capacities(NQArrayBase::kAutomaticGrowth, 65537),
                ElementsAre(4, 64, 256, 1024, 4096, 16384, 65536, 131073));
    EXPECT_THAT(capacities(16, 17), ElementsAre(16, 32));
}

TEST(Array, ClampsInsertionsAndCutsRemovals) {
    NQNumberArray<int> array = {1, 2, 3};
    EXPECT_EQ(array.InsertAt(1000, 4), 3);
    EXPECT_EQ(array.InsertAt(-5, array[3]), 0);  // Its own element, while the storage moves.
    array.RemoveAt(-1);
    array.RemoveAt(5);
    EXPECT_THAT(ToVector(array), ElementsAre(4, 1, 2, 3, 4));
    array.RemoveAt(2, INT32_MAX);
    array.Append(array);
    EXPECT_THAT(ToVector(array), ElementsAre(4, 1, 4, 1));
}

TEST(OwnedPtrArray, DeletesWhatLeavesItInIndexOrder) {
    std::string log;
    {
        NQOwnedPtrArray<Mortal> array;
        for (const char name : {'a', 'b', 'c', 'd', 'e'})
            array.Add(new Mortal{log, name});
        NQOwnedPtrArray<Mortal> borrower(NQOwnership::Borrowed);
        borrower.Append(array);
        borrower.RemoveAll();
        array.RemoveAt(1, 2);
        array.SetAt(1, array.DetachAt(2));
        EXPECT_EQ(log, "bcd");
    }
    EXPECT_EQ(log, "bcdae");
}

TEST(StringArray, FindsAndJoins) {
    NQStringArray array = {L"a", L"B"};
    array.SetSize(3);
    EXPECT_EQ(array.Find(L"b"), -1);
    EXPECT_EQ(array.Find(L"b", NQCase::Ignore), 1);
    EXPECT_EQ(array.Find(nullptr), 2);
    EXPECT_EQ(array.GetAt(7), L"");
    EXPECT_EQ(array.Join(L", "), L"a, B, ");
    EXPECT_EQ(array.Join(L", ", true), L", B, a");
    array.SetSize(1);
    EXPECT_EQ(array.Join(L", "), L"a");
}

TEST(Map, IteratesByBucketAndReversesChainsAsItGrows) {
    NQUniqueList<int> set;
    for (const int key : {1, 217, 0, 434})  // 217 = 7 * 31 shares the bucket of 0 in both tables.
        EXPECT_TRUE(set.Add(key));
    EXPECT_FALSE(set.Add(0));
    EXPECT_THAT(KeysOf(set), ElementsAre(217, 0, 434, 1));

    for (int key = 2; set.GetCount() < 16; ++key)
        set.Add(key);
    EXPECT_EQ(set.GetBucketCount(), 7);
    set.Add(651);
    EXPECT_EQ(set.GetBucketCount(), 31);
    EXPECT_TRUE(set.Remove(0));
    EXPECT_THAT(KeysOf(set), ElementsAre(434, 217, 651, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13));
}

TEST(Map, SizesItsTableToOneBelowAPowerOfTwo) {
    NQMap<int, int> map;
    for (const auto& [entries, pad, buckets] :
         {std::tuple{0, false, 7}, {7, false, 7}, {8, false, 15}, {110, false, 127}, {110, true, 255}}) {
        map.InitHashTable(entries, pad);
        EXPECT_EQ(map.GetBucketCount(), buckets) << entries;
    }
}

TEST(StringMap, IgnoresCaseUnlessToldOtherwise) {
    NQStringMap<int> loose;
    NQStringMap<int, NQCase::Match> exact;
    NQStringCRCUniqueList hashes;
    for (const wchar_t* key : {L"Name", L"NAME", L""}) {
        ++loose[key];
        ++exact[key];
        hashes.Add(key);
    }
    EXPECT_EQ(loose[L"name"], 2);
    EXPECT_EQ(exact.GetCount(), 3);
    EXPECT_FALSE(exact.Exists(L"name"));
    EXPECT_EQ(hashes.GetCount(), 2);
}

TEST(OwnedPtrMap, DeletesWhatItReplacesOrRemovesButNotWhatItHandsBack) {
    std::string log;
    std::unique_ptr<Mortal> detached;
    {
        NQOwnedPtrMap<int, Mortal> map;
        for (const auto& [key, name] : {std::pair{1, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'd'}})
            map.Set(key, new Mortal{log, name});
        map.Remove(2);
        detached.reset(map.Detach(3));
    }
    EXPECT_EQ(log, "acb");
}

TEST(Map, APoolIsRewoundWhenTheMapIsEmptied) {
    NQMap<int, int> map;
    map.UsePool();
    const auto fill = [&] {
        std::set<uintptr_t> nodes;
        for (int key = 0; key < 3 * 4096; ++key)  // Three whole blocks.
            nodes.insert(reinterpret_cast<uintptr_t>(map.FindOrAdd(key)));
        return nodes;
    };
    const auto first = fill();
    map.RemoveAll();
    EXPECT_FALSE(map.Exists(1));
    EXPECT_TRUE(fill() == first);
}

TEST(BlockAllocator, OnlyTheFirstEightBlocksGetAnotherChanceAfterAMiss) {
    CBlockDataContainer pool(16, 64);
    std::vector<std::byte*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(static_cast<std::byte*>(pool.Allocate(41)));
    for (const int block : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        EXPECT_EQ(pool.Allocate(16), blocks[block] + 48) << block;
    std::fill_n(static_cast<std::byte*>(pool.Allocate(1000)), 1000, std::byte{});  // Larger than a block.
}

TEST(OwnedPtr, DeletesOnlyWhatItOwns) {
    std::string log;
    Mortal borrowed{log, 'x'};
    NQOwnedPtr<Mortal> holder(new Mortal{log, 'a'});
    holder.Reset(holder.Get());
    holder.Reset(&borrowed, NQOwnership::Borrowed);
    holder.ResetArray(new Mortal[2]{{log, 'b'}, {log, 'b'}});
    holder.Release();
    NQOwnedWndPtr<Mortal>(new Mortal{log, 'w'}).reset();
    EXPECT_EQ(log, "abb!w");
}

TEST(List, KeepsItsOrderThroughRemovalsAtEveryPlace) {
    int items[5];
    NQList<int*> list;
    for (int& item : items)
        list.AddTail(&item);
    EXPECT_EQ(list.Remove(list.GetHead()->next)->value, &items[2]);
    EXPECT_EQ(list.Remove(list.GetTail()), nullptr);
    EXPECT_EQ(list.RemoveHead(), &items[0]);
    list.AddTail(&items[1]);
    EXPECT_THAT(ToVector(list), ElementsAre(&items[2], &items[3], &items[1]));
    list.RemoveAll();
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

// Orders numbers by their hundreds, so that the rest shows where equal elements went.
struct ByHundreds final : INQQSortCompare<int> {
    int comparisons = 0;

    int Compare(const int& a, const int& b) override {
        ++comparisons;
        return a / 100 - b / 100;
    }
};

TEST(QuickSort, SortsEveryShapeOfInputWithoutDegenerating) {
    std::mt19937 random(1);
    const std::function<int(int)> shapes[] = {[](int i) { return i; }, [](int i) { return 5000 - i; },
                                              [](int) { return 7; }, [&](int) { return random() % 3; },
                                              [&](int) { return random() % 5000; }};
    for (const int count : {0, 1, 2, 16, 17, 5000}) {
        for (const auto& shape : shapes) {
            std::vector<int> values;
            for (int i = 0; i < count; ++i)
                values.push_back(shape(i) * 100);
            std::vector<int> expected = values;
            std::ranges::sort(expected);
            ByHundreds order;
            NQQuickSort(values.data(), count, order);
            EXPECT_TRUE(values == expected) << count << " of shape " << &shape - shapes;
            EXPECT_LE(order.comparisons, count * 25);
        }
    }
}

TEST(QuickSort, LeavesEqualElementsInAFixedOrder) {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i)
        values.push_back(i * 7 % 3 * 100 + i);
    ByHundreds order;
    NQQuickSort(values.data(), 20, order);
    EXPECT_THAT(values, testing::ElementsAreArray(
                            {0, 3, 18, 9, 6, 15, 12, 101, 116, 107, 104, 113, 110, 119, 214, 208, 211, 217, 202, 205}));
}

TEST(ReferenceCounted, DiesOnceWithItsLastReference) {
    struct Shared : CReferenceCountedObject {
        explicit Shared(int& deaths) : deaths(deaths) {}
        ~Shared() override {
            const CReferenceCountedObjectSmartPtr<Shared> briefly(this);
            ++deaths;
        }
        int& deaths;
    };
    int deaths = 0;
    CReferenceCountedObjectSmartPtr<Shared> first(new Shared(deaths));
    CReferenceCountedObjectSmartPtr<CReferenceCountedObject> second = first;
    first = first.Get();
    EXPECT_EQ(first->GetReferenceCount(), 2);
    first.Reset();
    EXPECT_EQ(deaths, 0);
    second = nullptr;
    EXPECT_EQ(deaths, 1);

    (new Shared(deaths))->Release();  // Never held.
    EXPECT_EQ(deaths, 2);
}

}  // namespace
