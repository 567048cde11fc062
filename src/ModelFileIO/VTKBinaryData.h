#pragma once
// The binary data of one array of a VTK XML file, as the reader reads it through its
// stream (VTKDataStream), raw or as base64 text: a size word and the values, or, packed, a
// header of block sizes and the packed blocks.
#include <vtkDataCompressor.h>
#include <vtkSmartPointer.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VTKBinaryData
{
public:
    // How the binary data of a file is stored.
    struct Encoding
    {
        bool bigEndian = false;
        size_t width = 4; // of a size word in the header of a data array
        vtkSmartPointer<vtkDataCompressor> compressor;
        bool lzma = false;
        uint64_t largestRatio = 0; // how far one block can grow when it is unpacked
    };

    // A word of width bytes in the given byte order.
    static uint64_t wordValue(const unsigned char *bytes, size_t width, bool bigEndian);

    // Reads the binary data of an array starting at at in the file as the reader does: the
    // size header, and for packed data every block's packed bytes; every read must come out
    // whole. Before a block is read, mayUnpack is given its unpacked size: false refuses the
    // file there. Blocks of the LZMA packer, whose output the reader does not check, are
    // unpacked here. Why the reader cannot take the data, or an empty text.
    std::string read(std::string_view file, const Encoding &encoding, size_t at, bool inBase64,
                     const std::function<bool(uint64_t)> &mayUnpack);

    // Hands the bytes the data holds, unpacked, to visit, a piece at a time (a block of
    // packed data); false when they cannot be had. The data has been read.
    bool visitBytes(std::string_view file, const Encoding &encoding,
                    const std::function<void(const unsigned char *, size_t)> &visit) const;

    // The unpacked size of a packed block.
    uint64_t unpacked(uint64_t block) const { return block + 1 == blocks && lastSize != 0 ? lastSize : blockSize; }

    // The layout of the data, as its header gives it.
    size_t start = 0; // where the reader starts reading it
    bool base64 = true;
    uint64_t bytes = 0; // of values, unpacked
    // Packed data: the block sizes and where the packed blocks start.
    uint64_t blocks = 0, blockSize = 0, lastSize = 0;
    std::vector<uint64_t> packedSizes;
    size_t blocksStart = 0;
    size_t end = 0;            // just past the last byte read of it
    bool paddedInside = false; // unpacked base64 text padded before its end (its size word apart)
};
