#pragma once
// Cheap checks of a model file before it goes to one of VTK's readers, for the formats
// whose readers trust what the file declares and crash, hang or read past the data when
// it is not so. Each returns why the file cannot be read, or an empty text when it can.
#include <string>

class ModelFileCheck
{
public:
    // PLY: a header the reader can follow (a format; no empty line; properties for every
    // element; first the vertex element, then, if any, the face element; other elements
    // only after those), every property the reader asks for of the kind its record takes
    // and, in a text file, no list it does not ask for; vertex and face data (the reader
    // reads no other element) holding their declared rows, lists within their lines, faces
    // of at most 255 vertices, face indices naming declared vertices and face texture
    // coordinates, each of its declared type, that the reader's locator can part and that it
    // sorts out in bounded time, each line split into words as the reader splits it.
    // ModelFileCheckPLY.cpp opens with the table of these rules.
    static std::string plyProblem(const std::string &path);

    // OBJ: vertex, texture and normal lines with their values, face, line and point
    // indices that name what the file defines, and material names the reader can hold;
    // lines that fit the reader's buffer and hold no NUL byte; no texture coordinate a face
    // names and no normal with a value the reader leaves unset; no more material names times
    // texture tuples than a file of its size holds. Lines, keywords, words and corners are
    // parted as each of the reader's two passes parts them (C white space, a list of corners
    // going on over a line that ends in a backslash word, a keyword glued to '#' in the
    // comment lines the file starts with).
    static std::string objProblem(const std::string &path);

    // VTK XML poly data: XML the reader's parser reads as the check does (UTF-8, no
    // document type declaration, no entity references of its own); every element the
    // reader takes as an array of a type it knows, its data read whole as the reader reads
    // it (size headers, packed blocks, base64 to its end), appended data read by one array
    // each; every count the file declares (points, cells, tuples, components, the last cell
    // offset, blocks) held by the values present; string arrays holding one string a value;
    // point and cell data arrays named apart and alike in every piece; and what the reader
    // makes of the data (values unpacked, strings read 1024 bytes at a time) within what a
    // packer makes of the file's bytes.
    static std::string vtpProblem(const std::string &path);

    // STL: a file the reader takes for binary (it tells text from binary by the bytes the
    // file starts with) that is shorter than its header, or that declares or holds more
    // triangles than the reader can count, or declares far more than it holds; a file of
    // either kind whose points crowd so that merging them would take the reader too long.
    static std::string stlProblem(const std::string &path);

    // STL: for a binary file whose header declares another number of triangles than the
    // file holds, both numbers; the reader reads the triangles there are. Empty otherwise.
    static std::string stlNote(const std::string &path);

    // Legacy VTK poly data, text or binary: every count the header of a section declares is
    // held by what follows it (values, binary bytes, cells whose sizes add up to the declared
    // size, strings within the file), as the legacy reader takes the file. The reader
    // allocates from those counts before it reads, and trusts the cell sizes it reads. Names
    // and strings are ones the reader can decode, and text values lie within the range of the
    // type the reader reads them into. A file of another kind is the reader's to judge.
    static std::string vtkProblem(const std::string &path);
};
