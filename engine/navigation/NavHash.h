#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace engine {

// A fast 64-bit hash of bytes, for cache keys and file checksums (not for security). Words are
// mixed eight bytes at a time in four independent lanes, so that a checksum over a megabyte of
// navigation mesh costs a fraction of a millisecond.
class NavHash {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        total_ += size;
        // Top up a partly filled block first.
        while (size > 0 && pending_ > 0) {
            block_[pending_++] = *bytes++;
            --size;
            if (pending_ == kBlock) {
                mixBlock(block_);
                pending_ = 0;
            }
        }
        while (size >= kBlock) {
            mixBlock(bytes);
            bytes += kBlock;
            size -= kBlock;
        }
        // What is left is less than a block; either the block was empty or nothing is left.
        std::memcpy(block_ + pending_, bytes, size);
        pending_ += size;
    }
    template <class T> void addValue(const T& value) { add(&value, sizeof value); }
    template <class T> void addSpan(std::span<const T> values) {
        addValue(static_cast<std::uint64_t>(values.size()));
        add(values.data(), values.size_bytes());
    }

    std::uint64_t value() const {
        std::uint64_t h = total_ * kPrime1;
        for (int i = 0; i < 4; ++i) {
            h = (h ^ fmix(lanes_[i])) * kPrime2;
        }
        for (std::size_t i = 0; i < pending_; ++i) {
            h = (h ^ block_[i]) * kPrime3;
        }
        return fmix(h);
    }

    static std::uint64_t of(const void* data, std::size_t size) {
        NavHash hash;
        hash.add(data, size);
        return hash.value();
    }

private:
    static constexpr std::size_t kBlock = 32;
    static constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
    static constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
    static constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

    static std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static std::uint64_t fmix(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ull;
        k ^= k >> 33;
        return k;
    }
    void mixBlock(const unsigned char* p) {
        for (int i = 0; i < 4; ++i) {
            std::uint64_t w;
            std::memcpy(&w, p + 8 * i, 8);
            lanes_[i] = rotl(lanes_[i] + w * kPrime2, 31) * kPrime1;
        }
    }

    std::uint64_t lanes_[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    unsigned char block_[kBlock] = {};
    std::size_t pending_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace engine
