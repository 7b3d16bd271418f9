// The one error of every reader of stored bytes (a dictionary block, a compiled dictionary, a
// compiled window): what was wrong, and the byte offset where it was found.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform::bytes {

// what() is "SUBJECT: REASON at byte OFFSET" ("dictionary block: count -3 is negative at byte 88").
class OffsetError : public std::runtime_error {
public:
    OffsetError(std::string subject, size_t offset, const std::string& reason);
    const std::string& Subject() const { return m_subject; }
    size_t Offset() const { return m_offset; }
    // What was wrong, without the subject or the place.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_subject;
    size_t m_offset;
    std::string m_reason;
};

}  // namespace platform::bytes
