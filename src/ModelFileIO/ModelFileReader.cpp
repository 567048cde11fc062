#include "ModelFileIO/ModelFileReader.h"

#include "ModelFileIO/CLocaleForThisThread.h"
#include "ModelFileIO/ModelFileCheck.h"
#include "ModelFileIO/PolyDataCellKind.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkIdList.h>
#include <vtkLogger.h>
#include <vtkOBJReader.h>
#include <vtkPLYReader.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkSTLReader.h>
#include <vtkXMLPolyDataReader.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale.h>
#include <set>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using Poly = vtkSmartPointer<vtkPolyData>;
using Rows = std::vector<std::vector<double>>;

bool isBlank(const std::string &line)
{
    return std::all_of(line.begin(), line.end(), isCSpace);
}

// Only regular files are read: a folder, a device or a pipe named like a model is not one.
bool isReadableFile(const std::string &path)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        std::ifstream probe(path, std::ios::binary);
        if (probe)
            return true;
    }
    std::cerr << "Cannot read the model file : " << path << std::endl;
    return false;
}

bool openModelFile(const std::string &path, std::ifstream &in)
{
    if (!isReadableFile(path))
        return false;
    in.open(path, std::ios::binary);
    return static_cast<bool>(in);
}

// Reads a number from the start of a field the way atoi and atof do, but always in the
// C locale: leading white space is skipped, reading stops at the first character that
// cannot continue the number, and a field that does not begin with a number reads as 0
// ("1.5" read as an integer is 1). False when the number does not fit the type, or is
// not finite.
template <typename T>
bool readLeadingNumber(std::string_view field, T &value)
{
    size_t start = 0;
    while (start < field.size() && isCSpace(field[start]))
        ++start;
    if (start + 1 < field.size() && field[start] == '+' && field[start + 1] != '+' && field[start + 1] != '-')
        ++start;
    T read{};
    const auto result = std::from_chars(field.data() + start, field.data() + field.size(), read);
    if (result.ec == std::errc::result_out_of_range)
        return false;
    if (result.ec != std::errc())
        read = 0;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(read))
            return false;
    }
    value = read;
    return true;
}

// The white-space separated numbers at the start of a line, up to the first field that is
// not a whole finite number (the rest of the line is ignored).
std::vector<double> readNumberRow(const std::string &line)
{
    std::vector<double> row;
    const char *text = line.data();
    const size_t size = line.size();
    size_t pos = 0;
    while (true) {
        while (pos < size && isCSpace(text[pos]))
            ++pos;
        if (pos == size)
            break;
        size_t end = pos;
        while (end < size && !isCSpace(text[end]))
            ++end;
        size_t start = pos;
        if (end - start > 1 && text[start] == '+' && text[start + 1] != '+' && text[start + 1] != '-')
            ++start;
        double value = 0;
        const auto result = std::from_chars(text + start, text + end, value);
        if (result.ec != std::errc() || result.ptr != text + end || !std::isfinite(value))
            break;
        row.push_back(value);
        pos = end;
    }
    return row;
}

// One row per line of the file that is not blank; false when the file cannot be read.
bool readNumberRows(const std::string &path, Rows &rows)
{
    std::ifstream in;
    if (!openModelFile(path, in))
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!isBlank(line))
            rows.push_back(readNumberRow(line));
    }
    return true;
}

// Splits a line at space characters only (a tab stays inside its field); runs of spaces
// count as one separator, and spaces at either end make no empty field.
void splitAtSpaces(const std::string &line, std::vector<std::string_view> &fields)
{
    fields.clear();
    const std::string_view text(line);
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos == text.size())
            break;
        const size_t end = std::min(text.find(' ', pos), text.size());
        fields.push_back(text.substr(pos, end - pos));
        pos = end;
    }
}

// Watches one VTK read on this thread: numbers are parsed in the C locale (VTK's readers
// go through the C library, which follows the user's LC_NUMERIC), and the errors and
// warnings VTK reports meanwhile are counted. A reader that stumbles over a damaged file
// reports an error and still hands back what it had, or values it never read; a warning
// means the reader passed over something (a face it could not take, say) and the rest
// of the model is sound.
class VTKReadWatch
{
public:
    VTKReadWatch() : thread(std::this_thread::get_id())
    {
        warningDisplay = vtkObject::GetGlobalWarningDisplay();
        vtkObject::GlobalWarningDisplayOn();
        callbackId = "ModelFileReader-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        vtkLogger::AddCallback(callbackId.c_str(), &VTKReadWatch::onMessage, this, vtkLogger::VERBOSITY_WARNING);
    }
    ~VTKReadWatch()
    {
        vtkLogger::RemoveCallback(callbackId.c_str());
        vtkObject::SetGlobalWarningDisplay(warningDisplay);
    }
    VTKReadWatch(const VTKReadWatch &) = delete;
    VTKReadWatch &operator=(const VTKReadWatch &) = delete;

