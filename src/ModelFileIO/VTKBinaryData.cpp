#include "ModelFileIO/VTKBinaryData.h"

#include "ModelFileIO/VTKDataStream.h"

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkNew.h>

#include <algorithm>

namespace {

constexpr size_t npos = std::string_view::npos;

// The largest block of packed data taken (and unpacked, for LZMA); VTK's writers write blocks
// of 32 KiB.
constexpr uint64_t largestBlock = uint64_t(1) << 28;

// Reads one packed block with the file's compressor; false when it does not unpack to
// its declared size.
bool unpackBlock(const VTKBinaryData::Encoding &encoding, const std::vector<unsigned char> &packed, unsigned char *out,
                 size_t size)
{
    // A block that does not unpack makes the compressor report an error: the check says
    // why the file is refused instead.
    bool failed = false;
    vtkNew<vtkCallbackCommand> onError;
    onError->SetClientData(&failed);
    onError->SetCallback([](vtkObject *, unsigned long, void *failed, void *) { *static_cast<bool *>(failed) = true; });
    const unsigned long tag = encoding.compressor->AddObserver(vtkCommand::ErrorEvent, onError);
    const size_t got = encoding.compressor->Uncompress(packed.data(), packed.size(), out, size);
    encoding.compressor->RemoveObserver(tag);
    return !failed && got == size;
}

} // namespace

uint64_t VTKBinaryData::wordValue(const unsigned char *bytes, size_t width, bool bigEndian)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[bigEndian ? i : width - 1 - i];
    return value;
}

std::string VTKBinaryData::read(std::string_view file, const Encoding &encoding, size_t at, bool inBase64,
                                const std::function<bool(uint64_t)> &mayUnpack)
{
    const size_t width = encoding.width;
    start = at;
    base64 = inBase64;
    VTKDataStream stream(file, base64);
    stream.startReading(start);
    // What a stream from here can hold at most, to bound counts before reading them.
    const uint64_t left = file.size() - std::min(start, file.size());
    const uint64_t most = base64 ? left / 4 * 3 : left;
    std::vector<unsigned char> header(3 * width);
    if (!encoding.compressor) {
        const char *shorter = "a data array is shorter than it declares";
        if (stream.read(header.data(), width) != width)
            return stream.shortReadReason(shorter);
        bytes = wordValue(header.data(), width, encoding.bigEndian);
        if (bytes > most)
            return shorter;
        if (!stream.seek(width) || stream.read(nullptr, bytes) != bytes)
            return stream.shortReadReason(shorter);
        end = stream.position();
        const std::string_view text = file.substr(start, end - start);
        paddedInside = base64 && text.size() > 4 && text.substr(0, text.size() - 4).find('=') != npos;
        return {};
    }
    if (stream.read(header.data(), 3 * width) != 3 * width)
        return stream.shortReadReason("a data array ends inside its header");
    blocks = wordValue(header.data(), width, encoding.bigEndian);
    blockSize = wordValue(header.data() + width, width, encoding.bigEndian);
    lastSize = wordValue(header.data() + 2 * width, width, encoding.bigEndian);
    if (blocks > most / width)
        return "a data array declares more blocks than it holds";
    // The reader sizes the data as blocks times the block size, less the block size and plus
    // the last block's size when that is not 0: a last block without blocks wraps that round
    // to a size that is not there, and a block size of 0 divides by 0.
    if ((blocks > 0 && (blockSize == 0 || lastSize > blockSize)) || (blocks == 0 && lastSize != 0))
        return "a data array declares blocks of sizes that do not fit";
    header.resize(static_cast<size_t>(blocks * width));
    if (stream.read(header.data(), header.size()) != header.size())
        return stream.shortReadReason("a data array declares more blocks than it holds");
    blocksStart = stream.position();
    uint64_t offset = 0;
    for (uint64_t b = 0; b < blocks; ++b) {
        const uint64_t size = wordValue(header.data() + b * width, width, encoding.bigEndian);
        packedSizes.push_back(size);
        const uint64_t unpackedSize = unpacked(b);
        if (size > most || unpackedSize > encoding.largestRatio * size + 4096)
            return "a data array declares more data than it holds";
        if (unpackedSize > largestBlock)
            return "a data array declares blocks larger than 256 MiB";
        if (!mayUnpack(unpackedSize))
            return "its data unpacks to far more than a file of its size holds";
        stream.startReading(blocksStart);
        if (!stream.seek(offset) || stream.read(nullptr, size) != size)
            return stream.shortReadReason("a data array declares more data than it holds");
        offset += size;
        bytes += unpackedSize;
    }
    end = std::max(stream.position(), blocksStart);
    if (encoding.lzma && !visitBytes(file, encoding, [](const unsigned char *, size_t) {}))
        return "a data array cannot be unpacked";
    return {};
}

bool VTKBinaryData::visitBytes(std::string_view file, const Encoding &encoding,
                               const std::function<void(const unsigned char *, size_t)> &visit) const
{
    VTKDataStream stream(file, base64);
    stream.startReading(start);
    std::vector<unsigned char> piece;
    if (!encoding.compressor) {
        if (!stream.seek(encoding.width))
            return false;
        for (uint64_t left = bytes; left > 0;) {
            piece.resize(static_cast<size_t>(std::min<uint64_t>(left, 1u << 20)));
            if (stream.read(piece.data(), piece.size()) != piece.size())
                return false;
            visit(piece.data(), piece.size());
            left -= piece.size();
        }
        return true;
    }
    uint64_t offset = 0;
    std::vector<unsigned char> packed;
    for (size_t b = 0; b < packedSizes.size(); ++b) {
        packed.resize(static_cast<size_t>(packedSizes[b]));
        piece.resize(static_cast<size_t>(unpacked(b)));
        stream.startReading(blocksStart);
        if (!stream.seek(offset) || stream.read(packed.data(), packed.size()) != packed.size() ||
            !unpackBlock(encoding, packed, piece.data(), piece.size()))
            return false;
        visit(piece.data(), piece.size());
        offset += packed.size();
    }
    return true;
}
