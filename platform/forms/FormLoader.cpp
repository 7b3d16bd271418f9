/*
 * Turns a compiled image into live components by index, with no name lookup for kinds, properties,
 * fields or handlers. Read first compares the image's fingerprints with the program's, then reads
 * the form's settings and its components into objects of its own, and only then hands both to the
 * form. SetProperties serves the form and the components alike: each record picks a setter by
 * index, its payload is decoded by the setter's type into a TValue, and the setter applies it.
 * Since every failure throws before the hand-over, a refused image leaves no half-built form.
 */
#include "forms/FormLoader.h"

#include "bytes/OffsetError.h"
#include "forms/ComponentClasses.h"
#include "forms/DescriptionError.h"
#include "forms/Value.h"

namespace platform::forms {

namespace {

namespace Field = ImageField;

// Relies on the column lying in the word after the line, as in both record kinds: 4 and 8 in a
// property, 16 and 20 in a component.
text::TTextPosition PlaceAt(const bytes::TByteReader::TRecord& record, size_t line) {
    return {record.I32(line), record.I32(line + 4)};
}

// `n` as the whole number of `value`, which stops the load where it is out of range.
int InRange(const TValue& value, int n) {
    // Named only to fail: a window's thousands of numbers are in range.
    if (!IsStoredNumber(n)) {
        value.Fail(OutOfRange(value.Named(), n));
    }
    return n;
}

// A stand-in of the form's class that the form's own properties are set on, so that a failure
// leaves the form untouched; its settings are then taken whole.
class TStagedForm final : public TForm {
public:
    explicit TStagedForm(const TFormClass& formClass) : TForm(formClass) {}
};

}  // namespace

// Keeps a reference to the image's own reader, so offsets in failures count from the start of the
// image.
TFormLoader::TFormLoader(TForm& form, const TFormImage& image)
    : m_form(form), m_image(image), m_in(image.In()) {}

void TFormLoader::Read() {
    // Adopting a second set of components is refused before the image is looked at.
    if (!m_form.Components().empty()) {
        throw std::logic_error("form " + m_form.Name() + " is loaded already");
    }
    // Must come first: the indexes in the records mean something only against the tables the image
    // was compiled for.
    CheckDeclarations();
    TFormSettings settings = ReadSettings();
    TRead read = ReadComponents();
    // The one step that changes the form. Components and fields go together because entry i of one
    // belongs to entry i of the other.
    m_form.Adopt(std::string(m_image.FormName()), std::move(settings), std::move(read.components),
                 read.fields);
}

void TFormLoader::CheckDeclarations() const {
    if (m_image.KindsFingerprint() != TComponentClasses::Current().Fingerprint()) {
        m_in.Fail(Field::kKindsFingerprint,
                  "compiled for other component kinds than this program's (a kind or a "
                  "property added, removed or reordered since); compile the description again");
    }
    const TFormClass& formClass = m_form.Class();
    // Such a form uses neither the field nor the handler indexes of the image, so its class need
    // not match; the kinds, checked above, still must.
    if (formClass.TakesAnyDescription()) {
        return;
    }
    // Compared before the fingerprint, so that an image of another form is reported by class name
    // and not as an outdated declaration.
    if (m_image.FormClass() != formClass.Name()) {
        throw DescriptionError(
            m_image.Source(), m_image.FormPlace(),
            "describes a " + std::string(m_image.FormClass()) + ", not a " + formClass.Name());
    }
    if (m_image.FormFingerprint() != formClass.Fingerprint()) {
        m_in.Fail(Field::kFormFingerprint,
                  "compiled for another declaration of " + std::string(formClass.Name()) +
                      " (a field or a handler added, removed or reordered since); compile the "
                      "description again");
    }
}

TFormSettings TFormLoader::ReadSettings() const {
    TStagedForm staged(m_form.Class());
    // Passes the position of the count alone, since the offset of the records follows it: 64 and
    // 68 in the header, 24 and 28 in a component record.
    SetProperties(staged, TForm::StoredClass(), m_image.FormName(), Field::kFormPropertyCount);
    return staged.Settings();
}

TFormLoader::TRead TFormLoader::ReadComponents() const {
    const std::uint32_t count = m_in.U32(Field::kComponentCount);
    // The whole table is checked against the image here, before the count is used to reserve
    // memory. Record i then lies at records + 32 * i, so the third one starts 64 bytes in.
    const size_t records =
        m_in.Region(Field::kComponentsOffset, count, Field::kComponentSize, 4, "the components");
    const auto& classes = TComponentClasses::Current().Classes();
    // One flag for each field of the form's class, set by FieldOf and read by CheckComplete once
    // all components are made.
    std::vector<bool> filled(m_form.Class().Fields().size());
    TRead read;
    read.components.reserve(count);
    read.fields.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t record = records + Field::kComponentSize * i;
        const std::uint32_t kind = m_in.Record(record, Field::kComponentSize).U32(Field::kKind);
        if (kind >= classes.size() || !classes[kind].CanCreate()) {
            m_in.Fail(record + Field::kKind, "component " + std::to_string(i) + " is of kind " +
                                                 std::to_string(kind) + ", of " +
                                                 std::to_string(classes.size()) + " that exist");
        }
        const TComponentClass& componentClass = classes[kind];
        std::unique_ptr<TComponent> component = componentClass.Create();
        component->SetName(std::string(m_in.Utf8At(record + Field::kNameOffset, "a name")));
        // Comes before the properties because setters may act differently while loading:
        // TLang::SetLang then only records the code, so it does not matter whether the dictionary
        // is set before or after it. Loading is not ended here.
        component->BeginLoading();
        SetProperties(*component, componentClass, component->Name(),
                      record + Field::kPropertyCount);
        // A nullptr is stored too, which keeps the list parallel to the components.
        read.fields.push_back(FieldOf(record, *component, filled));
        read.components.push_back(std::move(component));
    }
    CheckComplete(filled);
    return read;
}

