#include "Projection/ProjectTo2DPlane.h"
#include "Projection/RadixSort.h"

#include <deque>
#include <limits>
#include <tuple>

namespace {

std::pair<int, int> edgeKey(int a, int b)
{
    return {std::min(a, b), std::max(a, b)};
}

// Heavy-light decomposition of a forest given by parent links: every face gets a position
// such that the faces below any face fill one run of positions starting at its own, and the
// path between two faces is a few runs, one per chain it meets.
struct Chains
{
    Chains(const std::vector<int> &parent, const std::vector<int> &depth, const std::vector<int> &order)
        : parent(parent), depth(depth)
    {
        const size_t n = parent.size();
        size.assign(n, 1);
        head.assign(n, -1);
        position.assign(n, 0);
        faceAt.assign(n, 0);
        std::vector<int> heavy(n, -1);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (parent[static_cast<size_t>(*it)] >= 0)
                size[static_cast<size_t>(parent[static_cast<size_t>(*it)])] += size[static_cast<size_t>(*it)];
        for (int f : order) {
            const int p = parent[static_cast<size_t>(f)];
            if (p >= 0 && (heavy[static_cast<size_t>(p)] < 0 ||
                           size[static_cast<size_t>(f)] > size[static_cast<size_t>(heavy[static_cast<size_t>(p)])]))
                heavy[static_cast<size_t>(p)] = f;
        }
        std::vector<size_t> childStart(n + 1, 0);
        for (size_t f = 0; f < n; ++f)
            if (parent[f] >= 0)
                ++childStart[static_cast<size_t>(parent[f]) + 1];
        for (size_t f = 0; f < n; ++f)
            childStart[f + 1] += childStart[f];
        std::vector<int> children(childStart[n]);
        std::vector<size_t> fill(childStart.begin(), childStart.end() - 1);
        for (int f : order)
            if (parent[static_cast<size_t>(f)] >= 0)
                children[fill[static_cast<size_t>(parent[static_cast<size_t>(f)])]++] = f;
        // Depth first, each chain in one run, then the light subtrees below it.
        int next = 0;
        std::vector<int> stack;
        for (int r : order) {
            if (parent[static_cast<size_t>(r)] >= 0)
                continue;
            stack.push_back(r);
            while (!stack.empty()) {
                const int top = stack.back();
                stack.pop_back();
                for (int f = top; f >= 0; f = heavy[static_cast<size_t>(f)]) {
                    head[static_cast<size_t>(f)] = top;
                    position[static_cast<size_t>(f)] = next;
                    faceAt[static_cast<size_t>(next++)] = f;
                    for (size_t c = childStart[static_cast<size_t>(f)]; c < childStart[static_cast<size_t>(f) + 1]; ++c)
                        if (children[c] != heavy[static_cast<size_t>(f)])
                            stack.push_back(children[c]);
                }
            }
        }
        // What a walk up the chains reads of a face, side by side.
        hops.resize(n);
        for (size_t f = 0; f < n; ++f) {
            const size_t h = static_cast<size_t>(head[f]);
            hops[f] = {head[f], position[f], depth[f], depth[h], parent[h], position[h]};
        }
    }

    // The lowest face above (or at) both faces a and b of one tree.
    int commonAncestor(int a, int b) const
    {
        while (hop(a).head != hop(b).head) {
            if (hop(a).headDepth < hop(b).headDepth)
                std::swap(a, b);
            a = hop(a).headParent;
        }
        return hop(a).depth < hop(b).depth ? a : b;
    }

    // Calls run(first, last) for the runs of positions of the edges between faces a and b of
    // one tree (an edge sits at the position of its lower face).
    template <typename Run>
    void forEachRun(int a, int b, Run run) const
    {
        while (hop(a).head != hop(b).head) {
            if (hop(a).headDepth < hop(b).headDepth)
                std::swap(a, b);
            run(hop(a).headPosition, hop(a).position);
            a = hop(a).headParent;
        }
        if (a == b)
            return;
        if (hop(a).depth > hop(b).depth)
            std::swap(a, b);
        run(hop(a).position + 1, hop(b).position);
    }

