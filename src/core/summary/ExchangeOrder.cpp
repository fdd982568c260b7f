#include "core/summary/ExchangeOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace nuvex {

// How the exchange sort moves rows: pass i carries the largest key seen so far to the right past
// every row with a smaller or equal key, puts the row with a greater key in its place, and
// finally brings the first of the largest keys to position i. Followed over all passes, this
// comes to: the rows seen so far form groups of equal keys in descending order; a row joins the
// end of its group, and every group of smaller keys turns by one (its first row moves to its
// end). The groups are kept as sequences in an implicit treap, and the turns are counted per
// group and applied only when the group is next touched.
namespace {

class Sequences {
public:
    explicit Sequences(int n)
        : m_left(std::size_t(n), -1)
        , m_right(std::size_t(n), -1)
        , m_size(std::size_t(n), 1)
        , m_prio(std::size_t(n))
    {
        std::uint32_t x = 2463534242u;
        for (auto& p : m_prio) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            p = x;
        }
    }

    int size(int t) const { return t < 0 ? 0 : m_size[std::size_t(t)]; }

    int merge(int a, int b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (m_prio[std::size_t(a)] > m_prio[std::size_t(b)]) {
            m_right[std::size_t(a)] = merge(m_right[std::size_t(a)], b);
            pull(a);
            return a;
        }
        m_left[std::size_t(b)] = merge(a, m_left[std::size_t(b)]);
        pull(b);
        return b;
    }

    // The first k elements of t into a, the rest into b.
    void split(int t, int k, int& a, int& b)
    {
        if (t < 0) {
            a = b = -1;
            return;
        }
        const int leftSize = size(m_left[std::size_t(t)]);
        if (k <= leftSize) {
            split(m_left[std::size_t(t)], k, a, m_left[std::size_t(t)]);
            b = t;
        } else {
            split(m_right[std::size_t(t)], k - leftSize - 1, m_right[std::size_t(t)], b);
            a = t;
        }
        pull(t);
    }

    // Moves the first r elements to the end.
    int rotate(int t, std::int64_t r)
    {
        const int n = size(t);
        if (n < 2)
            return t;
        const int k = int(r % n);
        if (k == 0)
            return t;
        int a = -1;
        int b = -1;
        split(t, k, a, b);
        return merge(b, a);
    }

    void appendInOrder(int t, std::vector<int>& out) const
    {
        std::vector<int> stack;
        while (t >= 0 || !stack.empty()) {
            while (t >= 0) {
                stack.push_back(t);
                t = m_left[std::size_t(t)];
            }
            t = stack.back();
            stack.pop_back();
            out.push_back(t);
            t = m_right[std::size_t(t)];
        }
    }

private:
    void pull(int t)
    {
        m_size[std::size_t(t)] = 1 + size(m_left[std::size_t(t)]) + size(m_right[std::size_t(t)]);
    }

    std::vector<int> m_left;
    std::vector<int> m_right;
    std::vector<int> m_size;
    std::vector<std::uint32_t> m_prio;
};

// Counts of rows seen per group rank, with prefix sums.
class Counts {
public:
    explicit Counts(std::size_t n)
        : m_tree(n + 1, 0)
    {
    }
    void add(std::size_t rank)
    {
        for (std::size_t i = rank + 1; i < m_tree.size(); i += i & (~i + 1))
            ++m_tree[i];
    }
    // Rows seen in the ranks before `rank` (the greater keys).
    std::int64_t before(std::size_t rank) const
    {
        std::int64_t sum = 0;
        for (std::size_t i = rank; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

private:
    std::vector<std::int64_t> m_tree;
};

} // namespace

std::vector<int> exchangeSortOrder(const std::vector<float>& keys)
{
    const int n = int(keys.size());
    std::vector<float> clean = keys;
    for (float& v : clean)
        if (std::isnan(v))
            v = 0;
    std::vector<float> values = clean;
    std::sort(values.begin(), values.end(), std::greater<float>());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const auto rankOf = [&](float v) {
        return std::size_t(
            std::lower_bound(values.begin(), values.end(), v, std::greater<float>()) - values.begin());
    };

    Sequences seq(n);
    Counts seen(values.size());
    std::vector<int> root(values.size(), -1);
    std::vector<std::int64_t> turnsApplied(values.size(), 0);
    const auto catchUp = [&](std::size_t g) {
        const std::int64_t turns = seen.before(g);
        root[g] = seq.rotate(root[g], turns - turnsApplied[g]);
        turnsApplied[g] = turns;
    };

    for (int i = 0; i < n; ++i) {
        const std::size_t g = rankOf(clean[std::size_t(i)]);
        catchUp(g);
        root[g] = seq.merge(root[g], i);
        seen.add(g);
    }
    std::vector<int> order;
    order.reserve(std::size_t(n));
    for (std::size_t g = 0; g < values.size(); ++g) {
        catchUp(g);
        seq.appendInOrder(root[g], order);
    }
    return order;
}

} // namespace nuvex