    int errors() const { return errorCount.load(); }
    int warnings() const { return warningCount.load(); }

private:
    static void onMessage(void *watch, const vtkLogger::Message &message)
    {
        auto *self = static_cast<VTKReadWatch *>(watch);
        if (std::this_thread::get_id() != self->thread)
            return;
        // The legacy reader reports data cut short ("Error reading ascii data...") only as a
        // warning, although what it hands back then holds values it never read.
        const bool errorText = message.message && std::strstr(message.message, "Error reading") != nullptr;
        if (message.verbosity < vtkLogger::VERBOSITY_WARNING || errorText)
            ++self->errorCount;
        else if (message.verbosity == vtkLogger::VERBOSITY_WARNING)
            ++self->warningCount;
    }

    std::thread::id thread;
    std::atomic<int> errorCount{0};
    std::atomic<int> warningCount{0};
    std::string callbackId;
    int warningDisplay = 1;
    CLocaleForThisThread cLocale;
};

// Whether every cell array is whole (offsets rising from 0 to the end of the point ids)
// and every cell names a point the model has. A reader given a damaged file may hand back
// cells that do not, and everything downstream looks the points up by those ids.
template <typename Array>
bool cellArrayIsSound(Array *offsets, Array *ids, vtkIdType points)
{
    if (!offsets || !ids)
        return false;
    const vtkIdType cellEnds = offsets->GetNumberOfValues();
    const vtkIdType count = ids->GetNumberOfValues();
    const auto *offset = offsets->GetPointer(0);
    const auto *id = ids->GetPointer(0);
    if (cellEnds == 0)
        return count == 0;
    if (offset[0] != 0 || static_cast<vtkIdType>(offset[cellEnds - 1]) != count)
        return false;
    for (vtkIdType i = 1; i < cellEnds; ++i) {
        if (offset[i] < offset[i - 1])
            return false;
    }
    for (vtkIdType i = 0; i < count; ++i) {
        if (id[i] < 0 || static_cast<vtkIdType>(id[i]) >= points)
            return false;
    }
    return true;
}

bool cellsAreSound(vtkPolyData *model)
{
    const vtkIdType points = model->GetNumberOfPoints();
    for (vtkCellArray *cells : {model->GetVerts(), model->GetLines(), model->GetPolys(), model->GetStrips()}) {
        if (!cells)
            continue;
        const bool sound =
            cells->IsStorage64Bit()
                ? cellArrayIsSound(cells->GetOffsetsArray64(), cells->GetConnectivityArray64(), points)
                : cellArrayIsSound(cells->GetOffsetsArray32(), cells->GetConnectivityArray32(), points);
        if (!sound)
            return false;
    }
    return true;
}