    // A face's chain head, position and depth, and its head's depth, parent and position.
    struct Hop
    {
        int head, position, depth, headDepth, headParent, headPosition;
    };
    const Hop &hop(int f) const { return hops[static_cast<size_t>(f)]; }

    const std::vector<int> &parent, &depth;
    std::vector<int> size, head, position, faceAt;
    std::vector<Hop> hops;
};

// The number of remaining paths through every tree edge, with the most used edge at hand:
// a segment tree over the edge positions (leaves from `leaves` on, a node's children at 2k
// and 2k + 1) holding each range's largest count and the position of the edge with that
// count and the smallest key; a whole run of edges changes at once. A node's pending change
// applies to its whole range and is never pushed down.
class EdgeUse
{
public:
    struct Best
    {
        int count;
        std::pair<int, int> key;
        int position;
    };

    // through[f]: the number of paths through the edge above face f.
    EdgeUse(const Chains &chains, const std::vector<int> &parent, const std::vector<int> &through)
        : chains(chains), n(static_cast<int>(parent.size()))
    {
        while (leaves < n)
            leaves *= 2;
        nodes.assign(2 * static_cast<size_t>(leaves), Node{noEdge, 0, 0});
        keyAt.assign(static_cast<size_t>(leaves), std::numeric_limits<long long>::max());
        for (int p = 0; p < leaves; ++p)
            nodes[static_cast<size_t>(leaves + p)].chosen = p;
        for (int p = 0; p < n; ++p) {
            const int face = chains.faceAt[static_cast<size_t>(p)], up = parent[static_cast<size_t>(face)];
            nodes[static_cast<size_t>(leaves + p)].count = up < 0 ? noEdge : through[static_cast<size_t>(face)];
            keyAt[static_cast<size_t>(p)] =
                up < 0 ? 0 : (static_cast<long long>(std::min(face, up)) << 32) | std::max(face, up);
        }
        for (int node = leaves - 1; node >= 1; --node)
            pull(node);
    }

    void addAlongPath(int a, int b, int delta)
    {
        chains.forEachRun(a, b, [&](int first, int last) { add(first, last, delta); });
    }

    Best best() const
    {
        if (n == 0)
            return {0, {0, 0}, 0};
        const Node &top = nodes[1];
        const long long key = keyAt[static_cast<size_t>(top.chosen)];
        return {top.count, {static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffff)}, top.chosen};
    }

private:
    // A range's largest count (its own pending change included), the change applying to
    // its whole range, and the position of the edge chosen in it.
    struct Node
    {
        int count, pending, chosen;
    };
    // A position without an edge above it (a root, or past the last face) is never chosen.
    static constexpr int noEdge = std::numeric_limits<int>::min() / 2;

    void pull(int node)
    {
        Node &here = nodes[static_cast<size_t>(node)];
        const Node &l = nodes[2 * static_cast<size_t>(node)], &r = nodes[2 * static_cast<size_t>(node) + 1];
        const bool left = l.count > r.count ||
                          (l.count == r.count && keyAt[static_cast<size_t>(l.chosen)] <= keyAt[static_cast<size_t>(r.chosen)]);
        const Node &pick = left ? l : r;
        here.count = pick.count + here.pending;
        here.chosen = pick.chosen;
    }

    void apply(int node, int delta)
    {
        nodes[static_cast<size_t>(node)].count += delta;
        if (node < leaves)
            nodes[static_cast<size_t>(node)].pending += delta;
    }

    // Adds delta to the counts of positions first..last: to the fewest nodes covering them,
    // then the nodes above the two ends take their children's counts again.
    void add(int first, int last, int delta)
    {
        const int lo = first + leaves, hi = last + leaves;
        for (int a = lo, b = hi + 1; a < b; a /= 2, b /= 2) {
            if (a & 1)
                apply(a++, delta);
            if (b & 1)
                apply(--b, delta);
        }
        // Level by level; once the two ends share an ancestor, it is taken once.
        for (int l = lo / 2, r = hi / 2; l >= 1; l /= 2, r /= 2) {
            pull(l);
            if (r != l)
                pull(r);
        }
    }

    const Chains &chains;
    int n;
    int leaves = 1;
    std::vector<Node> nodes;
    std::vector<long long> keyAt;
};

