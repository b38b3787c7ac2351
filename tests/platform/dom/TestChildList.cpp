#include <gtest/gtest.h>

#include <vector>

#include "platform/dom/Node.h"

namespace scriven {
namespace {

std::vector<Node*> order(const ChildList& list)
{
    std::vector<Node*> nodes;
    for (const auto& node : list)
        nodes.push_back(node.get());
    return nodes;
}

std::vector<Node*> order(const std::vector<std::shared_ptr<Node>>& list)
{
    std::vector<Node*> nodes;
    for (const auto& node : list)
        nodes.push_back(node.get());
    return nodes;
}

// Changes here and there, near the last one and far from it, growing past the room the list has: the list
// holds what a plain vector would after each of them.
TEST(ChildList, HoldsTheChildrenInOrderThroughChangesAnywhere)
{
    ChildList list;
    std::vector<std::shared_ptr<Node>> expected;
    auto insertAt = [&](std::size_t index, std::size_t count) {
        std::vector<std::shared_ptr<Node>> nodes;
        for (std::size_t i = 0; i < count; ++i)
            nodes.push_back(Node::createText("x"));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), nodes.begin(), nodes.end());
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(index), nodes.begin(), nodes.end());
    };
    auto eraseAt = [&](std::size_t from, std::size_t to) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(from),
                       expected.begin() + static_cast<std::ptrdiff_t>(to));
    };
    insertAt(0, 5);
    insertAt(5, 1);
    insertAt(2, 7);
    insertAt(13, 1);
    eraseAt(3, 6);
    insertAt(3, 1);
    insertAt(0, 40);
    eraseAt(50, 52);
    eraseAt(0, 1);
    insertAt(list.size(), 3);
    eraseAt(10, 11);
    list.push_back(Node::createText("y"));
    expected.push_back(list.back());
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(order(list), order(expected));
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i], expected[i]) << i;
    EXPECT_EQ(order(list.toVector()), order(expected));

    // What is erased is let go of at once, not kept in the free room.
    std::weak_ptr<Node> erased = expected[4];
    eraseAt(4, 5);
    EXPECT_TRUE(erased.expired());

    ChildList moved = std::move(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(order(std::vector<std::shared_ptr<Node>>(std::move(moved))), order(expected));
    EXPECT_TRUE(moved.empty());
}

TEST(ChildList, IsNoLargerThanAVector)
{
    EXPECT_LE(sizeof(ChildList), sizeof(std::vector<std::shared_ptr<Node>>));
}

} // namespace
} // namespace scriven
