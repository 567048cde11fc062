/*
 * Checks the XML part of a VTK XML file against how the reader's parser takes it, and builds a
 * flat list of elements. readXMLElements walks the text tag by tag and keeps a stack of the
 * indices of elements still open. readStartTag fills each element with its name, its raw attribute
 * values and its tag bounds, and reference vets every '&' in attribute values and in text between
 * tags. Parents record their children by index into the shared list. XMLElement::text later
 * decodes a stored value and relies on the checks made when its tag was read.
 */
#include "ModelFileIO/XMLElement.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr size_t npos = std::string_view::npos;

// How deep elements may nest. VTK's writers nest them a few levels deep (file, data set,
// piece, data, array, information key, value); the reader goes through and frees its
// element tree with a call a level, and some 10^5 levels overflow its stack.
constexpr size_t deepestNesting = 64;

// compare shortens the compared range at the end of text, so a prefix that runs past the end never
// matches.
bool startsWith(std::string_view text, size_t pos, std::string_view prefix)
{
    return text.compare(pos, prefix.size(), prefix) == 0;
}

// Encodes one code point in UTF-8. Example: 0xE9 is below 0x800, so it gives 0xC3 (0xC0 | 3) and
// then 0xA9 (0x80 | 0x29).
void appendUtf8(std::string &out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The reference at text[pos] ('&'): one of XML's five entities or a character reference
// to a character XML allows. Gives the text it stands for and moves pos past the ';';
// false for any other reference, which the reader's parser would take otherwise than here.
bool reference(std::string_view text, size_t &pos, std::string &out)
{
    const size_t end = text.find(';', pos);
    if (end == npos)
        return false;
    // The name runs from just after '&' to the first ';'.
    const std::string_view name = text.substr(pos + 1, end - pos - 1);
    static const std::pair<std::string_view, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[entity, c] : named) {
        if (name == entity) {
            out += c;
            pos = end + 1;
            return true;
        }
    }
    // A lone "#", or a name that does not start with '#', is not a character reference.
    if (name.size() < 2 || name[0] != '#')
        return false;
    // Only a lowercase 'x' means hex: "&#X41;" is parsed as the decimal "X41", which fails.
    const bool hex = name[1] == 'x';
    const char *first = name.data() + (hex ? 2 : 1);
    const char *last = name.data() + name.size();
    unsigned long code = 0;
    const auto result = std::from_chars(first, last, code, hex ? 16 : 10);
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    // Refused: no digits (as in "&#x;"), a value from_chars cannot hold, characters left after the
    // number, or a code XML does not allow, such as 0 or a surrogate.
    if (first == last || result.ec != std::errc() || result.ptr != last || !allowed)
        return false;
    appendUtf8(out, code);
    pos = end + 1;
    return true;
}

bool isNameEnd(char c)
{
    return isXMLSpace(c) || c == '/' || c == '>' || c == '=';
}

