/*
 * Supplies the texts of the generated window, the form class that names its fields, and the
 * loading of a window from a compiled image. The constructor picks the class for its label count
 * and sizes Labels, and loading then fills the fields through the bindings in that class. The
 * classes for 0 and 1000 labels are constants; for other counts one is built on first use, under a
 * lock, and kept.
 */
#include "LargeWindow.h"

#include <array>
#include <charconv>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "forms/FormLoader.h"

namespace {

using platform::forms::TComponent;
using platform::forms::TFieldBinding;
using platform::forms::TFormClass;

std::u16string Number(int n) {
    std::u16string out;
    for (const char digit : std::to_string(n)) {
        out.push_back(static_cast<char16_t>(digit));
    }
    return out;
}

// A class's tables and the names they point at, which live as long as the class.
struct TLargeClass {
    std::string names;  // "Label0Label1...", never grown once the fields view it
    std::vector<TFieldBinding> fields;
    std::unique_ptr<TFormClass> formClass;
};

// The one binder for all labels: slot is the label's index, so no function per field is needed.
// Both casts are unchecked: the form must be a TLargeForm with more than slot elements in Labels,
// and the component a TLabel.
void BindLabel(platform::forms::TForm& form, std::uint32_t slot, TComponent* component) {
    static_cast<TLargeForm&>(form).Labels[slot] = static_cast<platform::forms::TLabel*>(component);
}

}  // namespace

std::u16string LargeOriginal(int entry) { return u"text " + Number(entry); }

std::u16string LargeTranslation(std::u16string_view language, int entry) {
    return std::u16string(language) + u" text " + Number(entry);
}

// Spreads the labels evenly: of 1000 labels over 10000 entries, label 3 gets entry 30 and label
// 999 entry 9990. With fewer entries than labels, neighbours share one. The product is taken in 64
// bits because it can exceed an int; labels must not be 0.
int LargeEntryOfLabel(int label, int labels, int entries) {
    return static_cast<int>(static_cast<long long>(label) * entries / labels);
}

namespace {

// The tables of a window of N labels made at compile time, as a program's own form class has
// them (TForm9::Class()): the names "Label0", "Label1", ... in one text, and the fields.
template <int N>
struct TLargeTables {
    static constexpr size_t Digits(int n) { return n < 10 ? 1 : 1 + Digits(n / 10); }
    // The 5 is the length of "Label". For N = 1000 the digits add 10 + 180 + 2700, giving 7890
    // characters.
    static constexpr size_t NamesSize() {
        size_t size = 0;
        for (int i = 0; i < N; ++i) {
            size += 5 + Digits(i);
        }
        return size;
    }
    static constexpr auto kNames = [] {
        // The extra element keeps the array from being empty when N is 0.
        std::array<char, NamesSize() + 1> names{};
        size_t at = 0;
        for (int i = 0; i < N; ++i) {
            for (const char c : std::string_view("Label")) {
                names[at++] = c;
            }
            // Writes the digits from the last to the first: for 42, '2' goes to at + 1, then '4'
            // to at.
            for (size_t d = Digits(i), n = static_cast<size_t>(i); d-- > 0; n /= 10) {
                names[at + d] = static_cast<char>('0' + n % 10);
            }
            at += Digits(i);
        }
        return names;
    }();
    static constexpr auto kFields = [] {
        std::array<TFieldBinding, N + 1> fields{};
        size_t at = 0;
        for (int i = 0; i < N; ++i) {
            // Must advance exactly as kNames was filled, or the views would cut the names in the
            // wrong places.
            const size_t length = 5 + Digits(i);
            fields[static_cast<size_t>(i)] = {
                std::string_view(kNames.data() + at, length), platform::forms::TLabel::kClassName,
                &platform::forms::detail::Accepts<platform::forms::TLabel>, &BindLabel,
                static_cast<std::uint32_t>(i)};
            at += length;
        }
        fields[N] = platform::forms::Field<&TLargeForm::Lang1>("Lang1");
        return fields;
    }();
};

template <int N>
const TFormClass& CompiledClass() {
    // A constant, so it needs neither the lock nor any work at run time.
    static constexpr TFormClass kClass(TLargeForm::kClassName, TLargeTables<N>::kFields,
                                       std::span<const platform::forms::THandlerBinding>{});
    return kClass;
}

}  // namespace

const TFormClass& TLargeForm::Class(int labels) {
    // The sizes whose descriptions the build compiles for the peer program.
    if (labels == 1000) {
        return CompiledClass<1000>();
    }
    if (labels == 0) {
        return CompiledClass<0>();
    }
    static std::mutex mutex;
    // Held by a pointer that is never deleted, so the classes outlast static destruction. Map
    // nodes do not move when others are added, so references handed out earlier stay valid.
    static std::map<int, TLargeClass>* const classes = new std::map<int, TLargeClass>;
    const std::lock_guard lock(mutex);
    TLargeClass& made = (*classes)[labels];
    // Null only until the class has been built, which makes it the mark of a finished entry.
    if (!made.formClass) {
        // Only the end positions are noted while names grows; views taken now could dangle if the
        // text were reallocated.
        std::vector<size_t> ends;
        ends.reserve(static_cast<size_t>(labels));
        // Nine characters cover "Label" and four digits, enough for up to 10000 labels; beyond
        // that the string simply grows.
        made.names.reserve(static_cast<size_t>(labels) * 9);
        for (int i = 0; i < labels; ++i) {
            made.names += "Label";
            char digits[16];
            const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), i);
            made.names.append(digits, end);
            ends.push_back(made.names.size());
        }
        made.fields.reserve(static_cast<size_t>(labels) + 1);
        // Each name starts where the previous one ended: Label0 is [0, 6), Label1 is [6, 12).
        for (size_t i = 0, begin = 0; i < ends.size(); begin = ends[i++]) {
            made.fields.push_back({std::string_view(made.names).substr(begin, ends[i] - begin),
                                   platform::forms::TLabel::kClassName,
                                   &platform::forms::detail::Accepts<platform::forms::TLabel>,
                                   &BindLabel, static_cast<std::uint32_t>(i)});
        }
        made.fields.push_back(platform::forms::Field<&TLargeForm::Lang1>("Lang1"));
        made.formClass = std::make_unique<TFormClass>(
            kClassName, made.fields, std::span<const platform::forms::THandlerBinding>{});
    }
    return *made.formClass;
}

// Labels gets its full size, all null, before the load, because BindLabel assigns by index and
// does not grow it.
TLargeForm::TLargeForm(const platform::forms::TFormImage& image, int labels)
    : TForm(Class(labels)), Labels(static_cast<size_t>(labels)) {
    platform::forms::LoadForm(*this, image);
}
