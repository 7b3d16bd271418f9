#include "forms/Label.h"

#include "forms/ComponentClass.h"

namespace platform::forms {

TComponentClass TLabel::StoredClass() {
    auto label = TComponentClass::Of<TLabel>();
    DeclareProperties(label);
    return label;
}

}  // namespace platform::forms
