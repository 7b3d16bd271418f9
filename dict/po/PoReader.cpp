#include "dict/po/PoReader.h"

#include <gettext-po.h>
#include <iconv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "dict/core/Files.h"
#include "i18n/LanguageTag.h"

namespace {

// libgettextpo reports problems through callbacks, and a fatal one must not return: the first
// error is kept, and a fatal one jumps back out of po_file_read. Only C frames lie in between.
// gettext reads the checked bytes from memory under a name of its own; messages name the file.
std::string g_firstError;
std::string g_path;
std::jmp_buf g_fatal;

void Keep(const char* filename, size_t line, size_t column, const char* text) {
    if (!g_firstError.empty()) {
        return;
    }
    std::string where = filename == nullptr ? "" : g_path;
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

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// `text` in quotes, with every byte outside ASCII as "?", for a text in an unknown encoding.
std::string QuotedAscii(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    return Quoted(text);
}

// The line of `bytes` that holds the header's Language field, as "path:line"; `path` alone when
// no line does.
std::string LanguageFieldPlace(const std::string& path, const std::string& bytes) {
    std::istringstream in(bytes);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.starts_with("\"Language:")) {
            return path + ":" + std::to_string(number);
        }
    }
    return path;
}

// What gettext's reader would misread or refuse in words that do not say why: a byte order
// mark, UTF-16, a NUL.
void CheckText(const std::string& path, const std::string& bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        throw FileError(path,
                        "starts with a UTF-8 byte order mark, which gettext does not read: save it "
                        "as UTF-8 without one");
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        throw FileError(path, "is UTF-16 (it starts with a byte order mark): save it as UTF-8");
    }
    if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
        throw FileError(path, "holds a NUL byte at byte " + std::to_string(nul) +
                                  ": a PO file is text (if it is UTF-16, save it as UTF-8)");
    }
}

// The charset that the header's Content-Type declares; UTF-8 when it declares none.
std::string DeclaredCharset(const char* header) {
    char* field = po_header_field(header, "Content-Type");
    const std::string type = field == nullptr ? "" : field;
    std::free(field);
    const size_t at = type.find("charset=");
    if (at == std::string::npos) {
        return "UTF-8";
    }
    const size_t start = at + 8;
    return type.substr(start, type.find_first_of("; \t", start) - start);
}

bool IsUtf8(const std::string& charset) {
    std::string folded;
    for (const char c : charset) {
        if (c != '-') {
            folded.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        }
    }
    return folded == "UTF8";
}

// Texts in a declared charset other than UTF-8, converted with iconv.
class TConverter {
public:
    TConverter(const std::string& path, const std::string& charset) : m_charset(charset) {
        if (IsUtf8(charset)) {
            return;
        }
        m_iconv = iconv_open("UTF-8", charset.c_str());
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the value iconv_open fails with
        if (m_iconv == reinterpret_cast<iconv_t>(-1)) {
            m_iconv = nullptr;
            throw FileError(path, "declares the charset " + Quoted(charset) +
                                      ", which cannot be converted to UTF-8: save it as UTF-8");
        }
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    ~TConverter() {
        if (m_iconv != nullptr) {
            iconv_close(m_iconv);
        }
    }

    // `text` in UTF-8; false when it is not valid in the declared charset.
    bool ToUtf8(const char* text, std::string& out) {
        out = text;
        if (m_iconv == nullptr) {
            return true;  // UTF-8 already
        }
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        std::string in = text;
        char* from = in.data();
        size_t left = in.size();
        std::string converted(4 * in.size() + 4, '\0');
        char* to = converted.data();
        size_t room = converted.size();
        if (iconv(m_iconv, &from, &left, &to, &room) == static_cast<size_t>(-1) ||
            iconv(m_iconv, nullptr, nullptr, &to, &room) == static_cast<size_t>(-1)) {
            return false;
        }
        converted.resize(converted.size() - room);
        out = std::move(converted);
        return true;
    }

    const std::string& Charset() const { return m_charset; }

private:
    std::string m_charset;
    iconv_t m_iconv{nullptr};
};

// Frees what gettext's reader made, however the reading ends.
struct TPoFileDeleter {
    void operator()(po_file_t file) const { po_file_free(file); }
};
using TPoFilePointer = std::unique_ptr<std::remove_pointer_t<po_file_t>, TPoFileDeleter>;

// gettext's reader takes a file name, and the bytes it reads must be the bytes checked: they are
// handed over in an anonymous file in memory.
TPoFilePointer ParseBytes(const std::string& path, const std::string& bytes) {
    const int fd = memfd_create("po", MFD_CLOEXEC);
    if (fd < 0) {
        throw UnreadableFileError(path, "cannot be read: no memory file for it");
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno != EINTR) {
            close(fd);
            throw UnreadableFileError(path, "cannot be read: no room in memory for it");
        }
        done += wrote < 0 ? 0 : static_cast<size_t>(wrote);
    }
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    g_firstError.clear();
    g_path = path;
    TPoFilePointer file(ReadFile(name.c_str()));
    close(fd);
    if (file == nullptr || !g_firstError.empty()) {
        const size_t newline = g_firstError.find('\n');
        const std::string where =
            newline == 0 || g_firstError.empty() ? path : g_firstError.substr(0, newline);
        throw FileError(where, "not valid PO: " + (newline == std::string::npos
                                                       ? g_firstError
                                                       : g_firstError.substr(newline + 1)));
    }
    return file;
}

}  // namespace

