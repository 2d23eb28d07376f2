#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace verilune {

// What a document gives its reader, element by element. A name in a namespace is the namespace's
// URI, the character '\x01' and the local name; a name in none is the local name alone. The
// attributes are pairs of name and value, ended by a null pointer, as the parser hands them.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void StartElement(std::string_view name, const char* const* attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    virtual void Characters(std::string_view text) = 0;
};

constexpr char XmlNamespaceSeparator = '\x01';

// A streaming, namespace-aware XML reader (expat) fed a piece of the file at a time, so that a
// file of any size is read in little memory. A document type declaration is refused where it
// begins, before anything of it is read: with it go entity declarations, and so every entity
// that could expand without bound or name an outside file. No external entity is ever resolved
// (the reader loads nothing). Malformed XML, and every Error a handler raises, end the read with
// an Error.
class XmlReader {
public:
    explicit XmlReader(XmlEvents& events);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    void Feed(std::string_view piece);
    // The end of the document: an unclosed element is malformed.
    void Finish();

private:
    struct Handlers;
    void Parse(const char* data, int length, bool last);

    XmlEvents& events_;
    struct ParserDeleter {
        void operator()(void* parser) const;
    };
    std::unique_ptr<void, ParserDeleter> parser_;
    std::exception_ptr failure_;
    bool refusedDoctype_ = false;
};

} // namespace verilune
