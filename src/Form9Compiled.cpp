/*
 * Builds one image over the embedded bytes on the first call; later calls return that same object.
 */
#include "src/Form9Compiled.h"

#include "res/Form9Image.h"

const platform::forms::TFormImage& Form9CompiledImage() {
    static const platform::forms::TFormImage kImage(Form9Image(), "Form9 image", {},
                                                    platform::forms::TFormImage::TLife::Permanent);
    return kImage;
}