const TFieldBinding* TFormLoader::FieldOf(size_t record, TComponent& component,
                                          std::vector<bool>& filled) const {
    const TFormClass& formClass = m_form.Class();
    if (formClass.TakesAnyDescription()) {
        return nullptr;
    }
    const std::uint32_t index = m_in.Record(record, Field::kComponentSize).U32(Field::kField);
    if (index == Field::kNoField) {
        return nullptr;  // a component the form's code never names
    }
    const std::span<const TFieldBinding> fields = formClass.Fields();
    if (index >= fields.size() || filled[index]) {
        m_in.Fail(record + Field::kField,
                  index >= fields.size()
                      ? "field " + std::to_string(index) + ", of " + std::to_string(fields.size()) +
                            " that " + formClass.Name() + " has"
                      : "field " + std::string(fields[index].name) + " filled twice");
    }
    const TFieldBinding& field = fields[index];
    // The index alone does not prove the type: the field's own test must accept the component
    // before it may be put there.
    if (!field.accepts(component)) {
        throw DescriptionError(
            m_image.Source(), PlaceAt(m_in.Record(record, Field::kComponentSize), Field::kNameLine),
            component.Name() + " is a " + std::string(component.ClassName()) + " but " +
                formClass.Name() + " declares it as a " + field.className);
    }
    filled[index] = true;
    return &field;
}

// Stops at the first gap: with three fields and flags true, false, true, the second field is the
// one named.
void TFormLoader::CheckComplete(const std::vector<bool>& filled) const {
    const std::span<const TFieldBinding> fields = m_form.Class().Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!filled[i]) {
            throw DescriptionError(m_image.Source(), m_image.FormPlace(),
                                   std::string(m_form.Class().Name()) + " field " +
                                       std::string(fields[i].name) +
                                       " has no component in the description");
        }
    }
}

void TFormLoader::SetProperties(TComponent& target, const TComponentClass& componentClass,
                                std::string_view owner, size_t countAt) const {
    const std::uint32_t count = m_in.U32(countAt);
    // The offset is read from the word after the count, and all the records are checked to lie
    // within the image before the first is read.
    const size_t records = m_in.Region(countAt + 4, count, Field::kPropertySize, 4, "properties");
    const TValueContext context{m_image.Source(), owner};
    for (size_t i = 0; i < count; ++i) {
        SetProperty(target, componentClass, context, records + Field::kPropertySize * i);
    }
}

void TFormLoader::SetProperty(TComponent& target, const TComponentClass& componentClass,
                              const TValueContext& context, size_t record) const {
    const bytes::TByteReader::TRecord words = m_in.Record(record, Field::kPropertySize);
    const std::uint32_t setter = words.U32(Field::kSetter);
    const auto& properties = componentClass.Properties();
    if (setter >= properties.size()) {
        m_in.Fail(record + Field::kSetter, "property " + std::to_string(setter) + ", of " +
                                               std::to_string(properties.size()) + " that " +
                                               std::string(componentClass.Name()) + " has");
    }
    const TProperty& property = properties[setter];
    // Made before the payload is decoded, so that a value refused below can be reported with its
    // owner, property, line and column.
    TValue value(property.type, context, property.name, PlaceAt(words, Field::kLine));
    // The values that own something are made only for their type, and set while they live.
    switch (property.type) {
        case TValueType::Int:
            value.SetInts(InRange(value, words.I32(Field::kNumber)));
            break;
        case TValueType::Positive:
            value.SetInts(InRange(value, words.I32(Field::kNumber)));
            // Zero is refused as well as negative numbers; 1 is the smallest value that passes.
            if (value.Int() <= 0) {
                value.Fail(value.Named() + " must be positive");
            }
            break;
        case TValueType::Bool:
            value.SetInts(BoolAt(words, record));
            break;
        case TValueType::String:
            // The flag tells whether the text lives as long as the process, and so whether it may
            // be kept where it lies.
            value.SetText(m_image.TextAt(record + Field::kTextOffset), m_image.TextsArePermanent());
            break;
        case TValueType::Pair:
            value.SetInts(InRange(value, words.I32(Field::kNumber)),
                          InRange(value, words.I32(Field::kSecondNumber)));
            break;
        case TValueType::Handler: {
            // A value holds what it is set with by reference: it lives until the set.
            const TNotifyEvent handler = HandlerAt(words, record);
            value.SetHandler(handler);
            property.set(target, value);
            return;
        }
        case TValueType::FormFactor: {
            const TFormFactor formFactor = FormFactorAt(words);
            value.SetFormFactor(formFactor);
            property.set(target, value);
            return;
        }
        case TValueType::Dictionary: {
            const i18n::TDictionary dictionary = DictionaryAt(value, record);
            value.SetDictionary(dictionary);
            property.set(target, value);
            return;
        }
    }
    // Reached by the number and text types only. Handlers, form factors and dictionaries are set
    // inside their own blocks, because the value refers to a local that is gone by this point.
    property.set(target, value);
}