// Reads the start tag at text[pos] ('<'): its name, its attributes (a name, '=' with or
// without white space around it, a value in double or single quotes without '<' and with
// only references the parser takes as this check does, each attribute set apart by white
// space, no name twice) and its end, "/>" or ">". Says why where the tag breaks these rules.
std::string readStartTag(std::string_view text, size_t pos, XMLElement &element, bool &empty)
{
    const std::string unreadable = "it holds an XML tag that cannot be read";
    element.start = pos;
    size_t p = pos + 1;
    // The name ends at white space, '/', '>' or '='. "<a>" gives "a", and "<>" gives an empty
    // name.
    while (p < text.size() && !isNameEnd(text[p]))
        ++p;
    element.name = text.substr(pos + 1, p - pos - 1);
    if (element.name.empty())
        return unreadable;
    while (true) {
        const size_t spaceStart = p;
        while (p < text.size() && isXMLSpace(text[p]))
            ++p;
        if (p >= text.size())
            return unreadable;
        if (text[p] == '>' || startsWith(text, p, "/>")) {
            empty = text[p] == '/';
            element.end = p + (empty ? 2 : 1);
            // At the end of the tag, duplicate attribute names are found by sorting the names and
            // looking for equal neighbours.
            std::vector<std::string_view> names;
            for (const auto &attribute : element.attributes)
                names.push_back(attribute.first);
            std::sort(names.begin(), names.end());
            if (std::adjacent_find(names.begin(), names.end()) != names.end())
                return unreadable;
            return {};
        }
        // No white space before this attribute, as in a="1"b="2".
        if (p == spaceStart)
            return unreadable;
        const size_t nameStart = p;
        while (p < text.size() && !isNameEnd(text[p]))
            ++p;
        const std::string_view name = text.substr(nameStart, p - nameStart);
        while (p < text.size() && isXMLSpace(text[p]))
            ++p;
        if (name.empty() || p >= text.size() || text[p] != '=')
            return unreadable;
        ++p;
        while (p < text.size() && isXMLSpace(text[p]))
            ++p;
        if (p >= text.size() || (text[p] != '"' && text[p] != '\''))
            return unreadable;
        // The value ends at the next quote of the same kind, so it may hold the other kind.
        const size_t close = text.find(text[p], p + 1);
        if (close == npos)
            return unreadable;
        const std::string_view value = text.substr(p + 1, close - p - 1);
        std::string scratch;
        for (size_t i = 0; i < value.size();) {
            if (value[i] == '<')
                return unreadable;
            // On success, reference has already moved i past ';', so the step below adds nothing
            // for '&'.
            if (value[i] == '&' && !reference(value, i, scratch))
                return "it holds an XML entity reference of its own";
            i += value[i] == '&' ? 0 : 1;
        }
        element.attributes.emplace_back(name, value);
        p = close + 1;
    }
}

} // namespace

bool XMLElement::has(std::string_view attribute) const
{
    return raw(attribute) != nullptr;
}

std::string XMLElement::text(std::string_view attribute) const
{
    const std::string_view *value = raw(attribute);
    std::string out;
    if (!value)
        return out;
    for (size_t i = 0; i < value->size();) {
        const char c = (*value)[i];
        if (c == '&') {
            reference(*value, i, out); // checked when the tag was read
            continue;
        }
        // In a "\r\n" pair the '\r' is skipped, so "a\r\nb" comes out as "a b".
        if (c == '\r' && i + 1 < value->size() && (*value)[i + 1] == '\n')
            ++i;
        out += isXMLSpace(c) ? ' ' : c;
        ++i;
    }
    return out;
}

const std::string_view *XMLElement::raw(std::string_view attribute) const
{
    // Names are unique once readStartTag has succeeded, so the first match is the only one.
    for (const auto &[name, value] : attributes) {
        if (name == attribute)
            return &value;
    }
    return nullptr;
}