// Leaves out, with their cell data, the cells a model cannot use, as readers hand them on
// from a file: cells too small for their kind ("f 1 2" in an OBJ file, a polygon of two
// points in a legacy file), which VTK cannot even look up, and cells standing on a point
// with a coordinate that is not a finite number ("vertex nan 0 0" in an STL file), which
// would spoil every area and bound measured on the model. The non-finite points go too,
// with their point data. Says what was left out on standard error; false when nothing of
// the model is left.
bool leaveOutUnusableCells(vtkPolyData *model, const std::string &path)
{
    const vtkIdType pointsBefore = model->GetNumberOfPoints();
    const vtkIdType cellsBefore = model->GetNumberOfCells();
    // The new id of each point; -1 for a point with a coordinate that is not finite.
    std::vector<vtkIdType> newPointId(static_cast<size_t>(pointsBefore));
    vtkIdType finitePoints = 0;
    for (vtkIdType p = 0; p < pointsBefore; ++p) {
        double x[3];
        model->GetPoint(p, x);
        const bool finite = std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
        newPointId[static_cast<size_t>(p)] = finite ? finitePoints++ : -1;
    }
    const vtkIdType nonFinitePoints = pointsBefore - finitePoints;
    const auto kinds = PolyDataCellKind::of(model);
    auto ids = vtkSmartPointer<vtkIdList>::New();
    enum Use : char { Kept, TooSmall, NonFinite };
    std::vector<char> use;
    use.reserve(static_cast<size_t>(cellsBefore));
    vtkIdType tooSmall = 0, nonFinite = 0;
    for (const PolyDataCellKind &kind : kinds) {
        for (vtkIdType c = 0; c < kind.cells->GetNumberOfCells(); ++c) {
            kind.cells->GetCellAtId(c, ids);
            if (ids->GetNumberOfIds() < kind.fewestPoints) {
                use.push_back(TooSmall);
                ++tooSmall;
            } else if (nonFinitePoints > 0 &&
                       std::any_of(ids->begin(), ids->end(),
                                   [&](vtkIdType p) { return newPointId[static_cast<size_t>(p)] < 0; })) {
                use.push_back(NonFinite);
                ++nonFinite;
            } else {
                use.push_back(Kept);
            }
        }
    }
    if (tooSmall == 0 && nonFinitePoints == 0)
        return true;

    // The cells kept, their points renumbered past the points left out.
    std::vector<vtkIdType> kept; // old cell ids, in the new order
    vtkIdType oldId = 0;
    for (const PolyDataCellKind &kind : kinds) {
        auto sound = vtkSmartPointer<vtkCellArray>::New();
        for (vtkIdType c = 0; c < kind.cells->GetNumberOfCells(); ++c, ++oldId) {
            if (use[static_cast<size_t>(oldId)] != Kept)
                continue;
            kind.cells->GetCellAtId(c, ids);
            for (vtkIdType &p : *ids)
                p = newPointId[static_cast<size_t>(p)];
            sound->InsertNextCell(ids);
            kept.push_back(oldId);
        }
        (model->*kind.set)(sound);
    }
    auto cellData = vtkSmartPointer<vtkCellData>::New();
    cellData->CopyAllocate(model->GetCellData(), static_cast<vtkIdType>(kept.size()));
    for (size_t k = 0; k < kept.size(); ++k)
        cellData->CopyData(model->GetCellData(), kept[k], static_cast<vtkIdType>(k));
    model->GetCellData()->ShallowCopy(cellData);
    if (nonFinitePoints > 0) {
        auto points = vtkSmartPointer<vtkPoints>::New();
        points->SetDataType(model->GetPoints()->GetDataType());
        points->SetNumberOfPoints(finitePoints);
        auto pointData = vtkSmartPointer<vtkPointData>::New();
        pointData->CopyAllocate(model->GetPointData(), finitePoints);
        for (vtkIdType p = 0; p < pointsBefore; ++p) {
            const vtkIdType to = newPointId[static_cast<size_t>(p)];
            if (to < 0)
                continue;
            points->SetPoint(to, model->GetPoint(p));
            pointData->CopyData(model->GetPointData(), p, to);
        }
        model->SetPoints(points);
        model->GetPointData()->ShallowCopy(pointData);
    }

    if (tooSmall > 0)
        std::cerr << "Left out " << tooSmall << " cell(s) of " << path
                  << " with too few points (a polygon needs three, a line two)." << std::endl;
    if (nonFinitePoints > 0)
        std::cerr << "Left out " << nonFinitePoints << " point(s) of " << path
                  << " with a coordinate that is not a finite number (nan or inf), and the " << nonFinite
                  << " cell(s) that use them." << std::endl;
    const bool left = cellsBefore > 0 ? model->GetNumberOfCells() > 0 : model->GetNumberOfPoints() > 0;
    if (!left)
        std::cerr << "Nothing is left of the model file " << path << " to read." << std::endl;
    return left;
}

// Data arrays that do not hold one tuple per point (or per cell) cannot be read safely
// by the code that looks them up by point or cell id: leave them out.
void dropMisfitArrays(vtkFieldData *data, vtkIdType tuples, const char *what, const std::string &path)
{
    for (int a = data->GetNumberOfArrays() - 1; a >= 0; --a) {
        vtkAbstractArray *array = data->GetAbstractArray(a);
        if (array && array->GetNumberOfTuples() == tuples)
            continue;
        std::cerr << "Left out the " << what << " array \"" << (array && array->GetName() ? array->GetName() : "")
                  << "\" of " << path << ": it does not hold one value per " << what << "." << std::endl;
        data->RemoveArray(a);
    }
}

