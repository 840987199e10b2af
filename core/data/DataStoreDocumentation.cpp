// The datamodel as one HTML page for the people who write the game data.
#include "core/app/Log.h"
#include "core/data/DataStore.h"
#include "core/data/SchemaAttributes.h"

#include <cstdio>
#include <string>

namespace zev {

namespace {

constexpr const char* documentationTitle = "Orbisca 3 datamodel documentation";
// Relative to the working directory; writeStyle copies the file's bytes into the page.
constexpr const char* styleSheetPath = "misc/docs/style.css";

// One writer per fixed piece of the page.
void writeDocumentStart(FILE* out)
{
    std::fputs("<!DOCTYPE HTML>\n", out);
    std::fputs("<HTML>\n", out);
}

void writeHeadStart(FILE* out)
{
    std::fputs("<HEAD>\n", out);
    std::fputs("<META content='text/html; charset=UTF-8' http-equiv='content-type'>\n", out);
}

void writeHeadEnd(FILE* out)
{
    std::fputs("</HEAD>\n", out);
}
void writeBodyStart(FILE* out)
{
    std::fputs("<BODY>\n", out);
}
void writeBodyEnd(FILE* out)
{
    std::fputs("</BODY>\n", out);
}
void writeDocumentEnd(FILE* out)
{
    std::fputs("</HTML>\n", out);
}
void writeTitle(FILE* out, const char* text)
{
    std::fprintf(out, "<TITLE>%s</TITLE>\n", text);
}

// A missing style sheet is logged and leaves the STYLE element empty; the page is still written.
void writeStyle(FILE* out, const char* path)
{
    std::fputs("<STYLE type='text/css'>\n", out);
    FILE* style = std::fopen(path, "rb");
    if (style == nullptr) {
        logger->write(LOG_ERR, "Failed to include file: %s", path);
    } else {
        char buffer[4096];
        size_t count;
        // The copy runs in 4096-byte blocks until fread returns 0, which happens at end of file or
        // on a read error.
        while ((count = std::fread(buffer, 1, sizeof(buffer), style)) > 0) {
            std::fwrite(buffer, 1, count, out);
        }
        std::fclose(style);
    }
    std::fputs("</STYLE>\n", out);
}

void writeHeading1(FILE* out, const char* text)
{
    std::fprintf(out, "<H1>%s</H1>", text);
}
void writeHeading3(FILE* out, const char* text)
{
    std::fprintf(out, "<H3>%s</H3>", text);
}
void writeListStart(FILE* out)
{
    std::fputs("<UL>\n", out);
}
void writeListEnd(FILE* out)
{
    std::fputs("</UL>\n", out);
}
void writeListItemStart(FILE* out)
{
    std::fputs("<LI>", out);
}
void writeListItemEnd(FILE* out)
{
    std::fputs("</LI>\n", out);
}
void writeLink(FILE* out, const char* target, const char* text)
{
    // The "DM:" prefix pairs this link with writeAnchor. writeNode passes the same path to both,
    // so each contents entry jumps to its table row.
    std::fprintf(out, "<A href='#DM:%s'>%s</A>", target, text);
}
void writeAnchor(FILE* out, const char* name, const char* text)
{
    std::fprintf(out, "<A name='DM:%s'>%s</A>", name, text);
}

void writeTableStart(FILE* out)
{
    // "%%" prints a literal "%" through fprintf, giving width='80%'.
    std::fprintf(out, "<TABLE width='80%%' border='1' cellpadding='2' cellspacing='0'>\n");
    std::fputs("<TBODY>\n", out);
}

void writeTableEnd(FILE* out)
{
    std::fputs("</TBODY>\n", out);
    std::fputs("</TABLE>\n", out);
}

void writeRowStart(FILE* out, const char* rowClass)
{
    std::fprintf(out, "<TR class='%s'>\n", rowClass);
}
void writeRowEnd(FILE* out)
{
    std::fputs("</TR>\n", out);
}
void writeCellStart(FILE* out)
{
    std::fputs("<TD>", out);
}
void writeCellEnd(FILE* out)
{
    std::fputs("</TD>\n", out);
}
void writeHeaderCell(FILE* out, const char* width, const char* text)
{
    // width is given as digits, and the "%%" appends the percent sign: "20" becomes width='20%'.
    std::fprintf(out, "<TH width='%s%%'>%s</TH>\n", width, text);
}

// Fills the Values column according to the node's type. An unknown type leaves the cell empty.
void writeValues(FILE* out, const json_t* node, int type)
{
    switch (type) {
    case ATTR_OBJECT:
        std::fputs("-", out);
        break;
    case ATTR_STRING:
        // A string shows its maximum length, for example "(32)". The words are added only when
        // attrName holds for the node.
        std::fprintf(out, "(%d)", attrMaxLength(node));
        if (attrName(node)) {
            std::fputs(" letters and digits", out);
        }
        break;
    case ATTR_INTEGER: {
        const int32_t minimum = attrMinInteger(node);
        const int32_t maximum = attrMaxInteger(node);
        // An integer limited to 0 and 100 prints as "[0..100]".
        std::fprintf(out, "[%d..%d]", minimum, maximum);
        break;
    }
    case ATTR_REAL: {
        const double minimum = attrMinReal(node);
        const double maximum = attrMaxReal(node);
        std::fprintf(out, "[%.3f..%.3f]", minimum, maximum);
        break;
    }
    case ATTR_BOOLEAN:
        std::fputs("true/false", out);
        break;
    case ATTR_FILENAME:
        // File names are shown with pathSize as their length limit, the same buffer size the
        // loaders use.
        std::fprintf(out, "(%d)", pathSize);
        break;
    case ATTR_COLOR:
        std::fputs("#rrggbb(aa)", out);
        break;
    case ATTR_LINK: {
        const char* collection = attrData(node);
        std::fprintf(out, "Object in %s", collection != nullptr ? collection : "");
        break;
    }
    case ATTR_ENUM: {
        writeListStart(out);
        size_t index;
        const json_t* item;
        json_array_foreach(attrEnum(node), index, item)
        {
            // Enum items that are not strings are skipped, so the list shows only the named
            // values.
            if (json_is_string(item)) {
                writeListItemStart(out);
                std::fputs(json_string_value(item), out);
                writeListItemEnd(out);
            }
        }
        writeListEnd(out);
        break;
    }
    default:
        break;
    }
}

// Fills the Default value column. Objects show "-", and an unknown type leaves the cell empty.
void writeDefault(FILE* out, const json_t* node, int type)
{
    if (type == ATTR_OBJECT) {
        std::fputs("-", out);
        return;
    }
    if (type == ATTR_UNKNOWN) {
        return;
    }
    json_t* value = attrDefault(node);
    switch (type) {
    case ATTR_INTEGER:
        // The cast matches "%lld", whatever width json_int_t has.
        std::fprintf(out, "%lld", static_cast<long long>(json_integer_value(value)));
        break;
    case ATTR_REAL:
        std::fprintf(out, "%.3f", json_number_value(value));
        break;
    case ATTR_BOOLEAN:
        std::fputs(json_is_true(value) ? "true" : "false", out);
        break;
    // Links, file names, colours and enums print their default only when it is a string.
    default:
        if (json_is_string(value)) {
            std::fputs(json_string_value(value), out);
        }
        break;
    }
    // The default value is released here, after it has been printed in every branch.
    json_decref(value);
}

const char* typeText(const json_t* node)
{
    // This is the raw "type" text of "@attr"; a node without one gives an empty cell rather than a
    // null string.
    const char* text = json_string_value(json_object_get(json_object_get(node, "@attr"), "type"));
    return text != nullptr ? text : "";
}

// Contents and table are written by the same walk, one pass each, so each link has a matching
// anchor.
enum Form { FORM_CONTENTS, FORM_TABLE };

// Declared ahead because writeChildren and writeNode call each other.
void writeNode(FILE* out, const char* key, const json_t* node, const char* prefix, Form form);

// Plain members first, then the objects, each group in the model's order.
void writeChildren(FILE* out, const json_t* node, const char* prefix, Form form)
{
    for (const bool objects : {false, true}) {
        const char* key;
        const json_t* child;
        json_object_foreach(const_cast<json_t*>(node), key, child)
        {
            // "@attr" holds the node's own rules, not a member, so it gets no entry.
            if (std::string(key) == "@attr") {
                continue;
            }
            if ((attrType(child) == ATTR_OBJECT) == objects) {
                writeNode(out, key, child, prefix, form);
            }
        }
    }
}

void writeNode(FILE* out, const char* key, const json_t* node, const char* prefix, Form form)
{
    const int type = attrType(node);
    const int container = attrContainer(node);
    // Under prefix "Game." an array of objects keyed "Weapon" gets path "Game.Weapon.[i]." and
    // name "Weapon.[i]".
    const char* containerMark = container == CONTAINER_ARRAY ? ".[i]" : container == CONTAINER_MULTI ? ".{i}" : "";
    const char* typeMark = type == ATTR_OBJECT ? "." : "";
    char path[pathSize];
    std::snprintf(path, sizeof(path), "%s%s%s%s", prefix, key, containerMark, typeMark);
    char name[pathSize];
    std::snprintf(name, sizeof(name), "%s%s", key, containerMark);

    if (form == FORM_CONTENTS) {
        writeListItemStart(out);
        writeLink(out, path, path);
        writeListItemEnd(out);
    } else {
        // Object rows get class 'o' for the style sheet and show their full path; other rows show
        // only the short name.
        writeRowStart(out, type == ATTR_OBJECT ? "o" : "");
        writeCellStart(out);
        writeAnchor(out, path, type == ATTR_OBJECT ? path : name);
        writeCellEnd(out);
        writeCellStart(out);
        std::fputs(typeText(node), out);
        writeCellEnd(out);
        writeCellStart(out);
        writeValues(out, node, type);
        writeCellEnd(out);
        writeCellStart(out);
        writeDefault(out, node, type);
        writeCellEnd(out);
        writeRowEnd(out);
    }
    // The children take this path as their prefix, so their dotted names grow with each level.
    if (type == ATTR_OBJECT) {
        writeChildren(out, node, path, form);
    }
}

void writeModel(FILE* out, const json_t* model, Form form)
{
    // A model whose root is not an object produces empty contents and an empty table.
    if (attrType(model) == ATTR_OBJECT) {
        writeChildren(out, model, "", form);
    }
}

} // namespace

void DataStore::writeDocumentation(const json_t* model, const char* path)
{
    // A null path is never opened; it is logged as an empty name.
    FILE* out = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (out == nullptr) {
        logger->write(LOG_ERR, "Error opening file: '%s'", path != nullptr ? path : "");
        return;
    }
    writeDocumentStart(out);
    writeHeadStart(out);
    writeStyle(out, styleSheetPath);
    writeTitle(out, documentationTitle);
    writeHeadEnd(out);
    writeBodyStart(out);
    writeHeading1(out, documentationTitle);

    writeHeading3(out, "Contents");
    writeListStart(out);
    writeModel(out, model, FORM_CONTENTS);
    writeListEnd(out);

    writeHeading3(out, "Datamodel");
    writeTableStart(out);
    writeRowStart(out, "");
    writeHeaderCell(out, "20", "Name");
    writeHeaderCell(out, "10", "Type");
    writeHeaderCell(out, "10", "Values");
    writeHeaderCell(out, "10", "Default value");
    writeRowEnd(out);
    writeModel(out, model, FORM_TABLE);
    writeTableEnd(out);

    writeBodyEnd(out);
    writeDocumentEnd(out);
    std::fclose(out);
}

} // namespace zev
