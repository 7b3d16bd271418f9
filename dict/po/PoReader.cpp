#include "dict/po/PoReader.h"

#include <gettext-po.h>
#include <iconv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "dict/core/Files.h"
#include "i18n/LanguageTag.h"
#include "i18n/Messages.h"
#include "text/Strings.h"

namespace dict {

using platform::i18n::IsLanguageTag;
using platform::i18n::kLanguageTagRule;
using platform::i18n::Tr;
using platform::i18n::TrFormat;
using platform::text::Utf8ToUtf16;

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
                        Tr("starts with a UTF-8 byte order mark, which gettext does not read: "
                           "save it as UTF-8 without one"));
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        throw FileError(path, Tr("is UTF-16 (it starts with a byte order mark): save it as UTF-8"));
    }
    if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
        throw FileError(path, TrFormat("holds a NUL byte at byte %s: a PO file is text (if it is "
                                       "UTF-16, save it as UTF-8)",
                                       {std::to_string(nul)}));
    }
}

// The charset that the header's Content-Type declares; UTF-8 when it declares none. Throws
// FileError for an empty one, which iconv would take for the user's locale's.
std::string DeclaredCharset(const std::string& path, const char* header) {
    char* field = po_header_field(header, "Content-Type");
    const std::string type = field == nullptr ? "" : field;
    std::free(field);
    const size_t at = type.find("charset=");
    if (at == std::string::npos) {
        return "UTF-8";
    }
    const size_t start = at + 8;
    std::string charset = type.substr(start, type.find_first_of("; \t", start) - start);
    if (charset.empty()) {
        throw FileError(path, Tr("declares an empty charset (\"charset=\"): set it to UTF-8"));
    }
    return charset;
}

// The line of `bytes`, from 1, that holds `at`.
size_t LineOf(const std::string& bytes, size_t at) {
    return 1 + static_cast<size_t>(std::count(
                   bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The escape that starts at `at` (a backslash) of `bytes`: where it ends, and the byte it stands
// for (1 for one that stands for no number), as gettext's reader reads it.
size_t EscapeEnd(const std::string& bytes, size_t at, unsigned& value) {
    const char next = bytes[at + 1];
    value = 1;
    if (next >= '0' && next <= '7') {
        value = 0;
        size_t end = at + 1;
        for (; end < bytes.size() && end < at + 4 && bytes[end] >= '0' && bytes[end] <= '7';
             ++end) {
            value = value * 8 + static_cast<unsigned>(bytes[end] - '0');
        }
        return end;
    }
    if (next != 'x') {
        return at + 2;
    }
    // Every hex digit that follows, kept to a byte.
    size_t end = at + 2;
    unsigned number = 0;
    for (; end < bytes.size() && std::isxdigit(static_cast<unsigned char>(bytes[end])); ++end) {
        const auto digit = static_cast<unsigned char>(bytes[end]);
        const int digitValue =
            std::isdigit(digit) != 0 ? digit - '0' : std::tolower(digit) - 'a' + 10;
        number = (number * 16 + static_cast<unsigned>(digitValue)) & 0xFFu;
    }
    value = end > at + 2 ? number : 1;
    return end;
}

// What gettext's reader would read otherwise than the file says, refused before it reads it: a
// NUL written as an escape (\0, \000, \x00) in a string, where the text would end for it.
void CheckEscapes(const std::string& path, const std::string& bytes) {
    size_t line = 1;
    bool comment = false;  // a comment runs to the end of its line; an obsolete message too
    bool inString = false;
    bool lineStart = true;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            ++line;
            comment = inString = false;
            lineStart = true;
            continue;
        }
        if (lineStart && c == '#') {
            comment = true;
        }
        lineStart = lineStart && (c == ' ' || c == '\t');
        if (comment) {
            continue;
        }
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '"') {
            inString = false;
        } else if (c == '\\' && i + 1 < bytes.size()) {
            unsigned value = 1;
            const size_t end = EscapeEnd(bytes, i, value);
            if (value == 0) {
                throw FileError(path + ":" + std::to_string(line),
                                TrFormat("the escape %s is a NUL character, where gettext ends "
                                         "the text: a PO file cannot carry one",
                                         {Quoted(bytes.substr(i, end - i))}));
            }
            i = end - 1;
        }
    }
}

