/*
 * Composes the error's message; the base is initialised first, so `subject` is read before being
 * moved.
 */
#include "bytes/OffsetError.h"

namespace platform::bytes {

OffsetError::OffsetError(std::string subject, size_t offset, const std::string& reason)
    : std::runtime_error(subject + ": " + reason + " at byte " + std::to_string(offset)),
      m_subject(std::move(subject)),
      m_offset(offset),
      m_reason(reason) {}

}  // namespace platform::bytes