std::string readXMLElements(std::string_view text, size_t end, std::vector<XMLElement> &elements)
{
    // Only text before end is searched, so zero bytes in the appended data pass.
    if (text.substr(0, end).find('\0') != npos)
        return "it is not written in UTF-8 (it holds zero bytes)";
    // A UTF-8 byte order mark is skipped.
    size_t pos = startsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    // White space must follow "<?xml", so "<?xml-stylesheet" is not taken as the declaration; it
    // is refused further on as a processing instruction.
    if (startsWith(text, pos, "<?xml") && pos + 5 < text.size() && isXMLSpace(text[pos + 5])) {
        const size_t close = text.find("?>", pos);
        if (close == npos || close + 2 > end)
            return "its XML declaration does not end";
        XMLElement declaration;
        bool empty = false;
        // The declaration's pseudo-attributes read as those of a tag ending at "?>".
        std::string tag(text.substr(pos + 1, close - pos - 1));
        // Example: <?xml version="1.0"?> becomes <?xml version="1.0">, a tag named "?xml".
        tag = "<" + tag + ">";
        if (!readStartTag(tag, 0, declaration, empty).empty())
            return "its XML declaration cannot be read";
        // Case is ignored, so "utf-8" passes. With no encoding attribute, text is empty and has is
        // false, which passes too.
        std::string encoding = declaration.text("encoding");
        for (char &c : encoding)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (declaration.has("encoding") && encoding != "UTF-8" && encoding != "US-ASCII")
            return "it is written in the " + declaration.text("encoding") +
                   " encoding; VTK XML files are read in UTF-8 only";
        pos = close + 2;
    }
    // open holds the indices of elements whose end tag is still to come. rootClosed turns true
    // once the root ends, and after that every start tag is refused.
    std::vector<size_t> open;
    bool rootClosed = false;
    std::string scratch;
    while (pos < end) {
        const size_t lt = text.find('<', pos);
        // Text between the tags: references must be ones the check reads alike.
        const std::string_view between = text.substr(pos, std::min(lt, end) - pos);
        // reference moves amp past each ';' it accepts; the first reference it refuses fails the
        // file.
        for (size_t amp = between.find('&'); amp != npos; amp = between.find('&', amp)) {
            if (!reference(between, amp, scratch))
                return "it holds an XML entity reference of its own";
        }
        if (lt >= end)
            break;
        if (startsWith(text, lt, "<!--")) {
            const size_t close = text.find("-->", lt + 4);
            // A comment must close before end, or it would reach into the appended data.
            if (close == npos || close + 3 > end)
                return "an XML comment does not end before its appended data";
            pos = close + 3;
            continue;
        }
        if (startsWith(text, lt, "<!DOCTYPE"))
            return "it holds a document type declaration, which VTK's writers never write";
        if (startsWith(text, lt, "<!"))
            return "it holds XML markup (" + std::string(text.substr(lt, 9)) + ") that VTK's writers never write";
        if (startsWith(text, lt, "<?")) {
            const size_t close = text.find("?>", lt + 2);
            // Any "<?xml" other than the declaration at the start is refused here.
            if (close == npos || close + 2 > end || startsWith(text, lt, "<?xml"))
                return "an XML processing instruction cannot be read";
            pos = close + 2;
            continue;
        }
        if (startsWith(text, lt, "</")) {
            size_t p = lt + 2;
            while (p < text.size() && !isNameEnd(text[p]))
                ++p;
            const std::string_view name = text.substr(lt + 2, p - lt - 2);
            while (p < text.size() && isXMLSpace(text[p]))
                ++p;
            // The end tag must name the innermost open element, may have white space before '>',
            // and that '>' must lie before end.
            if (open.empty() || p >= end || text[p] != '>' || elements[open.back()].name != name)
                return "its XML elements do not nest";
            open.pop_back();
            rootClosed = open.empty();
            pos = p + 1;
            continue;
        }
        XMLElement element;
        bool empty = false;
        const std::string problem =
            rootClosed ? "it holds an XML tag that cannot be read" : readStartTag(text, lt, element, empty);
        if (!problem.empty())
            return problem;
        // The index the element will get once pushed; its parent records it before the push.
        const size_t index = elements.size();
        if (!open.empty())
            elements[open.back()].children.push_back(index);
        else if (!elements.empty())
            return "it holds an XML tag that cannot be read";
        elements.push_back(element);
        // readStartTag reads on through the whole text, so a tag can run past end into the
        // appended data.
        if (element.end > end)
            return "its appended data begins inside an XML tag";
        if (!empty) {
            open.push_back(index);
            // More than deepestNesting (64) elements open at once is refused.
            if (open.size() > deepestNesting)
                return "its XML elements nest deeper than VTK's writers nest them";
        } else
            rootClosed = open.empty();
        pos = element.end;
    }
    // Appended data follows. Its tag must be AppendedData, end at the first '>' after end, and sit
    // inside the root as the one element still open, since the root's end tag comes after the
    // data.
    if (end < text.size()) {
        // The parser ends the appended data's tag at its first '>' and the file there.
        XMLElement appended;
        bool empty = false;
        if (!readStartTag(text, end, appended, empty).empty() || appended.name != "AppendedData" ||
            appended.end != text.find('>', end) + 1 || open.size() != 1)
            return "its appended data does not start with a tag the reader reads alike";
        // Added as an empty child of the root, and last in the list.
        elements[open.back()].children.push_back(elements.size());
        elements.push_back(appended);
        return {};
    }
    // Refused when there are no elements at all, or when the XML ends with elements still open.
    if (elements.empty() || !open.empty())
        return "its XML ends inside an element";
    return {};
}