// A charset whose escape sequences (ISO-2022) gettext's reader takes for keywords, refused
// before it reads the file.
void CheckCharset(const std::string& path, const std::string& bytes) {
    const size_t declared = bytes.find("charset=");
    if (declared == std::string::npos) {
        return;
    }
    const size_t start = declared + 8;
    const std::string charset =
        bytes.substr(start, bytes.find_first_of("\\\"; \t\n", start) - start);
    std::string folded;
    for (const char c : charset) {
        folded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    if (folded.starts_with("ISO-2022") || folded.starts_with("ISO2022")) {
        throw FileError(path + ":" + std::to_string(LineOf(bytes, declared)),
                        TrFormat("declares the charset %s, whose escape sequences gettext "
                                 "cannot read: save it as UTF-8",
                                 {Quoted(charset)}));
    }
}

// Refuses a file with a domain other than gettext's default, whose messages the tool would not
// read: a PO file of the dictionary holds one catalog.
void CheckDomains(const std::string& path, const std::string& bytes, po_file_t file) {
    for (const char* const* domain = po_file_domains(file); *domain != nullptr; ++domain) {
        if (std::string_view(*domain) == "messages") {
            continue;
        }
        std::string place = path;
        std::istringstream in(bytes);
        size_t number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 6, "domain") == 0) {
                place = path + ":" + std::to_string(number);
                break;
            }
        }
        throw FileError(place, TrFormat("the domain %s starts a catalog of its own, whose messages "
                                        "would not be read: the dictionary's PO file holds one "
                                        "catalog, so remove the domain line",
                                        {Quoted(*domain)}));
    }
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
            throw FileError(path, TrFormat("declares the charset %s, which cannot be converted to "
                                           "UTF-8: save it as UTF-8",
                                           {Quoted(charset)}));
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
        // One byte of some charsets (TSCII) is several characters: the room grows as needed.
        std::string converted(2 * in.size() + 16, '\0');
        size_t used = 0;
        for (bool flushing = false;;) {
            char* to = converted.data() + used;
            size_t room = converted.size() - used;
            const size_t result = flushing ? iconv(m_iconv, nullptr, nullptr, &to, &room)
                                           : iconv(m_iconv, &from, &left, &to, &room);
            used = converted.size() - room;
            if (result != static_cast<size_t>(-1)) {
                if (flushing) {
                    break;
                }
                flushing = true;
                continue;
            }
            if (errno != E2BIG) {
                return false;
            }
            converted.resize(2 * converted.size());
        }
        converted.resize(used);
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
        throw FileError(
            where, TrFormat("not valid PO: %s",
                            {newline == std::string::npos ? g_firstError
                                                          : g_firstError.substr(newline + 1)}));
    }
    return file;
}

}  // namespace

TPoCatalog ReadPoCatalog(const std::string& path, const std::string& language) {
    return ReadPoCatalog(path, ReadRegularFile(path, kPoFile), language);
}

