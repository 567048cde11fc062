#include "ModelFileIO/ModelFileReader.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkBase64Utilities.h>
#include <vtkBitArray.h>
#include <vtkCellData.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkIdTypeArray.h>
#include <vtkInformation.h>
#include <vtkIntArray.h>
#include <vtkLZMADataCompressor.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkStringArray.h>
#include <vtkUnsignedCharArray.h>
#include <vtkVariant.h>
#include <vtkOBJReader.h>
#include <vtkOBJWriter.h>
#include <vtkPLYReader.h>
#include <vtkPLYWriter.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkXMLPolyDataReader.h>
#include <vtkXMLPolyDataWriter.h>
#include <vtkZLibDataCompressor.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Poly = vtkSmartPointer<vtkPolyData>;
using Points = std::vector<std::array<double, 3>>;
using Parser = Poly (ModelFileReader::*)(std::string);

struct Read
{
    Poly model;
    std::string out;
    std::string err;
};

Read read(const std::string &path, Parser parser = &ModelFileReader::getPolyDataFromFile)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ModelFileReader reader;
    Read result;
    result.model = (reader.*parser)(path);
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    return result;
}

vtkIdType pointCount(const Poly &model)
{
    return model ? model->GetNumberOfPoints() : -1;
}

vtkIdType cellCount(const Poly &model)
{
    return model ? model->GetNumberOfCells() : -1;
}

Points pointsOf(const Poly &model)
{
    Points points;
    for (vtkIdType i = 0; i < model->GetNumberOfPoints(); ++i) {
        double p[3];
        model->GetPoint(i, p);
        points.push_back({p[0], p[1], p[2]});
    }
    return points;
}

void expectPoints(const Poly &model, const Points &expected)
{
    const Points got = pointsOf(model);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[i][k], expected[i][k], 1e-9) << "point " << i;
    }
}

// Standard error holds the expected text, or nothing at all when none is expected.
void expectErr(const std::string &err, const std::string &expected)
{
    if (expected.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(expected), std::string::npos) << err;
    }
}

// A point-cloud file: the points it gives, in order, and what it says on standard error.
struct CloudCase
{
    const char *name;
    std::string contents;
    Points points;
    std::string err;
};

void expectClouds(const std::string &fileName, Parser parser, const std::vector<CloudCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(testmesh::writeTempFile(fileName, c.contents), parser);
        ASSERT_TRUE(r.model);
        EXPECT_EQ(r.model->GetNumberOfCells(), 0);
        expectPoints(r.model, c.points);
        expectErr(r.err, c.err);
    }
}

// The model VTK's own reader for the file's extension gives, without the checks in front.
Poly plainVTK(const std::string &path)
{
    auto run = [&](auto reader) {
        reader->SetFileName(path.c_str());
        testing::internal::CaptureStderr();
        reader->Update();
        testing::internal::GetCapturedStderr();
        auto model = Poly::New();
        model->ShallowCopy(reader->GetOutput());
        return model;
    };
    const std::string extension = path.substr(path.rfind('.') + 1);
    if (extension == "stl")
        return run(vtkSmartPointer<vtkSTLReader>::New());
    if (extension == "ply")
        return run(vtkSmartPointer<vtkPLYReader>::New());
    if (extension == "obj")
        return run(vtkSmartPointer<vtkOBJReader>::New());
    if (extension == "vtp")
        return run(vtkSmartPointer<vtkXMLPolyDataReader>::New());
    return run(vtkSmartPointer<vtkPolyDataReader>::New());
}

// The same points, and the same cells of each kind, point for point.
void expectSameModel(const Poly &got, const Poly &expected)
{
    EXPECT_EQ(pointsOf(got), pointsOf(expected));
    using testmesh::cellLists;
    EXPECT_EQ(cellLists(got->GetVerts()), cellLists(expected->GetVerts()));
    EXPECT_EQ(cellLists(got->GetLines()), cellLists(expected->GetLines()));
    EXPECT_EQ(cellLists(got->GetPolys()), cellLists(expected->GetPolys()));
    EXPECT_EQ(cellLists(got->GetStrips()), cellLists(expected->GetStrips()));
}

// Every triangle as the x coordinates of its corners, in the cell's point order (the
// keyword fixtures put each node at x = its id).
std::vector<std::array<double, 3>> trianglesByX(const Poly &model)
{
    std::vector<std::array<double, 3>> triangles;
    vtkNew<vtkIdList> ids;
    for (vtkIdType c = 0; c < model->GetNumberOfCells(); ++c) {
        model->GetCellPoints(c, ids);
        EXPECT_EQ(ids->GetNumberOfIds(), 3);
        std::array<double, 3> t{};
        for (vtkIdType k = 0; k < 3 && k < ids->GetNumberOfIds(); ++k)
            t[static_cast<size_t>(k)] = model->GetPoint(ids->GetId(k))[0];
        triangles.push_back(t);
    }
    return triangles;
}

// One triangle, (0,0,0) (1,0,0) (0,1,0), in each format VTK reads for us.
const char *objTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
const char *legacyTriangle = "# vtk DataFile Version 3.0\ntriangle\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n"
                          "0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n";
const char *vtpTriangle =
    "<?xml version=\"1.0\"?>\n<VTKFile type=\"PolyData\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
    "<PolyData><Piece NumberOfPoints=\"3\" NumberOfVerts=\"0\" NumberOfLines=\"0\" NumberOfStrips=\"0\" "
    "NumberOfPolys=\"1\">\n<Points><DataArray type=\"Float32\" NumberOfComponents=\"3\" format=\"ascii\">"
    "0 0 0 1 0 0 0 1 0</DataArray></Points>\n<Polys><DataArray type=\"Int32\" Name=\"connectivity\" "
    "format=\"ascii\">0 1 2</DataArray>\n<DataArray type=\"Int32\" Name=\"offsets\" format=\"ascii\">3"
    "</DataArray></Polys>\n</Piece></PolyData></VTKFile>\n";
const char *stlTriangle = "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                          "endloop\nendfacet\nendsolid t\n";
const char *plyHeader = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                        "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
const std::string plyTriangle = std::string(plyHeader) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

// A binary STL: 80 header bytes, the declared triangle count, then 50 bytes a triangle.
std::string binarySTL(uint32_t declared, int triangles, size_t cutBytes = 0)
{
    std::string bytes(80, 'b');
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((declared >> (8 * i)) & 0xFF));
    const float values[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int t = 0; t < triangles; ++t) {
        bytes.append(reinterpret_cast<const char *>(values), sizeof values);
        bytes.append(2, '\0');
    }
    bytes.resize(bytes.size() - cutBytes);
    return bytes;
}

// Deterministic noise for the garbage files.
std::string noiseBytes()
{
    std::string noise;
    uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    return noise;
}

// Values as a binary legacy VTK file holds them: big-endian, in the given number of bytes.
std::string bigEndian(const std::vector<uint64_t> &values, int bytes)
{
    std::string out;
    for (uint64_t value : values) {
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

std::string bigEndianFloats(const std::vector<float> &values)
{
    std::vector<uint64_t> bits;
    for (float value : values) {
        uint32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        bits.push_back(word);
    }
    return bigEndian(bits, 4);
}

// The PLY triangle in big-endian binary, with header lines put behind the vertex
// coordinates and behind the face's index list, and the bytes they describe behind each
// vertex's coordinates and behind the face's indices.
std::string binaryPLYTriangle(const std::string &vertexLines, const std::string &vertexBytes,
                              const std::string &faceLines, const std::string &faceBytes)
{
    std::string file = "ply\nformat binary_big_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                       "property float z\n" +
                       vertexLines + "element face 1\nproperty list uchar int vertex_indices\n" + faceLines +
                       "end_header\n";
    for (const auto &corner : {bigEndianFloats({0, 0, 0}), bigEndianFloats({1, 0, 0}), bigEndianFloats({0, 1, 0})})
        file += corner + vertexBytes;
    return file + bigEndian({3}, 1) + bigEndian({0, 1, 2}, 4) + faceBytes;
}

// A text PLY of triangles on vertices of their own whose corners carry the given face
// texture coordinates ("u v") of the given type, the corners of the last triangle filled up
// with "0.5 0.5"; each face's list may hold more pairs of "0.5 0.5" than it has corners.
std::string plyWithFaceTextures(std::vector<std::string> corners, const std::string &type = "float",
                                int extraPairs = 0)
{
    corners.resize((corners.size() + 2) / 3 * 3, "0.5 0.5");
    const size_t triangles = corners.size() / 3;
    std::string file = "ply\nformat ascii 1.0\nelement vertex " + std::to_string(3 * triangles) +
                       "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                       std::to_string(triangles) +
                       "\nproperty list uchar int vertex_indices\nproperty list uchar " + type +
                       " texcoord\nend_header\n";
    for (size_t t = 0; t < triangles; ++t) {
        const std::string x = std::to_string(t);
        file += x + " 0 0\n" + x + " 1 0\n" + x + " 0 1\n";
    }
    for (size_t t = 0; t < triangles; ++t) {
        file += "3 " + std::to_string(3 * t) + " " + std::to_string(3 * t + 1) + " " + std::to_string(3 * t + 2) + " " +
                std::to_string(6 + 2 * extraPairs);
        for (size_t k = 0; k < 3; ++k)
            file += " " + corners[3 * t + k];
        for (int k = 0; k < extraPairs; ++k)
            file += " 0.5 0.5";
        file += "\n";
    }
    return file;
}

// A binary PLY of vertices on a line in faces of up to 127 vertices with face texture
// coordinates: the first shared vertices take (0.5, 0.5), the other retextured ones
// (0.25, 0.25) and then, in later faces, (0.5, 0.5).
std::string plyRetexturedVertices(int shared, int retextured)
{
    const int vertices = shared + retextured;
    std::vector<float> coordinates;
    for (int i = 0; i < vertices; ++i)
        coordinates.insert(coordinates.end(), {static_cast<float>(i), 0, 0});
    std::string faces;
    int count = 0;
    const auto addFaces = [&](int from, int to, float pair) {
        for (int first = from; first < to; first += 127, ++count) {
            const int n = std::min(127, to - first);
            std::vector<uint64_t> ids;
            for (int k = 0; k < n; ++k)
                ids.push_back(static_cast<uint64_t>(first + k));
            faces += bigEndian({static_cast<uint64_t>(n)}, 1) + bigEndian(ids, 4) +
                     bigEndian({static_cast<uint64_t>(2 * n)}, 1) + bigEndianFloats(std::vector<float>(2 * n, pair));
        }
    };
    addFaces(0, shared, 0.5f);
    addFaces(shared, vertices, 0.25f);
    addFaces(shared, vertices, 0.5f);
    return "ply\nformat binary_big_endian 1.0\nelement vertex " + std::to_string(vertices) +
           "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(count) +
           "\nproperty list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n" +
           bigEndianFloats(coordinates) + faces;
}

// The triangle with the given number of texture coordinates (all alike, the first three
// named by its corners) and of materials, each named once before it.
std::string objWithMaterials(int textureCoordinates, int materials)
{
    std::string file = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < textureCoordinates; ++i)
        file += "vt 0 0\n";
    for (int i = 0; i < materials; ++i)
        file += "usemtl m" + std::to_string(i) + "\n";
    return file + "f 1/1 2/2 3/3\n";
}

// n texture coordinates, one apart from the next, all beyond 0 to 1 on the same sides.
std::vector<std::string> textureCoordinatesBeyond(int n, const std::string &below)
{
    std::vector<std::string> corners;
    for (int i = 0; i < n; ++i)
        corners.push_back(below + std::to_string(2 + i) + " " + below + "3");
    return corners;
}

// A data array named name with count tuples of the given components, value i at index i.
template <typename Array>
vtkSmartPointer<Array> countingArray(const char *name, int components, vtkIdType count)
{
    auto array = vtkSmartPointer<Array>::New();
    array->SetName(name);
    array->SetNumberOfComponents(components);
    array->SetNumberOfTuples(count);
    for (vtkIdType i = 0; i < count * components; ++i)
        array->SetVariantValue(i, vtkVariant(static_cast<int>(i % 2 == 0 ? i : i % 7)));
    return array;
}

// The model with data of every kind the legacy writer stores: point scalars with a lookup
// table, vectors, normals, texture coordinates, tensors, an array with named components and
// information (its cached ranges among them), strings, bits and ids; cell colours and
// values; field data.
Poly withEveryKindOfData(const Poly &model)
{
    auto decorated = Poly::New();
    decorated->DeepCopy(model);
    const vtkIdType points = decorated->GetNumberOfPoints();
    const vtkIdType cells = decorated->GetNumberOfCells();
    vtkPointData *pointData = decorated->GetPointData();
    auto scalars = countingArray<vtkFloatArray>("temperature", 1, points);
    vtkNew<vtkLookupTable> table;
    table->SetNumberOfTableValues(3);
    table->Build();
    scalars->SetLookupTable(table);
    pointData->SetScalars(scalars);
    pointData->SetVectors(countingArray<vtkDoubleArray>("velocity", 3, points));
    pointData->SetNormals(countingArray<vtkFloatArray>("normals", 3, points));
    pointData->SetTCoords(countingArray<vtkFloatArray>("uv", 2, points));
    pointData->SetTensors(countingArray<vtkFloatArray>("stress", 9, points));
    auto named = countingArray<vtkFloatArray>("named", 2, points);
    named->SetComponentName(0, "first part");
    named->SetComponentName(1, "second");
    named->GetInformation()->Set(vtkDataArray::UNITS_LABEL(), "mm");
    named->GetRange(-1);
    pointData->AddArray(named);
    auto labels = vtkSmartPointer<vtkStringArray>::New();
    labels->SetName("labels");
    for (vtkIdType i = 0; i < points; ++i)
        labels->InsertNextValue(i % 3 == 0 ? "" : "label " + std::to_string(i));
    pointData->AddArray(labels);
    pointData->AddArray(countingArray<vtkBitArray>("flags", 1, points));
    pointData->AddArray(countingArray<vtkIdTypeArray>("ids", 1, points));
    auto colours = countingArray<vtkUnsignedCharArray>("colours", 3, cells);
    decorated->GetCellData()->SetScalars(colours);
    decorated->GetCellData()->AddArray(countingArray<vtkDoubleArray>("area", 1, cells));
    decorated->GetPoints()->GetData()->GetRange(-1);
    decorated->GetFieldData()->AddArray(countingArray<vtkIntArray>("run", 1, 2));
    return decorated;
}

// A triangle written by VTK's XML writer with a string array of the given length in its
// point (or cell) data, in one of the writer's forms.
using Configure = void (*)(vtkXMLPolyDataWriter *);
const Configure xmlAppended = [](vtkXMLPolyDataWriter *) {};
const Configure xmlAppendedRaw = [](vtkXMLPolyDataWriter *w) { w->EncodeAppendedDataOff(); };
const Configure xmlText = [](vtkXMLPolyDataWriter *w) { w->SetDataModeToAscii(); };
const Configure xmlInlineLZ4 = [](vtkXMLPolyDataWriter *w) {
    w->SetDataModeToBinary();
    w->SetCompressorTypeToLZ4();
};
const Configure xmlInlinePlain = [](vtkXMLPolyDataWriter *w) {
    w->SetDataModeToBinary();
    w->SetCompressorTypeToNone();
};

std::string vtpWithStrings(int strings, Configure configure, bool inCells = false)
{
    const Poly model = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    auto labels = vtkSmartPointer<vtkStringArray>::New();
    labels->SetName("labels");
    for (int i = 0; i < strings; ++i)
        labels->InsertNextValue("label " + std::to_string(i));
    (inCells ? static_cast<vtkFieldData *>(model->GetCellData()) : model->GetPointData())->AddArray(labels);
    vtkNew<vtkXMLPolyDataWriter> writer;
    configure(writer);
    writer->SetInputData(model);
    writer->WriteToOutputStringOn();
    writer->Write();
    return writer->GetOutputString();
}

// A triangle written by VTK's XML writer in the given number of pieces (each the whole
// triangle) with a point data bit array of two components.
std::string vtpWithTwoBitArray(int pieces)
{
    const Poly model = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    model->GetPointData()->AddArray(countingArray<vtkBitArray>("bits", 2, 3));
    vtkNew<vtkXMLPolyDataWriter> writer;
    writer->SetNumberOfPieces(pieces);
    writer->SetInputData(model);
    writer->WriteToOutputStringOn();
    writer->Write();
    return writer->GetOutputString();
}

// Every occurrence of one text in another replaced.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// An XML file written with single quotes around its attribute values.
std::string singleQuoted(const std::string &xml)
{
    return replaced(xml, "\"", "'");
}

// An XML file whose attributes stand on lines of their own, with white space around their
// '=' (only for files without base64 text, whose padding is '=' too).
std::string spacedOut(const std::string &xml)
{
    return replaced(replaced(xml, "=", " =\t"), "\" ", "\"\n\t");
}

// Bytes as base64 text, padded at their end.
std::string base64(const std::string &bytes)
{
    std::string text(bytes.size() / 3 * 4 + 8, '\0');
    const unsigned long length = vtkBase64Utilities::Encode(reinterpret_cast<const unsigned char *>(bytes.data()),
                                                            bytes.size(), reinterpret_cast<unsigned char *>(&text[0]));
    text.resize(length);
    return text;
}

// 32-bit little-endian words, as the size headers of XML binary data hold them.
std::string littleWords(const std::vector<uint32_t> &words)
{
    std::string out;
    for (uint32_t word : words) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
    }
    return out;
}

