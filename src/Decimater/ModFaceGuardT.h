#pragma once
// A binary decimation module that refuses every halfedge collapse which would squeeze a
// face to a line or fold it over.
//
// The quadric error of a collapse within a flat stretch of the surface is zero wherever
// the vertex goes, so the quadric module alone gladly lays a face over its neighbours or
// squeezes it to a line. Such a face has no normal to go by: the segmentation cannot tell
// which side it belongs to and the unfolding cannot lay it down. This module looks at each
// face the collapse moves (the faces around the vertex that goes, apart from the two that
// the collapse removes), in double precision, before and after the move, and refuses the
// collapse when one of them
// - ends up thin (its points nearly on a line) without having been thin before: a sliver
//   the model came with is not made worse by moving it, and refusing would pin it and its
//   neighbours;
// - turns by more than 60 degrees. A turn of 180 degrees is a fold; a face turned by
//   nearly a right angle stands upright on the surface, seen edge-on, which is a fold in
//   the making (on a finely meshed sphere a 90-degree bound still leaves such faces).
#include <OpenMesh/Tools/Decimater/ModBaseT.hh>

#include <algorithm>
#include <vector>

template <class MeshT>
class ModFaceGuardT : public OpenMesh::Decimater::ModBaseT<MeshT>
{
public:
    DECIMATING_MODULE(ModFaceGuardT, MeshT, FaceGuard);

    // A face whose height over its longest edge is at most this is thin: its smallest
    // angle is at most about 0.01 degrees, far below anything a model means and still
    // hundreds of times what the single-precision points of the mesh can resolve.
    static constexpr double thinnest = 1e-4;
    // The cosine of the largest turn of a face in one collapse (60 degrees).
    static constexpr double leastTurnCosine = 0.5;

    explicit ModFaceGuardT(MeshT &mesh) : Base(mesh, true) {}

    void initialize() override { forget(); }

    // The decimater changes the mesh only through collapses, each announced here first.
    void preprocess_collapse(const CollapseInfo &) override { forget(); }

    float collapse_priority(const CollapseInfo &collapse) override
    {
        // The decimater weighs every collapse of a vertex in a row, and the faces around
        // the vertex are the same for all of them: they are looked up once.
        if (collapse.v0 != ringOf)
            gatherRing(collapse.v0);
        const Vec to = toDouble(collapse.p1);
        for (const RingFace &f : ring) {
            if (f.thinBefore || f.face == collapse.fl || f.face == collapse.fr)
                continue;
            // The face (to, a, b): (a - to) x (b - to) = (a - to) x (b - a).
            const Vec fromA = minus(f.a, to), fromB = minus(f.b, to);
            const Vec after = cross(fromA, f.ab);
            const double afterSquared = dot(after, after);
            if (isThin(afterSquared, std::max({f.abSquared, dot(fromA, fromA), dot(fromB, fromB)})))
                return float(Base::ILLEGAL_COLLAPSE);
            const double turn = dot(f.before, after);
            if (turn <= 0.0 || turn * turn < leastTurnCosine * leastTurnCosine * f.beforeSquared * afterSquared)
                return float(Base::ILLEGAL_COLLAPSE);
        }
        return float(Base::LEGAL_COLLAPSE);
    }

private:
    // Plain doubles: the checks run for every face around every vertex weighed, many
    // times over, and the mesh's own vector type costs several times the arithmetic.
    struct Vec
    {
        double x, y, z;
    };
    static Vec minus(const Vec &p, const Vec &q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
    static double dot(const Vec &p, const Vec &q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
    static Vec cross(const Vec &p, const Vec &q)
    {
        return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
    }

    // A face around the vertex that goes, (v0, a, b) in its winding, as it is now.
    struct RingFace
    {
        typename MeshT::FaceHandle face;
        Vec a, b, ab, before;
        double abSquared, beforeSquared;
        bool thinBefore;
    };

    void forget() { ringOf = typename MeshT::VertexHandle(); }

    void gatherRing(typename MeshT::VertexHandle vertex)
    {
        MeshT &mesh = Base::mesh();
        const Vec from = toDouble(mesh.point(vertex));
        ring.clear();
        // Each face around the vertex is (v0, a, b), with a the end of an outgoing
        // halfedge and b the end of the next one.
        for (auto out : mesh.voh_range(vertex)) {
            const auto face = mesh.face_handle(out);
            if (!face.is_valid())
                continue;
            RingFace f;
            f.face = face;
            f.a = toDouble(mesh.point(mesh.to_vertex_handle(out)));
            f.b = toDouble(mesh.point(mesh.to_vertex_handle(mesh.next_halfedge_handle(out))));
            f.ab = minus(f.b, f.a);
            f.abSquared = dot(f.ab, f.ab);
            const Vec fromA = minus(f.a, from), fromB = minus(f.b, from);
            f.before = cross(fromA, f.ab);
            f.beforeSquared = dot(f.before, f.before);
            f.thinBefore = isThin(f.beforeSquared, std::max({f.abSquared, dot(fromA, fromA), dot(fromB, fromB)}));
            ring.push_back(f);
        }
        ringOf = vertex;
    }

    template <class Point> static Vec toDouble(const Point &p) { return {p[0], p[1], p[2]}; }

    // Twice the area is the longest edge times its height, so the height over the longest
    // edge is twice the area over the edge's square; compared here in squares (a face
    // shrunk to a point is thin too).
    static bool isThin(double twiceAreaSquared, double longestSquared)
    {
        return !(twiceAreaSquared > thinnest * thinnest * longestSquared * longestSquared);
    }

    typename MeshT::VertexHandle ringOf; // whose faces ring holds; invalid: none
    std::vector<RingFace> ring;
};
