/*
 * Simplifies a VTK model through OpenMesh by way of files. doDecimation checks the point target
 * and cleans the model. It then writes the model as STL into a private temporary folder and runs
 * the templated decimate on it, with the quadric module and a collapse limit of minus the target.
 * Finally it reads the output file back as the result. The templated decimate is the
 * command-line-style driver: it adds one OpenMesh module per enabled DecOptions entry plus the
 * face guard, then collapses and writes the mesh. usage_and_exit prints that driver's usage.
 */
#include "Decimater/OpenMeshDecimater.h"
#include "Decimater/ModFaceGuardT.h"

#include "ModelFileIO/CLocaleForThisThread.h"
#include "ModelFileIO/ModelFileReader.h"

// The IO header must come before the mesh headers: it registers the file formats.
#include <OpenMesh/Core/IO/MeshIO.hh>
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModAspectRatioT.hh>
#include <OpenMesh/Tools/Decimater/ModEdgeLengthT.hh>
#include <OpenMesh/Tools/Decimater/ModHausdorffT.hh>
#include <OpenMesh/Tools/Decimater/ModIndependentSetsT.hh>
#include <OpenMesh/Tools/Decimater/ModNormalDeviationT.hh>
#include <OpenMesh/Tools/Decimater/ModNormalFlippingT.hh>
#include <OpenMesh/Tools/Decimater/ModProgMeshT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>
#include <OpenMesh/Tools/Decimater/ModRoundnessT.hh>

#include <vtkCleanPolyData.h>
#include <vtkErrorCode.h>
#include <vtkSTLWriter.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <vector>

