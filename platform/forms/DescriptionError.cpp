#include "forms/DescriptionError.h"

DescriptionError::DescriptionError(std::string_view source, TTextPosition where, std::string reason)
    : std::runtime_error(std::string(source) + ":" + std::to_string(where.line) + ":" +
                         std::to_string(where.column) + ": " + reason),
      m_where(where),
      m_reason(std::move(reason)) {}
