// The presenters of the shipped controls: a label as a QLabel, a button as a push button, a text
// object as a TTextWidget.
#pragma once

#include "qt/PresenterKinds.h"

TPresented PresentLabel(TComponent& label, QWidget* window);
TPresented PresentButton(TComponent& button, QWidget* window);
TPresented PresentText(TComponent& text, QWidget* window);
