/*
 * Wraps expat's C callbacks so that a document arrives as XmlEvents calls and every failure leaves
 * as a C++ exception. Feed and Finish both go through Parse, which runs the parser; the handlers
 * record a failure in the reader and stop the parser, and Parse raises it once expat has returned.
 * Feed may be called repeatedly, and Finish has to come last.
 */
#include "XmlReader.h"

#include <limits>

#include <expat.h>

#include "units/Error.h"

namespace verilune {

// The parser calls back into C++ through these; nothing may be thrown through the C code, so a
// handler's error stops the parser and is raised again once it has returned.
struct XmlReader::Handlers {
    static XmlReader& ReaderOf(void* userData) { return *static_cast<XmlReader*>(userData); }

    template <typename Call> static void Guarded(void* userData, Call call) {
        XmlReader& reader = ReaderOf(userData);
        // Expat may still make some callbacks after it is told to stop. They are dropped, so the
        // first exception is the one kept.
        if (reader.failure_) {
            return;
        }
        try {
            call(reader.events_);
        } catch (...) {
            reader.failure_ = std::current_exception();
            // XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error
            // and Parse gets to look at failure_.
            XML_StopParser(static_cast<XML_Parser>(reader.parser_.get()), XML_FALSE);
        }
    }

    static void Start(void* userData, const XML_Char* name, const XML_Char** attributes) {
        Guarded(userData, [&](XmlEvents& events) { events.StartElement(name, attributes); });
    }
    static void End(void* userData, const XML_Char* name) {
        Guarded(userData, [&](XmlEvents& events) { events.EndElement(name); });
    }
    static void Characters(void* userData, const XML_Char* text, int length) {
        Guarded(userData, [&](XmlEvents& events) {
            // Expat's text has no terminating null, so the length has to go with it.
            events.Characters(std::string_view(text, static_cast<std::size_t>(length)));
        });
    }
    static void Doctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        XmlReader& reader = ReaderOf(userData);
        reader.refusedDoctype_ = true;
        XML_StopParser(static_cast<XML_Parser>(reader.parser_.get()), XML_FALSE);
    }
};

void XmlReader::ParserDeleter::operator()(void* parser) const {
    XML_ParserFree(static_cast<XML_Parser>(parser));
}

XmlReader::XmlReader(XmlEvents& events)
    : events_(events), parser_(XML_ParserCreateNS(nullptr, XmlNamespaceSeparator)) {
    if (!parser_) {
        throw std::bad_alloc();
    }
    const auto parser = static_cast<XML_Parser>(parser_.get());
    // The handlers find the reader through this address, so it must not move while the parser
    // lives; copying is deleted in the class.
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Handlers::Start, &Handlers::End);
    XML_SetCharacterDataHandler(parser, &Handlers::Characters);
    XML_SetStartDoctypeDeclHandler(parser, &Handlers::Doctype);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::~XmlReader() = default;

void XmlReader::Feed(std::string_view piece) {
    // XML_Parse takes its length as an int, so a larger piece is cut up. Expat carries its state
    // across the cuts, even inside a tag.
    constexpr std::size_t Largest = std::numeric_limits<int>::max() / 2;
    while (piece.size() > Largest) {
        Parse(piece.data(), static_cast<int>(Largest), false);
        piece.remove_prefix(Largest);
    }
    Parse(piece.data(), static_cast<int>(piece.size()), false);
}

void XmlReader::Finish() {
    Parse(nullptr, 0, true);
}

void XmlReader::Parse(const char* data, int length, bool last) {
    const auto parser = static_cast<XML_Parser>(parser_.get());
    if (XML_Parse(parser, data, length, last ? XML_TRUE : XML_FALSE) != XML_STATUS_ERROR) {
        return;
    }
    // A stop made by a handler also shows up as a parse error, so the recorded causes are checked
    // before expat's own message is used.
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    if (refusedDoctype_) {
        throw Error("The file holds a document type declaration (<!DOCTYPE>), which a DMN file "
                    "has no use for; it is not read.");
    }
    // Expat counts lines from 1 but columns from 0, hence the 1 added to the column alone.
    throw Error("The file is not well-formed XML: " +
                std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " (line " +
                std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ").");
}

} // namespace verilune
