/*
 * Stores up to N trivially copyable values in a union inside the object and moves them to one heap
 * block once more are needed, copying them as raw bytes. Which union member is live is read from
 * room alone: room greater than N means heap, otherwise local. The block is freed only in release,
 * and both release and take reset room to N, so a freed or handed-over block is not deleted again.
 * Growing doubles room, while clear and shorten keep whatever block is held.
 */
#pragma once
// A list of plain values read and written like a std::vector, that holds up to N values
// inside its owner and takes a block of its own only beyond that: a triangle's three
// vertex copies or its four colour values cost no allocation and lie next to the rest of
// the triangle.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <vector>

template <typename T, std::size_t N>
class InlineList
{
    // memcpy and memmove copy values without running constructors or destructors, which is only
    // valid for trivially copyable types.
    static_assert(std::is_trivially_copyable<T>::value, "values are moved as bytes");
    static_assert(N > 0, "at least one value inside");

public:
    using value_type = T;
    using iterator = T *;
    using const_iterator = const T *;

    InlineList() {}
    InlineList(std::initializer_list<T> values) { assign(values.begin(), values.size()); }
    InlineList(const std::vector<T> &values) { assign(values.data(), values.size()); }
    InlineList(const InlineList &other) { assign(other.data(), other.size()); }
    InlineList(InlineList &&other) noexcept { take(other); }
    ~InlineList() { release(); }

    InlineList &operator=(const InlineList &other)
    {
        if (this != &other)
            assign(other.data(), other.size());
        return *this;
    }
    InlineList &operator=(InlineList &&other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    InlineList &operator=(std::initializer_list<T> values)
    {
        assign(values.begin(), values.size());
        return *this;
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T *data() { return onHeap() ? heap : local; }
    const T *data() const { return onHeap() ? heap : local; }
    T *begin() { return data(); }
    T *end() { return data() + count; }
    const T *begin() const { return data(); }
    const T *end() const { return data() + count; }
    T &operator[](std::size_t k) { return data()[k]; }
    const T &operator[](std::size_t k) const { return data()[k]; }
    T &front() { return data()[0]; }
    const T &front() const { return data()[0]; }
    T &back() { return data()[count - 1]; }
    const T &back() const { return data()[count - 1]; }

    void push_back(const T &value)
    {
        // Growth doubles room: with N = 3 the fourth push moves the three values into a block of
        // 6, and the seventh push moves them into a block of 12.
        if (count == room)
            grow(2 * room);
        data()[count++] = value;
    }
    void reserve(std::size_t n)
    {
        if (n > room)
            grow(n);
    }
    // Any block is kept, so later pushes up to room allocate nothing.
    void clear() { count = 0; }
    // Keeps the first n values (fewer than it holds).
    void shorten(std::size_t n)
    {
        if (n < count)
            count = static_cast<std::uint32_t>(n);
    }

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    // Compares sizes first, then element by element with T's own ==, not byte by byte.
    friend bool operator==(const InlineList &a, const InlineList &b) { return equal(a, b.data(), b.size()); }
    friend bool operator!=(const InlineList &a, const InlineList &b) { return !(a == b); }
    friend bool operator==(const InlineList &a, const std::vector<T> &b) { return equal(a, b.data(), b.size()); }
    friend bool operator!=(const InlineList &a, const std::vector<T> &b) { return !(a == b); }
    friend bool operator==(const std::vector<T> &a, const InlineList &b) { return b == a; }
    friend bool operator!=(const std::vector<T> &a, const InlineList &b) { return !(b == a); }

private:
    // room stays N while the values lie in local, and only grow and assign raise it above N.
    bool onHeap() const { return room > N; }

    static bool equal(const InlineList &a, const T *values, std::size_t n)
    {
        if (a.size() != n)
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (!(a[k] == values[k]))
                return false;
        return true;
    }

    void assign(const T *values, std::size_t n)
    {
        // When n fits the current room, the values are copied in place with memmove, because they
        // may overlap what they replace; the block is neither freed nor shrunk.
        if (n > room) {
            // A fresh block: the values may lie in the old one.
            T *block = static_cast<T *>(::operator new(n * sizeof(T)));
            if (n > 0)
                std::memcpy(static_cast<void *>(block), values, n * sizeof(T));
            release();
            heap = block;
            room = static_cast<std::uint32_t>(n);
        } else if (n > 0) {
            std::memmove(static_cast<void *>(data()), values, n * sizeof(T));
        }
        count = static_cast<std::uint32_t>(n);
    }

    void grow(std::size_t n)
    {
        T *block = static_cast<T *>(::operator new(n * sizeof(T)));
        if (count > 0)
            std::memcpy(static_cast<void *>(block), data(), count * sizeof(T));
        // release sets count to zero, so count is saved first and restored afterwards.
        const std::uint32_t kept = count;
        release();
        heap = block;
        room = static_cast<std::uint32_t>(n);
        count = kept;
    }

    void release()
    {
        if (onHeap())
            ::operator delete(heap);
        room = static_cast<std::uint32_t>(N);
        count = 0;
    }

    // Takes the other's block pointer outright, or copies its local values. The other is left
    // empty with room N, so its destructor frees nothing. The move assignment releases this
    // object's own block before calling this.
    void take(InlineList &other)
    {
        if (other.onHeap()) {
            heap = other.heap;
            room = other.room;
        } else if (other.count > 0) {
            std::memcpy(static_cast<void *>(local), other.local, other.count * sizeof(T));
        }
        count = other.count;
        other.room = static_cast<std::uint32_t>(N);
        other.count = 0;
    }

    // heap overlays local, so once heap is set the local values are gone; grow and assign copy
    // them into the new block before setting it.
    union {
        T local[N];
        T *heap;
    };
    std::uint32_t count = 0;
    std::uint32_t room = static_cast<std::uint32_t>(N);
};
