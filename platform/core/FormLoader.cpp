#include "core/FormLoader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Base64.h"
#include "core/Controls.h"
#include "core/Form.h"
#include "core/Json.h"
#include "core/Lang.h"
#include "core/Strings.h"

DescriptionError::DescriptionError(std::string_view source, TTextPosition where,
                                   const std::string& what)
    : std::runtime_error(std::string(source) + " " + std::to_string(where.line) + ":" +
                         std::to_string(where.column) + ": " + what),
      m_where(where) {}

namespace {

using Kind = TJsonValue::Kind;

// What a property setter needs besides the value: the form's handlers and a way to fail.
class LoadContext {
public:
    LoadContext(const TForm& form, std::string_view source,
                const std::function<const TNotifyEvent*(std::string_view)>& findHandler)
        : m_form(form), m_source(source), m_findHandler(findHandler) {}

    [[noreturn]] void Fail(TTextPosition where, const std::string& what) const {
        throw DescriptionError(m_source, where, what);
    }

    // `owner` names the component in messages.
    void SetOwner(std::string owner) { m_owner = std::move(owner); }
    const std::string& Owner() const { return m_owner; }

    const TJsonValue& Expect(const TJsonValue& v, Kind kind, std::string_view property) const {
        if (v.kind != kind) {
            Fail(v.position, std::string(property) + " of " + m_owner + " must be " +
                                 TJsonValue::KindName(kind) + ", not " +
                                 TJsonValue::KindName(v.kind));
        }
        return v;
    }

    int Int(const TJsonValue& v, std::string_view property) const {
        Expect(v, Kind::Number, property);
        if (!v.isInteger || v.integer < INT_MIN || v.integer > INT_MAX) {
            Fail(v.position, std::string(property) + " of " + m_owner + " must be a whole number");
        }
        return static_cast<int>(v.integer);
    }

    int Positive(const TJsonValue& v, std::string_view property) const {
        const int n = Int(v, property);
        if (n <= 0) {
            Fail(v.position, std::string(property) + " of " + m_owner + " must be positive");
        }
        return n;
    }

    bool Bool(const TJsonValue& v, std::string_view property) const {
        return Expect(v, Kind::Bool, property).boolean;
    }

    std::u16string String(const TJsonValue& v, std::string_view property) const {
        std::u16string out;
        // The JSON reader has already checked the UTF-8.
        Utf8ToUtf16(Expect(v, Kind::String, property).string, out);
        return out;
    }

    // An object with exactly the whole-number members `names`, in any order.
    std::vector<int> Ints(const TJsonValue& v, std::string_view property,
                          std::initializer_list<const char*> names) const {
        Expect(v, Kind::Object, property);
        std::vector<int> out;
        for (const char* name : names) {
            const TJsonMember* found = nullptr;
            for (const auto& member : v.members) {
                if (member.key == name) {
                    found = &member;
                }
            }
            if (found == nullptr) {
                Fail(v.position, std::string(property) + " of " + m_owner + " lacks " + name);
            }
            out.push_back(Int(found->value, std::string(property) + "." + name));
        }
        if (v.members.size() != names.size()) {
            for (const auto& member : v.members) {
                if (std::find_if(names.begin(), names.end(),
                                 [&](const char* n) { return member.key == n; }) == names.end()) {
                    Fail(member.keyPosition, "unknown member \"" + member.key + "\" in " +
                                                 std::string(property) + " of " + m_owner);
                }
            }
        }
        return out;
    }

    TNotifyEvent Handler(const TJsonValue& v, std::string_view event) const {
        const std::string name = Expect(v, Kind::String, event).string;
        const TNotifyEvent* handler = m_findHandler(name);
        if (handler == nullptr) {
            Fail(v.position, "unknown handler \"" + name + "\" for " + std::string(event) + " of " +
                                 m_owner + ": " + m_form.ClassName() + " has no such handler");
        }
        return *handler;
    }