// Bytes packed by one of VTK's compressors.
std::string packed(vtkDataCompressor *compressor, const std::string &bytes)
{
    vtkSmartPointer<vtkUnsignedCharArray> out;
    out.TakeReference(compressor->Compress(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()));
    return std::string(reinterpret_cast<const char *>(out->GetPointer(0)),
                       static_cast<size_t>(out->GetNumberOfTuples()));
}

} // namespace

TEST(ModelFileReader, ExtensionChoosesTheParser)
{
    struct Case
    {
        std::string name;
        std::string contents;
        std::string extension; // as printed
        vtkIdType points, cells;
    };
    const std::string kTriangle = "*NODE\n1 0 0 0\n2 1 0 0\n3 0 1 0\n*ELEMENT_SHELL\n1 1 1 2 3 3\n*END\n";
    const std::string grid = "0 1\n0 1\n1 2\n3 4\n";
    const std::vector<Case> cases = {
        {"t.obj", objTriangle, "obj", 3, 1},
        {"t.vtk", legacyTriangle, "vtk", 3, 1},
        {"t.vtp", vtpTriangle, "vtp", 3, 1},
        {"t.stl", stlTriangle, "stl", 3, 1},
        {"t.stl", binarySTL(2, 2), "stl", 3, 2},
        {"t.ply", plyTriangle, "ply", 3, 1},
        {"t.k", kTriangle, "k", 3, 1},
        {"t.txt", grid, "txt", 4, 0},
        {"t.xyz", "1 2 3\n4 5 6\n", "xyz", 2, 0},
        // The match is exact and case-sensitive.
        {"t.STL", stlTriangle, "STL", 0, 0},
        {"t.Obj", objTriangle, "Obj", 0, 0},
        {"t.stl ", stlTriangle, "stl ", 0, 0},
        {"t.out", objTriangle, "out", 0, 0},
        {"t.obj.bak", objTriangle, "bak", 0, 0},
        {"model.", objTriangle, "", 0, 0},
        // A legacy file holding another kind of data set gives an empty model.
        {"image.vtk",
         "# vtk DataFile Version 3.0\nimage\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 2 2 1\n"
         "SPACING 1 1 1\nORIGIN 0 0 0\n",
         "vtk", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testmesh::writeTempFile(c.name, c.contents);
        const Read r = read(path);
        EXPECT_EQ(r.out.rfind("The File Path : " + path + "\nFile format is : " + c.extension + "\n", 0), 0u)
            << r.out;
        ASSERT_TRUE(r.model);
        EXPECT_EQ(r.model->GetNumberOfPoints(), c.points);
        EXPECT_EQ(r.model->GetNumberOfCells(), c.cells);
    }
}

TEST(ModelFileReader, ExtensionIsTakenAfterTheLastDotOfTheWholePath)
{
    // The only dot lies in a folder name: the "extension" runs on into the file name.
    const std::string folder = std::filesystem::path(testmesh::writeTempFile("x", "")).parent_path().string();
    std::filesystem::create_directories(folder + "/old.2");
    const std::string dotted = folder + "/old.2/model";
    {
        std::FILE *f = std::fopen(dotted.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(objTriangle, f);
        std::fclose(f);
    }
    Read r = read(dotted);
    EXPECT_EQ(r.out, "The File Path : " + dotted + "\nFile format is : 2/model\n");
    EXPECT_EQ(pointCount(r.model), 0);

    // No dot anywhere.
    const std::string plain = folder + "/model";
    ASSERT_EQ(plain.find('.'), std::string::npos);
    r = read(plain);
    EXPECT_EQ(r.out, "The File Path : " + plain + "\nNo extension.\n");
    EXPECT_EQ(pointCount(r.model), 0);
    EXPECT_EQ(cellCount(r.model), 0);
}

TEST(ModelFileReader, OutFileGivesNoModel)
{
    ModelFileReader reader;
    EXPECT_FALSE(reader.getPolyDataFromOUTFile(testmesh::writeTempFile("m.out", objTriangle)));
}

TEST(ModelFileReader, MissingOrUnreadableFileGivesAnEmptyModelAndSaysSo)
{
    // After the reason, our own parsers still say what they say of a file with nothing in it.
    const std::map<std::string, std::pair<std::string, std::string>> ownReport = {
        {"k", {"Finished reading file. 0, points count : 0\nSize of the triangles : 0\n", ""}},
        {"txt", {"", "nothing has being read....\n"}},
    };
    const std::string folder = std::filesystem::path(testmesh::writeTempFile("x", "")).parent_path().string();
    for (const char *extension : {"obj", "vtk", "vtp", "stl", "ply", "k", "txt", "xyz"}) {
        SCOPED_TRACE(extension);
        // A file that is not there, and a folder named like a model.
        const std::string missing = folder + "/missing." + extension;
        const std::string directory = folder + "/folder." + extension;
        std::filesystem::create_directories(directory);
        for (const std::string &path : {missing, directory}) {
            const Read r = read(path);
            ASSERT_TRUE(r.model);
            EXPECT_EQ(r.model->GetNumberOfPoints(), 0);
            EXPECT_EQ(r.model->GetNumberOfCells(), 0);
            const std::string reason = "Cannot read the model file : " + path + "\n";
            const auto own = ownReport.find(extension);
            const std::string out = own == ownReport.end() ? "" : own->second.first;
            const std::string err = own == ownReport.end() ? "" : own->second.second;
            EXPECT_EQ(r.err, reason + err);
            EXPECT_EQ(r.out.substr(r.out.find("File format is : ")),
                      "File format is : " + std::string(extension) + "\n" + out);
        }
    }
}

TEST(ModelFileReader, KeywordShellMesh)
{
    struct Case
    {
        const char *name;
        std::string contents;
        std::vector<std::array<double, 3>> triangles; // corners by node id (x = id)
        std::string out;
        std::string err; // a part of standard error, or empty for none at all
    };
    const std::string nodes5 = "*NODE\n1 1 0 0\n2 2 0 0\n3 3 0 0\n4 4 0 0\n5 5 0 0\n";
    const std::vector<Case> cases = {
        {"repeated id sets and a triangle written as a quad",
         nodes5 + "*ELEMENT_SHELL\n1 1 1 2 3 4\n2 1 3 2 1 4\n3 1 3 4 5 5\n*END\n",
         {{1, 2, 3}, {1, 3, 4}, {3, 4, 5}},
         "Finished reading file. 3, points count : 5\nSize of the triangles : 3\n",
         ""},
        {"ids come out ascending", "*NODE\n2 2 0 0\n5 5 0 0\n9 9 0 0\n*ELEMENT_SHELL\n7 1 9 2 5 5\n",
         {{2, 5, 9}},
         "Finished reading file. 1, points count : 3\nSize of the triangles : 1\n",
         ""},
        {"elements before nodes, sections reopened",
         "*ELEMENT_SHELL\n1 1 1 2 3 3\n*NODE\n1 1 0 0\n2 2 0 0\n*END\n*NODE\n3 3 0 0\n",
         {{1, 2, 3}},
         "Finished reading file. 1, points count : 3\nSize of the triangles : 1\n",
         ""},
        {"keywords match whole lines only",
         "*NODE \n1 1 0 0\n*node\n2 2 0 0\n*NODE\r\n3 3 0 0\n*NODE\n4 4 0 0\n*END\n5 5 0 0\n",
         {},
         "Finished reading file. 0, points count : 1\nSize of the triangles : 0\n",
         ""},
        {"fields split at spaces only, read from their start",
         "*NODE\n   1   1.0   0  0\n2\t7 2e0 0 0\n3.9 3 0 0\n4x 4 0 0\n*ELEMENT_SHELL\n1 1 1 2.5 3 4\n",
         {{1, 2, 3}, {1, 3, 4}},
         "Finished reading file. 1, points count : 4\nSize of the triangles : 2\n",
         ""},
        {"a fifth field replaces the node id", "*NODE\n1 1 0 0 3\n2 2 0 0\n4 4 0 0\n*ELEMENT_SHELL\n1 1 2 3 4 4\n",
         {{2, 1, 4}}, // node 3 stands at x = 1
         "Finished reading file. 1, points count : 3\nSize of the triangles : 1\n",
         ""},
        {"blank and short lines are skipped",
         "*NODE\n\n1 1 0 0\n2 2 0\n2 2 0 0\n   \n3 3 0 0\n*ELEMENT_SHELL\n\n1 1 1 2 3\n1 1 1 2 3 3\n",
         {{1, 2, 3}},
         "Finished reading file. 1, points count : 3\nSize of the triangles : 1\n",
         "Skipped 2 data lines with too few fields"},
        {"a triangle naming an undefined node is dropped",
         "*NODE\n1 1 0 0\n2 2 0 0\n3 3 0 0\n*ELEMENT_SHELL\n1 1 1 2 3 8\n2 1 3 2 1 1\n",
         {{1, 2, 3}},
         "Finished reading file. 2, points count : 3\nSize of the triangles : 1\n",
         "Dropped 1 triangles that name an undefined node"},
        {"elements without nodes", "*ELEMENT_SHELL\n1 1 1 2 3 4\n", {},
         "Finished reading file. 1, points count : 0\nSize of the triangles : 0\n",
         "Dropped 2 triangles that name an undefined node"},
        {"an integer field that overflows skips its line",
         "*NODE\n1 1 0 0\n2 2 0 0\n3 3 0 0\n99999999999 9 0 0\n*ELEMENT_SHELL\n1 1 1 2 3 3\n"
         "2 1 1 2 3 4294967297\n",
         {{1, 2, 3}},
         "Finished reading file. 1, points count : 3\nSize of the triangles : 1\n",
         "Skipped 2 data lines with a number out of range"},
        {"a coordinate out of range skips its line", "*NODE\n1 1 0 0\n2 1e999 0 0\n", {},
         "Finished reading file. 0, points count : 1\nSize of the triangles : 0\n",
         "Skipped 1 data lines with a number out of range"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(testmesh::writeTempFile("m.k", c.contents), &ModelFileReader::getPolyDataFromKFile);
        ASSERT_TRUE(r.model);
        EXPECT_EQ(trianglesByX(r.model), c.triangles);
        EXPECT_EQ(r.out, c.out);
        expectErr(r.err, c.err);
    }
}

TEST(ModelFileReader, KeywordShellMeshKeepsEveryNodeLine)
{
    // A node id on two lines: both add a point, the last line is the one cells use.
    const Read r = read(testmesh::writeTempFile("m.k", "*NODE\n1 1 0 0\n2 2 0 0\n3 3 0 0\n1 7 0 0\n"
                                                       "*ELEMENT_SHELL\n1 1 1 2 3 3\n"),
                        &ModelFileReader::getPolyDataFromKFile);
    expectPoints(r.model, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {7, 0, 0}});
    EXPECT_EQ(trianglesByX(r.model), (std::vector<std::array<double, 3>>{{7, 2, 3}}));
}

TEST(ModelFileReader, HeightGrid)
{
    // x and y become grid steps, heights are scaled by 100; point i * ny + j is (x_i, y_j).
    const Points nine = {{0, 0, 5}, {0, 1, 20}, {0, 2, 50}, {1, 0, 1}, {1, 1, 30},
                         {1, 2, 60}, {2, 0, 2}, {2, 1, 40}, {2, 2, 70}};
    expectClouds("g.txt", &ModelFileReader::getPolyDataFromTXTFile, {
        {"one line a y value", "0 0.5 1\n0 0.5 1\n0.05 0.01 0.02\n0.2 0.3 0.4\n0.5 0.6 0.7\n", nine, ""},
        {"every height on the third line", "0 0.5 1\n0 0.5 1\n0.05 0.01 0.02 0.2 0.3 0.4 0.5 0.6 0.7\n", nine, ""},
        {"blank lines and text after the numbers",
         "\n0 0.5 1 x\n\n0 0.5 1\r\n0.05 0.01 0.02\n0.2 0.3 0.4 # row 2\n0.5 0.6 0.7\n\n", nine, ""},
        {"rows after the last y are not used",
         "0 2\n0 3\n1 2\n3 4\n5 6\n", {{0, 0, 100}, {0, 1, 300}, {1, 0, 200}, {1, 1, 400}}, ""},
        {"a short height line", "0 0.5 1\n0 0.5 1\n0.05 0.01 0.02\n0.2 0.3\n0.5 0.6 0.7\n", {},
         "The data is not enought..."},
        {"a long height line", "0 1\n0 1\n1 2\n3 4 5\n", {}, "The data is not enought..."},
        {"two lines", "0 0.5 1\n0 0.5 1\n", {}, "nothing has being read...."},
        {"an empty file", "", {}, "nothing has being read...."},
        {"one x value", "0\n0 1\n1 2\n", {}, "at least two x values and two y values"},
        {"one y value", "0 1\n5\n1 2\n", {}, "at least two x values and two y values"},
        {"equal first x values", "1 1 2\n0 1\n1 2 3\n4 5 6\n", {}, "steps must be finite and not zero"},
        {"a step out of range", "-1e308 1e308\n0 1\n1 2\n3 4\n", {}, "steps must be finite and not zero"},
        {"too few heights on the third line", "0 1 2\n0 1\n1 2 3 4 5\n", {}, "The data is not enought..."},
        {"fewer height lines than y values", "0 1\n0 1 2\n1 2\n3 4\n", {}, "The data is not enought..."},
        {"a short line among extra rows", "0 1\n0 1\n1 2\n3\n5 6\n", {}, "The data is not enought..."},
    });
}

TEST(ModelFileReader, HeightGridPrintsRowsThenPoints)
{
    const Read r = read(testmesh::writeTempFile("g.txt", "0 2\n0 3\n1 2 3 4\n"),
                        &ModelFileReader::getPolyDataFromTXTFile);
    EXPECT_EQ(r.out, "0\t2\t\n0\t3\t\n1\t2\t\n3\t4\t\n0, 0, 1\n0, 3, 3\n2, 0, 2\n2, 3, 4\n");
}

TEST(ModelFileReader, PointList)
{
    expectClouds("p.xyz", &ModelFileReader::getPolyDataFromXYZFile, {
        {"values after the third are ignored", "1 2 3 4 5\n", {{1, 2, 3}}, ""},
        {"a word ends the row", "1 2 3 word\n1 2 word 3\n", {{1, 2, 3}}, "Skipped 1 lines with fewer than three"},
        {"signs, exponents, tabs and line ends", "+1\t-2 3e1\r\n.5 1. -0\n", {{1, -2, 30}, {0.5, 1, 0}}, ""},
        {"blank lines are skipped quietly", "\n1 1 1\n  \n\n2 2 2", {{1, 1, 1}, {2, 2, 2}}, ""},
        {"short rows are skipped", "1 2\n1 2 3\n7\nx y z\n1,5 2 3\n", {{1, 2, 3}},
         "Skipped 4 lines with fewer than three"},
        {"numbers out of range or not finite end the row", "1 2 1e999\n1 2 inf\nnan 1 2\n4 5 6\n", {{4, 5, 6}},
         "Skipped 3 lines with fewer than three"},
        {"an empty file", "", {}, ""},
    });
}

namespace {

// Sets LC_NUMERIC to a locale whose decimal point is a comma for as long as it lives:
// an installed one when there is one, otherwise one built with localedef in a fresh folder.
class CommaDecimalLocale
{
public:
    CommaDecimalLocale()
    {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
            if (use(name))
                return;
        }
        const std::string folder =
            std::filesystem::path(testmesh::writeTempFile("comma", "LC_NUMERIC\ndecimal_point \",\"\n"
                                                                   "thousands_sep \".\"\ngrouping 3;3\n"
                                                                   "END LC_NUMERIC\n"))
                .parent_path()
                .string();
        const std::string command = "localedef -c -i " + folder + "/comma " + folder + "/comma_TEST >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1)
            return;
        const char *previous = std::getenv("LOCPATH");
        oldLocPath = previous ? previous : "";
        hadLocPath = previous != nullptr;
        setenv("LOCPATH", folder.c_str(), 1);
        changedLocPath = true;
        use("comma_TEST");
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        if (changedLocPath) {
            if (hadLocPath)
                setenv("LOCPATH", oldLocPath.c_str(), 1);
            else
                unsetenv("LOCPATH");
        }
    }
    bool active() const { return isActive; }

private:
    bool use(const char *name)
    {
        isActive = std::setlocale(LC_NUMERIC, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        if (!isActive)
            std::setlocale(LC_NUMERIC, "C");
        return isActive;
    }

    bool isActive = false;
    bool changedLocPath = false;
    bool hadLocPath = false;
    std::string oldLocPath;
};

} // namespace

TEST(ModelFileReader, NumbersReadTheSameUnderACommaDecimalLocale)
{
    CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale can be had here";
    // The C library now reads "0.5" as 0: the reader must not.
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);

    const Points triangle = {{0.5, 0, 0}, {1.25, 0, 0}, {0, 1.5, 0}};
    struct Case
    {
        const char *name;
        std::string contents;
        Points points;
    };
    const std::vector<Case> cases = {
        {"m.k", "*NODE\n1 0.5 0 0\n2 1.25 0 0\n3 0 1.5 0\n*ELEMENT_SHELL\n1 1 1 2 3 3\n", triangle},
        {"p.xyz", "0.5 0 0\n1.25 0 0\n0 1.5 0\n", triangle},
        {"g.txt", "0 0.5\n0 0.25\n0.01 0.02 0.03 0.04\n", {{0, 0, 1}, {0, 1, 3}, {1, 0, 2}, {1, 1, 4}}},
        {"m.obj", "v 0.5 0 0\nv 1.25 0 0\nv 0 1.5 0\nf 1 2 3\n", triangle},
        {"forms.obj", "v +.5 -0 0.\nv 125e-2 0 0 1\nv 0 1.5E0 0 0.2 0.3 0.4\nf 1 2 3\n", triangle},
        {"m.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0.5 0 0\nvertex 1.25 0 0\nvertex 0 1.5 0\n"
                  "endloop\nendfacet\nendsolid t\n",
         triangle},
        {"m.ply", std::string(plyHeader) + "0.5 0 0\n1.25 0 0\n0 1.5 0\n3 0 1 2\n", triangle},
        {"m.vtk", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n"
                  "0.5 0 0 1.25 0 0 0 1.5 0\nPOLYGONS 1 4\n3 0 1 2\n",
         triangle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(testmesh::writeTempFile(c.name, c.contents));
        expectPoints(r.model, c.points);
    }
}

TEST(ModelFileReader, FilesWrittenByVTKReadBack)
{
    // Binary, compressed and text forms of every VTK format pass the checks in front of
    // the readers.
    const Poly cube = testmesh::cube(2.0);
    const std::string folder = std::filesystem::path(testmesh::writeTempFile("x", "")).parent_path().string();
    std::vector<std::string> paths;
    auto write = [&](auto *writer, const std::string &name, vtkPolyData *model = nullptr) {
        writer->SetInputData(model ? model : cube.Get());
        paths.push_back(folder + "/" + name);
        writer->SetFileName(paths.back().c_str());
        writer->Write();
    };
    // A fresh XML writer for each form: one writer does not switch back from raw data.
    const std::pair<const char *, Configure> xmlForms[] = {
        {"zlib-appended.vtp", [](vtkXMLPolyDataWriter *) {}},
        {"zlib-raw64.vtp",
         [](vtkXMLPolyDataWriter *w) {
             w->EncodeAppendedDataOff();
             w->SetHeaderTypeToUInt64();
         }},
        {"lz4-inline64.vtp",
         [](vtkXMLPolyDataWriter *w) {
             w->SetDataModeToBinary();
             w->SetCompressorTypeToLZ4();
             w->SetHeaderTypeToUInt64();
         }},
        {"plain-inline.vtp",
         [](vtkXMLPolyDataWriter *w) {
             w->SetDataModeToBinary();
             w->SetCompressorTypeToNone();
         }},
        {"text.vtp", [](vtkXMLPolyDataWriter *w) { w->SetDataModeToAscii(); }},
    };
    // Each form with and without data of every kind (strings among them).
    const Poly decorated = withEveryKindOfData(cube);
    for (const auto &[name, configure] : xmlForms) {
        vtkNew<vtkXMLPolyDataWriter> xml;
        configure(xml);
        write(xml.Get(), name);
        vtkNew<vtkXMLPolyDataWriter> withData;
        configure(withData);
        write(withData.Get(), "data-" + std::string(name), decorated);
    }
    // Legacy files in the older cell form and in version 5's offsets and connectivity, with
    // and without data of every kind.
    for (int type : {VTK_BINARY, VTK_ASCII}) {
        const std::string form = type == VTK_BINARY ? "binary" : "text";
        for (int version : {vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2,
                            vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_5_1}) {
            const std::string tag = form + "-" + std::to_string(version);
            vtkNew<vtkPolyDataWriter> legacy;
            legacy->SetFileType(type);
            legacy->SetFileVersion(version);
            write(legacy.Get(), tag + ".vtk");
            vtkNew<vtkPolyDataWriter> withData;
            withData->SetFileType(type);
            withData->SetFileVersion(version);
            write(withData.Get(), tag + "-data.vtk", decorated);
        }
        vtkNew<vtkSTLWriter> stl;
        stl->SetFileType(type);
        write(stl.Get(), form + ".stl");
        vtkNew<vtkPLYWriter> ply;
        ply->SetFileType(type);
        write(ply.Get(), form + ".ply");
    }
    vtkNew<vtkOBJWriter> obj;
    write(obj.Get(), "cube.obj");

    for (const auto &path : paths) {
        SCOPED_TRACE(path);
        const Read r = read(path);
        ASSERT_TRUE(r.model);
        EXPECT_EQ(r.model->GetNumberOfCells(), 12);
        double bounds[6];
        r.model->GetBounds(bounds);
        EXPECT_NEAR(bounds[1] - bounds[0], 2.0, 1e-6);
        EXPECT_NEAR(bounds[5] - bounds[4], 2.0, 1e-6);
        EXPECT_EQ(r.err, "");
        if (path.find("-data.vtk") != std::string::npos || path.find("/data-") != std::string::npos) {
            EXPECT_EQ(r.model->GetPointData()->GetNumberOfArrays(), decorated->GetPointData()->GetNumberOfArrays());
            EXPECT_EQ(r.model->GetCellData()->GetNumberOfArrays(), decorated->GetCellData()->GetNumberOfArrays());
            EXPECT_EQ(r.model->GetFieldData()->GetNumberOfArrays(), 1);
        }
    }
}

TEST(ModelFileReader, UnusualButSoundFilesStillRead)
{
    // Cells of every kind, a scalar lookup table, colours and every other attribute section.
    const std::string everySection =
        "# vtk DataFile Version 3.0\nmade by hand\nASCII\nDATASET POLYDATA\nPOINTS 4 double\n"
        "0 0 0 1 0 0 0 1 0 1 1 0\nVERTICES 1 2\n1 3\nLINES 1 3\n2 0 3\nPOLYGONS 2 8\n3 0 1 2\n3 1 3 2\n"
        "TRIANGLE_STRIPS 1 5\n4 0 1 2 3\nCELL_DATA 5\nSCALARS id int 1\nLOOKUP_TABLE colours\n0 1 2 3 4\n"
        "LOOKUP_TABLE colours 2\n1 0 0 1\n0 0 1 1\nCOLOR_SCALARS rgba 4\n"
        "1 0 0 1 0 1 0 1 0 0 1 1 1 1 1 1 0 0 0 1\nPOINT_DATA 4\n"
        "TENSORS6 t float\n1 2 3 4 5 6 1 2 3 4 5 6 1 2 3 4 5 6 1 2 3 4 5 6\n"
        "TEXTURE_COORDINATES uvw 3 float\n0 0 0 1 0 0 0 1 0 1 1 0\nGLOBAL_IDS g int\n10 11 12 13\n"
        "PEDIGREE_IDS p vtkIdType\n1 2 3 4\nFIELD extra 3\nNULL_ARRAY\nw 2 4 unsigned_short\n"
        "1 2 3 4 5 6 7 8\nlabels 1 2 string\nleft%20side\nright\n";
    auto crlf = [](const std::string &text) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    auto upper = [](std::string text) {
        for (char &c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string plyPoints = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                  "property float z\n";
    const std::string longName(150, 'n');
    // The triangle with two cell data arrays of their own names.
    auto twoCellArrays = [](const std::string &xml) {
        return replaced(xml, "<CellData>",
                        "<CellData><DataArray type=\"Float32\" Name=\"a\" format=\"ascii\">1</DataArray>"
                        "<DataArray type=\"Int32\" Name=\"b\" format=\"ascii\">2</DataArray>");
    };
    struct Case
    {
        const char *name;
        std::string contents;
        vtkIdType points, cells;
        std::string err = {}; // a part of standard error, where it matters
    };
    const std::vector<Case> cases = {
        // A binary file holding another number of triangles than its header declares: the
        // reader reads the whole triangles there are, and passes over a piece of one at the end.
        {"zero count.stl", binarySTL(0, 2), 3, 2, "holds 2 whole triangle(s) where its header promises 0.\n"},
        {"cut at the end of a triangle.stl", binarySTL(5, 3), 3, 3,
         "holds 3 whole triangle(s) where its header promises 5.\n"},
        {"truncated binary.stl", binarySTL(3, 3, 20), 3, 2, "holds 2 whole triangle(s) where its header promises 3.\n"},
        {"cut binary named solid.stl", "solid" + binarySTL(3, 3, 20).substr(5), 3, 2,
         "holds 2 whole triangle(s) where its header promises 3.\n"},
        // The reader tells text from binary by the first bytes, whatever they say, and takes
        // keywords in any case.
        {"upper case.stl", upper(stlTriangle), 3, 1},
        {"upper case crlf.stl", crlf(upper(stlTriangle)), 3, 1},
        {"capital.stl", "Solid" + std::string(stlTriangle).substr(5), 3, 1},
        {"indented.stl", std::string("  ") + stlTriangle, 3, 1},
        {"binary named solid.stl", "solid" + binarySTL(1, 1).substr(5), 3, 1},
        {"exporter line.ply",
         std::string(plyTriangle).insert(plyTriangle.find("element"),
                                         "Created by Blender3D 247 - www.blender.org, source file: \n"),
         3, 1},
        // Points followed by elements the reader passes over.
        {"points and edges.ply",
         plyPoints + "element edge 1\nproperty int vertex1\nproperty int vertex2\nend_header\n"
                     "0 0 0\n1 0 0\n0 1 0\n0 1\n",
         3, 0},
        {"points and range grid.ply",
         plyPoints + "element range_grid 2\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
                     "1 0\n0\n",
         3, 0},
        {"points and camera, binary.ply",
         "ply\nformat binary_big_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "element camera 1\nproperty float view_px\nend_header\n" +
             bigEndianFloats({0, 0, 0, 1, 0, 0, 0, 1, 0, 5}),
         3, 0},
        // The reader copies no group, object or library name into a buffer of its own.
        {"long names.obj",
         "mtllib " + longName + "\no " + longName + "\ng " + longName + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\n"
         "usemtl " + std::string(99, 'm') + "\nf 1/1 2/1 3/1\n",
         3, 1},
        {"relative.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\nf 1/1 2/1 3/1\nvt 0 0\n", 6, 2},
        {"continued.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 \\\n3\n", 3, 1},
        // A comment goes on over no line end, whatever it ends in.
        {"comment ending in a backslash.obj", "# exported from C:\\models\\\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3,
         1},
        // Any C white space parts keywords, words and corners.
        {"white space of every kind.obj",
         "v\t0 0 0\n\fv 1\v0 0\r\n \tv 0\f1 0\nusemtl\vred\n\vf\v1\t2\f\\\n\r3\r\n", 3, 1},
        {"crlf.ply", "ply\r\nformat ascii 1.0\r\nelement vertex 3\r\nproperty float x\r\nproperty float y\r\n"
                     "property float z\r\nelement face 1\r\nproperty list uchar int vertex_indices\r\n"
                     "end_header\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2\r\n",
         3, 1},
        {"extras.ply",
         "ply\nformat ascii 1.0\ncomment made by hand\nelement vertex 3\nproperty float x\nproperty float y\n"
         "property float z\nproperty uchar red\nelement face 1\nproperty list uchar int vertex_indices\n"
         "property list uchar float texcoord\nelement edge 1\nproperty int a\nend_header\n"
         "0 0 0 9\n1 0 0 9\n0 1 0 9\n3 0 1 2 6 0 0 1 0 0 1\n5\n",
         3, 1},
        {"points only.ply", "ply\nformat ascii 1.0\nelement vertex 2\nproperty float x\nproperty float y\n"
                            "property float z\nend_header\n1 2 3\n4 5 6\n",
         2, 0},
        // The reader writes "vertex_indices" over "vertex_index" and what follows it.
        {"index list named vertex_index_list.ply", replaced(plyTriangle, "vertex_indices", "vertex_index_list"), 3, 1},
        {"form feed before a list count.ply", replaced(plyTriangle, "\n3 0 1 2", "\n\f3 0 1 2"), 3, 1},
        // Legacy VTK sections the writer never gives but the reader takes.
        {"every section.vtk", everySection, 4, 5},
        {"every section crlf.vtk", crlf(everySection), 4, 5},
        {"metadata with comments.vtk",
         "# vtk DataFile Version 5.1\n# a title\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\n"
         "\n  \nMETADATA\n# written by hand\nCOMPONENT_NAMES\nx\ny\nz\nINFORMATION 1\n"
         "NAME UNITS_LABEL LOCATION vtkDataArray\nDATA mm\n\nVERTICES 0 0\nPOLYGONS 2 3\n"
         "OFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2\n",
         3, 1},
        // Attribute values in single quotes, and white space around '=' and before a name.
        {"single quotes.vtp", singleQuoted(twoCellArrays(vtpWithStrings(3, xmlAppended))), 3, 1},
        {"spaced attributes.vtp", spacedOut(twoCellArrays(vtpWithStrings(3, xmlText))), 3, 1},
        // Base64 data whose size header is padded apart from the values.
        {"header padded apart.vtp", [] {
             std::string s = vtpTriangle;
             const std::string points = "format=\"ascii\">0 0 0 1 0 0 0 1 0";
             return s.replace(s.find(points), points.size(),
                              "format=\"binary\">JAAAAA==AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA");
         }(),
         3, 1},
        // The reader warns of an information key it does not know and reads on.
        {"unknown information key.vtk",
         "# vtk DataFile Version 5.1\nt\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nMETADATA\n"
         "INFORMATION 2\nNAME MY_KEY LOCATION vtkMyThing\nDATA 3 1 2 3\nNAME UNITS_LABEL LOCATION vtkDataArray\n"
         "DATA mm\n\nPOLYGONS 2 3\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2\nPOINT_DATA 3\n"
         "SCALARS s float 1\nLOOKUP_TABLE default\n1 2 3\nMETADATA\nINFORMATION 1\n"
         "NAME OTHER LOCATION vtkDataArray\nDATA hello\n\n",
         3, 1},
        // OBJ, STL and legacy VTK. The reader's first pass takes no keyword from a comment
        // line after white space ("# vt"); a vt line of one value after a whole one keeps the
        // second value of that one, and a vt line no face names is never read.
        {"leading comments.obj",
         "# vt 1 2\n#usemtl red\n#\tusemtl " + std::string(300, 'm') + "\n" + std::string(objTriangle), 3, 1},
        {"vt of one value.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 1\nvt 0.5\nf 1/1 2/2 3/2\n", 3, 1},
        {"vt of one value no face names.obj", "vt 0.5\n" + std::string(objTriangle), 3, 1},
        {"normal of words after a whole one.obj",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn nan nan nan\nf 1//1 2//2 3//1\n", 3, 1},
        // '%' codes, and a '%' the reader keeps as it is.
        {"percent codes.vtk",
         "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\n"
         "POLYGONS 1 4\n3 0 1 2\nPOINT_DATA 3\nSCALARS a%20b float 1\nLOOKUP_TABLE default\n1 2 3\n"
         "FIELD f 1\ns 1 3 string\n100%\n%41\n%%%\n",
         3, 1},
        {"binary strings.vtk",
         "# vtk DataFile Version 4.2\nt\nBINARY\nDATASET POLYDATA\nPOINTS 3 float\n" +
             bigEndianFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}) + "\nPOLYGONS 1 4\n" + bigEndian({3, 0, 1, 2}, 4) +
             "\nPOINT_DATA 3\nFIELD f 1\nname 1 3 string\n\xc1x" + bigEndian({0x8000 | 70}, 2) +
             std::string(70, 'y') + "\xc0\n",
         3, 1},
        // PLY: the reader never reads the elements behind the faces, whole or not; it passes
        // over lists it does not ask for in a binary file; and it parts texture coordinates
        // beyond 0 to 1 while no more than 128 of them fall together.
        {"short material element.ply",
         replaced(plyTriangle, "end_header", "element material 2\nproperty float a\nend_header") + "5\n", 3, 1},
        {"edge without its last line end.ply",
         replaced(plyTriangle, "end_header", "element edge 1\nproperty int a\nproperty int b\nend_header") + "0 1",
         3, 1},
        {"short material element, binary.ply",
         binaryPLYTriangle("", "", "element material 5\nproperty float a\n", bigEndianFloats({1})), 3, 1},
        {"face texture coordinates beside vertex ones, binary.ply",
         binaryPLYTriangle("property float u\nproperty float v\n", bigEndianFloats({0.5f, 0.5f}),
                           "property list uchar float texcoord\n", bigEndian({6}, 1) + bigEndianFloats({0, 0, 1, 0, 0, 1})),
         3, 1},
        {"two groups of 128 face texture coordinates beyond 0 to 1.ply", [] {
             std::vector<std::string> corners = textureCoordinatesBeyond(128, "");
             for (const auto &corner : textureCoordinatesBeyond(128, "-"))
                 corners.push_back(corner);
             return plyWithFaceTextures(corners);
         }(),
         258, 86},
        // The reader files no texture coordinates of a face whose list does not give a pair
        // for each vertex: here 129 beyond 0 to 1, in faces of a pair too many.
        {"129 face texture coordinates beyond 1 in faces of four pairs.ply",
         plyWithFaceTextures(textureCoordinatesBeyond(129, ""), "float", 1), 129, 43},
        // In a text file the reader reads a list count as an int, whatever its type.
        {"face of 130 vertices counted by a char.ply", [] {
             std::string file = "ply\nformat ascii 1.0\nelement vertex 130\nproperty float x\nproperty float y\n"
                                "property float z\nelement face 1\nproperty list char int vertex_indices\nend_header\n";
             std::string face = "130";
             for (int i = 0; i < 130; ++i) {
                 const double angle = 2 * M_PI * i / 130;
                 file += std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
                 face += " " + std::to_string(i);
             }
             return file + face + "\n";
         }(),
         130, 1},
        // Vertices given a second pair of face texture coordinates that others took first, few
        // enough for the reader to sort out quickly; a triangle of many materials.
        {"vertices given texture coordinates others share.ply", plyRetexturedVertices(127, 127), 381, 3},
        {"300 materials.obj", objWithMaterials(3, 300), 3, 1},
        // VTK XML poly data in writer modes beyond the common ones: several pieces (each the
        // whole triangle), LZMA, big-endian values, 64-bit size headers, raw appended data
        // in blocks of 16 bytes, a byte order mark and comments.
        {"three pieces, LZMA, big-endian.vtp", vtpWithStrings(3, [](vtkXMLPolyDataWriter *w) {
             w->SetNumberOfPieces(3);
             w->SetCompressorTypeToLZMA();
             w->SetByteOrderToBigEndian();
         }), 9, 3},
        {"three pieces, text.vtp", vtpWithStrings(3, [](vtkXMLPolyDataWriter *w) {
             w->SetNumberOfPieces(3);
             w->SetDataModeToAscii();
         }), 9, 3},
        {"small raw blocks, 64-bit headers.vtp", vtpWithStrings(3, [](vtkXMLPolyDataWriter *w) {
             w->EncodeAppendedDataOff();
             w->SetHeaderTypeToUInt64();
             w->SetBlockSize(16);
         }), 3, 1},
        {"two-bit array in one piece.vtp", vtpWithTwoBitArray(1), 3, 1},
        {"byte order mark and comments.vtp",
         "\xEF\xBB\xBF" + replaced(replaced(vtpTriangle, "<Points>", "<!-- points -->\n<Points>"), "?>",
                                    " encoding=\"utf-8\"?>\n<?editor note?>"),
         3, 1},
        // Text values at the edges of the types the legacy reader's stream reads them into: an
        // unsigned type takes a minus sign, a float a value too small for it.
        {"text values at the edges of their types.vtk",
         "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n0 0 0 3.4e38 0 0 0 1e-50 1.4e-45\n"
         "POLYGONS 1 4\n3 0 1 2\nPOINT_DATA 3\nSCALARS s unsigned_short 1\nLOOKUP_TABLE default\n-1 65535 -65535\n"
         "SCALARS d double 1\nLOOKUP_TABLE default\n1e308 -1.7e308 1e-400\nFIELD f 1\nu 1 3 vtktypeuint64\n"
         "18446744073709551615 -18446744073709551615 0\n",
         3, 1},
        // Empty arrays in packed data, of no blocks, as VTK's writers write them.
        {"empty packed field data array.vtp", [] {
             const Poly model = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
             auto empty = vtkSmartPointer<vtkFloatArray>::New();
             empty->SetName("empty");
             empty->SetNumberOfComponents(3);
             model->GetFieldData()->AddArray(empty);
             vtkNew<vtkXMLPolyDataWriter> writer;
             writer->SetDataModeToBinary();
             writer->SetInputData(model);
             writer->WriteToOutputStringOn();
             writer->Write();
             return writer->GetOutputString();
         }(),
         3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testmesh::writeTempFile(c.name, c.contents);
        const Read r = read(path);
        EXPECT_EQ(pointCount(r.model), c.points);
        EXPECT_EQ(cellCount(r.model), c.cells);
        expectSameModel(r.model, plainVTK(path));
        if (!c.err.empty()) {
            EXPECT_NE(r.err.find("The model file " + path + " " + c.err), std::string::npos) << r.err;
        }
    }
}

TEST(ModelFileReader, NoiseTakenForBinarySTLIsReadAsTriangles)
{
    // Noise the reader takes for a binary file is whole triangles and the piece of one, like
    // a file cut short: the triangles are read, less those with a point that is no finite
    // number, and the counts are told.
    const std::string noise = noiseBytes();
    uint32_t declared = 0;
    std::memcpy(&declared, noise.data() + 80, sizeof declared);
    const std::string path = testmesh::writeTempFile("noise.stl", noise);
    const Read r = read(path);
    const Poly plain = plainVTK(path);
    ASSERT_EQ(plain->GetNumberOfCells(), 58);
    EXPECT_GT(cellCount(r.model), 0);
    EXPECT_LT(cellCount(r.model), 58);
    for (const auto &p : pointsOf(r.model))
        EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    EXPECT_NE(r.err.find("The model file " + path + " holds 58 whole triangle(s) where its header promises " +
                         std::to_string(declared) + ".\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("not a finite number"), std::string::npos) << r.err;
}

TEST(ModelFileReader, DamagedFilesGiveAnEmptyModelWithoutCrashing)
{
    const std::string noise = noiseBytes();
    const std::string ply = plyHeader;
    const std::string objTextured = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\n";
    const std::string vtkHead = "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\n";
    const std::string triangle = "POINTS 3 float\n0 0 0 1 0 0 0 1 0\n";
    const std::string binaryHead = "# vtk DataFile Version 4.2\nt\nBINARY\nDATASET POLYDATA\n";
    const std::string binaryTriangle = bigEndianFloats({0, 0, 0, 1, 0, 0, 0, 1, 0});
    const std::string guiHide = "NAME GUI_HIDE LOCATION vtkAbstractArray\nDATA 1\n";
    auto vtpHead = [](const std::string &compressor) {
        return "<?xml version=\"1.0\"?>\n<VTKFile type=\"PolyData\" version=\"0.1\" byte_order=\"LittleEndian\" "
               "header_type=\"UInt32\"" +
               compressor +
               ">\n<PolyData><Piece NumberOfPoints=\"3\" NumberOfVerts=\"0\" NumberOfLines=\"0\" "
               "NumberOfStrips=\"0\" NumberOfPolys=\"1\">\n<Points><DataArray type=\"Float32\" "
               "NumberOfComponents=\"3\" format=\"binary\">";
    };
    const std::string vtpTail = "</DataArray></Points>\n</Piece></PolyData></VTKFile>\n";
    std::string binaryPLY = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
                            "property float y\nproperty float z\nelement face 1\n"
                            "property list uint int vertex_indices\nend_header\n";
    binaryPLY += std::string(36, '\0') + "\xf0\xff\xff\xff" + std::string(12, '\0');
    // The text triangle with header lines put in front of its face element.
    auto plyBeforeFaces = [&](const std::string &lines) {
        return std::string(plyTriangle).insert(plyTriangle.find("element face"), lines);
    };
    // The text triangle with header lines put behind its face element, and rows behind its data.
    auto plyAfterFaces = [&](const std::string &lines, const std::string &rows) {
        return std::string(plyTriangle).insert(plyTriangle.find("end_header"), lines) + rows;
    };
    // A face of 300 vertices with an int count: the reader keeps the count in a byte.
    auto bigFace = [](bool binary) {
        std::string file = "ply\nformat " + std::string(binary ? "binary_big_endian" : "ascii") +
                           " 1.0\nelement vertex 300\nproperty float x\nproperty float y\nproperty float z\n"
                           "element face 1\nproperty list int int vertex_indices\nend_header\n";
        std::vector<float> coordinates;
        std::vector<uint64_t> face = {300};
        for (int i = 0; i < 300; ++i) {
            coordinates.insert(coordinates.end(), {std::cos(i / 50.f), std::sin(i / 50.f), 0});
            face.push_back(static_cast<uint64_t>(i));
        }
        if (binary)
            return file + bigEndianFloats(coordinates) + bigEndian(face, 4);
        for (size_t i = 0; i < coordinates.size(); i += 3)
            file += std::to_string(coordinates[i]) + " " + std::to_string(coordinates[i + 1]) + " 0\n";
        for (uint64_t value : face)
            file += std::to_string(value) + " ";
        return file + "\n";
    };
    // A line end put into base64 text, some characters after where it starts.
    auto broken = [](std::string file, const std::string &before) {
        size_t start = file.find(before);
        start = file.find_first_not_of(" \n", file.find_first_of(">_", start) + 1);
        return file.insert(start + 12, "\n   ");
    };
    // The XML triangle with its points as inline binary data, and attributes for its root.
    auto vtpBinaryPoints = [](const std::string &rootAttributes, const std::string &points) {
        std::string s = replaced(vtpTriangle, "format=\"ascii\">0 0 0 1 0 0 0 1 0", "format=\"binary\">" + points);
        return replaced(s, "<VTKFile", "<VTKFile" + rootAttributes);
    };
    // The XML triangle with a field data element.
    auto vtpField = [](const std::string &element) {
        return replaced(vtpTriangle, "<PolyData>", "<PolyData><FieldData>" + element + "</FieldData>");
    };
    // The XML triangle with an empty field data array of the given component count.
    auto vtpComponents = [&](const std::string &components) {
        return vtpField("<DataArray type=\"Float32\" Name=\"f\" NumberOfComponents=\"" + components +
                        "\" NumberOfTuples=\"0\" format=\"ascii\"></DataArray>");
    };
    // A file in UTF-16, little-endian with its byte order mark.
    auto utf16 = [](const std::string &text) {
        std::string out = "\xFF\xFE";
        for (char c : replaced(text, "?>", " encoding=\"UTF-16\"?>"))
            out += std::string(1, c) + '\0';
        return out;
    };
    const float triangleValues[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string triangleBytes(reinterpret_cast<const char *>(triangleValues), sizeof triangleValues);
    vtkNew<vtkZLibDataCompressor> zlib;
    vtkNew<vtkLZMADataCompressor> lzma;
    const std::string zlibTriangle = packed(zlib, triangleBytes);
    const std::string lzmaShort = packed(lzma, triangleBytes.substr(0, 24));
    std::string strings300;
    for (int i = 0; i < 300; ++i)
        strings300 += "65 0 ";
    struct Case
    {
        const char *name;
        std::string contents;
        bool says = true;   // whether a reason goes to standard error
        std::string reason = ""; // a part of it, where it matters
    };
    const std::vector<Case> cases = {
        {"huge count.stl", binarySTL(0xFFFFFFFFu, 0)},
        {"empty.stl", ""},
        {"cut in its header.stl", std::string(60, '\0'), true, "shorter than a binary STL header"},
        {"cut text.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 1 2"},
        {"wrong header.vtk", "hello\nt\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\n"
                             "POLYGONS 1 4\n3 0 1 2\n",
         false},
        {"missing point.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 7\n"},
        {"fewer points than declared.vtk", vtkHead + "POINTS 1000000 float\n0 0 0 1 0 0 0 1 0\n"},
        {"short point data.vtk", vtkHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n"
                                           "POINT_DATA 3\nSCALARS s float 1\nLOOKUP_TABLE default\n1\n"},
        {"garbage.vtk", noise},
        {"index out of range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 5\n"},
        {"texture index without coordinates.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1/5/1 2/1/1 3/1/1\n"},
        {"normal index without normals.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1/9 2/1/1 3/1/1\n"},
        {"short vertex.obj", "v 0 0 0\nv 1 0 0\nv 1\nf 1 2 3\n"},
        {"vertex not a number.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"vertex at infinity.obj", "v 0 0 0\nv 1 0 0\nv 0 inf 0\nf 1 2 3\n"},
        {"vertex past single precision.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1e39\nf 1 2 3\n"},
        {"vertex word.obj", "v 0 0 0\nv 1 0 0\nv 0 one 0\nf 1 2 3\n"},
        {"garbage.obj", noise},
        {"negative count.ply", "ply\nformat ascii 1.0\nelement vertex -3\nproperty float x\nproperty float y\n"
                               "property float z\nend_header\n"},
        {"more faces than given.ply", ply.substr(0, ply.find("face 1")) + "face 5" +
                                          ply.substr(ply.find("face 1") + 6) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        {"list longer than its line.ply", ply + "0 0 0\n1 0 0\n0 1 0\n200 0 1 2\n"},
        {"vertices missing.ply", ply.substr(0, ply.find("vertex 3")) + "vertex 1000000000" +
                                     ply.substr(ply.find("vertex 3") + 8) + "0 0 0\n"},
        {"no end of header.ply", "ply\nformat ascii 1.0\nelement vertex 3\n"},
        {"no line end.ply", ply + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2"},
        {"face index out of range.ply", ply + "0 0 0\n1 0 0\n0 1 0\n3 0 1 9\n"},
        {"blank body line.ply", ply + "0 0 0\n\n1 0 0\n0 1 0\n3 0 1 2\n"},
        {"unknown list.ply", ply.substr(0, ply.find("end_header")) + "property list uchar float foo\nend_header\n"
                                                                     "0 0 0\n1 0 0\n0 1 0\n3 0 1 2 1 7\n"},
        {"faces first.ply", "ply\nformat ascii 1.0\nelement face 1\nproperty list uchar int vertex_indices\n"
                            "element vertex 3\nproperty float x\nproperty float y\nproperty float z\nend_header\n"
                            "3 0 1 2\n0 0 0\n1 0 0\n0 1 0\n"},
        {"huge binary list.ply", binaryPLY},
        {"truncated binary.ply", binaryPLY.substr(0, binaryPLY.size() - 30)},
        {"garbage.ply", "ply\n" + noise},
        {"garbage.vtp", noise},
        {"cut.vtp", std::string(vtpTriangle).substr(0, 300)},
        {"missing point.vtp", [] {
             std::string s = vtpTriangle;
             return s.replace(s.find(">0 1 2<"), 7, ">0 1 9<");
         }()},
        {"offsets past the ids.vtp", [] {
             std::string s = vtpTriangle;
             return s.replace(s.find(">3<"), 3, ">30<");
         }()},
        // Size headers of binary arrays: 0x7fffffff blocks, or bytes, in a file of a few hundred.
        {"huge block count.vtp", vtpHead(" compressor=\"vtkZLibDataCompressor\"") + "////fwCAAAAAAAAA" + vtpTail},
        {"huge byte count.vtp", vtpHead("") + "////fw==" + vtpTail},
        // Legacy VTK files whose declared counts do not fit what they hold: VTK's reader
        // crashes, hangs or allocates gigabytes on all but the two about cell sizes.
        {"more polygon values declared than given.vtk", vtkHead + triangle + "POLYGONS 1 40\n3 0 1 2\n"},
        {"fewer polygons than declared.vtk", vtkHead + triangle + "POLYGONS 5 8\n3 0 1 2\n"},
        {"cell sizes past the declared size.vtk", vtkHead + triangle + "POLYGONS 1 5\n3 0 1 2 9\n"},
        {"negative cell size.vtk", vtkHead + triangle + "POLYGONS 1 4\n-3 0 1 2\n"},
        {"offsets in a version 4 file.vtk",
         "# vtk DataFile Version 4.2\nt\nASCII\nDATASET POLYDATA\n" + triangle +
             "POLYGONS 2 3\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2\n"},
        {"more values than a file can hold.vtk", vtkHead + "POINTS 4611686018427387904 float\n0 0 0\n"},
        {"huge point count.vtk", binaryHead + "POINTS 2147483647 float\n" + binaryTriangle},
        {"negative point count.vtk", binaryHead + "POINTS -5 float\n" + binaryTriangle},
        {"binary cell size past the end.vtk",
         binaryHead + "POINTS 3 float\n" + binaryTriangle + "\nPOLYGONS 1 4\n" + bigEndian({0x7fffffff, 0, 1, 2}, 4)},
        {"string longer than the file.vtk",
         binaryHead + "POINTS 3 float\n" + binaryTriangle + "\nPOINT_DATA 3\nFIELD f 1\ns 1 1 string\n" +
             bigEndian({0x3fffffffffffffff}, 8) + "abc\n"},
        {"more strings than lines.vtk",
         vtkHead + triangle + "POINT_DATA 3\nFIELD f 1\ns 1 1000000000 string\na\nb\n"},
        {"long blank line after data.vtk", vtkHead + triangle + std::string(260, ' ') + "\nPOLYGONS 1 4\n3 0 1 2\n"},
        {"malformed information.vtk",
         vtkHead + triangle + "METADATA\nINFORMATION 2\nNAME GUI_HIDE LOCATION vtkAbstractArray\nDATA x\n" +
             guiHide + "\n"},
        {"information of a NaN range.vtk",
         vtkHead + triangle + "METADATA\nINFORMATION 2\nNAME L2_NORM_RANGE LOCATION vtkDataArray\n"
                              "DATA 2 nan nan\n" + guiHide + "\n"},
        // Files VTK's readers crash on, or read wrongly, without a word.
        {"blank header line.ply", plyBeforeFaces("  \t\n"), true, "its header holds an empty line"},
        {"empty header line, binary.ply",
         "ply\nformat binary_big_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n" +
             binaryTriangle + bigEndian({3}, 1) + bigEndian({0, 1, 2}, 4),
         true, "its header holds an empty line"},
        {"edge between vertices and faces.ply", [&] {
             std::string s = plyBeforeFaces("element edge 1\nproperty int a\n");
             return s.insert(s.rfind("3 0 1 2"), "5\n");
         }(),
         true, "order the reader cannot follow"},
        {"face of 300 vertices.ply", bigFace(false), true, "more than 255 vertices"},
        {"face of 300 vertices, binary.ply", bigFace(true), true, "more than 255 vertices"},
        {"long material name.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl " + std::string(100, 'm') + "\nf 1 2 3\n", true,
         "100 characters"},
        // The OBJ reader parts lines at any C white space and continues no comment: split
        // otherwise, these hide an index or a name it writes past its buffers with.
        {"form feed before usemtl.obj", objTextured + "\fusemtl " + std::string(200, 'm') + "\nf 1 2 3\n", true,
         "100 characters"},
        {"vertical tab before usemtl.obj", objTextured + "\vusemtl " + std::string(200, 'm') + "\nf 1 2 3\n", true,
         "100 characters"},
        {"vertical tab after usemtl.obj", objTextured + "usemtl\v" + std::string(200, 'm') + "\nf 1 2 3\n", true,
         "100 characters"},
        {"vertical tab after f.obj", objTextured + "f\v1/999 2/1 3/2\n", true, "does not define"},
        {"face after a comment ending in a backslash.obj", objTextured + "# C:\\models\\\nf 1/999 2/1 3/2\n", true,
         "does not define"},
        // The reader takes "3/ 3" as one corner with texture index 3.
        {"texture index behind a slash and a space.obj", objTextured + "f 3/ 3 1/1 2/2\n", true, "does not define"},
        // At a line starting with a NUL byte the reader reads before its line buffer.
        {"NUL at the start of a line.obj", objTextured + std::string(1, '\0') + "f 1 2 3\n", true, "NUL byte"},
        {"line of 256 KiB.obj", objTextured + "#" + std::string(256 * 1024, ' ') + "\nf 1 2 3\n",
         true, "longer than the reader takes"},
        // The reader makes room for three points a triangle it counts in an int.
        {"more triangles than the reader can count.stl", binarySTL(0x7FFFFFFF, 1), true,
         "more triangles than the reader can count"},
        // The reader leaves the property list of an element without properties unset and
        // frees it.
        {"camera without properties.ply", plyAfterFaces("element camera 1\n", "5\n"), true,
         "its camera element has no properties"},
        {"edge over an unknown line.ply", plyAfterFaces("element edge 2\nvertex1 int\n", "0 1\n1 2\n"), true,
         "its edge element has no properties"},
        {"repeated empty edge.ply", plyAfterFaces("element edge 0\nelement edge 0\nproperty int a\n", ""), true,
         "its edge element has no properties"},
        // The reader's lines end at a zero byte, and "vertex_index" ends a line as "vertex_indices".
        {"zero byte in a header line.ply", plyBeforeFaces(std::string("\0comment\n", 9)), true,
         "its header holds an empty line"},
        {"zero byte in a text line.ply", ply + "0 0 0\n1 0" + std::string(1, '\0') + " 0\n0 1 0\n3 0 1 2\n", true,
         "a vertex line holds too few values"},
        {"vertex_index in a text line.ply", ply + "0 0 0\n1 0 0\n0 1 0\n3 0 vertex_index 1 2\n", true,
         "a face line holds a list longer than the line"},
        // The reader's words are set apart by spaces, tabs and carriage returns only, and its
        // atoi passes over a vertical tab in front of a number.
        {"vertical tab before a list count.ply", ply + "0 0 0\n1 0 0\n0 1 0\n\v200 0 1 2\n", true,
         "a face line holds a list longer than the line"},
        {"vertical tab before an index.ply", ply + "0 0 0\n1 0 0\n0 1 0\n3 0 1 \v9\n", true,
         "a face names a vertex that does not exist"},
        {"vertical tab before the face count.ply", replaced(plyTriangle, "face 1", "face \v5"), true,
         "it ends before all of its face lines"},
        // The reader reads every element named "face" as faces.
        {"second face element.ply",
         plyAfterFaces("element face 1\nproperty list uchar int vertex_indices\n", "3 0 1 900000\n"), true,
         "order the reader cannot follow"},
        // The reader sizes its arrays by a negative count, and writes past them.
        {"negative point count.vtp",
         "<VTKFile type=\"PolyData\" version=\"0.1\"><PolyData><Piece NumberOfPoints=\"-1\"><Points><DataArray "
         "type=\"Float32\" NumberOfComponents=\"3\" format=\"binary\">JAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAI"
         "A/AAAAAA==</DataArray></Points></Piece></PolyData></VTKFile>\n",
         true, "a piece declares a negative count"},
        {"negative tuple count.vtp",
         "<VTKFile type=\"PolyData\" version=\"0.1\"><PolyData><FieldData><DataArray type=\"Float32\" Name=\"f\" "
         "NumberOfTuples=\"-1\" format=\"binary\">CAAAAAAAgD8AAABA</DataArray></FieldData><Piece "
         "NumberOfPoints=\"0\"/></PolyData></VTKFile>\n",
         true, "declares a negative count"},
        // The reader goes on with no array for a named field data element of no type it knows.
        {"field data array of an unknown type.vtp",
         "<VTKFile type=\"PolyData\" version=\"0.1\"><PolyData><FieldData><Array type=\"String \" Name=\"f\" "
         "NumberOfTuples=\"1\" format=\"ascii\">1</Array></FieldData><Piece NumberOfPoints=\"0\"/></PolyData>"
         "</VTKFile>\n",
         true, "a type the reader does not know"},
        // Entities put text into attributes that the check reads without them.
        {"entity of its own.vtp",
         replaced(vtpTriangle, "<VTKFile", "<!DOCTYPE VTKFile [ <!ENTITY t \"Int32\"> ]>\n<VTKFile"), true,
         "document type declaration"},
        // A C++ stream reads no number from "+-1" and leaves the coordinates behind it unset.
        {"plus and minus.obj", "v +-1 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", true, "not a finite number"},
        {"two cell data arrays of one name.vtp", [] {
             std::string s = vtpTriangle;
             // The second name is the first one written as a character reference.
             return s.insert(s.find("<Points>"),
                             "<CellData><DataArray type=\"Float32\" Name=\"a\" format=\"ascii\">1</DataArray>"
                             "<DataArray type=\"Int32\" Name=\"&#97;\" format=\"ascii\">2</DataArray></CellData>\n");
         }(),
         true, "two arrays named \"a\""},
        {"short string array, appended.vtp", vtpWithStrings(2, xmlAppended), true, "holds 2 string(s), not 3"},
        {"short string array, single quotes.vtp", singleQuoted(vtpWithStrings(2, xmlAppended)), true,
         "holds 2 string(s), not 3"},
        {"short string array, spaced attributes.vtp", spacedOut(vtpWithStrings(2, xmlText)), true,
         "holds 2 string(s), not 3"},
        // The reader takes inline data from the first '>' of the tag on, one in a name too.
        {"string array named with a '>'.vtp", replaced(vtpWithStrings(3, xmlText), "Name=\"labels\"", "Name=\"a>b\""),
         true, "holds 0 string(s), not 3"},
        {"short string array, raw.vtp", vtpWithStrings(2, xmlAppendedRaw), true, "holds 2 string(s), not 3"},
        {"short string array, text.vtp", vtpWithStrings(2, xmlText), true, "holds 2 string(s), not 3"},
        {"long string array, inline.vtp", vtpWithStrings(4, xmlInlineLZ4), true, "holds 4 string(s), not 3"},
        {"long cell string array.vtp", vtpWithStrings(2, xmlAppended, true), true, "holds 2 string(s), not 1"},
        {"string array ending inside a string.vtp", [&] {
             std::string s = vtpWithStrings(3, xmlText);
             return s.erase(s.rfind(" 0", s.find("</Array>")), 2);
         }(),
         true, "ends inside a string"},
        {"broken base64.vtp", broken(vtpWithStrings(3, xmlInlinePlain), "Name=\"Points\""), true,
         "broken by white space"},
        {"broken appended base64.vtp", broken(vtpWithStrings(3, xmlAppended), "<AppendedData"), true,
         "broken by white space"},
        {"point and cell data switching.vtk", [&] {
             std::string s = vtkHead + triangle + "POLYGONS 1 4\n3 0 1 2\nPOINT_DATA 3\n";
             for (int i = 0; i < 30000; ++i)
                 s += "CELL_DATA 1\nPOINT_DATA 3\n";
             return s;
         }()},
        // PLY: a property the reader asks for is of the kind its vertex or face record takes.
        // A list where it takes a single value writes a pointer past the record or over the
        // face's corners; a single texture coordinate is freed as a pointer.
        {"vertex colour list, binary.ply",
         binaryPLYTriangle("property list uchar uchar red\nproperty uchar green\nproperty uchar blue\n",
                           bigEndian({1, 200, 3, 4}, 1), "", ""),
         true, "its vertex property red is a list where the reader takes a single value"},
        {"face intensity list, binary.ply",
         binaryPLYTriangle("", "", "property list uchar uchar intensity\n", bigEndian({1, 5}, 1)), true,
         "its face property intensity is a list where the reader takes a single value"},
        {"single texture coordinate on the faces.ply",
         replaced(replaced(plyTriangle, "end_header", "property float texcoord\nend_header"), "3 0 1 2\n",
                  "3 0 1 2 0.5\n"),
         true, "its face property texcoord is a single value where the reader takes a list"},
        // In a text file the reader sizes the items of a list it does not ask for by a type
        // it never set.
        {"texture coordinate list on the vertices.ply",
         replaced(replaced(plyTriangle, "property float z\n", "property float z\nproperty list uchar float texcoord\n"),
                  "0 0 0\n1 0 0\n0 1 0\n", "0 0 0 2 0 0\n1 0 0 2 1 0\n0 1 0 2 0 1\n"),
         true, "its vertex element holds a list (texcoord) the reader cannot pass over in a text file"},
        {"face texture coordinates beside vertex ones.ply",
         replaced(replaced(replaced(plyTriangle, "property float z\n", "property float z\nproperty float u\nproperty float v\n"),
                           "end_header", "property list uchar float texcoord\nend_header"),
                  "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", "0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n3 0 1 2 6 0 0 1 0 0 1\n"),
         true, "its face element holds a list (texcoord) the reader cannot pass over in a text file"},
        // The reader's texture coordinate locator splits leaves without end over 129 points
        // beyond 0 to 1 on the same sides.
        {"129 face texture coordinates beyond 1.ply", plyWithFaceTextures(textureCoordinatesBeyond(129, "")), true,
         "more than 128 texture coordinates beyond 0 to 1"},
        // OBJ, STL and legacy VTK: each value the reader takes from the file, held to what
        // the reader handles safely.
        // OBJ. In the comment lines a file starts with, the reader's first pass takes the
        // word glued to '#' for a keyword, and copies a material name into 100 bytes.
        {"long material name in the leading comments.obj",
         "# made by hand\n#usemtl " + std::string(300, 'm') + "\n" + objTriangle, true, "100 characters"},
        // A value a vt or vn line does not give keeps what the reader's scratch array held
        // before: never set before any line gave one.
        {"first vt of one value named by a face.obj",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5\nvt 0.25\nf 1/1 2/2 3/1\n", true, "texture coordinate"},
        {"vt of the leading comments named by a face.obj",
         "#vt 0.5\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 1 1\nf 1/1 2/1 3/1\n", true, "texture coordinate"},
        {"normal of words before any value.obj", "vn a b c\n" + std::string(objTriangle), true, "a vn line"},
        // STL. The reader makes room for the triangles a binary file declares before it
        // reads, and merges points by comparing each with the distinct points of its bucket.
        {"far more triangles declared than held.stl", binarySTL(300000000, 1), true,
         "declares 300000000 triangles where it holds 1"},
        {"points crowding into one bucket.stl", [] {
             std::string file = binarySTL(60001, 0);
             auto add = [&file](const std::vector<float> &corners) {
                 std::vector<float> values = {0, 0, 1};
                 values.insert(values.end(), corners.begin(), corners.end());
                 file.append(reinterpret_cast<const char *>(values.data()), 4 * values.size());
                 file.append(2, '\0');
             };
             for (int i = 0; i < 60000; ++i) {
                 const float x = static_cast<float>(i);
                 add({x, 0, 0, x, 1, 0, x, 0, 1});
             }
             add({1e30f, 1e30f, 1e30f, 0, 0, 0, 1, 0, 0});
             return file;
         }(),
         true, "take too long to merge"},
        // Legacy VTK. The reader decodes "%xx" in names and strings, past the end of a text
        // of one or two characters; it reads the 8-byte length of a UTF-8 string askew.
        {"'%' for a name.vtk", vtkHead + triangle + "POINT_DATA 3\nSCALARS % float 1\nLOOKUP_TABLE default\n1 2 3\n",
         true, "'%' code cut short"},
        {"string ending in a '%'.vtk",
         vtkHead + triangle + "POINT_DATA 3\nFIELD f 1\ns 1 2 string\n" + std::string(100, 'a') + "\nb%\n", true,
         "'%' code cut short"},
        {"UTF-8 string of an 8-byte length.vtk",
         binaryHead + "POINTS 3 float\n" + binaryTriangle + "\nPOINT_DATA 3\nFIELD f 1\nu 1 1 utf8_string\n" +
             bigEndian({1}, 8) + "a\n",
         true, "less data than it declares"},
        // VTK XML poly data. The XML parser must see what the check sees: these crash the
        // reader (DTD), or put the file out of the check's sight (UTF-16).
        {"UTF-16.vtp", utf16(vtpComponents("2000000000")), true, "not written in UTF-8"},
        {"Latin-1.vtp", replaced(vtpTriangle, "?>", " encoding=\"ISO-8859-1\"?>"), true, "ISO-8859-1 encoding"},
        {"entity of an external DTD.vtp",
         replaced(vtpBinaryPoints("", base64(littleWords({36}) + triangleBytes)), "NumberOfPoints=\"3\"",
                  "NumberOfPoints=\"&e;-1\"")
             .insert(22, "<!DOCTYPE VTKFile SYSTEM \"none.dtd\">\n"),
         true, "document type declaration"},
        {"attribute default of a DTD.vtp",
         replaced(vtpBinaryPoints("", base64(littleWords({36}) + triangleBytes)), "NumberOfPoints=\"3\"", "")
             .insert(22, "<!DOCTYPE VTKFile [<!ATTLIST Piece NumberOfPoints CDATA \"-1\">]>\n"),
         true, "document type declaration"},
        {"undeclared entity.vtp", replaced(vtpTriangle, "Name=\"offsets\"", "Name=\"&offsets;\""), true,
         "entity reference"},
        {"CDATA section.vtp", replaced(vtpTriangle, ">0 1 2<", "><![CDATA[0 1 2]]><"), true, "<![CDATA["},
        // The reader frees its element tree with a call a level.
        {"elements nested 100 deep.vtp", [] {
             std::string nested;
             for (int i = 0; i < 100; ++i)
                 nested = "<a>" + nested + "</a>";
             return replaced(vtpTriangle, "</Piece>", nested + "</Piece>");
         }(),
         true, "nest deeper than VTK's writers nest them"},
        {"appended data inside a comment.vtp", replaced(vtpTriangle, "<PolyData>", "<PolyData><!-- <AppendedData -->"),
         true, "comment"},
        // Every element nested in the field data is an array to the reader, whatever its tag:
        // a String element of one tuple holding 300 strings crashes it.
        {"field data String element.vtp",
         vtpField("<String type=\"String\" Name=\"s\" NumberOfTuples=\"1\" format=\"ascii\">" + strings300 +
                  "</String>"),
         true, "String element"},
        {"field data element of 2^30 blocks.vtp",
         replaced(vtpField("<Values type=\"Float32\" Name=\"v\" NumberOfTuples=\"1\" format=\"binary\">" +
                           base64(littleWords({1u << 30, 4, 4}) + std::string(64, '\0')) + "</Values>"),
                  "<VTKFile", "<VTKFile compressor=\"vtkZLibDataCompressor\""),
         true, "Values element"},
        // Inline base64 in separately padded pieces: the reader stops at the first padding and
        // leaves coordinates unset.
        {"base64 padded in pieces.vtp",
         vtpBinaryPoints("", base64(littleWords({36})) + base64(triangleBytes.substr(0, 4)) +
                                 base64(triangleBytes.substr(4))),
         true, "padded before its end"},
        // Declared sizes far past the bytes present: the reader loops once per component
        // (seconds, gigabytes, or an int's worth), sizes the connectivity by the last offset,
        // divides by the block size, and takes a short LZMA block as whole.
        {"10^8 components.vtp", vtpComponents("100000000"), true, "more components than it holds values"},
        {"components past an int.vtp", vtpComponents("99999999999"), true, "not a positive number"},
        {"last offset past the connectivity.vtp", replaced(vtpTriangle, ">3</DataArray>", ">2000000000</DataArray>"),
         true, "connectivity of its Polys holds fewer values"},
        {"zero block size.vtp",
         vtpBinaryPoints(" compressor=\"vtkZLibDataCompressor\"",
                         base64(littleWords({1, 0, 36, static_cast<uint32_t>(zlibTriangle.size())})) +
                             base64(zlibTriangle)),
         true, "sizes that do not fit"},
        {"short LZMA block.vtp",
         vtpBinaryPoints(" compressor=\"vtkLZMADataCompressor\"",
                         base64(littleWords({1, 36, 0, static_cast<uint32_t>(lzmaShort.size())})) + base64(lzmaShort)),
         true, "cannot be unpacked"},
        // The reader makes point and cell data arrays from the first piece and reads every
        // piece into them by their order: arrays named alike, or of other pieces, go astray.
        {"two point data arrays of one name.vtp",
         replaced(vtpTriangle, "</Piece>",
                  "<PointData><DataArray type=\"Float32\" Name=\"a\" format=\"ascii\">1 2 3</DataArray>"
                  "<DataArray type=\"Float32\" Name=\"a\" format=\"ascii\">1 2 3</DataArray>"
                  "<Array type=\"String\" Name=\"s\" format=\"ascii\">97 0 97 0 97 0</Array></PointData></Piece>"),
         true, "two arrays named \"a\""},
        {"cell data only in a second piece.vtp", [] {
             const std::string text = vtpTriangle;
             const size_t from = text.find("<Piece"), to = text.find("</Piece>") + 8;
             std::string second = text.substr(from, to - from);
             second.insert(second.find("</Piece>"), "<CellData><DataArray type=\"Float32\" Name=\"c\" "
                                                    "format=\"ascii\">5</DataArray></CellData>");
             return std::string(text).insert(to, second);
         }(),
         true, "different cell data arrays"},
        {"unnamed point data array.vtp",
         replaced(vtpTriangle, "</Piece>",
                  "<PointData><DataArray type=\"Float32\" format=\"ascii\">1 2 3</DataArray></PointData></Piece>"),
         true, "without a name"},
        // The reader places the bits of a later piece at a tuple counted in values, and leaves
        // the rest of the array unset: a bit array of two components, or points of bits.
        {"two-bit array in three pieces.vtp", vtpWithTwoBitArray(3), true, "bit array of more than one component"},
        {"points of bits in three pieces.vtp",
         replaced(replaced(vtpWithStrings(3, [](vtkXMLPolyDataWriter *w) { w->SetNumberOfPieces(3); }),
                           "type=\"Float32\" Name=\"Points\"", "type=\"Bit\" Name=\"Points\""),
                  "type=\"Float64\" Name=\"Points\"", "type=\"Bit\" Name=\"Points\""),
         true, "its points are not numbers"},
        // Time steps are refused on purpose: VTK's writers write them only in their time
        // series mode, and the reader's way with them is not followed here.
        {"time steps.vtp", replaced(vtpTriangle, "<PolyData>", "<PolyData TimeValues=\"0 1\">"), true, "time steps"},
        // PLY, OBJ and STL: values the reader takes by their declared type, and work or memory
        // that grows with the product of two counts. PLY: a text face texture coordinate is
        // read as its declared type, "-1000" of a uint as 4294966296: these 200 fall together
        // beyond 1, and the locator splits leaves until the stack overflows.
        {"uint face texture coordinates beyond 1.ply", [] {
             std::vector<std::string> corners;
             for (int k = 1; k <= 100; ++k) {
                 corners.push_back("-" + std::to_string(1000 * k) + " 3");
                 corners.push_back(std::to_string(1000 * k + 2) + " 3");
             }
             return plyWithFaceTextures(corners, "uint");
         }(),
         true, "more than 128 texture coordinates beyond 0 to 1"},
        // The reader compares a vertex given a second pair of face texture coordinates with
        // every point filed under that pair: here some 10^9 comparisons.
        {"vertices given texture coordinates many others share.ply", plyRetexturedVertices(22400, 22400), true,
         "too long to sort them out"},
        // OBJ: the reader keeps all texture coordinates once for each material name (3.2 GB
        // and over 20 s for this file of 0.4 MB).
        {"20000 materials of 20000 texture coordinates.obj", objWithMaterials(20000, 20000), true,
         "once for each of its 20000 materials"},
        // STL: the reader's locator scales a point into its bucket by the inverse of a
        // bucket's width. Over bounds of 2.48 that differs in the last bit from 50 / 2.48, and
        // puts x or y = 1.24 at the start of the 25th bucket or at the end of the 24th: these
        // 104000 points fall in one bucket of the reader's, not in four.
        {"points on the edge of a bucket.stl", [] {
             std::vector<float> points;
             float z = 1.0f;
             for (const auto &[x, y] : {std::pair{1.24f, 1.24f}, {1.2f, 1.24f}, {1.24f, 1.2f}, {1.2f, 1.2f}}) {
                 for (int i = 0; i < 26000; ++i) {
                     points.insert(points.end(), {x, y, z});
                     z = std::nextafter(z, 2.0f);
                 }
             }
             points.insert(points.end(), {0, 0, 0, 2.48f, 2.48f, 2.48f, 0, 2.48f, 0, 0, 0, 2.48f});
             const size_t triangles = points.size() / 9;
             std::string file = binarySTL(static_cast<uint32_t>(triangles), 0);
             for (size_t t = 0; t < triangles; ++t) {
                 const float normal[3] = {0, 0, 1};
                 file.append(reinterpret_cast<const char *>(normal), sizeof normal);
                 file.append(reinterpret_cast<const char *>(points.data() + 9 * t), 9 * sizeof(float));
                 file.append(2, '\0');
             }
             return file;
         }(),
         true, "take too long to merge"},
        // VTK XML poly data and legacy VTK: a file of each class that crashes plain VTK, makes
        // it hang or swell, or leaves values unset or its behaviour undefined.
        // Packed data of no blocks and a last block: the reader takes the block size from a
        // size of none, and reads block sizes it never made when it reads the first value of
        // each field data array (SIGSEGV; with a block size of 0 it divides by 0).
        {"field data array of no blocks and a last block.vtp",
         replaced(vtpField("<DataArray type=\"Float32\" Name=\"t\" NumberOfTuples=\"0\" format=\"binary\">" +
                           base64(littleWords({0, 4, 8})) + "</DataArray>"),
                  "<VTKFile", "<VTKFile compressor=\"vtkZLibDataCompressor\""),
         true, "sizes that do not fit"},
        // The reader reads and keeps the appended bytes of every array on its own: 2000 pieces
        // reading the same 1.2 MB of points make it take 18 s and 2.3 GB.
        {"two pieces reading the same appended points.vtp", [&] {
             const std::string piece = "<Piece NumberOfPoints=\"3\"><Points><DataArray type=\"Float32\" "
                                       "NumberOfComponents=\"3\" format=\"appended\" offset=\"0\"/></Points></Piece>";
             return "<VTKFile type=\"PolyData\" version=\"0.1\" byte_order=\"LittleEndian\"><PolyData>" + piece +
                    piece + "</PolyData><AppendedData encoding=\"raw\">_" + littleWords({36}) + triangleBytes +
                    "</AppendedData></VTKFile>\n";
         }(),
         true, "reads appended data another array reads"},
        {"point data reading over the appended points.vtp",
         "<VTKFile type=\"PolyData\" version=\"0.1\" byte_order=\"LittleEndian\"><PolyData><Piece NumberOfPoints=\"3\">"
         "<PointData><DataArray type=\"Float32\" Name=\"a\" NumberOfComponents=\"4\" format=\"appended\" "
         "offset=\"0\"/></PointData><Points><DataArray type=\"Float32\" NumberOfComponents=\"3\" format=\"appended\" "
         "offset=\"16\"/></Points></Piece></PolyData><AppendedData encoding=\"raw\">_" +
             littleWords({48}) + std::string(12, '\0') + littleWords({36}) + triangleBytes + "</AppendedData></VTKFile>\n",
         true, "reads appended data another array reads"},
        // The reader loops once per component each time it makes an array, twice for field
        // data: 10^7 components of packed zeros in 92 KB take it 4 s (10^8 in 0.7 MB, 30 s).
        {"10^7 components of packed zeros.vtp", [&] {
             const std::string zeros = packed(zlib, std::string(32768, '\0'));
             std::vector<uint32_t> header = {1221, 32768, 0};
             header.resize(header.size() + 1221, static_cast<uint32_t>(zeros.size()));
             std::string blocks;
             for (int b = 0; b < 1221; ++b)
                 blocks += zeros;
             return replaced(vtpField("<DataArray type=\"Float32\" Name=\"f\" NumberOfTuples=\"1\" "
                                      "NumberOfComponents=\"10002432\" format=\"binary\">" +
                                      base64(littleWords(header)) + base64(blocks) + "</DataArray>"),
                             "<VTKFile", "<VTKFile compressor=\"vtkZLibDataCompressor\"");
         }(),
         true, "more components than it holds values"},
        // Packed data unpacking to far more than the packers reach over the whole file: LZMA
        // packs zeros 6500 to 1, 157 KB of it make the reader hold 1 GiB.
        {"LZMA blocks of 384 MiB in 83 KB.vtp", [&] {
             vtkNew<vtkLZMADataCompressor> quick;
             quick->SetCompressionLevel(1);
             const uint32_t blockSize = 1u << 24;
             const std::string zeros = packed(quick, std::string(blockSize, '\0'));
             std::vector<uint32_t> header = {24, blockSize, 0};
             header.resize(header.size() + 24, static_cast<uint32_t>(zeros.size()));
             std::string blocks;
             for (int b = 0; b < 24; ++b)
                 blocks += zeros;
             return replaced(vtpBinaryPoints(" compressor=\"vtkLZMADataCompressor\"",
                                             base64(littleWords(header)) + base64(blocks)),
                             "NumberOfPoints=\"3\"", "NumberOfPoints=\"33554432\"");
         }(),
         true, "unpacks to far more than a file of its size holds"},
        // The reader reads a string array 1024 bytes at a time and unpacks the blocks around
        // each piece again: three strings of 700 KB packed in one block take it 12 s, of 2 MB
        // (7 KB of file) 99 s.
        {"strings in one large packed block.vtp", [&] {
             std::string strings;
             for (int i = 0; i < 3; ++i)
                 strings += std::string(700000, 'a') + '\0';
             const std::string block = packed(zlib, strings);
             const std::string data =
                 base64(littleWords({1, static_cast<uint32_t>(strings.size()), 0, static_cast<uint32_t>(block.size())})) +
                 base64(block);
             return replaced(replaced(vtpTriangle, "<VTKFile", "<VTKFile compressor=\"vtkZLibDataCompressor\""), "</Piece>",
                             "<PointData><Array type=\"String\" Name=\"s\" format=\"binary\">" + data +
                                 "</Array></PointData></Piece>");
         }(),
         true, "far more work than a file of its size allows"},
        // Unpacked base64 text padded before its end (its size word encoded apart): the reader
        // reads the strings after the first 1024 bytes, and the cell data of a later kind of
        // cell, from where it counts 4 characters for every 3 bytes, which lies elsewhere; there
        // it finds a string more than the array holds and writes it past the array (SIGSEGV),
        // and takes a cell's value from the wrong bytes.
        {"string array padded inside its base64 text.vtp", [&] {
             const std::string strings = std::string(1024, '\0') + "abcde" + '\0';
             return vtpField("<Array type=\"String\" Name=\"s\" NumberOfTuples=\"1025\" format=\"binary\">" +
                             base64(littleWords({1030})) + base64(strings) + "</Array>");
         }(),
         true, "padded inside its base64 text"},
        {"cell data of two kinds padded inside its base64 text.vtp",
         replaced(replaced(vtpTriangle, "NumberOfVerts=\"0\"", "NumberOfVerts=\"1\""), "<Polys>",
                  "<Verts><DataArray type=\"Int32\" Name=\"connectivity\" format=\"ascii\">0</DataArray>"
                  "<DataArray type=\"Int32\" Name=\"offsets\" format=\"ascii\">1</DataArray></Verts>"
                  "<CellData><DataArray type=\"Float32\" Name=\"c\" format=\"binary\">" +
                      base64(littleWords({8})) + base64(triangleBytes.substr(12, 8)) + "</DataArray></CellData><Polys>"),
         true, "padded inside its base64 text"},
        // A range of no values: the reader takes the address of the first of none.
        {"information key of a range of no values.vtp",
         replaced(vtpTriangle, "0 0 0 1 0 0 0 1 0</DataArray>",
                  "0 0 0 1 0 0 0 1 0<InformationKey name=\"COMPONENT_RANGE\" location=\"vtkDataArray\" "
                  "length=\"0\"/></DataArray>"),
         true, "holds information it cannot read"},
        // Legacy VTK. In a binary file the reader reads the end of a cell section's header line
        // even for no cells; at the end of the file it closes the file and reads on (SIGSEGV).
        {"binary file ending in a cell section of no cells.vtk",
         binaryHead + "POINTS 3 float\n" + binaryTriangle + "\nPOLYGONS 1 4\n" + bigEndian({3, 0, 1, 2}, 4) +
             "\nVERTICES 0 0",
         true, "ends inside its VERTICES section"},
        // A text value past the range of the type the reader's stream reads it into fails the
        // stream: the reader leaves the rest of the array unset, here coordinates of the model.
        {"coordinate past a float.vtk", vtkHead + "POINTS 3 float\n0 0 0 1e39 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n", true,
         "past the range of its type"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(testmesh::writeTempFile(c.name, c.contents));
        ASSERT_TRUE(r.model);
        EXPECT_EQ(r.model->GetNumberOfPoints(), 0);
        EXPECT_EQ(r.model->GetNumberOfCells(), 0);
        if (c.says) {
            EXPECT_NE(r.err, "");
        }
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(ModelFileReader, CellsTooSmallForTheirKindAreLeftOutWithTheirData)
{
    // A polygon of two points and a line of one point around two sound triangles: VTK's cell
    // look-up crashes on the first two, so they go, and the cell data follows the cells kept.
    const std::string file = "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\n"
                             "POINTS 4 float\n0 0 0 1 0 0 0 1 0 1 1 0\n"
                             "LINES 1 2\n1 3\n"
                             "POLYGONS 3 11\n3 0 1 2\n2 1 3\n3 2 1 3\n"
                             "CELL_DATA 4\nSCALARS id float 1\nLOOKUP_TABLE default\n10 11 12 13\n";
    const Read r = read(testmesh::writeTempFile("small cells.vtk", file));
    ASSERT_EQ(r.model->GetNumberOfCells(), 2);
    EXPECT_EQ(r.model->GetNumberOfPolys(), 2);
    EXPECT_EQ(r.model->GetNumberOfLines(), 0);
    vtkDataArray *ids = r.model->GetCellData()->GetArray("id");
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->GetTuple1(0), 11);
    EXPECT_EQ(ids->GetTuple1(1), 13);
    EXPECT_NE(r.err.find("Left out 2 cell(s)"), std::string::npos);
    EXPECT_EQ(r.model->GetCellType(1), VTK_TRIANGLE); // the cell map builds
}

TEST(ModelFileReader, AFacePassedOverByTheReaderKeepsTheRest)
{
    // VTK's OBJ reader passes over a face without normals in a file whose other faces have
    // them, with a warning: the model keeps the faces it could read, and the user is told.
    const Read r = read(testmesh::writeTempFile(
        "mixed.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 2 4 3\n"));
    EXPECT_EQ(r.model->GetNumberOfPolys(), 1);
    EXPECT_NE(r.err.find("warning"), std::string::npos);
}

TEST(ModelFileReader, PointsThatAreNotFiniteAreLeftOutWithTheirCells)
{
    // Our own parsers refuse such numbers; VTK's readers hand them on. A cell standing on
    // such a point goes, with the point; the rest of the model stays.
    auto stlFacet = [](const std::string &a, const std::string &b, const std::string &c) {
        return "facet normal 0 0 1\nouter loop\nvertex " + a + "\nvertex " + b + "\nvertex " + c +
               "\nendloop\nendfacet\n";
    };
    const std::string plyTwo = "ply\nformat ascii 1.0\nelement vertex 6\nproperty float x\nproperty float y\n"
                               "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n";
    const std::string plyPoints = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                  "property float z\nend_header\n";
    struct Case
    {
        const char *name;
        std::string contents;
        Points points; // of the model read, in order
        vtkIdType cells;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"nan.stl", "solid t\n" + stlFacet("5 5 5", "nan 5 5", "5 6 5") + stlFacet("0 0 0", "1 0 0", "0 1 0") +
                        "endsolid t\n",
         {{5, 5, 5}, {5, 6, 5}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1,
         "Left out 1 point(s) of"},
        {"inf.stl", "solid t\n" + stlFacet("1e38 inf 0", "1 0 0", "0 1 0") + stlFacet("0 0 0", "1 0 0", "0 1 0") +
                        "endsolid t\n",
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 1, "not a finite number"},
        {"nan.ply", plyTwo + "0 0 0\n-inf 0 0\n1 0 0\n0 1 0\n5 5 nan\n1 1 0\n3 1 2 3\n3 0 2 3\n",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 1, "Left out 2 point(s) of"},
        {"cloud.ply", plyPoints + "1 2 3\nnan nan nan\n4 5 6\n", {{1, 2, 3}, {4, 5, 6}}, 0,
         "Left out 1 point(s) of"},
        // Nothing left: the empty model, and why.
        {"every face.ply", std::string(plyHeader) + "0 0 0\n1 0 nan\n0 1 0\n3 0 1 2\n", {}, 0,
         "Nothing is left of the model file"},
        {"every point.ply", plyPoints + "nan 0 0\n0 inf 0\n0 0 nan\n", {}, 0, "Nothing is left of the model file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(testmesh::writeTempFile(c.name, c.contents));
        ASSERT_TRUE(r.model);
        expectPoints(r.model, c.points);
        EXPECT_EQ(r.model->GetNumberOfCells(), c.cells);
        expectErr(r.err, c.err);
    }

    // The binary forms, written by VTK from a model whose second point is not a number:
    // the cell on it goes, the points after it move up, and point and cell data follow.
    const Poly model = testmesh::fromLists({{5, 5, 5}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {6, 5, 5}},
                                           {{0, 1, 5}, {2, 3, 4}});
    model->GetPoints()->SetPoint(1, std::numeric_limits<double>::quiet_NaN(), 6, 5);
    model->GetPointData()->SetScalars(countingArray<vtkIntArray>("point", 1, 6));
    model->GetCellData()->SetScalars(countingArray<vtkIntArray>("cell", 1, 2));
    const std::string folder = std::filesystem::path(testmesh::writeTempFile("x", "")).parent_path().string();
    auto written = [&](auto writer, const std::string &name) {
        writer->SetInputData(model);
        const std::string path = folder + "/" + name;
        writer->SetFileName(path.c_str());
        writer->Write();
        return path;
    };
    vtkNew<vtkSTLWriter> stl;
    stl->SetFileTypeToBinary();
    vtkNew<vtkPLYWriter> ply;
    ply->SetFileTypeToBinary();
    vtkNew<vtkPolyDataWriter> legacy;
    legacy->SetFileTypeToBinary();
    vtkNew<vtkXMLPolyDataWriter> xml;
    for (const std::string &path : {written(stl.Get(), "nan-binary.stl"), written(ply.Get(), "nan-binary.ply"),
                                    written(legacy.Get(), "nan-binary.vtk"), written(xml.Get(), "nan.vtp")}) {
        SCOPED_TRACE(path);
        const Read r = read(path);
        ASSERT_EQ(cellCount(r.model), 1);
        vtkNew<vtkIdList> ids;
        r.model->GetCellPoints(0, ids);
        Points cell;
        for (vtkIdType id : *ids)
            cell.push_back({r.model->GetPoint(id)[0], r.model->GetPoint(id)[1], r.model->GetPoint(id)[2]});
        EXPECT_EQ(cell, (Points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
        for (const auto &p : pointsOf(r.model))
            EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
        EXPECT_NE(r.err.find("not a finite number"), std::string::npos) << r.err;
        if (path.find(".vt") != std::string::npos) { // the formats that keep any data
            EXPECT_EQ(pointCount(r.model), 5);
            vtkDataArray *cellData = r.model->GetCellData()->GetArray("cell");
            ASSERT_NE(cellData, nullptr);
            EXPECT_EQ(cellData->GetTuple1(0), 1);
            vtkDataArray *pointData = r.model->GetPointData()->GetArray("point");
            ASSERT_NE(pointData, nullptr);
            for (vtkIdType p = 0; p < 5; ++p)
                EXPECT_EQ(pointData->GetTuple1(p), (std::array<int, 5>{0, 2, 3, 4, 5}[p])) << p;
        }
    }
}
