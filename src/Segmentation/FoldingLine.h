#pragma once
// A fold line met while growing regions from fixed seeds: two edge-adjacent cells,
// the point ids they share and the angle between their normals.

struct FoldingLine
{
    long long cellA = 0;       // the cell being grown
    long long cellB = 0;       // its edge neighbour
    long long pointA = 0;      // the smallest point id the two cells share
    long long pointB = 0;      // the largest other shared point id; 0 when they share only one
    double normalAngle = 0.0;  // angle between the two cell normals, radians
};
