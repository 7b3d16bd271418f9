/*
 * Builds each window's form image from the data in its header on the first call, and gives later
 * callers a reference to that same object, so no caller owns or frees it.
 */
#include "ExampleForms.h"
#include "tests/example/MainWindowImage.h"
#include "tests/example/SecondWindowImage.h"

const platform::forms::TFormImage& MainWindowCompiledImage() {
    static const platform::forms::TFormImage kImage(MainWindowImage(), "MainWindow image", {},
                                                    platform::forms::TFormImage::TLife::Permanent);
    return kImage;
}

const platform::forms::TFormImage& SecondWindowCompiledImage() {
    static const platform::forms::TFormImage kImage(SecondWindowImage(), "SecondWindow image", {},
                                                    platform::forms::TFormImage::TLife::Permanent);
    return kImage;
}