    std::vector<std::uint8_t> Binary(const TJsonValue& v, std::string_view property) const;

private:
    const TForm& m_form;
    std::string_view m_source;
    const std::function<const TNotifyEvent*(std::string_view)>& m_findHandler;
    std::string m_owner;
};

// Base64 text, as one string or as an array of strings (lines) read as one.
std::vector<std::uint8_t> LoadContext::Binary(const TJsonValue& v,
                                              std::string_view property) const {
    std::vector<const TJsonValue*> parts;
    if (v.kind == Kind::Array) {
        for (const auto& item : v.items) {
            parts.push_back(&Expect(item, Kind::String, property));
        }
    } else {
        parts.push_back(&Expect(v, Kind::String, property));
    }
    std::string text;
    for (const TJsonValue* part : parts) {
        text += part->string;
    }
    std::vector<std::uint8_t> out;
    size_t bad = DecodeBase64(text, out);
    if (bad == std::string_view::npos) {
        return out;
    }
    // Point at the character in its own line of the description.
    TTextPosition at = v.position;
    for (const TJsonValue* part : parts) {
        at = part->position;
        if (bad < part->string.size()) {
            break;
        }
        bad -= part->string.size();
    }
    at.column += static_cast<int>(bad) + 1;  // past the opening quote
    Fail(at, std::string(property) + " of " + m_owner + " is not valid base64 here");
}

using Setter = std::function<void(TComponent&, const TJsonValue&, const LoadContext&)>;
using Properties = std::map<std::string, Setter, std::less<>>;

struct ClassInfo {
    std::function<std::unique_ptr<TComponent>()> create;
    Properties properties;
};

template <class T>
T& As(TComponent& c) {
    return static_cast<T&>(c);
}

Properties ControlProperties() {
    return {
        {"Position",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             const auto xy = ctx.Ints(v, "Position", {"X", "Y"});
             As<TControl>(c).SetPosition(xy[0], xy[1]);
         }},
        {"Size",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             const auto wh = ctx.Ints(v, "Size", {"Width", "Height"});
             if (wh[0] < 0 || wh[1] < 0) {
                 ctx.Fail(v.position, "Size of " + ctx.Owner() + " must not be negative");
             }
             As<TControl>(c).SetSize(wh[0], wh[1]);
         }},
        {"TabOrder",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             As<TControl>(c).SetTabOrder(ctx.Int(v, "TabOrder"));
         }},
    };
}

Properties TextControlProperties() {
    Properties p = ControlProperties();
    p["Text"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
        As<TTextControl>(c).SetText(ctx.String(v, "Text"));
    };
    p["AutoTranslate"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
        As<TTextControl>(c).SetAutoTranslate(ctx.Bool(v, "AutoTranslate"));
    };
    return p;
}

const std::map<std::string, ClassInfo, std::less<>>& Classes() {
    static const std::map<std::string, ClassInfo, std::less<>> classes = [] {
        std::map<std::string, ClassInfo, std::less<>> m;
        m[TLabel::kClassName] = {[] { return std::make_unique<TLabel>(); },
                                 TextControlProperties()};

        Properties button = TextControlProperties();
        button["OnClick"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
            As<TButton>(c).OnClick = ctx.Handler(v, "OnClick");
        };
        m[TButton::kClassName] = {[] { return std::make_unique<TButton>(); }, button};

        Properties text = ControlProperties();
        text["Text"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
            As<TText>(c).SetText(ctx.String(v, "Text"));
        };
        m[TText::kClassName] = {[] { return std::make_unique<TText>(); }, text};

        Properties lang;
        lang["Lang"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
            As<TLang>(c).SetLang(ctx.String(v, "Lang"));
        };
        lang["AutoSelect"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
            As<TLang>(c).SetAutoSelect(ctx.Bool(v, "AutoSelect"));
        };
        lang["ResourcesBin"] = [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
            const auto bytes = ctx.Binary(v, "ResourcesBin");
            try {
                As<TLang>(c).SetResourcesBin(bytes);
            } catch (const DictionaryBlockError& e) {
                ctx.Fail(v.position, "ResourcesBin of " + ctx.Owner() + ": " + e.what());
            }
        };
        m[TLang::kClassName] = {[] { return std::make_unique<TLang>(); }, lang};
        return m;
    }();
    return classes;
}