// Takes a VTK reader's output as a model of its own, or the empty model when the output
// is not usable.
Poly takeReaderOutput(vtkPolyData *output, const VTKReadWatch &watch, const std::string &path)
{
    auto model = Poly::New();
    if (watch.errors() > 0) {
        std::cerr << "The model file " << path << " cannot be read: it is damaged or incomplete." << std::endl;
        return model;
    }
    if (watch.warnings() > 0)
        std::cerr << "The model file " << path << " was read with " << watch.warnings()
                  << " warning(s): some of what it holds may be left out." << std::endl;
    if (!output)
        return model;
    if (!cellsAreSound(output)) {
        std::cerr << "The model file " << path << " has cells that name points it does not hold." << std::endl;
        return model;
    }
    model->ShallowCopy(output);
    dropMisfitArrays(model->GetPointData(), model->GetNumberOfPoints(), "point", path);
    dropMisfitArrays(model->GetCellData(), model->GetNumberOfCells(), "cell", path);
    if (!leaveOutUnusableCells(model, path))
        return Poly::New();
    return model;
}

// A damaged file can make a reader ask for more memory than there is.
bool updateReader(vtkAlgorithm *reader, const std::string &path)
{
    try {
        reader->Update();
        return true;
    } catch (const std::exception &error) {
        std::cerr << "The model file " << path << " cannot be read: " << error.what() << std::endl;
        return false;
    }
}

// Whether a file passes the cheap check of its format in front of VTK's reader; the reason
// goes to standard error when it does not.
bool passesCheck(const std::string &path, std::string (*check)(const std::string &))
{
    const std::string problem = check(path);
    if (problem.empty())
        return true;
    std::cerr << "The model file " << path << " cannot be read: " << problem << "." << std::endl;
    return false;
}