namespace {

// Fixed names are enough because each run writes them into its own folder.
const char *const beforeDecimationName = "tmpBeforeDecimation.stl";
const char *const afterDecimationName = "tmpAfterDecimation.stl";

// A folder only this run uses, under the system's temporary folder, removed with
// everything in it when the run ends: the working directory need not be writable, and
// two runs never see each other's files.
class PrivateFolder
{
public:
    // mkdtemp replaces the trailing XXXXXX with a unique suffix and creates the directory. On
    // failure, folder stays empty, made() is false and failure holds the pattern with the system's
    // reason.
    PrivateFolder()
    {
        std::error_code error;
        // The error_code overload reports instead of throwing, and /tmp is the fallback base.
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string pattern = (base / "orvanel-decimation-XXXXXX").string();
        // mkdtemp rewrites the name in place, so it needs a writable, null-terminated buffer
        // rather than the string's own storage.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            folder = name.data();
        else
            failure = pattern + ": " + std::strerror(errno);
    }
    ~PrivateFolder()
    {
        if (folder.empty())
            return;
        // Errors while removing are swallowed so the destructor never throws.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Copying is deleted because each copy would remove the same folder when destroyed.
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool made() const { return !folder.empty(); }
    const std::string &whyNot() const { return failure; }
    std::string file(const char *name) const { return (std::filesystem::path(folder) / name).string(); }

private:
    std::string folder;
    std::string failure;
};

// Returns false so a caller can write return refuse(...) and report the reason in one step.
bool refuse(const std::string &why)
{
    std::cerr << "Cannot simplify the model: " << why << std::endl;
    return false;
}

std::string targetOfAModel(int target, vtkIdType points)
{
    return "a target of " + std::to_string(target) + " points for a model of " + std::to_string(points) + " points";
}

std::string targetBetween(vtkIdType points)
{
    // For a model of 100 points this reads "between 1 and 99 points."
    return "the target must be between 1 and " + std::to_string(points - 1) + " points.";
}

// A float count truncated towards zero and kept within size_t.
size_t toCount(float value)
{
    // Zero, negatives and NaN all fail the test and give 0, because every comparison with NaN is
    // false.
    if (!(value > 0.0f))
        return 0;
    // The float form of the maximum is compared rather than casting first, since casting a float
    // at or beyond the range of size_t is undefined.
    if (value >= static_cast<float>(std::numeric_limits<size_t>::max()))
        return std::numeric_limits<size_t>::max();
    // Truncates, so 2.9 becomes 2 and 0.4 becomes 0.
    return static_cast<size_t>(value);
}

// Reads the mesh and makes sure it has face normals. It adds the modules DecOptions enables,
// always adds the face guard, and initializes. It then collapses by the collapse limit, optionally
// writes the progressive-mesh record, compacts the mesh and writes it out. Each failure prints a
// message to standard error and returns false.
template <typename Mesh, typename Decimater>
bool decimate(const std::string &inputFile, const std::string &outputFile, DecOptions &options)
{
    using namespace OpenMesh::Decimater;

    Mesh mesh;
    OpenMesh::IO::Options readOptions;
    // read_mesh fills readOptions with what the file itself carried, which the normal check below
    // relies on.
    if (!OpenMesh::IO::read_mesh(mesh, inputFile, readOptions)) {
        std::cerr << "  ERROR: read failed!" << std::endl;
        return false;
    }
    // Face normals are requested and computed only when the file brought none.
    if (!readOptions.check(OpenMesh::IO::Options::FaceNormal)) {
        if (!mesh.has_face_normals())
            mesh.request_face_normals();
        mesh.update_face_normals();
    }

    Decimater decimater(mesh);
    typename ModAspectRatioT<Mesh>::Handle modAR;
    typename ModEdgeLengthT<Mesh>::Handle modEL;
    typename ModHausdorffT<Mesh>::Handle modHD;
    typename ModIndependentSetsT<Mesh>::Handle modIS;
    typename ModNormalDeviationT<Mesh>::Handle modND;
    typename ModNormalFlippingT<Mesh>::Handle modNF;
    typename ModProgMeshT<Mesh>::Handle modPM;
    typename ModQuadricT<Mesh>::Handle modQ;
    typename ModRoundnessT<Mesh>::Handle modR;

    // Each module follows the same pattern: an enabled option adds the module, and a given value
    // also sets its parameter; otherwise the module keeps OpenMesh's default.
    if (options.AR.is_enabled()) {
        decimater.add(modAR);
        if (options.AR.has_value())
            decimater.module(modAR).set_aspect_ratio(options.AR);
    }
    if (options.EL.is_enabled()) {
        decimater.add(modEL);
        if (options.EL.has_value())
            decimater.module(modEL).set_edge_length(options.EL);
        // Turning off binary makes edge length a priority module, as with ND and Q below. The
        // decimater accepts exactly one priority module, so enabling two of these fails at
        // initialize.
        decimater.module(modEL).set_binary(false);
    }
    if (options.HD.is_enabled()) {
        decimater.add(modHD);
        if (options.HD.has_value())
            decimater.module(modHD).set_tolerance(options.HD);
    }
    if (options.IS.is_enabled())
        decimater.add(modIS);
    if (options.ND.is_enabled()) {
        decimater.add(modND);
        if (options.ND.has_value())
            decimater.module(modND).set_normal_deviation(options.ND);
        decimater.module(modND).set_binary(false);
    }
    if (options.NF.is_enabled()) {
        decimater.add(modNF);
        if (options.NF.has_value())
            decimater.module(modNF).set_max_normal_deviation(options.NF);
    }
    if (options.PM.is_enabled())
        decimater.add(modPM);
    if (options.Q.is_enabled()) {
        decimater.add(modQ);
        if (options.Q.has_value())
            decimater.module(modQ).set_max_err(options.Q, true);
        decimater.module(modQ).set_binary(false);
    }
    if (options.R.is_enabled()) {
        decimater.add(modR);
        if (options.R.has_value())
            decimater.module(modR).set_min_angle(options.R,
                                                 !modQ.is_valid() || !decimater.module(modQ).is_binary());
    }

    // Whatever the chosen modules, no collapse may fold a face over or squeeze it to a line.
    typename ModFaceGuardT<Mesh>::Handle modGuard;
    // The guard is added last and unconditionally. Only its refusal of collapses changes what the
    // chosen modules would do.
    decimater.add(modGuard);

    // Initialization fails, for example, when no priority module or more than one was added.
    if (!decimater.initialize()) {
        std::cerr << "  initializing failed!" << std::endl;
        std::cerr << "  maybe no priority module or more than one were defined!" << std::endl;
        return false;
    }

    // n < 0: down to -n vertices; n = 0 or n >= 1: at most n halfedge collapses (0: no
    // limit); 0 < n < 1: down to that fraction of the vertices.
    const float limit = options.collapse_limit;
    // Without this check a NaN would fail all three tests below and reach decimate_to with NaN
    // times the vertex count, which toCount turns into 0.
    if (std::isnan(limit)) {
        std::cerr << "  ERROR: the collapse limit is not a number!" << std::endl;
        return false;
    }
    // Worked cases: -500 gives decimate_to(500). 0 gives decimate(0), with no limit. 3.7 gives
    // decimate(3). 0.25 on 1000 vertices gives decimate_to(250).
    if (limit < 0.0f)
        decimater.decimate_to(toCount(-limit));
    else if (limit >= 1.0f || limit == 0.0f)
        decimater.decimate(toCount(limit));
    else
        decimater.decimate_to(toCount(static_cast<float>(mesh.n_vertices()) * limit));

    // The progressive-mesh record is written only when PM was given a file name and its module was
    // added.
    if (options.PM.has_value() && modPM.is_valid())
        decimater.module(modPM).write(options.PM);

    // Collapses only mark elements deleted; compacting here keeps them out of the written file and
    // out of n_vertices below.
    mesh.garbage_collection();

    // An empty output name returns success after decimating without writing any file.
    if (outputFile.empty())
        return true;

    std::string name = outputFile;
    // A name without a dot gets ".off", so "out" becomes "out.off". With the suffix option and 250
    // vertices left, "out.off" becomes "out-250.off", inserted before the last dot.
    if (name.find('.') == std::string::npos)
        name += ".off";
    const std::string::size_type dot = name.rfind('.');
    if (options.vertex_count_suffix.is_enabled())
        name.insert(dot, "-" + std::to_string(mesh.n_vertices()));

    if (!OpenMesh::IO::write_mesh(mesh, name)) {
        std::cerr << "  Cannot write decimated mesh to file '" << name << "'" << std::endl;
        return false;
    }
    std::clog << "  Exported decimated mesh to file '" << name << "'" << std::endl;
    return true;
}

} // namespace

OpenMeshDecimater::OpenMeshDecimater(const vtkSmartPointer<vtkPolyData> &model) : inputPolydata(model)
{
}

void OpenMeshDecimater::setTargetPointsNumber(int target)
{
    targetPointsNumber = target;
}

bool OpenMeshDecimater::doDecimation()
{
    // A failed run never hands back an earlier run's result.
    decimaterResult = nullptr;
    // Every refusal below returns false with decimaterResult already null.
    if (!inputPolydata)
        return refuse("there is no model.");

    // A target of 0 or less would collapse without limit, one at or above the point
    // count would change nothing but lose the model's data. A target of 0 comes from a
    // reduction of 1, or from one so near 1 that it leaves less than a point.
    const vtkIdType points = inputPolydata->GetNumberOfPoints();
    // Example: for 1000 points, a target of 0 is refused with the range 1 to 999. The next test
    // catches negatives, a target of 1000 or more, and a target of 0 on a one-point model.
    if (targetPointsNumber == 0 && points >= 2)
        return refuse(targetOfAModel(targetPointsNumber, points) + ": " + targetBetween(points));
    if (targetPointsNumber < 1 || targetPointsNumber >= points)
        return refuse(targetOfAModel(targetPointsNumber, points) +
                      ": the target reduction must lie strictly between 0 and 1.");

    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetInputData(inputPolydata);
    clean->Update();
    // The cleaned model replaces the input, so later runs on this object start from it.
    inputPolydata = clean->GetOutput();
    // Triangle strips count as faces alongside polygons.
    if (inputPolydata->GetNumberOfPolys() + inputPolydata->GetNumberOfStrips() == 0)
        return refuse("it has no faces.");
    // Cleaning drops unused points and merges duplicate ones: the target must still be
    // below what is left, or the run would hand back the model unreduced.
    const vtkIdType cleanedPoints = inputPolydata->GetNumberOfPoints();
    // Example: 1000 points that merge down to 600 make a target of 700 fail here, although it
    // passed the first check.
    if (targetPointsNumber >= cleanedPoints)
        return refuse(targetOfAModel(targetPointsNumber, points) + ", " + std::to_string(cleanedPoints) +
                      " once unused and duplicate points are removed: " + targetBetween(cleanedPoints));

    // Held until the return, so it spans the write, the decimation and the read-back.
    const CLocaleForThisThread cLocale;
    // The folder and both files are removed when this call returns, after the result has been read
    // into memory.
    PrivateFolder folder;
    if (!folder.made())
        return refuse("no temporary folder could be made (" + folder.whyNot() + ").");
    const std::string before = folder.file(beforeDecimationName);
    const std::string after = folder.file(afterDecimationName);

    auto writer = vtkSmartPointer<vtkSTLWriter>::New();
    writer->SetFileName(before.c_str());
    writer->SetInputData(inputPolydata);
    writer->Write();
    // Both the writer's error code and the file's presence are checked, since either alone may
    // miss a failed write.
    if (writer->GetErrorCode() != vtkErrorCode::NoError || !std::filesystem::exists(before))
        return refuse("the model could not be written to '" + before + "'.");

    DecOptions options;
    // "Q" enables the quadric module without a value, making it the only priority module. The
    // negative limit then means "down to this many vertices"; a target of 500 becomes -500.
    options.parse_argument("Q");
    options.collapse_limit = -static_cast<float>(targetPointsNumber);
    if (!decimate(before, after, options))
        return refuse("OpenMesh could not simplify it.");

    ModelFileReader reader;
    // The output keeps its .stl extension, so the reader gets the STL that OpenMesh wrote.
    vtkSmartPointer<vtkPolyData> result = reader.getPolyDataFromFile(after);
    if (!result || result->GetNumberOfCells() == 0)
        return refuse("no simplified model could be read back from '" + after + "'.");

    // The result is stored only once it has been read back with at least one cell.
    decimaterResult = result;
    std::cout << "Size of the output polydata : " << decimaterResult->GetNumberOfCells() << std::endl;
    return true;
}

vtkSmartPointer<vtkPolyData> OpenMeshDecimater::getDecimaterResult()
{
    return decimaterResult;
}

// Fixes the mesh to OpenMesh's triangle mesh with the array kernel and its standard decimater,
// under the C locale for the call.
bool decimate(const std::string &inputFile, const std::string &outputFile, DecOptions &options)
{
    const CLocaleForThisThread cLocale;
    return decimate<OpenMesh::TriMesh_ArrayKernelT<>, OpenMesh::Decimater::DecimaterT<OpenMesh::TriMesh_ArrayKernelT<>>>(
        inputFile, outputFile, options);
}

// Returns the code instead of exiting. Codes 1 and 2 get their own messages; any other non-zero
// code prints an empty message after "Error <code>:", and 0 prints the usage alone.
int usage_and_exit(int code)
{
    std::string message;
    if (code == 1)
        message = "Option not supported!";
    else if (code == 2)
        message = "Invalid output file format!";

    std::ostream &err = std::cerr;
    err << std::endl;
    if (code != 0)
        err << "Error " << code << ": " << message << std::endl << std::endl;
    err << "Usage: decimator [Options] -i input-file -o output-file" << std::endl;
    err << "  Decimating a mesh using quadrics and normal flipping." << std::endl;
    err << std::endl;
    err << "Options" << std::endl;
    err << std::endl;
    err << " -M \"{Module-Name}[:Value]}\"" << std::endl;
    err << "    Use named module with eventually given parameterization" << std::endl;
    err << "    Several modules can also be used in order to introduce further constraints" << std::endl;
    err << "    Note that -M has to be given before each new module " << std::endl;
    err << "    An example with ModQuadric as a priority module" << std::endl;
    err << "    and ModRoundness as a binary module could look like this:" << std::endl;
    err << "    commandlineDecimater -M Q -M R:40.0 -n 0.1 -i inputfile.obj -o outputfile.obj" << std::endl;
    err << std::endl;
    err << " -n <N>" << std::endl;
    err << "    N >= 1: do N halfedge collapses." << std::endl;
    err << "    N <=-1: decimate down to |N| vertices." << std::endl;
    err << " 0 < N < 1: decimate down to N%." << std::endl;
    err << std::endl;
    err << std::endl;
    err << "Modules:" << std::endl;
    err << std::endl;
    err << "  AR[:ratio]      - ModAspectRatio" << std::endl;
    err << "  EL[:legth]      - ModEdgeLength*" << std::endl;
    err << "  HD[:distance]   - ModHausdorff" << std::endl;
    err << "  IS              - ModIndependentSets" << std::endl;
    err << "  ND[:angle]      - ModNormalDeviation*" << std::endl;
    err << "  NF[:angle]      - ModNormalFlipping" << std::endl;
    err << "  PM[:file name]  - ModProgMesh" << std::endl;
    err << "  Q[:error]       - ModQuadric*" << std::endl;
    err << "  R[:angle]       - ModRoundness" << std::endl;
    err << "    0 < angle < 60" << std::endl;
    err << "  *: priority module. Decimater needs one of them (not more)." << std::endl;
    return code;
}