int TFormLoader::BoolAt(const bytes::TByteReader::TRecord& words, size_t record) const {
    const std::uint32_t word = words.U32(Field::kNumber);
    if (word > 1) {
        m_in.Fail(record + Field::kNumber, "a boolean is " + std::to_string(word) + ", not 0 or 1");
    }
    return static_cast<int>(word);
}

TNotifyEvent TFormLoader::HandlerAt(const bytes::TByteReader::TRecord& words, size_t record) const {
    const std::uint32_t index = words.U32(Field::kHandler);
    const TFormClass& formClass = m_form.Class();
    // The index is not looked at here; events get a handler that does nothing, so the form can be
    // read without the code of its class.
    if (formClass.TakesAnyDescription()) {
        return [](TObject& /*sender*/) {};
    }
    if (index >= formClass.Handlers().size()) {
        m_in.Fail(record + Field::kHandler, "handler " + std::to_string(index) + ", of " +
                                                std::to_string(formClass.Handlers().size()) +
                                                " that " + formClass.Name() + " has");
    }
    // Captures the real form, not the target. Handlers among the form's own properties are set on
    // the staged form, which is destroyed before the settings are used, and they must still call
    // the form being loaded.
    return [&form = m_form, call = formClass.Handlers()[index].call](TObject& sender) {
        call(form, sender);
    };
}

TFormFactor TFormLoader::FormFactorAt(const bytes::TByteReader::TRecord& words) const {
    TFormFactor formFactor;
    formFactor.width = words.I32(Field::kFactorWidth);
    formFactor.height = words.I32(Field::kFactorHeight);
    const size_t devices = words.U32(Field::kDevicesOffset);
    const std::uint32_t count = m_in.U32(devices + Field::kDeviceCount);
    // Dividing the space left avoids a product that could overflow. With 40 bytes from the block's
    // start, a count of 6 is refused, as 40 / 8 is 5. The bound ignores the count's own four
    // bytes, so each name is still read through the checking reader.
    if (count > (m_in.Size() - devices) / Field::kDeviceSize) {
        m_in.Fail(devices + Field::kDeviceCount,
                  std::to_string(count) + " devices do not lie within the image");
    }
    for (size_t i = 0; i < count; ++i) {
        formFactor.devices.emplace_back(
            m_in.Utf8At(devices + Field::kDevices + Field::kDeviceSize * i, "a device"));
    }
    return formFactor;
}

i18n::TDictionary TFormLoader::DictionaryAt(const TValue& value, size_t record) const {
    const std::span<const std::byte> compiled =
        m_in.BytesAt(record + Field::kDictionaryOffset, 4, "a dictionary");
    // The dictionary's position in the image, passed along with its bytes. The subtraction is
    // valid because the bytes are a part of the image, not a copy.
    const auto at = static_cast<size_t>(compiled.data() - m_in.Bytes().data());
    try {
        // Hands over the owner of the image's bytes, if there is one, since the dictionary is used
        // where it lies.
        return i18n::TDictionary::FromCompiled(compiled, at, m_image.KeepAlive());
    } catch (const bytes::OffsetError& e) {
        // Turns a damaged dictionary into a failure of this property, keeping the reader's reason.
        // Fail does not return, so no value is needed after it.
        value.Fail(value.Named() + ": " + e.what());
    }
}

void ReadForm(TForm& form, const TFormImage& image) { TFormLoader(form, image).Read(); }

// A failure in ReadForm leaves the form as it was; the lifecycle starts only once the form owns
// all its components.
void LoadForm(TForm& form, const TFormImage& image) {
    ReadForm(form, image);
    form.FinishLoading();
}

// The way in for a form class that knows its source only as an IFormSource.
void TFormImage::LoadInto(TForm& form) const { LoadForm(form, *this); }

}  // namespace platform::forms
