#include "forms/Control.h"

#include "forms/ComponentClass.h"
#include "forms/StoredValue.h"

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
        .Property<TControl>("Position",
                            [](TControl& c, const TStoredValue& v) {
                                const auto xy = v.Ints({"X", "Y"});
                                c.SetPosition(xy[0], xy[1]);
                            })
        .Property<TControl>("Size",
                            [](TControl& c, const TStoredValue& v) {
                                const auto wh = v.Ints({"Width", "Height"});
                                if (wh[0] < 0 || wh[1] < 0) {
                                    v.Fail("Size of " + v.Owner() + " must not be negative");
                                }
                                c.SetSize(wh[0], wh[1]);
                            })
        .Property<TControl>("TabOrder",
                            [](TControl& c, const TStoredValue& v) { c.SetTabOrder(v.Int()); });
}