namespace {

// The header's comments and fields, `header` being its msgstr in UTF-8.
TPoHeader HeaderOf(po_message_t message, const std::string& fields, TConverter& converter) {
    TPoHeader header;
    std::string comments;
    converter.ToUtf8(po_message_comments(message), comments);
    for (size_t start = 0; start < comments.size();) {
        const size_t end = std::min(comments.find('\n', start), comments.size());
        header.comments.push_back(comments.substr(start, end - start));
        start = end + 1;
    }
    for (size_t start = 0; start < fields.size();) {
        const size_t end = std::min(fields.find('\n', start), fields.size());
        const std::string line = fields.substr(start, end - start);
        if (const size_t colon = line.find(':'); colon != std::string::npos) {
            const size_t value = line.find_first_not_of(' ', colon + 1);
            header.fields.emplace_back(line.substr(0, colon),
                                       value == std::string::npos ? "" : line.substr(value));
        }
        start = end + 1;
    }
    return header;
}

// What every message of a PO file or template must be; the problem with `message`, or empty.
std::string ProblemOf(po_message_t message, const TPoMessage& read) {
    if (po_message_msgid_plural(message) != nullptr) {
        return TrFormat("the message %s has plural forms, which the dictionary cannot hold",
                        {Quoted(read.msgid)});
    }
    if (po_message_msgctxt(message) != nullptr) {
        return TrFormat(
            "the message %s has a context (msgctxt), but the dictionary looks texts up "
            "by text alone",
            {Quoted(read.msgid)});
    }
    return {};
}

// The line, from 1, of each message's msgstr in `bytes` (a file gettext's reader has read), in
// the order of the file: what a translator is sent to. gettext's reader keeps no line of a
// message, but a msgstr keyword starts a line of its own outside comments (an obsolete message
// is a comment) and strings.
std::vector<size_t> MsgstrLines(const std::string& bytes) {
    std::vector<size_t> lines;
    size_t line = 1;
    for (size_t start = 0; start < bytes.size(); ++line) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const size_t first = bytes.find_first_not_of(" \t", start);
        if (first < end && bytes.compare(first, 6, "msgstr") == 0 && first + 6 < end &&
            (bytes[first + 6] == ' ' || bytes[first + 6] == '\t' || bytes[first + 6] == '"' ||
             bytes.compare(first + 6, 3, "[0]") == 0)) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// The checked file's header, and its messages as read (UTF-8), each passing `take`.
template <class Take>
TPoHeader ReadMessages(const std::string& path, const std::string& bytes, po_file_t file,
                       Take&& take) {
    const char* header = po_file_domain_header(file, nullptr);
    if (header == nullptr) {
        throw FileError(path, Tr("it has no header"));
    }
    TConverter converter(path, DeclaredCharset(path, header));
    std::string fields;
    converter.ToUtf8(header, fields);
    TPoHeader read;
    std::string problem;
    const std::vector<size_t> lines = MsgstrLines(bytes);
    size_t index = 0;  // of the message among those not obsolete, the header included
    po_message_iterator_t messages = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(messages)) {
        const char* msgid = po_message_msgid(message);
        if (po_message_is_obsolete(message) != 0) {
            continue;
        }
        const size_t line = index < lines.size() ? lines[index] : 0;
        ++index;
        if (*msgid == '\0') {
            read = HeaderOf(message, fields, converter);
            continue;
        }
        TPoMessage text;
        text.line = line;
        text.fuzzy = po_message_is_fuzzy(message) != 0;
        if (!converter.ToUtf8(msgid, text.msgid) ||
            !converter.ToUtf8(po_message_msgstr(message), text.msgstr)) {
            problem = TrFormat("the message %s is not valid %s, the charset its header declares",
                               {QuotedAscii(msgid), converter.Charset()});
        } else {
            problem = ProblemOf(message, text);
        }
        if (!problem.empty()) {
            break;
        }
        try {
            take(message, std::move(text));
        } catch (...) {
            po_message_iterator_free(messages);
            throw;
        }
    }
    po_message_iterator_free(messages);
    if (!problem.empty()) {
        throw FileError(path, problem);
    }
    return read;
}

// The file at `path`, whose bytes are `bytes`, checked and read by gettext's reader.
TPoFilePointer ParseChecked(const std::string& path, const std::string& bytes) {
    CheckText(path, bytes);
    CheckEscapes(path, bytes);
    CheckCharset(path, bytes);
    TPoFilePointer file = ParseBytes(path, bytes);
    CheckDomains(path, bytes, file.get());
    return file;
}

}  // namespace

TPoCatalog ReadPoCatalog(const std::string& path, const std::string& bytes,
                         const std::string& language, TCatalogCheck* check) {
    const TPoFilePointer file = ParseChecked(path, bytes);
    if (const char* header = po_file_domain_header(file.get(), nullptr); header != nullptr) {
        char* field = po_header_field(header, "Language");
        const std::string declared = field == nullptr ? "" : field;
        std::free(field);
        if (!IsLanguageTag(declared)) {
            throw FileError(LanguageFieldPlace(path, bytes),
                            TrFormat("the header's Language %s is not a language code: %s",
                                     {Quoted(declared), Tr(kLanguageTagRule.data())}));
        }
        if (declared != language) {
            throw FileError(path, TrFormat("its header gives Language %s, but LINGUAS names it %s",
                                           {Quoted(declared), language}));
        }
    }
    TPoCatalog catalog{path, language, {}, {}};
    catalog.header = ReadMessages(path, bytes, file.get(), [&](po_message_t, TPoMessage read) {
        if (check != nullptr) {
            check->Take(path, read);
        }
        catalog.messages.push_back(std::move(read));
    });
    return catalog;
}