// Runs one of VTK's poly data readers on a file that exists and passes the format's
// check, in the C locale. What the format's note says of the file goes to standard error
// first.
template <typename Reader>
Poly readWithVTK(const std::string &path, std::string (*check)(const std::string &),
                 std::string (*note)(const std::string &) = nullptr)
{
    if (!isReadableFile(path) || !passesCheck(path, check))
        return Poly::New();
    const std::string said = note ? note(path) : std::string();
    if (!said.empty())
        std::cerr << "The model file " << path << " " << said << "." << std::endl;
    VTKReadWatch watch;
    vtkNew<Reader> reader;
    reader->SetFileName(path.c_str());
    if (!updateReader(reader, path))
        return Poly::New();
    return takeReaderOutput(reader->GetOutput(), watch, path);
}

} // namespace

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromFile(std::string path)
{
    auto result = vtkSmartPointer<vtkPolyData>::New();
    std::cout << "The File Path : " << path << std::endl;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        std::cout << "No extension." << std::endl;
        return result;
    }
    const std::string extension = path.substr(dot + 1);
    std::cout << "File format is : " << extension << std::endl;

    using Parser = vtkSmartPointer<vtkPolyData> (ModelFileReader::*)(std::string);
    static const std::pair<const char *, Parser> parsers[] = {
        {"obj", &ModelFileReader::getPolyDataFromOBJFile}, {"vtk", &ModelFileReader::getPolyDataFromVTKFile},
        {"stl", &ModelFileReader::getPolyDataFromSTLFile}, {"k", &ModelFileReader::getPolyDataFromKFile},
        {"vtp", &ModelFileReader::getPolyDataFromVTPFile}, {"ply", &ModelFileReader::getPolyDataFromPLYFile},
        {"txt", &ModelFileReader::getPolyDataFromTXTFile}, {"xyz", &ModelFileReader::getPolyDataFromXYZFile},
    };
    for (const auto &[name, parser] : parsers) {
        if (extension == name) {
            if (auto read = (this->*parser)(path))
                result = read;
            break;
        }
    }
    return result;
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromOBJFile(std::string path)
{
    return readWithVTK<vtkOBJReader>(path, &ModelFileCheck::objProblem);
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromVTKFile(std::string path)
{
    if (!isReadableFile(path))
        return Poly::New();
    VTKReadWatch watch;
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->SetFileName(path.c_str());
    // A legacy file holding another kind of data set gives an empty model (the header
    // tells, so such a file is not read through).
    if (!reader->IsFilePolyData() || !passesCheck(path, &ModelFileCheck::vtkProblem) || !updateReader(reader, path))
        return Poly::New();
    return takeReaderOutput(reader->GetPolyDataOutput(), watch, path);
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromVTPFile(std::string path)
{
    return readWithVTK<vtkXMLPolyDataReader>(path, &ModelFileCheck::vtpProblem);
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromSTLFile(std::string path)
{
    return readWithVTK<vtkSTLReader>(path, &ModelFileCheck::stlProblem, &ModelFileCheck::stlNote);
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromPLYFile(std::string path)
{
    return readWithVTK<vtkPLYReader>(path, &ModelFileCheck::plyProblem);
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromKFile(std::string path)
{
    auto result = vtkSmartPointer<vtkPolyData>::New();
    // A file that cannot be read gives no lines: the counts reported below are 0.
    std::ifstream in;
    openModelFile(path, in);

    struct Node
    {
        int id = 0;
        double coords[3] = {0, 0, 0};
    };
    std::vector<Node> nodes;
    std::vector<std::array<int, 4>> elements; // N1..N4 of each element line
    long long shortLines = 0, outOfRangeLines = 0;

    enum class Section { None, Node, Element } section = Section::None;
    std::string line;
    std::vector<std::string_view> fields;
    while (std::getline(in, line)) {
        // Keywords are whole lines, matched exactly: nothing is trimmed first.
        if (line == "*ELEMENT_SHELL") {
            section = Section::Element;
            continue;
        }
        if (line == "*NODE") {
            section = Section::Node;
            continue;
        }
        if (line == "*END") {
            section = Section::None;
            continue;
        }
        if (section == Section::None || isBlank(line))
            continue;
        splitAtSpaces(line, fields);
        bool inRange = true;
        if (section == Section::Node) {
            // Fields come in groups of four, an id and three coordinates: a later id
            // replaces the first, and only the first three coordinates count.
            if (fields.size() < 4) {
                ++shortLines;
                continue;
            }
            Node node;
            int coords = 0;
            for (size_t f = 0; f < fields.size() && inRange; ++f) {
                if (f % 4 == 0)
                    inRange = readLeadingNumber(fields[f], node.id);
                else if (coords < 3)
                    inRange = readLeadingNumber(fields[f], node.coords[coords++]);
            }
            if (inRange)
                nodes.push_back(node);
        } else {
            // Element id, part id, then the four node ids; later fields are not used.
            if (fields.size() < 6) {
                ++shortLines;
                continue;
            }
            int values[6];
            for (size_t f = 0; f < 6 && inRange; ++f)
                inRange = readLeadingNumber(fields[f], values[f]);
            if (inRange)
                elements.push_back({values[2], values[3], values[4], values[5]});
        }
        if (!inRange)
            ++outOfRangeLines;
    }
    if (shortLines > 0)
        std::cerr << "Skipped " << shortLines << " data lines with too few fields in " << path << std::endl;
    if (outOfRangeLines > 0)
        std::cerr << "Skipped " << outOfRangeLines << " data lines with a number out of range in " << path
                  << std::endl;
    std::cout << "Finished reading file. " << elements.size() << ", points count : " << nodes.size() << std::endl;

    // A node id repeated on several lines maps to its last line; every line keeps its point.
    std::unordered_map<long long, vtkIdType> nodeIndex;
    for (size_t i = 0; i < nodes.size(); ++i)
        nodeIndex[nodes[i].id] = static_cast<vtkIdType>(i);

    // Each element gives the triangles {N1, N2, N3} and {N1, N3, N4}, ids ascending; a
    // triangle with a repeated id, or whose id set was already met, is left out, so a
    // quadrilateral gives two triangles and a triangle written with N4 = N3 gives one.
    std::set<std::array<long long, 3>> seen;
    std::vector<std::array<vtkIdType, 3>> triangles;
    long long undefinedNodeTriangles = 0;
    auto consider = [&](long long a, long long b, long long c) {
        if (a == b || b == c || a == c)
            return;
        std::array<long long, 3> ids = {a, b, c};
        std::sort(ids.begin(), ids.end());
        if (!seen.insert(ids).second)
            return;
        std::array<vtkIdType, 3> points;
        for (int k = 0; k < 3; ++k) {
            const auto found = nodeIndex.find(ids[k]);
            if (found == nodeIndex.end()) {
                ++undefinedNodeTriangles;
                return;
            }
            points[k] = found->second;
        }
        triangles.push_back(points);
    };
    for (const auto &e : elements) {
        consider(e[0], e[1], e[2]);
        consider(e[0], e[2], e[3]);
    }
    if (undefinedNodeTriangles > 0)
        std::cerr << "Dropped " << undefinedNodeTriangles << " triangles that name an undefined node in " << path
                  << std::endl;
    std::cout << "Size of the triangles : " << triangles.size() << std::endl;

    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(static_cast<vtkIdType>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i)
        points->SetPoint(static_cast<vtkIdType>(i), nodes[i].coords);
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    polys->AllocateExact(static_cast<vtkIdType>(triangles.size()), 3 * static_cast<vtkIdType>(triangles.size()));
    for (const auto &t : triangles)
        polys->InsertNextCell(3, t.data());
    result->SetPoints(points);
    result->SetPolys(polys);
    return result;
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromTXTFile(std::string path)
{
    auto result = vtkSmartPointer<vtkPolyData>::New();
    Rows rows;
    // A file that cannot be read gives no rows.
    readNumberRows(path, rows);
    if (rows.size() < 3) {
        std::cerr << "nothing has being read...." << std::endl;
        return result;
    }
    const std::vector<double> xs = rows[0];
    const std::vector<double> ys = rows[1];
    const size_t nx = xs.size(), ny = ys.size();
    if (nx < 2 || ny < 2) {
        std::cerr << "The height grid needs at least two x values and two y values, it has " << nx << " and "
                  << ny << "." << std::endl;
        return result;
    }
    const double dx = xs[1] - xs[0];
    const double dy = ys[1] - ys[0];
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx == 0 || dy == 0) {
        std::cerr << "The height grid steps must be finite and not zero, they are " << dx << " and " << dy << "."
                  << std::endl;
        return result;
    }

    // Row 2 + j holds the heights at y_j in x order; three rows in all means every height
    // stands on the third line, row after row.
    bool enough = true;
    if (rows.size() == ny + 2) {
        for (size_t j = 0; j < ny; ++j)
            enough = enough && rows[2 + j].size() == nx;
    } else if (rows.size() == 3) {
        const std::vector<double> all = rows[2];
        enough = all.size() >= nx * ny;
        if (enough) {
            rows.resize(2);
            for (size_t j = 0; j < ny; ++j)
                rows.emplace_back(all.begin() + j * nx, all.begin() + (j + 1) * nx);
        }
    } else {
        // Further rows are not used; the ones used must reach every x value.
        enough = rows.size() >= ny + 2;
        for (size_t j = 0; enough && j < ny; ++j)
            enough = rows[2 + j].size() >= nx;
    }
    if (!enough) {
        std::cerr << "The data is not enought..." << std::endl;
        return result;
    }

    for (const auto &row : rows) {
        for (double value : row)
            std::cout << value << '\t';
        std::cout << '\n';
    }
    // Point i * ny + j stands at (x_i, y_j): x and y become grid steps, heights are
    // scaled by 100.
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->Allocate(static_cast<vtkIdType>(nx * ny));
    for (size_t i = 0; i < nx; ++i) {
        for (size_t j = 0; j < ny; ++j) {
            const double h = rows[2 + j][i];
            std::cout << xs[i] << ", " << ys[j] << ", " << h << '\n';
            points->InsertNextPoint(xs[i] / dx, ys[j] / dy, h / 0.01);
        }
    }
    std::cout.flush();
    result->SetPoints(points);
    return result;
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromXYZFile(std::string path)
{
    auto result = vtkSmartPointer<vtkPolyData>::New();
    Rows rows;
    if (!readNumberRows(path, rows))
        return result;
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    long long skipped = 0;
    for (const auto &row : rows) {
        if (row.size() < 3) {
            ++skipped;
            continue;
        }
        points->InsertNextPoint(row[0], row[1], row[2]);
    }
    if (skipped > 0)
        std::cerr << "Skipped " << skipped << " lines with fewer than three numbers in " << path << std::endl;
    result->SetPoints(points);
    return result;
}

vtkSmartPointer<vtkPolyData> ModelFileReader::getPolyDataFromOUTFile(std::string path)
{
    return nullptr;
}