TPoCatalog ReadPoCatalog(const std::string& path, const std::string& language) {
    const std::string bytes = ReadRegularFile(path, kPoFile);
    CheckText(path, bytes);
    const TPoFilePointer file = ParseBytes(path, bytes);
    const char* header = po_file_domain_header(file.get(), nullptr);
    if (header == nullptr) {
        throw FileError(path, "it has no header");
    }
    char* field = po_header_field(header, "Language");
    const std::string declared = field == nullptr ? "" : field;
    std::free(field);
    if (!IsLanguageTag(declared)) {
        throw FileError(LanguageFieldPlace(path, bytes),
                        "the header's Language " + Quoted(declared) +
                            " is not a language code: " + std::string(kLanguageTagRule));
    }
    if (declared != language) {
        throw FileError(path, "its header gives Language " + Quoted(declared) +
                                  ", but LINGUAS names it " + language);
    }
    TConverter converter(path, DeclaredCharset(header));

    TPoCatalog catalog{path, language, {}};
    std::string problem;
    po_message_iterator_t messages = po_message_iterator(file.get(), nullptr);
    while (po_message_t message = po_next_message(messages)) {
        const char* msgid = po_message_msgid(message);
        if (po_message_is_obsolete(message) != 0 || *msgid == '\0') {
            continue;
        }
        TPoMessage read;
        if (!converter.ToUtf8(msgid, read.msgid) ||
            !converter.ToUtf8(po_message_msgstr(message), read.msgstr)) {
            problem = "the message " + QuotedAscii(msgid) + " is not valid " + converter.Charset() +
                      ", the charset its header declares";
        } else if (po_message_is_fuzzy(message) != 0) {
            problem = "the message " + Quoted(read.msgid) +
                      " is fuzzy: review it and remove the fuzzy flag, or empty its msgstr";
        } else if (po_message_msgid_plural(message) != nullptr) {
            problem = "the message " + Quoted(read.msgid) +
                      " has plural forms, which the dictionary cannot hold";
        } else if (po_message_msgctxt(message) != nullptr) {
            problem = "the message " + Quoted(read.msgid) +
                      " has a context (msgctxt), but the dictionary looks texts up by text alone";
        } else {
            catalog.messages.push_back(std::move(read));
            continue;
        }
        break;
    }
    po_message_iterator_free(messages);
    if (!problem.empty()) {
        throw FileError(path, problem);
    }
    return catalog;
}

std::vector<TPoCatalog> ReadPoDirectory(const std::string& dir) {
    const std::string linguas = dir + "/LINGUAS";
    CheckInsideFolder(linguas, dir);
    std::istringstream in(ReadRegularFile(linguas, kLinguasFile));
    std::vector<TPoCatalog> catalogs;
    std::map<std::string, size_t> named;  // language -> the line that names it
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string language; words >> language;) {
            const std::string place = linguas + ":" + std::to_string(number);
            // The entry becomes a file name: only a language code may, so that no entry can
            // reach outside `dir`.
            if (!IsLanguageTag(language)) {
                throw FileError(place, Quoted(language) + " is not a language code: " +
                                           std::string(kLanguageTagRule));
            }
            if (const auto [it, fresh] = named.emplace(language, number); !fresh) {
                throw FileError(place, "names " + language + " again (first on line " +
                                           std::to_string(it->second) + ")");
            }
            const std::string path = dir + "/" + language + ".po";
            CheckInsideFolder(path, dir);
            try {
                catalogs.push_back(ReadPoCatalog(path, language));
            } catch (const UnreadableFileError& e) {
                throw UnreadableFileError(e.Where(),
                                          e.Reason() + " (LINGUAS names " + language + ")");
            }
        }
    }
    if (catalogs.empty()) {
        throw FileError(linguas, "names no language, so there is nothing to read");
    }
    return catalogs;
}
