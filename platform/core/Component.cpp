/*
 * Sets a control's bounds in pairs, with one Changed call per pair.
 */
#include "core/Component.h"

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
