#include "forms/DescriptionError.h"

namespace {

std::string PlaceOf(std::string_view source, const TStoredPlace& where) {
    if (where.HasText()) {
        return std::string(source) + ":" + std::to_string(where.text.line) + ":" +
               std::to_string(where.text.column);
    }
    return std::string(source) + ": byte " + std::to_string(where.byte);
}

}  // namespace

DescriptionError::DescriptionError(std::string_view source, const TStoredPlace& where,
                                   std::string reason)
    : std::runtime_error(PlaceOf(source, where) + ": " + reason),
      m_where(where),
      m_reason(std::move(reason)) {}