const TJsonMember* Member(const TJsonValue& object, std::string_view key) {
    for (const auto& member : object.members) {
        if (member.key == key) {
            return &member;
        }
    }
    return nullptr;
}

void CheckKeys(const TJsonValue& object, std::string_view what, const LoadContext& ctx,
               std::initializer_list<std::string_view> allowed) {
    ctx.Expect(object, Kind::Object, what);
    for (const auto& member : object.members) {
        if (std::find(allowed.begin(), allowed.end(), member.key) == allowed.end()) {
            ctx.Fail(member.keyPosition,
                     "unknown key \"" + member.key + "\" in " + std::string(what));
        }
    }
}

// The non-empty string member `key` of `object`.
const TJsonValue& NameMember(const TJsonValue& object, std::string_view what,
                             const LoadContext& ctx, std::string_view key) {
    const TJsonMember* found = Member(object, key);
    if (found == nullptr) {
        ctx.Fail(object.position, std::string(what) + " has no \"" + std::string(key) + "\"");
    }
    if (ctx.Expect(found->value, Kind::String, key).string.empty()) {
        ctx.Fail(found->value.position,
                 std::string(what) + " has an empty \"" + std::string(key) + "\"");
    }
    return found->value;
}

Properties FormProperties() {
    return {
        {"Caption",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             As<TForm>(c).SetCaption(ctx.String(v, "Caption"));
         }},
        {"Left",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             auto& form = As<TForm>(c);
             form.SetPosition(ctx.Int(v, "Left"), form.Top());
         }},
        {"Top",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             auto& form = As<TForm>(c);
             form.SetPosition(form.Left(), ctx.Int(v, "Top"));
         }},
        {"ClientWidth",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             auto& form = As<TForm>(c);
             form.SetClientSize(ctx.Positive(v, "ClientWidth"), form.ClientHeight());
         }},
        {"ClientHeight",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             auto& form = As<TForm>(c);
             form.SetClientSize(form.ClientWidth(), ctx.Positive(v, "ClientHeight"));
         }},
        {"FormFactor",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             ctx.Expect(v, Kind::Object, "FormFactor");
             TFormFactor factor;
             const TJsonMember* devices = Member(v, "Devices");
             if (devices == nullptr) {
                 ctx.Fail(v.position, "FormFactor of " + ctx.Owner() + " lacks Devices");
             }
             for (const auto& device : ctx.Expect(devices->value, Kind::Array, "Devices").items) {
                 factor.devices.push_back(ctx.Expect(device, Kind::String, "Devices").string);
             }
             TJsonValue size = v;
             std::erase_if(size.members, [](const TJsonMember& m) { return m.key == "Devices"; });
             const auto wh = ctx.Ints(size, "FormFactor", {"Width", "Height"});
             factor.width = wh[0];
             factor.height = wh[1];
             As<TForm>(c).SetFormFactor(std::move(factor));
         }},
        {"OnCreate",
         [](TComponent& c, const TJsonValue& v, const LoadContext& ctx) {
             As<TForm>(c).OnCreate = ctx.Handler(v, "OnCreate");
         }},
    };
}

void SetProperties(TComponent& target, const TJsonMember* properties, const Properties& known,
                   const LoadContext& ctx) {
    if (properties == nullptr) {
        return;
    }
    ctx.Expect(properties->value, Kind::Object, "properties");
    for (const auto& member : properties->value.members) {
        const auto setter = known.find(member.key);
        if (setter == known.end()) {
            ctx.Fail(member.keyPosition, "unknown property \"" + member.key + "\" on " +
                                             ctx.Owner() + " (" + target.ClassName() + ")");
        }
        setter->second(target, member.value, ctx);
    }
}

}  // namespace

