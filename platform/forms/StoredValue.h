// A stored property value as a component class's setter reads it, from a JSON text or from a
// compiled image alike: each reading checks the value's type and range and, when they are
// wrong, stops the load with a DescriptionError that names the property, the component and the
// place in the description.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Object.h"
#include "forms/StoredNode.h"
#include "i18n/Dictionary.h"

// What a reader that compiles descriptions needs to know of a JSON text besides the values as
// they are: which values the stored properties read as binary data or as a dictionary, and what
// they made of them, so that the image holds them that way and its reader need not decode again.
struct TReadLog {
    std::map<const TJsonValue*, std::vector<std::uint8_t>> bytes;
    std::map<const TJsonValue*, TDictionary> dictionaries;
};

// What every value of one component shares: the description's name for messages, the component
// that owns the value, and the form's handlers.
class TLoadScope {
public:
    using HandlerLookup = std::function<const TNotifyEvent*(std::string_view name)>;

    TLoadScope(std::string_view source, std::string formClass, HandlerLookup findHandler,
               TReadLog* log = nullptr)
        : m_source(source),
          m_formClass(std::move(formClass)),
          m_findHandler(std::move(findHandler)),
          m_log(log) {}

    std::string_view Source() const { return m_source; }
    const std::string& FormClass() const { return m_formClass; }
    const TNotifyEvent* FindHandler(std::string_view name) const { return m_findHandler(name); }
    TReadLog* Log() const { return m_log; }

    // Names the component in messages: "the form", "a component", then its name.
    const std::string& Owner() const { return m_owner; }
    void SetOwner(std::string owner) { m_owner = std::move(owner); }

    // Stops the load with a DescriptionError at `where`.
    [[noreturn]] void Fail(const TStoredPlace& where, std::string reason) const;

private:
    std::string_view m_source;
    std::string m_formClass;
    HandlerLookup m_findHandler;
    TReadLog* m_log;
    std::string m_owner;
};

class TStoredValue {
public:
    // `property` names the value in messages, and must outlive it.
    TStoredValue(TStoredNode value, std::string_view property, const TLoadScope& scope)
        : m_value(value), m_property(property), m_scope(scope) {}

    int Int() const;       // a whole number that fits an int
    int Positive() const;  // ... greater than zero
    bool Bool() const;
    std::u16string String() const;
    std::string Utf8String() const;
    // An object of exactly the whole-number members `names`, in any order, besides the members
    // `alsoAllowed`, which the caller reads with Member().
    template <size_t N>
    std::array<int, N> Ints(const char* const (&names)[N],
                            std::initializer_list<const char*> alsoAllowed = {}) const {
        static_assert(N <= kMaxInts);
        std::array<int, N> out{};
        ReadInts(names, out, alsoAllowed);
        return out;
    }
    // The member `key` of an object, which must be there.
    TStoredValue Member(const char* key) const;
    std::vector<TStoredValue> Items() const;  // an array's items
    // Base64 text, as one string or as an array of strings (lines) read as one; in an image,
    // the bytes themselves.
    std::vector<std::uint8_t> Binary() const;
    // A dictionary block, as Binary reads one (DictionaryBlock.h); in an image, the dictionary
    // compiled, used where it lies.
    TDictionary Dictionary() const;
    // The form's handler that the string names.
    TNotifyEvent Handler() const;

    // The value itself, which must be of `kind`.
    TStoredNode Expect(TStoredKind kind) const;

    // Stops the load at this value; `what` becomes the message after the place.
    [[noreturn]] void Fail(const std::string& what) const;
    std::string_view Property() const { return m_property; }
    const std::string& Owner() const { return m_scope.Owner(); }

private:
    static constexpr size_t kMaxInts = 8;
    void ReadInts(std::span<const char* const> names, std::span<int> out,
                  std::initializer_list<const char*> alsoAllowed) const;

    // "Size of Label1": how messages name the value.
    std::string Named() const { return std::string(m_property) + " of " + Owner(); }

    TStoredNode m_value;
    std::string_view m_property;
    const TLoadScope& m_scope;
};
