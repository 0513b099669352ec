/*
 * Checks that the hash of a run of bytes is the same however the run is split over add() calls,
 * and that small changes alter it.
 */
#include "engine/navigation/NavHash.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace engine {
namespace {

TEST(NavHash, TheValueDependsOnTheBytesNotOnHowTheyAreAdded) {
    std::vector<unsigned char> bytes(1000);
    std::iota(bytes.begin(), bytes.end(), 0);
    const std::uint64_t whole = NavHash::of(bytes.data(), bytes.size());
    // The sizes include both neighbours of 32. Most do not divide 1000, so the last piece is
    // shorter and std::min keeps it within the buffer.
    for (std::size_t piece : {1u, 3u, 7u, 31u, 32u, 33u, 100u}) {
        NavHash hash;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            hash.add(bytes.data() + at, std::min(piece, bytes.size() - at));
        }
        EXPECT_EQ(hash.value(), whole) << "pieces of " << piece;
    }
    // Any change shows: a byte, the length, a trailing zero.
    for (std::size_t size : {bytes.size(), std::size_t{5}}) {
        std::vector<unsigned char> changed(bytes.begin(), bytes.begin() + static_cast<long>(size));
        const std::uint64_t before = NavHash::of(changed.data(), changed.size());
        changed[size / 2] ^= 1;
        EXPECT_NE(NavHash::of(changed.data(), changed.size()), before);
        // Undone first, so that the appended zero is tested by itself.
        changed[size / 2] ^= 1;
        changed.push_back(0);
        EXPECT_NE(NavHash::of(changed.data(), changed.size()), before);
    }
}

} // namespace
} // namespace engine
