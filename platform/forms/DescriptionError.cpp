/*
 * Composes what() from place and reason in the base class, which is built before `reason` is moved
 * into its member.
 */
#include "forms/DescriptionError.h"

namespace platform::forms {

DescriptionError::DescriptionError(std::string_view source, text::TTextPosition where,
                                   std::string reason)
    : std::runtime_error(text::PlaceText(source, where) + ": " + reason),
      m_where(where),
      m_reason(std::move(reason)) {}

}  // namespace platform::forms