TPotTemplate ReadPot(const TFolder& folder) {
    TPotTemplate pot{folder.PathOf(kTemplateName), {}, {}};
    const std::string bytes = folder.Read(kTemplateName, kPoFile);
    const TPoFilePointer file = ParseChecked(pot.path, bytes);
    std::set<std::u16string> seen;
    const TPoHeader header =
        ReadMessages(pot.path, bytes, file.get(), [&](po_message_t, const TPoMessage& read) {
            std::u16string original;
            Utf8ToUtf16(read.msgid, original);  // UTF-8: converted, and checked so
            if (!read.msgstr.empty()) {
                throw FileError(pot.path,
                                TrFormat("the message %s is translated, so this is no template",
                                         {Quoted(read.msgid)}));
            }
            if (!seen.insert(original).second) {
                throw FileError(pot.path,
                                TrFormat("the message %s is given twice", {Quoted(read.msgid)}));
            }
            pot.originals.push_back(std::move(original));
        });
    pot.creationDate = header.Field("POT-Creation-Date");
    return pot;
}

std::vector<TSourceText> ReadSourceTexts(const std::string& path) {
    const std::string bytes = ReadRegularFile(path, kPoFile);
    const TPoFilePointer file = ParseBytes(path, bytes);
    std::vector<TSourceText> texts;
    po_message_iterator_t messages = po_message_iterator(file.get(), nullptr);
    while (po_message_t message = po_next_message(messages)) {
        if (*po_message_msgid(message) == '\0' || po_message_is_obsolete(message) != 0) {
            continue;
        }
        TSourceText text;
        Utf8ToUtf16(po_message_msgid(message), text.text);  // xgettext writes UTF-8
        for (size_t i = 0;; ++i) {
            const po_filepos_t place = po_message_filepos(message, static_cast<int>(i));
            if (place == nullptr) {
                break;
            }
            text.references.push_back(std::string(po_filepos_file(place)) + ":" +
                                      std::to_string(po_filepos_start_line(place)));
        }
        std::string comments = po_message_extracted_comments(message);
        while (!comments.empty() && comments.back() == '\n') {
            comments.pop_back();
        }
        if (!comments.empty()) {
            text.comments.push_back(comments);
        }
        texts.push_back(std::move(text));
    }
    po_message_iterator_free(messages);
    return texts;
}

std::vector<std::string> PoFilesLeftOut(const std::string& dir,
                                        const std::vector<TPoCatalog>& catalogs) {
    std::set<std::string> named;
    for (const auto& catalog : catalogs) {
        named.insert(catalog.language + ".po");
    }
    std::set<std::string> left;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".po") && !name.starts_with(".") && !named.contains(name)) {
            left.insert(entry.path().string());
        }
    }
    return {left.begin(), left.end()};
}

std::vector<std::string> ReadLinguas(const TFolder& folder) {
    const std::string linguas = folder.PathOf("LINGUAS");
    const std::string list = folder.Read("LINGUAS", kLinguasFile);
    if (list.starts_with("\xEF\xBB\xBF")) {
        throw FileError(linguas + ":1",
                        Tr("starts with a UTF-8 byte order mark, which is no part of a language "
                           "code: save it without one"));
    }
    std::istringstream in(list);
    std::vector<std::string> languages;
    std::map<std::string, size_t> named;  // language -> the line that names it
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string language; words >> language;) {
            const std::string place = linguas + ":" + std::to_string(number);
            // The entry becomes a file name: only a language code may, so that no entry can
            // reach outside the folder.
            if (!IsLanguageTag(language)) {
                throw FileError(place, TrFormat("%s is not a language code: %s",
                                                {Quoted(language), Tr(kLanguageTagRule.data())}));
            }
            if (const auto [it, fresh] = named.emplace(language, number); !fresh) {
                throw FileError(place, TrFormat("names %s again (first on line %s)",
                                                {language, std::to_string(it->second)}));
            }
            languages.push_back(language);
        }
    }
    if (languages.empty()) {
        throw FileError(linguas, Tr("names no language, so there is nothing to read"));
    }
    return languages;
}

std::string ReadPoFile(const TFolder& folder, const std::string& language) {
    try {
        return folder.Read(language + ".po", kPoFile);
    } catch (const UnreadableFileError& e) {
        throw UnreadableFileError(e.Where(),
                                  e.Reason() + " " + TrFormat("(LINGUAS names %s)", {language}));
    }
}

std::vector<TPoCatalog> ReadPoDirectory(const TFolder& folder,
                                        const std::vector<std::u16string>& originals) {
    const std::set<std::u16string> known(originals.begin(), originals.end());
    std::vector<TPoCatalog> catalogs;
    for (const std::string& language : ReadLinguas(folder)) {
        TCatalogCheck check(known);
        catalogs.push_back(ReadPoCatalog(folder.PathOf(language + ".po"),
                                         ReadPoFile(folder, language), language, &check));
    }
    return catalogs;
}

}  // namespace dict
