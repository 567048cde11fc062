#pragma once
// The XML part of a VTK XML file read as the XML parser of VTK's XML readers reads it:
// elements with their attributes as the parser hands them on, where the reading refuses
// whatever the parser could take otherwise (another encoding, a document type declaration,
// entity references of the file's own, markup VTK's writers never write).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// White space as XML has it: space, tab, carriage return, line feed.
inline bool isXMLSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One element of the XML part: its name, its attributes as written, where its start tag
// lies, and the elements nested in it (indices into the list of all elements).
struct XMLElement
{
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    size_t start = 0; // at '<'
    size_t end = 0;   // just past the start tag's '>'
    std::vector<size_t> children;

    bool has(std::string_view attribute) const;

    // The value as the reader's parser hands it on: a line end (a carriage return, a line
    // feed or the two together) and every other white space character become one space,
    // and references the characters they stand for. Empty when there is no such attribute.
    std::string text(std::string_view attribute) const;

private:
    const std::string_view *raw(std::string_view attribute) const;
};

// Reads the XML part of the file, text[0, end), into elements (the root first) as the
// reader's parser would, or says why the parser could take the file otherwise. When the
// appended data starts at end, its start tag is read as the parser reads it there: up to
// the first '>', as an empty element right inside the root.
std::string readXMLElements(std::string_view text, size_t end, std::vector<XMLElement> &elements);
