#pragma once
// What VTK's PLY reader does with the texture coordinates of the faces, face by face: it
// files them in a point locator and sorts out the vertices given more than one pair. Both
// are held to bounds here: no group of coordinates the locator cannot part may outgrow a
// leaf of it (past that it splits leaves until the stack overflows), and the sorting out
// may take some seconds at most.
#include <memory>
#include <string>
#include <vector>

class PLYFaceTextures
{
public:
    // For faces on the given number of vertices.
    explicit PLYFaceTextures(long long vertices);
    ~PLYFaceTextures();

    // A face's vertex indices and the first (count mod 256) / 2 pairs of its texture list,
    // which the reader files when they are a pair for each vertex; why the reader cannot
    // take them, or an empty text.
    std::string add(const std::vector<long long> &indices, const std::vector<double> &values);

    // After the last face: why the reader would take too long, or an empty text.
    std::string problem() const;

private:
    class LocatorGroups;
    class FaceTextureWork;
    std::unique_ptr<LocatorGroups> locator;
    std::unique_ptr<FaceTextureWork> work;
};