// The two ends of every remaining path, by position, for finding the paths that leave a run
// of positions: a segment tree over the ends holding each range's smallest and largest
// position of the other end.
class PathEnds
{
public:
    PathEnds(const Chains &chains, const std::vector<std::pair<int, int>> &paths)
    {
        // Both ends of every path as (position, other end's position) and the path, ordered
        // by the two positions, the paths of equal ones ascending.
        struct End
        {
            uint64_t key;
            int path;
        };
        std::vector<End> list;
        list.reserve(2 * paths.size());
        const auto key = [](int position, int other) {
            return static_cast<uint64_t>(static_cast<uint32_t>(position)) << 32 | static_cast<uint32_t>(other);
        };
        for (size_t p = 0; p < paths.size(); ++p) {
            const int a = chains.position[static_cast<size_t>(paths[p].first)];
            const int b = chains.position[static_cast<size_t>(paths[p].second)];
            list.push_back({key(a, b), static_cast<int>(p)});
            list.push_back({key(b, a), static_cast<int>(p)});
        }
        sortByKey(list, [](const End &e) { return e.key; });
        count = static_cast<int>(list.size());
        while (leaves < count)
            leaves *= 2;
        at.resize(list.size());
        slotsOf.assign(paths.size(), {-1, -1});
        pathOf.resize(list.size());
        others.assign(2 * static_cast<size_t>(leaves), Others{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
        for (int s = 0; s < count; ++s) {
            const End &e = list[static_cast<size_t>(s)];
            const int other = static_cast<int>(e.key & 0xffffffffu);
            at[static_cast<size_t>(s)] = static_cast<int>(e.key >> 32);
            pathOf[static_cast<size_t>(s)] = e.path;
            others[static_cast<size_t>(leaves + s)] = {other, other};
            auto &slots = slotsOf[static_cast<size_t>(e.path)];
            (slots.first < 0 ? slots.first : slots.second) = s;
        }
        for (int node = leaves - 1; node >= 1; --node)
            pull(node);
    }

    // Puts the remaining paths with exactly one end in first..last into found.
    void leaving(int first, int last, std::vector<int> &found) const
    {
        found.clear();
        const int from = static_cast<int>(std::lower_bound(at.begin(), at.end(), first) - at.begin());
        const int to = static_cast<int>(std::upper_bound(at.begin(), at.end(), last) - at.begin()) - 1;
        if (count > 0 && from <= to)
            collect(1, 0, leaves - 1, from, to, first, last, found);
    }

    void remove(int path)
    {
        const auto slots = slotsOf[static_cast<size_t>(path)];
        for (int s : {slots.first, slots.second}) {
            others[static_cast<size_t>(leaves + s)] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
            // Up to the first node that does not change.
            for (int node = (leaves + s) / 2; node >= 1; node /= 2) {
                const Others before = others[static_cast<size_t>(node)];
                pull(node);
                if (others[static_cast<size_t>(node)].low == before.low &&
                    others[static_cast<size_t>(node)].high == before.high)
                    break;
            }
        }
    }

private:
    // The smallest and largest position of the other end over a range of slots (leaves
    // from `leaves` on, a node's children at 2k and 2k + 1).
    struct Others
    {
        int low, high;
    };

    void pull(int node)
    {
        const Others &l = others[2 * static_cast<size_t>(node)], &r = others[2 * static_cast<size_t>(node) + 1];
        others[static_cast<size_t>(node)] = {std::min(l.low, r.low), std::max(l.high, r.high)};
    }

    void collect(size_t node, int lo, int hi, int from, int to, int first, int last, std::vector<int> &found) const
    {
        if (to < lo || hi < from || (others[node].low >= first && others[node].high <= last))
            return;
        if (lo == hi) {
            found.push_back(pathOf[static_cast<size_t>(lo)]);
            return;
        }
        const int mid = (lo + hi) / 2;
        collect(2 * node, lo, mid, from, to, first, last, found);
        collect(2 * node + 1, mid + 1, hi, from, to, first, last, found);
    }

    int count = 0;
    int leaves = 1;
    std::vector<int> at, pathOf;
    std::vector<Others> others;
    std::vector<std::pair<int, int>> slotsOf;
};

} // namespace

ProjectTo2DPlane::TreeLinks ProjectTo2DPlane::linkTree(const UnfoldingTree &tree, int firstCell, int cellCount)
{
    const size_t n = static_cast<size_t>(std::max(0, cellCount));
    TreeLinks links;
    links.parent.assign(n, -1);
    links.depth.assign(n, 0);
    links.root.assign(n, -1);
    links.order.reserve(n);
    const TreeAdjacency adjacency(tree, cellCount);
    // Breadth-first from firstCell, then from every face left, so that every component of
    // the tree has its own root.
    std::deque<int> queue;
    const auto grow = [&](int root) {
        links.root[static_cast<size_t>(root)] = root;
        queue.push_back(root);
        links.order.push_back(root);
        while (!queue.empty()) {
            const int u = queue.front();
            queue.pop_front();
            for (const int *v = adjacency.begin(u); v != adjacency.end(u); ++v)
                if (links.root[static_cast<size_t>(*v)] < 0) {
                    links.root[static_cast<size_t>(*v)] = root;
                    links.parent[static_cast<size_t>(*v)] = u;
                    links.depth[static_cast<size_t>(*v)] = links.depth[static_cast<size_t>(u)] + 1;
                    queue.push_back(*v);
                    links.order.push_back(*v);
                }
        }
    };
    if (firstCell >= 0 && firstCell < cellCount)
        grow(firstCell);
    for (int face = 0; face < cellCount; ++face)
        if (links.root[static_cast<size_t>(face)] < 0)
            grow(face);
    return links;
}

bool ProjectTo2DPlane::appendTreePath(const TreeLinks &links, int from, int to, std::vector<int> &path)
{
    const int n = static_cast<int>(links.root.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n ||
        links.root[static_cast<size_t>(from)] != links.root[static_cast<size_t>(to)])
        return false;
    // The only path in a tree: up from both ends to their common ancestor.
    std::vector<int> fromSide;
    int x = to, y = from;
    const auto up = [&](int f) { return links.parent[static_cast<size_t>(f)]; };
    const auto depth = [&](int f) { return links.depth[static_cast<size_t>(f)]; };
    while (depth(x) > depth(y)) {
        path.push_back(x);
        x = up(x);
    }
    while (depth(y) > depth(x)) {
        fromSide.push_back(y);
        y = up(y);
    }
    while (x != y) {
        path.push_back(x);
        fromSide.push_back(y);
        x = up(x);
        y = up(y);
    }
    path.push_back(x);
    path.insert(path.end(), fromSide.rbegin(), fromSide.rend());
    return true;
}

void ProjectTo2DPlane::getPathBetweenTwoPoints(const UnfoldingTree &tree, int from, int to)
{
    int cellCount = std::max(from, to) + 1;
    for (const auto &e : tree)
        cellCount = std::max(cellCount, std::max(e.first, e.second) + 1);
    std::vector<int> path;
    if (appendTreePath(linkTree(tree, from, cellCount), from, to, path))
        collisionPaths.push_back(std::move(path));
}

std::vector<std::pair<int, int>> ProjectTo2DPlane::chooseCutEdges(const UnfoldingTree &tree, int firstCell,
                                                                  int cellCount,
                                                                  const std::vector<std::pair<int, int>> &pairs)
{
    const TreeLinks links = linkTree(tree, firstCell, cellCount);
    // Pairs joined in the tree; each stands for its tree path.
    std::vector<std::pair<int, int>> paths;
    for (const auto &pair : pairs)
        if (pair.first != pair.second && pair.first >= 0 && pair.second >= 0 && pair.first < cellCount &&
            pair.second < cellCount &&
            links.root[static_cast<size_t>(pair.first)] == links.root[static_cast<size_t>(pair.second)])
            paths.push_back(pair);

    const Chains chains(links.parent, links.depth, links.order);
    // The paths through every tree edge (the edge above a face): each path adds one at both
    // of its ends and takes two off at their common ancestor; a face's edge carries the sum
    // over the faces below it.
    std::vector<int> through(links.parent.size(), 0);
    for (const auto &p : paths) {
        ++through[static_cast<size_t>(p.first)];
        ++through[static_cast<size_t>(p.second)];
        through[static_cast<size_t>(chains.commonAncestor(p.first, p.second))] -= 2;
    }
    for (auto it = links.order.rbegin(); it != links.order.rend(); ++it)
        if (links.parent[static_cast<size_t>(*it)] >= 0)
            through[static_cast<size_t>(links.parent[static_cast<size_t>(*it)])] += through[static_cast<size_t>(*it)];
    EdgeUse use(chains, links.parent, through);
    PathEnds ends(chains, paths);

    // Each pass cuts the edge used by the most remaining paths (the smallest key among equally
    // used edges) and drops every path through it. A path runs through the edge above a face
    // exactly when one of its ends lies below that face.
    std::vector<std::pair<int, int>> cuts;
    std::vector<int> crossing;
    size_t remaining = paths.size();
    while (remaining > 0) {
        const EdgeUse::Best best = use.best();
        if (best.count <= 0)
            break;
        cuts.push_back(best.key);
        const int below = chains.faceAt[static_cast<size_t>(best.position)];
        const int first = best.position, last = first + chains.size[static_cast<size_t>(below)] - 1;
        ends.leaving(first, last, crossing);
        for (int p : crossing) {
            use.addAlongPath(paths[static_cast<size_t>(p)].first, paths[static_cast<size_t>(p)].second, -1);
            ends.remove(p);
            --remaining;
        }
    }
    return cuts;
}

std::vector<std::set<int>> ProjectTo2DPlane::collectPieces(const UnfoldingTree &keptEdges, int firstCell,
                                                           int cellCount)
{
    std::vector<std::set<int>> pieces;
    if (cellCount <= 0)
        return pieces;
    const TreeAdjacency adjacency(keptEdges, cellCount);
    // Every face of the part forms part of one piece; cells left out of the unfolding do not.
    const auto counts = [&](int f) { return triangleCells.empty() || isFace(f); };
    std::vector<char> visited(static_cast<size_t>(cellCount), 0);
    int smallestLeft = 0;
    const auto nextStart = [&]() {
        while (smallestLeft < cellCount && (visited[static_cast<size_t>(smallestLeft)] || !counts(smallestLeft)))
            ++smallestLeft;
        return smallestLeft < cellCount ? smallestLeft : -1;
    };
    // The first piece holds firstCell; each further piece starts from the smallest face
    // not yet in a piece.
    int start = (firstCell >= 0 && firstCell < cellCount && counts(firstCell)) ? firstCell : nextStart();
    std::deque<int> queue;
    std::vector<int> piece;
    while (start >= 0) {
        piece.clear();
        visited[static_cast<size_t>(start)] = 1;
        queue.push_back(start);
        while (!queue.empty()) {
            const int u = queue.front();
            queue.pop_front();
            piece.push_back(u);
            for (const int *v = adjacency.begin(u); v != adjacency.end(u); ++v)
                if (!visited[static_cast<size_t>(*v)]) {
                    visited[static_cast<size_t>(*v)] = 1;
                    queue.push_back(*v);
                }
        }
        // Sorted first: a set takes ascending values in linear time.
        std::sort(piece.begin(), piece.end());
        pieces.emplace_back(piece.begin(), piece.end());
        start = nextStart();
    }
    QuickSort(pieces, 0, static_cast<int>(pieces.size()) - 1);
    return pieces;
}

std::vector<std::set<int>> ProjectTo2DPlane::cutIntoPieces(const UnfoldingTree &tree, int firstCell, int cellCount)
{
    const std::vector<std::pair<int, int>> pairs = processCollisionAreaWithCellIndexes(collisionAreas);
    cutEdges = chooseCutEdges(tree, firstCell, cellCount, pairs);
    std::set<std::pair<int, int>> cut(cutEdges.begin(), cutEdges.end());
    cut.insert(failedEdges.begin(), failedEdges.end());
    UnfoldingTree kept;
    kept.reserve(tree.size());
    for (const auto &e : tree)
        if (!cut.count(edgeKey(e.first, e.second)))
            kept.push_back(e);
    collisionPaths.clear();
    return collectPieces(kept, firstCell, cellCount);
}
