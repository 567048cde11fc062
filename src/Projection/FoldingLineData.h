#pragma once
// One fold line of a part: two faces that share an edge, the two point ids of that
// edge and the fold angle. The angle is the one between the two face normals for a
// convex edge and that angle plus pi (single precision) for a concave one, so readers
// take foldAngle below single-precision pi as convex.

struct FoldingLineData
{
    long long cellA = 0;     // the face scanned first (the lower id of the two)
    long long cellB = 0;     // its edge neighbour across the fold
    long long pointA = 0;    // the smaller point id of the shared edge
    long long pointB = 0;    // the larger point id of the shared edge
    double foldAngle = 0.0;  // radians
};
