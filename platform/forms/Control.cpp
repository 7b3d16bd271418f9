/*
 * Stores a control's bounds and declares the setters through which a description fills them.
 * SetPosition and SetSize write both numbers before calling Changed, so a presenter is not told of
 * a half-made change.
 */
#include "forms/Control.h"

#include "forms/ComponentClass.h"

namespace platform::forms {

void TControl::SetPosition(int x, int y) {
    m_bounds.x = x;
    m_bounds.y = y;
    Changed();
}

void TControl::SetSize(int width, int height) {
    m_bounds.width = width;
    m_bounds.height = height;
    Changed();
}

void TControl::DeclareProperties(TComponentClass& componentClass) {
    componentClass
        .Pair<TControl>(
            "Position", "X", "Y",
            [](TControl& c, const TValue& v) { c.SetPosition(v.Pair()[0], v.Pair()[1]); })
        .Pair<TControl>(
            "Size", "Width", "Height",
            [](TControl& c, const TValue& v) {
                const auto& [width, height] = v.Pair();
                // The check belongs to the stored property, as SetSize itself takes any numbers: a
                // width of 0 passes, -1 goes to Fail.
                if (width < 0 || height < 0) {
                    v.Fail("Size of " + std::string(v.Owner()) + " must not be negative");
                }
                c.SetSize(width, height);
            })
        .Property<TControl>("TabOrder", TValueType::Int,
                            [](TControl& c, const TValue& v) { c.SetTabOrder(v.Int()); });
}

}  // namespace platform::forms
