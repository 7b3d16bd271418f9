// What the dictionary tool reports about the files it works on.
#pragma once

#include <stdexcept>
#include <string>

namespace dict {

// A problem with a file the tool works on, in what it holds: `Where()` is "file:line:column" or
// "file".
class FileError : public std::runtime_error {
public:
    FileError(const std::string& where, const std::string& what)
        : std::runtime_error(where + ": " + what), m_where(where), m_reason(what) {}
    const std::string& Where() const { return m_where; }
    // What is wrong, without the place.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_where;
    std::string m_reason;
};

// A file that cannot be read at all, or is not what it must be (no description, not PO).
class UnreadableFileError : public FileError {
public:
    using FileError::FileError;
};

// A file that cannot be written, or may not be.
class UnwritableFileError : public FileError {
public:
    using FileError::FileError;
};

// A file that one of gettext's tools could not work on: it is not installed, a signal ended it,
// it failed, or what it wrote is not what it must be. Nothing is written.
class ToolError : public FileError {
public:
    using FileError::FileError;
};

}  // namespace dict