void TFormLoader::Load(TForm& form, std::string_view description, std::string_view source) {
    TJsonValue root;
    try {
        root = ParseJson(description);
    } catch (const JsonError& e) {
        throw DescriptionError(source, e.Where(),
                               std::string("malformed JSON: ") + (std::strchr(e.what(), ' ') + 1));
    }

    const std::function<const TNotifyEvent*(std::string_view)> findHandler =
        [&form](std::string_view name) -> const TNotifyEvent* {
        for (const auto& binding : form.m_handlers) {
            if (binding.name == name) {
                return &binding.handler;
            }
        }
        return nullptr;
    };
    LoadContext ctx(form, source, findHandler);
    ctx.SetOwner("the form");

    if (!form.m_components.empty()) {
        throw std::logic_error("form " + form.Name() + " is loaded already");
    }
    CheckKeys(root, "the form", ctx, {"class", "name", "properties", "components"});
    const TJsonValue& formClass = NameMember(root, "the form", ctx, "class");
    if (formClass.string != form.ClassName()) {
        ctx.Fail(formClass.position,
                 "describes a " + formClass.string + ", not a " + form.ClassName());
    }
    const std::string formName = NameMember(root, "the form", ctx, "name").string;
    ctx.SetOwner(formName);

    // Everything is built aside first and handed to the form only when all of it has loaded, so
    // a failure leaves the form untouched. The form's own settings go to a stand-in of the same
    // class name and are copied over at the end.
    struct Staged final : TForm {
        explicit Staged(const std::string& className) : TForm(className) {}
    } staged(form.ClassName());
    SetProperties(staged, Member(root, "properties"), FormProperties(), ctx);

    std::vector<std::unique_ptr<TComponent>> created;
    std::vector<std::pair<const TForm::FieldBinding*, TComponent*>> bindings;
    std::map<std::string, TTextPosition, std::less<>> names{{formName, root.position}};

    if (const TJsonMember* components = Member(root, "components")) {
        for (const auto& item : ctx.Expect(components->value, Kind::Array, "components").items) {
            ctx.SetOwner("a component");
            CheckKeys(item, "a component", ctx, {"class", "name", "properties"});
            const TJsonValue& nameValue = NameMember(item, "a component", ctx, "name");
            const std::string& name = nameValue.string;
            const TTextPosition namePosition = nameValue.position;
            ctx.SetOwner(name);
            const TJsonValue& classValue = NameMember(item, name, ctx, "class");
            const std::string& className = classValue.string;

            const auto cls = Classes().find(className);
            if (cls == Classes().end()) {
                ctx.Fail(classValue.position, "unknown class \"" + className + "\" for " + name);
            }
            if (const auto [it, fresh] = names.try_emplace(name, namePosition); !fresh) {
                ctx.Fail(namePosition, "name " + name + " is used twice (first at " +
                                           std::to_string(it->second.line) + ":" +
                                           std::to_string(it->second.column) + ")");
            }
            const TForm::FieldBinding* field = nullptr;
            for (const auto& binding : form.m_fields) {
                if (binding.name == name) {
                    field = &binding;
                }
            }
            if (field == nullptr) {
                ctx.Fail(namePosition, form.ClassName() + " has no field for component " + name);
            }

            auto component = cls->second.create();
            component->SetName(name);
            component->BeginLoading();
            SetProperties(*component, Member(item, "properties"), cls->second.properties, ctx);
            if (!field->bind(component.get())) {
                ctx.Fail(namePosition, name + " is a " + className + " but " + form.ClassName() +
                                           " declares it as a " + field->className);
            }
            field->bind(nullptr);
            bindings.emplace_back(field, component.get());
            created.push_back(std::move(component));
        }
    }
    for (const auto& binding : form.m_fields) {
        if (!names.contains(binding.name)) {
            ctx.Fail(root.position, form.ClassName() + " field " + binding.name +
                                        " has no component in the description");
        }
    }

    // Commit: nothing below can fail on the description's account.
    form.SetName(formName);
    form.BeginLoading();
    form.SetCaption(staged.Caption());
    form.SetPosition(staged.Left(), staged.Top());
    form.SetClientSize(staged.ClientWidth(), staged.ClientHeight());
    form.SetFormFactor(staged.FormFactor());
    form.OnCreate = staged.OnCreate;
    for (const auto& [field, component] : bindings) {
        field->bind(component);
    }
    for (auto& component : created) {
        form.m_components.push_back(std::move(component));
    }
    for (const auto& component : form.m_components) {
        component->Loaded();
    }
    form.Loaded();
    if (form.OnCreate) {
        form.OnCreate(form);
    }
}
