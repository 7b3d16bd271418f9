#include "dict/po/PoReader.h"

#include <gettext-po.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/LanguageTag.h"

namespace {

// libgettextpo reports problems through callbacks, and a fatal one must not return: the first
// error is kept, and a fatal one jumps back out of po_file_read. Only C frames lie in between.
std::string g_firstError;
std::jmp_buf g_fatal;

void Keep(const char* filename, size_t line, size_t column, const char* text) {
    if (!g_firstError.empty()) {
        return;
    }
    std::string where = filename == nullptr ? "" : filename;
    if (filename != nullptr && line != static_cast<size_t>(-1)) {
        where += ":" + std::to_string(line);
        if (column != static_cast<size_t>(-1)) {
            where += ":" + std::to_string(column);
        }
    }
    std::string what = text == nullptr ? "" : text;
    while (!what.empty() && what.back() == '\n') {
        what.pop_back();
    }
    g_firstError = where + "\n" + what;
}

void Error(int severity, po_message_t /*message*/, const char* filename, size_t line, size_t column,
           int /*multiline*/, const char* text) {
    if (severity == PO_SEVERITY_WARNING) {
        return;
    }
    Keep(filename, line, column, text);
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        std::longjmp(g_fatal, 1);
    }
}

void Error2(int severity, po_message_t /*message1*/, const char* filename1, size_t line1,
            size_t column1, int /*multiline1*/, const char* text1, po_message_t /*message2*/,
            const char* /*filename2*/, size_t /*line2*/, size_t /*column2*/, int /*multiline2*/,
            const char* /*text2*/) {
    if (severity == PO_SEVERITY_WARNING) {
        return;
    }
    Keep(filename1, line1, column1, text1);
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        std::longjmp(g_fatal, 1);
    }
}

// Holds no object with a destructor, so that the jump leaves nothing behind but gettext's own.
po_file_t ReadFile(const char* path) {
    static const po_xerror_handler handler{&Error, &Error2};
    if (setjmp(g_fatal) != 0) {
        return nullptr;
    }
    return po_file_read(path, &handler);
}

std::string Literal(const char* text) { return std::string("\"") + text + "\""; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The line of `path` that holds the header's Language field, as "path:line"; `path` alone when
// no line does.
std::string LanguageFieldPlace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.starts_with("\"Language:")) {
            return path + ":" + std::to_string(number);
        }
    }
    return path;
}

}  // namespace

TPoCatalog ReadPoCatalog(const std::string& path, const std::string& language) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        throw TUnreadableError(path, "cannot be read (LINGUAS names " + language + ")");
    }
    g_firstError.clear();
    po_file_t file = ReadFile(path.c_str());
    if (file == nullptr || !g_firstError.empty()) {
        if (file != nullptr) {
            po_file_free(file);
        }
        const size_t newline = g_firstError.find('\n');
        const std::string where =
            newline == 0 || g_firstError.empty() ? path : g_firstError.substr(0, newline);
        throw TDictError(where, "not valid PO: " + (newline == std::string::npos
                                                        ? g_firstError
                                                        : g_firstError.substr(newline + 1)));
    }
    TPoCatalog catalog{path, language, {}};
    std::string problem;
    if (const char* header = po_file_domain_header(file, nullptr); header != nullptr) {
        char* field = po_header_field(header, "Language");
        const std::string declared = field == nullptr ? "" : field;
        std::free(field);
        if (!IsLanguageTag(declared)) {
            po_file_free(file);
            throw TDictError(LanguageFieldPlace(path),
                             "the header's Language " + Quoted(declared) +
                                 " is not a language code: " + std::string(kLanguageTagRule));
        }
        if (declared != language) {
            problem =
                "its header gives Language \"" + declared + "\", but LINGUAS names it " + language;
        }
    } else {
        problem = "it has no header";
    }
    po_message_iterator_t messages = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(messages)) {
        if (!problem.empty()) {
            break;
        }
        const char* msgid = po_message_msgid(message);
        if (po_message_is_obsolete(message) != 0 || *msgid == '\0') {
            continue;
        }
        if (po_message_is_fuzzy(message) != 0) {
            problem = "the message " + Literal(msgid) +
                      " is fuzzy: review it and remove the fuzzy flag, or empty its msgstr";
        } else if (po_message_msgid_plural(message) != nullptr) {
            problem = "the message " + Literal(msgid) +
                      " has plural forms, which the dictionary cannot hold";
        } else if (po_message_msgctxt(message) != nullptr) {
            problem = "the message " + Literal(msgid) +
                      " has a context (msgctxt), but the dictionary looks texts up by text alone";
        } else {
            catalog.messages.push_back({msgid, po_message_msgstr(message)});
        }
    }
    po_message_iterator_free(messages);
    po_file_free(file);
    if (!problem.empty()) {
        throw TDictError(path, problem);
    }
    return catalog;
}

std::vector<TPoCatalog> ReadPoDirectory(const std::string& dir) {
    const std::string linguas = dir + "/LINGUAS";
    std::ifstream in(linguas);
    if (!in) {
        throw TUnreadableError(linguas, "cannot be read");
    }
    std::vector<TPoCatalog> catalogs;
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string language; words >> language;) {
            // The entry becomes a file name: only a language code may, so that no entry can
            // reach outside `dir`.
            if (!IsLanguageTag(language)) {
                throw TDictError(
                    linguas + ":" + std::to_string(number),
                    Quoted(language) + " is not a language code: " + std::string(kLanguageTagRule));
            }
            catalogs.push_back(ReadPoCatalog(dir + "/" + language + ".po", language));
        }
    }
    return catalogs;
}
